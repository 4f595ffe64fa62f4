/*
 * Hands the resource system two builder functions, one per effect path; each creates a prefab
 * object, adds its components, fills in their settings and returns it. The builders capture
 * nothing, so they hold no state of the caller.
 */
#include "ui/effects/RewardEffectPrefabs.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/UIFlyItem.h"
#include "ui/effects/UIItemFlyFxManager.h"

void RewardEffectPrefabs::Register()
{
    Engine::Resources::RegisterPrefab(FlyItemPath, [] {
        auto go = Engine::GameObject::CreatePrefab("FlyItem");
        go->AddComponent<Engine::RectTransform>()->SetSizeDelta(Engine::Vector2(64, 64));
        auto image = go->AddComponent<Engine::Image>();
        // The icon passes over other UI, so it must not catch pointer hits meant for what lies
        // beneath it.
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
        auto fly = go->AddComponent<UIFlyItem>();
        fly->icon = image;
        fly->duration = 0.8f;
        fly->handleInRange = Engine::Vector2(-300.0f, 300.0f);
        fly->constValue = 200.0f;
        fly->holdTime = 0.3f;
        // Rises from 0 at time 0 to 1 at time 1, levelling off at both ends.
        fly->explosionCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        fly->explosionForce = 120.0f;
        fly->enableScale = true;
        fly->targetScale = Engine::Vector3(0.6f, 0.6f, 0.6f);
        fly->scaleOffset = Engine::Vector3(0.05f, 0.05f, 0.05f);
        return go;
    });
    Engine::Resources::RegisterPrefab(ExplosionPath, [] {
        auto go = Engine::GameObject::CreatePrefab("FlyItemExplosion");
        auto particles = go->AddComponent<Engine::ParticleSystem>();
        particles->SetLoop(false);
        particles->SetDuration(0.5f);
        particles->SetPlayOnAwake(false);
        auto recycle = go->AddComponent<UIFlyItemFxRecycle>();
        // Twice the 0.5 s particle duration, and counted in real time so that a time scale of 0
        // does not hold it up.
        recycle->duration = 1.0f;
        recycle->onlyDisable = true;
        recycle->realTime = true;
        return go;
    });
}
