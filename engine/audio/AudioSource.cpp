/*
 * Keeps playback time for audio sources. Enabling puts a source in a shared registry and disabling
 * takes it out; once per frame StepAudioSources walks that registry and advances the sources by
 * unscaled time. Each source runs its own clip and a list of one-shots through the same Run
 * helper, with one pause flag and one pitch covering both.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"
#include "engine/render/detail/Registry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine {

namespace {
// The enabled sources, in enabling order.
detail::RefList<AudioSource>& Registry()
{
    // Allocated once and never freed, so a source disabled during static teardown still finds the
    // list.
    static auto* sources = new detail::RefList<AudioSource>();
    return *sources;
}

// Moves t by dt on a clip of that length: {new time, still playing}.
std::pair<float, bool> Run(float t, float dt, float length, bool loop)
{
    // On a 1.5 s clip, 1.4 + 0.3 gives 1.7: without loop that is {0, false}, with loop it wraps to
    // 0.2. Backwards, 0.1 - 0.3 gives -0.2, which wraps to 1.3.
    float next = t + dt;
    if (next >= 0.0f && next < length) return {next, true};
    // A looping clip of length 0 must stop here, since fmod by 0 gives NaN.
    if (!loop || !(length > 0.0f)) return {0.0f, false};
    next = std::fmod(next, length);
    if (next < 0.0f) next += length;
    return {next, true};
}
} // namespace

// Playing state, time and one-shots are left at their defaults by being absent from this list; a
// new setting must be added to it or copies lose it.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource, Behaviour>(other), clip_(other.clip_), mute_(other.mute_), loop_(other.loop_),
      volume_(other.volume_), pitch_(other.pitch_), playOnAwake_(other.playOnAwake_)
{
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again must not interrupt it. One-shots go on through a real change,
    // and are unpaused by it.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::SetVolume(float value)
{
    // std::clamp lets NaN through, so it is caught first.
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value)
{
    pitch_ = std::isnan(value) ? 1.0f : std::clamp(value, -3.0f, 3.0f);
}

bool AudioSource::isPlaying() const
{
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds)
{
    // Without a clip the range is 0..0, so the time stays 0.
    float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
}

int32_t AudioSource::timeSamples() const
{
    if (!clip_) return 0;
    return std::min(static_cast<int32_t>(std::floor(static_cast<double>(time_) * clip_->frequency())),
                    clip_->samples());
}

void AudioSource::SetTimeSamples(int32_t samples)
{
    if (!clip_) return;
    SetTime(static_cast<float>(static_cast<double>(samples) / clip_->frequency()));
}

bool AudioSource::Playable()
{
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source", this);
    return false;
}

void AudioSource::Play()
{
    if (!clip_ || !Playable()) return;
    playing_ = true;
    paused_ = false;
    // Backward playback runs towards 0 and so begins at the clip's end.
    time_ = pitch_ < 0.0f ? clip_->length() : 0.0f;
}

void AudioSource::Stop()
{
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause()
{
    // An idle source takes no pause flag.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause()
{
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!Playable()) return;
    // The pause flag is shared, so a one-shot also resumes a paused clip.
    paused_ = false;
    float start = pitch_ < 0.0f ? clip->length() : 0.0f;
    oneShots_.push_back({std::move(clip), start, volumeScale});
}

void AudioSource::Advance(float dt)
{
    if (paused_) return;
    const float step = dt * pitch_;
    if (playing_ && clip_) std::tie(time_, playing_) = Run(time_, step, clip_->length(), loop_);
    // One-shots never loop; each is dropped in the step that takes it past either end.
    std::erase_if(oneShots_, [&](OneShot& s) {
        auto [t, on] = Run(s.time, step, s.clip->length(), false);
        s.time = t;
        return !on;
    });
}

void AudioSource::OnEnable()
{
    Registry().Add(this);
    // Runs at every enabling, not just the first; because OnDisable stops the source, the clip
    // then begins anew.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable()
{
    Registry().Remove(this);
    Stop();
}

namespace detail {

void StepAudioSources()
{
    if (AudioListener::pause()) return;
    const float dt = Time::unscaledDeltaTime();
    for (const Ref<AudioSource>& r : Registry().Live()) {
        AudioSource* s = r.Get();
        if (!s || s->IsDestroyed() || !s->isActiveAndEnabled()) continue;
        SafeCall(s, [&] { s->Advance(dt); });
    }
}

} // namespace detail

ZANDREL_REFLECT(AudioSource, Behaviour)
{
    setting("clip", &AudioSource::clip, &AudioSource::SetClip);
    setting("mute", &AudioSource::mute, &AudioSource::SetMute);
    setting("loop", &AudioSource::loop, &AudioSource::SetLoop);
    setting("volume", &AudioSource::volume, &AudioSource::SetVolume);
    setting("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    setting("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake);
    prop("isPlaying", &AudioSource::isPlaying);
    prop("time", &AudioSource::time, &AudioSource::SetTime);
    method("Play", &AudioSource::Play);
    method("Stop", &AudioSource::Stop);
    method("Pause", &AudioSource::Pause);
    method("UnPause", &AudioSource::UnPause);
}

} // namespace Engine
