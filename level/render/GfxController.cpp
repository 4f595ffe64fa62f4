/*
 * Runs a timed distance check that switches a group of effect objects and borrows a pooled
 * particle instance. OnEnable resets the state and starts CheckRoutine, which calls Check after
 * each wait; Check measures the z distance to the player and passes it to BorrowCheck,
 * DistanceCheck or both. gfxEnabled and fxCreated carry state between checks, so the group is
 * touched only on a change and the loan is requested at most once per enabling.
 */
#include "level/render/GfxController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"

#include <algorithm>

ZANDREL_REFLECT(GfxController, Engine::MonoBehaviour) {}

bool GfxController::enableDebug = false;

// Copies the settings only. The state and the coroutine handle keep their defaults, so a copy does
// not share a running check or a lent instance.
GfxController::GfxController(const GfxController& other)
    : Cloneable(other), viewDistance(other.viewDistance), checkInterval(other.checkInterval),
      useParticlePool(other.useParticlePool), template_(other.template_), fxParent(other.fxParent),
      overrideDistance(other.overrideDistance), audioName(other.audioName), group(other.group)
{
}

void GfxController::Awake()
{
    std::erase_if(group, [](const Engine::Ref<Engine::GameObject>& go) { return !go; });
}

void GfxController::OnEnable()
{
    fxCreated = false;
    // Set to true first because SwitchGroup returns early when the state already matches; with
    // false here the group would not be switched off.
    gfxEnabled = true;
    fxInstance = nullptr;
    SwitchGroup(false);
    checkRoutine = StartCoroutine(CheckRoutine());
}

void GfxController::OnDisable()
{
    if (checkRoutine) StopCoroutine(checkRoutine);
    checkRoutine = Engine::Coroutine();
}

Engine::Routine GfxController::CheckRoutine()
{
    while (true) {
        co_yield Engine::WaitForSeconds(checkInterval);
        Check();
    }
}

void GfxController::Check()
{
    const auto player = PlayerController::Find();
    if (!player) return;
    // Positive while this object is ahead of the player along z, negative once it has been passed.
    const float distance = transform().position().z - player->transform().position().z;
    if (useParticlePool) {
        BorrowCheck(distance);
        if (!group.empty()) DistanceCheck(distance);
    } else {
        DistanceCheck(distance);
    }
}

void GfxController::DistanceCheck(float distance)
{
    SwitchGroup(distance >= 0.0f && distance <= viewDistance);
}

void GfxController::BorrowCheck(float distance)
{
    if (!fxCreated) {
        if (distance > 0.0f && distance < viewDistance) {
            if (template_)
                if (auto spawner = GameElementController::Instance())
                    spawner->RegisterParticle(template_, *this, overrideDistance, viewDistance);
            // Set even when there was no template or spawner, so the request is not tried again
            // until OnEnable clears the flag.
            fxCreated = true;
        }
        return;
    }
    // With viewDistance 50 the instance is kept at -50 and goes back at -51.
    if (distance >= -viewDistance || !fxInstance) return;
    // An instance that has been moved under another parent is no longer ours to hand back.
    if (!fxInstance->activeSelf() || fxInstance->transform().parent() != fxParent.Get()) return;
    auto spawner = GameElementController::Instance();
    if (!spawner) return;
    spawner->StopParticle(fxInstance);
    fxInstance = nullptr;
}

void GfxController::SwitchGroup(bool on)
{
    if (on == gfxEnabled) return;
    if (enableDebug) Engine::Debug::Log(on ? "Enabled GFX" : "Disable GFX", this);
    for (const auto& go : group) {
        if (!go) continue;
        auto particles = go->GetComponent<Engine::ParticleSystem>();
        if (on) {
            if (particles) particles->Play();
            go->SetActive(true);
        } else {
            if (particles) {
                particles->Stop();
                particles->Clear();
            }
            go->SetActive(false);
        }
    }
    gfxEnabled = on;
}

// Skips the distance and parent tests of BorrowCheck. Without a spawner fxInstance is kept, so a
// later call can still hand it back.
void GfxController::RecycleParticle()
{
    if (!fxInstance) return;
    auto spawner = GameElementController::Instance();
    if (!spawner) return;
    spawner->StopParticle(fxInstance);
    fxInstance = nullptr;
}

void GfxController::EnableAnimator(const Engine::Ref<Engine::Animator>& animator, bool enabled)
{
    if (animator) animator->SetEnabled(enabled);
}
