#pragma once
// AudioSource: plays an AudioClip, silently. Only time is kept: while playing (and neither paused
// nor held by AudioListener::pause) `time` runs at the real frame time x `pitch`, whatever the
// time scale, and stops at the clip's end (back to 0, not playing) unless `loop` wraps it.
// `mute` and `volume` are kept for readers and change nothing else. See engine/README.md, "Audio".
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

namespace detail {
// Advances every playing audio source by the real frame time; called by the frame loop.
void StepAudioSources();
} // namespace detail

class AudioSource : public Cloneable<AudioSource, Behaviour> {
public:
    ZANDREL_OBJECT(AudioSource)
    AudioSource() = default;
    // A copy has the settings and clip, and is not playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    // 0..1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float value);
    // -3..3 (clamped); negative plays backwards.
    float pitch() const { return pitch_; }
    void SetPitch(float value);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Playing the clip or a one-shot, and not paused.
    bool isPlaying() const;
    // Seconds into the clip (0..length; clamped when set).
    float time() const { return time_; }
    void SetTime(float seconds);
    int32_t timeSamples() const;
    void SetTimeSamples(int32_t samples);

    // From the start (also when playing); unpauses. Without a clip, or when the source is not
    // enabled and active, nothing plays ("Can not play a disabled audio source" is logged).
    void Play();
    // Stops the clip and the one-shots, back to time 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays clip once beside the source's own clip (its volume scaled by volumeScale).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void detail::StepAudioSources();
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;
        float volumeScale = 1.0f;
    };
    bool Playable();
    void Advance(float dt);

    std::shared_ptr<AudioClip> clip_;
    bool mute_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playOnAwake_ = true;

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<OneShot> oneShots_;
};

} // namespace Engine
