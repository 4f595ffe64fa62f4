/*
 * Keeps a registry of camera effects by name and decides which may hold the camera. Awake fills
 * the registry from the container. AddCameraEffect checks a newcomer against the running effects,
 * releases those it displaces and then hands it the target camera. An effect's removal can start a
 * follow-up through this same controller, so AddCameraEffect may be entered again while a release
 * pass is still walking the registry.
 */
#include "level/camera/CameraEffectController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"

ZANDREL_REFLECT(CameraEffectController, Engine::MonoBehaviour)
{
    method("ReleaseEffectOfName", &CameraEffectController::ReleaseEffectOfName);
}

Engine::Ref<CameraEffectController> CameraEffectController::Instance()
{
    return Engine::SceneInstance<CameraEffectController>::Get({.name = "CameraEffectController"});
}

void CameraEffectController::Awake()
{
    Engine::SceneInstance<CameraEffectController>::Register(this);
    effectNameDictionary.clear();
    for (const auto& go : effectContainer) {
        if (!go) continue;
        // The container holds each name once; a repeated name keeps its first object.
        if (Lookup(effectNameDictionary, go->name())) continue;
        // An object without an effect component leaves its name free, so a later object of the
        // same name can still register.
        if (auto effect = go->GetComponent<ICameraEffect>()) effectNameDictionary.emplace_back(go->name(), effect);
    }
}

void CameraEffectController::OnDisable()
{
    Engine::SceneInstance<CameraEffectController>::Unregister(this);
}

Engine::Ref<ICameraEffect> CameraEffectController::Lookup(const EffectEntries& entries, const std::string& name)
{
    // The Ref is returned by value, so it stays usable when a nested start grows the list.
    for (const auto& [key, effect] : entries)
        if (key == name) return effect;
    return nullptr;
}

void CameraEffectController::AddCameraEffect(const std::string& name, const Engine::Ref<Engine::GameObject>& target)
{
    if (name.empty()) return;
    auto effect = Lookup(effectNameDictionary, name);
    if (!effect) return;
    // An effect that runs without having been started here passes this test; the priority pass
    // below then removes it, its priority being equal to its own, and it starts afresh.
    const bool entered = static_cast<bool>(Lookup(activeEffectDictionary, name));
    if (entered && effect->IsEffectActive()) return;

    // A running effect of higher priority refuses a newcomer whose type overlaps its own.
    for (size_t i = 0; i < activeEffectDictionary.size(); ++i) {
        auto running = activeEffectDictionary[i].second;
        if (!running || !running->IsEffectActive()) continue;
        // The comparison is strict: a running 2 refuses an overlapping 1, but a running 1 gives
        // way to another 1.
        if (Overlaps(running->EffectType(), effect->EffectType()) &&
            static_cast<int32_t>(running->EffectPriority()) > static_cast<int32_t>(effect->EffectPriority()))
            return;
    }

    // Releases come before OnAddEffect, or the passes would remove the newcomer too. The type pass
    // still matters after the priority pass, because a removal there may have started an
    // overlapping follow-up of higher priority.
    ReleaseLessPriorityEffect(effect->EffectPriority());
    ReleaseEffectOfType(effect->EffectType());
    effect->OnAddEffect(targetCamera, target);
    if (!Lookup(activeEffectDictionary, name)) activeEffectDictionary.emplace_back(name, effect);
}

void CameraEffectController::ReleaseEffectOfName(const std::string& name)
{
    if (auto effect = Lookup(effectNameDictionary, name)) effect->OnRemoveEffect();
}

// The passes walk the registry by index: a removal may start a follow-up effect, which adds to
// the active list only.
void CameraEffectController::ReleaseLessPriorityEffect(CameraEffectPriority priority)
{
    // A follow-up registered further on is judged as well when the walk reaches it.
    for (size_t i = 0; i < effectNameDictionary.size(); ++i) {
        auto effect = effectNameDictionary[i].second;
        if (effect && effect->IsEffectActive() &&
            static_cast<int32_t>(effect->EffectPriority()) <= static_cast<int32_t>(priority))
            effect->OnRemoveEffect();
    }
}

void CameraEffectController::ReleaseEffectOfType(CameraEffectType effectType)
{
    for (size_t i = 0; i < effectNameDictionary.size(); ++i) {
        auto effect = effectNameDictionary[i].second;
        if (effect && effect->IsEffectActive() && Overlaps(effect->EffectType(), effectType)) effect->OnRemoveEffect();
    }
}

void CameraEffectController::ReleaseAllEffect()
{
    for (size_t i = 0; i < effectNameDictionary.size(); ++i) {
        auto effect = effectNameDictionary[i].second;
        if (effect && effect->IsEffectActive()) effect->OnRemoveEffect();
    }
}

void CameraEffectController::SetProjection(bool orthographic)
{
    if (targetCamera) targetCamera->SetOrthographic(orthographic);
}
