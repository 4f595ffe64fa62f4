#pragma once
// AudioPlayer: a click on relateButton plays audioName once through the audio manager.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace Engine {
class Button;
}

class AudioPlayer : public Engine::Cloneable<AudioPlayer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AudioPlayer)
    AudioPlayer() = default;
    explicit AudioPlayer(std::string audioName) : audioName(std::move(audioName)) {}
    AudioPlayer(const AudioPlayer& other)
        : Cloneable(other), audioName(other.audioName), relateButton(other.relateButton)
    {
    }

    std::string audioName;
    Engine::Ref<Engine::Button> relateButton;

    // The click handler.
    void PlayDisabledButtonAudio();
    // Maintenance: relateButton = the button of this object.
    void DoInitRelateButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription click_;
};

// AnimationAudioPlayer: targets of animation events (called by name): PlayAudio, PlayAudioLoop and
// StopAudio of a sound name. Nothing happens without an audio manager.
class AnimationAudioPlayer : public Engine::Cloneable<AnimationAudioPlayer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnimationAudioPlayer)

    void PlayAudio(std::string audioName);
    void PlayAudioLoop(std::string audioName);
    void StopAudio(std::string audioName);
};

// PlayAudioOnEnable: plays audioName once every time its object is enabled (a panel opening).
class PlayAudioOnEnable : public Engine::Cloneable<PlayAudioOnEnable, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(PlayAudioOnEnable)
    PlayAudioOnEnable() = default;
    explicit PlayAudioOnEnable(std::string audioName) : audioName(std::move(audioName)) {}
    PlayAudioOnEnable(const PlayAudioOnEnable& other) = default;

    std::string audioName;

protected:
    void OnEnable() override;
};
