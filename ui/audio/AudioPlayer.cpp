/*
 * Turns button clicks, animation events and object enabling into play and stop calls on the audio
 * manager. The manager is looked up on each call and tested, so a scene without one stays silent.
 */
#include "ui/audio/AudioPlayer.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Button.h"
#include "ui/audio/GameAudioManager.h"

ZANDREL_REFLECT(AnimationAudioPlayer, Engine::Behaviour)
{
    method("PlayAudio", &AnimationAudioPlayer::PlayAudio);
    method("PlayAudioLoop", &AnimationAudioPlayer::PlayAudioLoop);
    method("StopAudio", &AnimationAudioPlayer::StopAudio);
}

void AudioPlayer::Start()
{
    // The button is read only here, so one assigned later is not listened to.
    if (relateButton) click_ = relateButton->onClick.Subscribe([this] { PlayDisabledButtonAudio(); });
}

void AudioPlayer::OnDestroy()
{
    // The click handler captures this, so the subscription has to end before the component does.
    click_.Reset();
}

void AudioPlayer::PlayDisabledButtonAudio()
{
    if (const auto manager = GameAudioManager::Instance()) manager->PlaySingleAudio(audioName, false);
}

void AudioPlayer::DoInitRelateButton()
{
    // Overwrites the earlier choice, with null if the object has no button.
    relateButton = gameObject().GetComponent<Engine::Button>();
}

void AnimationAudioPlayer::PlayAudio(std::string audioName)
{
    if (const auto manager = GameAudioManager::Instance()) manager->PlaySingleAudio(audioName, false);
}

void AnimationAudioPlayer::PlayAudioLoop(std::string audioName)
{
    // A looping sound goes on until StopAudio, or until PlayAudio with the same name turns the
    // loop off on the shared source.
    if (const auto manager = GameAudioManager::Instance()) manager->PlaySingleAudio(audioName, true);
}

void AnimationAudioPlayer::StopAudio(std::string audioName)
{
    if (const auto manager = GameAudioManager::Instance()) manager->StopSingleAudio(audioName);
}

void PlayAudioOnEnable::OnEnable()
{
    if (const auto manager = GameAudioManager::Instance()) manager->PlaySingleAudio(audioName, false);
}

ZANDREL_REFLECT(AudioPlayer, Engine::MonoBehaviour)
{
    setting("audioName", &AudioPlayer::audioName);
    setting("relateButton", &AudioPlayer::relateButton);
}

ZANDREL_REFLECT(PlayAudioOnEnable, Engine::MonoBehaviour)
{
    setting("audioName", &PlayAudioOnEnable::audioName);
}
