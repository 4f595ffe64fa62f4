/*
 * Runs a timed wait from each enabling and then retires the effect. The end of the wait and Kill
 * both finish in Dispose, and waitRoutine is the handle that lets either a new enabling or Kill
 * cancel a pending wait.
 */
#include "level/render/ParticleDestroyer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/road/GameElementController.h"

ZANDREL_REFLECT(ParticleDestroyer, Engine::MonoBehaviour)
{
    setting("duration", &ParticleDestroyer::duration);
    setting("onlyDisable", &ParticleDestroyer::onlyDisable);
    setting("realTime", &ParticleDestroyer::realTime);
    setting("parentNode", &ParticleDestroyer::parentNode);
    method("Kill", &ParticleDestroyer::Kill);
}

void ParticleDestroyer::OnEnable()
{
    // A wait left from an earlier enabling would otherwise end this run too early.
    if (waitRoutine) StopCoroutine(waitRoutine);
    waitRoutine = StartCoroutine(WaitAndDispose());
}

Engine::Routine ParticleDestroyer::WaitAndDispose()
{
    if (realTime)
        co_yield Engine::WaitForSecondsRealtime(duration);
    else
        co_yield Engine::WaitForSeconds(duration);
    // Cleared before Dispose, so Waiting is already false while the effect is being retired.
    waitRoutine = {};
    Dispose();
}

void ParticleDestroyer::Kill()
{
    if (waitRoutine) StopCoroutine(waitRoutine);
    waitRoutine = {};
    Dispose();
}

void ParticleDestroyer::Dispose()
{
    if (!onlyDisable) {
        if (auto spawner = GameElementController::Instance()) {
            spawner->ReturnToPool(Engine::Ref<Engine::GameObject>(&gameObject()));
            return;
        }
    }
    // Reached with onlyDisable or without a spawner; in the second case the parent is left
    // unchanged.
    if (onlyDisable && parentNode) transform().SetParent(parentNode.Get(), false);
    gameObject().SetActive(false);
}
