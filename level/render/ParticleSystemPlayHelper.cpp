/*
 * Switches an effect together with its object through two static overloads, and plays an effect
 * from OnEnable.
 */
#include "level/render/ParticleSystemPlayHelper.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"

using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Ref;

ZANDREL_REFLECT(ParticleSystemPlayHelper, Engine::MonoBehaviour)
{
    setting("playTrigger", &ParticleSystemPlayHelper::playTrigger);
    setting("fx", &ParticleSystemPlayHelper::fx);
}

void ParticleSystemPlayHelper::PlayFx(const Ref<ParticleSystem>& fx, bool play)
{
    if (!fx) return;
    GameObject& go = fx->gameObject();
    if (play) {
        if (!go.activeSelf()) go.SetActive(true);
        // Activating an object can run other components' code, which may destroy the effect, so
        // the reference is tested again.
        if (!fx) return;
        fx->Clear(true);
        fx->Play(true);
        return;
    }
    if (go.activeSelf()) go.SetActive(false);
    if (!fx) return;
    fx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    fx->Clear(true);
}

void ParticleSystemPlayHelper::PlayFx(const Ref<GameObject>& fx, bool play)
{
    if (!fx) return;
    auto ps = fx->GetComponent<ParticleSystem>();
    if (!ps) return;
    if (play) {
        fx->SetActive(true);
        if (!ps) return;
        ps->Clear(true);
        ps->Play(true);
        return;
    }
    // Here the system is stopped and cleared before its object is hidden, the reverse of the other
    // overload's order.
    ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    ps->Clear(true);
    if (fx) fx->SetActive(false);
}

void ParticleSystemPlayHelper::OnEnable()
{
    if (!fx && !lookedUp) fx = gameObject().GetComponent<ParticleSystem>();
    // Set even when the search found nothing or fx was already assigned, so the search runs at
    // most once and an effect lost later is not replaced.
    lookedUp = true;
    if (playTrigger == PlayTrigger::Enable && fx) fx->Play(true);
}
