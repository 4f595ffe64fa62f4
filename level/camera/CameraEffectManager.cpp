/*
 * Runs timed effects on the camera pivot, switches particle effects, and returns the pivot to its
 * starting pose. Awake maps the scene objects by name and makes the manager the owner of each
 * effect. StartEffect prepares an effect and activates its object; from then on the effect's own
 * LateUpdate counts time, steps it and deactivates the object at the end. The timed return and the
 * effects write to the same pivot, so whichever runs later in a frame wins.
 */
#include "level/camera/CameraEffectManager.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/CameraMath.h"
#include "level/flow/LevelStateMachine.h"

using Engine::Quaternion;
using Engine::Ref;
using Engine::Vector3;

ZANDREL_REFLECT(CameraEffectManager, Engine::MonoBehaviour)
{
    setting("checkPause", &CameraEffectManager::checkPause);
    setting("useScaledTime", &CameraEffectManager::useScaledTime);
    setting("resumeTime", &CameraEffectManager::resumeTime);
    setting("originalFov", &CameraEffectManager::originalFov);
    setting("cameraPivot", &CameraEffectManager::cameraPivot);
    setting("mainCamera", &CameraEffectManager::mainCamera);
    setting("effectItems", &CameraEffectManager::effectItems);
    setting("screenEffects", &CameraEffectManager::screenEffects);
}

ZANDREL_REFLECT(BaseCameraEffect, Engine::MonoBehaviour)
{
    setting("duration", &BaseCameraEffect::duration);
}

CameraEffectManager::CameraEffectManager(const CameraEffectManager& other)
    : Cloneable(other), checkPause(other.checkPause), useScaledTime(other.useScaledTime), resumeTime(other.resumeTime),
      originalFov(other.originalFov), cameraPivot(other.cameraPivot), mainCamera(other.mainCamera),
      effectItems(other.effectItems), screenEffects(other.screenEffects)
{
}

Ref<CameraEffectManager> CameraEffectManager::GetInstance()
{
    return Engine::SceneInstance<CameraEffectManager>::Get();
}

void CameraEffectManager::Awake()
{
    Engine::SceneInstance<CameraEffectManager>::Register(this);
    effectDic.clear();
    for (const auto& item : effectItems) {
        if (!item) continue;
        // emplace keeps the first object of a repeated name. An item without a BaseCameraEffect is
        // mapped too: StartEffect ignores it, but StopEffect still deactivates it.
        effectDic.emplace(item->name(), item);
        if (auto effect = item->GetComponent<BaseCameraEffect>()) effect->owner = Ref<CameraEffectManager>(this);
    }
    screenEffectDictionary.clear();
    for (const auto& fx : screenEffects)
        if (fx) screenEffectDictionary.emplace(fx->gameObject().name(), fx);
}

void CameraEffectManager::Start()
{
    if (!cameraPivot) return;
    origianalPosition = cameraPivot->transform().localPosition();
    originalRotation = cameraPivot->transform().localRotation();
}

void CameraEffectManager::OnDisable()
{
    Engine::SceneInstance<CameraEffectManager>::Unregister(this);
}

void CameraEffectManager::StartScreenEffect(const std::string& name, bool enable)
{
    if (name.empty()) return;
    const auto found = screenEffectDictionary.find(name);
    if (found == screenEffectDictionary.end() || !found->second) return;
    const auto& fx = found->second;
    // The object is switched on before Play, so the particle system starts on an active object.
    fx->gameObject().SetActive(enable);
    if (enable)
        fx->Play();
    else
        fx->Stop();
}

Ref<Engine::ParticleSystem> CameraEffectManager::GetSpeedLine() const
{
    const auto found = screenEffectDictionary.find(SpeedLine);
    return found == screenEffectDictionary.end() ? Ref<Engine::ParticleSystem>() : found->second;
}

void CameraEffectManager::StartResumeCamera()
{
    if (!cameraPivot) return;
    // The pose is taken anew at each call, so a call during a return starts again from where the
    // pivot is, with the full time ahead: with resumeTime 0.5, a second call after 0.3 s ends the
    // return about 0.8 s after the first.
    resumeStartPosition = cameraPivot->transform().localPosition();
    resumeStartRotation = cameraPivot->transform().localRotation();
    timer = 0.0f;
    isResumingCamera = true;
}

void CameraEffectManager::CancelResumeCamera()
{
    // The pivot stays where the return had brought it, and the field of view is not reset, since
    // that happens when a return completes.
    isResumingCamera = false;
}

void CameraEffectManager::ResumeCameraImmediately()
{
    // The effects stop first: an effect's end may place the pivot (a move ends at its target), and
    // the start pose must win.
    StopAllEffect();
    if (cameraPivot) {
        auto& pivot = cameraPivot->transform();
        // Just the parent's rotation is reset, not its position. The timed return touches neither
        // the parent nor the main camera's local pose.
        if (auto* parent = pivot.parent()) parent->SetLocalRotation(Quaternion::identity());
        pivot.SetLocalPosition(origianalPosition);
        pivot.SetLocalRotation(originalRotation);
    }
    if (mainCamera) {
        mainCamera->SetFieldOfView(originalFov);
        mainCamera->transform().SetLocalRotation(Quaternion::identity());
        mainCamera->transform().SetLocalPosition(Vector3::zero());
    }
}

void CameraEffectManager::ForceApplyRotation(Vector3 eulerAngle)
{
    // A return in progress overwrites this rotation at its next LateUpdate; call
    // CancelResumeCamera first to keep it.
    if (cameraPivot) cameraPivot->transform().SetLocalRotation(Quaternion::Euler(eulerAngle));
}

BaseCameraEffect* CameraEffectManager::EffectOf(const std::string& name) const
{
    const auto found = effectDic.find(name);
    if (found == effectDic.end() || !found->second) return nullptr;
    return found->second->GetComponent<BaseCameraEffect>().Get();
}

void CameraEffectManager::StartEffect(const std::string& name, const CameraEffectArgs* args)
{
    if (args && args->disabled) return;
    BaseCameraEffect* effect = EffectOf(name);
    if (!effect) return;
    // The order matters: OnBeginEffect runs EffectOnEnable, which may read the pivot and the
    // arguments, so both are set before it. Starting an effect that already runs sets its timer
    // back to 0 and runs EffectOnEnable again, with no EffectOnDisable in between.
    effect->cameraPivot = cameraPivot;
    if (args) effect->ApplyCameraEffectArgs(args);
    effect->OnBeginEffect();
    effect->gameObject().SetActive(true);
}

void CameraEffectManager::ReApplyEffectArgs(const std::string& name, const CameraEffectArgs* args)
{
    // The timer is left alone, so a new duration is measured against the time already elapsed: at
    // timer 0.8, a duration cut to 0.5 ends the effect at its next LateUpdate. The record's
    // disabled flag is not consulted here.
    if (BaseCameraEffect* effect = EffectOf(name); effect && args) effect->ApplyCameraEffectArgs(args);
}

void CameraEffectManager::StopEffect(const std::string& name)
{
    const auto found = effectDic.find(name);
    if (found != effectDic.end() && found->second) found->second->SetActive(false);
}

void CameraEffectManager::StopAllEffect()
{
    // An EffectOnDisable reached from this loop must not erase the entry in hand from effectDic.
    for (const auto& [name, item] : effectDic)
        if (item) item->SetActive(false);
}

bool CameraEffectManager::CheckEffectEnd(const std::string& name) const
{
    const auto found = effectDic.find(name);
    if (found == effectDic.end() || !found->second) return true;
    return !found->second->activeSelf();
}

bool CameraEffectManager::EffectsPaused() const
{
    // Leaving early spares the scene search below, which otherwise runs for every started effect
    // in every frame. Without a state machine in the scene, nothing counts as paused.
    if (!checkPause) return false;
    auto machine = Engine::Object::FindObjectOfType<LevelStateMachine>();
    return machine && machine->IsPaused();
}

void CameraEffectManager::LateUpdate()
{
    if (!isResumingCamera || !cameraPivot) return;
    // The return runs on scaled time whatever useScaledTime says, and checkPause does not hold it.
    timer += Engine::Time::deltaTime();
    // With resumeTime 0.5 and timer 0.2, s is 0.4. A resumeTime of 0 gives 1 at once and avoids
    // the division.
    const float s = resumeTime > 0.0f ? Engine::Mathf::Clamp01(timer / resumeTime) : 1.0f;
    auto& pivot = cameraPivot->transform();
    pivot.SetLocalPosition(CameraMath::Slerp(resumeStartPosition, origianalPosition, s));
    pivot.SetLocalRotation(Quaternion::Slerp(resumeStartRotation, originalRotation, s));
    // By now s has been clamped to 1, so the pivot is already at its recorded pose. The field of
    // view is not blended; it changes in one step here.
    if (timer > resumeTime) {
        if (mainCamera) mainCamera->SetFieldOfView(originalFov);
        timer = 0.0f;
        isResumingCamera = false;
    }
}

// Named effects.

void BaseCameraEffect::OnBeginEffect()
{
    timer = 0.0f;
    isStartEffect = true;
    EffectOnEnable();
}

float BaseCameraEffect::Progress() const
{
    // Not clamped: the last step can see more than 1, for example 1.2 with duration 1 and timer
    // 1.2.
    return duration > 0.0f ? timer / duration : 1.0f;
}

Engine::Transform* BaseCameraEffect::Pivot() const
{
    // Null without a pivot, so callers must check the result.
    return cameraPivot ? &cameraPivot->transform() : nullptr;
}

void BaseCameraEffect::LateUpdate()
{
    // An object activated by other means than StartEffect neither steps nor switches itself off.
    if (!isStartEffect) return;
    // An effect without an owner is never paused and runs on scaled time.
    const bool paused = owner && owner->EffectsPaused();
    if (!paused) {
        const bool scaled = !owner || owner->useScaledTime;
        timer += scaled ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
        EffectOnLateUpdate();
    }
    // Tested after the step, so the effect is stepped once at or past its full duration before it
    // ends. The test also runs while paused, so a duration shortened by ReApplyEffectArgs can end
    // the effect then.
    if (timer >= duration) {
        isStartEffect = false;
        gameObject().SetActive(false);
    }
}

void BaseCameraEffect::OnDisable()
{
    // Clearing the flag here covers StopEffect as well: activating the object again does not
    // resume the effect. EffectOnDisable also runs for an object that was active but never begun,
    // so overrides must cope with that.
    isStartEffect = false;
    EffectOnDisable();
}
