/*
 * Starts and stops effects given either as a particle system or as an object that may carry one.
 * Playing runs in a fixed order: message to an already active object, activation, then playback.
 * Messages and activation can run other components' code, so the reference is tested again after
 * them.
 */
#include "level/render/ParticlePlayer.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/render/ParticleSmoothStop.h"

using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Ref;

namespace {

void SendInitWhenActive(const GameObject& go)
{
    // A hidden object gets no message. DontRequireReceiver makes it acceptable that no component
    // answers.
    if (go.activeSelf()) go.SendMessage(ParticlePlayer::InitMessage, Engine::SendMessageOptions::DontRequireReceiver);
}

} // namespace

void ParticlePlayer::PlayFx(const Ref<ParticleSystem>& fx)
{
    if (!fx) return;
    SendInitWhenActive(fx->gameObject());
    if (!fx) return; // a receiver may have destroyed it
    fx->gameObject().SetActive(true);
    if (!fx) return;
    // Clearing before Play removes particles left from an earlier run, so the effect starts empty.
    fx->Clear(true);
    fx->Play(true);
}

void ParticlePlayer::PlayFx(const Ref<GameObject>& fx)
{
    if (!fx) return;
    SendInitWhenActive(*fx);
    if (!fx) return;
    fx->SetActive(true);
    if (!fx) return;
    if (auto ps = fx->GetComponent<ParticleSystem>()) ps->Play(true);
}

void ParticlePlayer::StopFx(const Ref<ParticleSystem>& fx)
{
    if (!fx) return;
    fx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    fx->gameObject().SetActive(false);
}

void ParticlePlayer::StopFx(const Ref<GameObject>& fx)
{
    if (!fx) return;
    if (auto ps = fx->GetComponent<ParticleSystem>())
        ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // Deactivates even when the object has no particle system.
    if (fx) fx->SetActive(false);
}

void ParticlePlayer::PlaySmoothFx(const Ref<ParticleSystem>& fx)
{
    if (!fx) return;
    SendInitWhenActive(fx->gameObject());
    if (!fx) return;
    // Without a ParticleSmoothStop nothing is played, and the object is not activated here.
    if (auto smooth = fx->gameObject().GetComponent<ParticleSmoothStop>()) smooth->Play();
}

void ParticlePlayer::StopSmoothFx(const Ref<ParticleSystem>& fx)
{
    if (!fx) return;
    if (auto smooth = fx->gameObject().GetComponent<ParticleSmoothStop>()) smooth->Stop();
}
