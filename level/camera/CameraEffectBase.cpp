/*
 * Common part of the camera effects: activation, removal, chaining to a next effect, and easing of
 * the camera's size, position and rotation. An effect holds its camera only between OnAddEffect
 * and removal; outside that span the easing helpers do nothing.
 */
#include "level/camera/CameraEffectBase.h"

#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "level/camera/CameraEffectController.h"

#include <vector>

ZANDREL_REFLECT(CameraEffectBase, Engine::MonoBehaviour) {}

bool CameraEffectBase::IsEffectActive() const
{
    return gameObject().activeInHierarchy();
}

void CameraEffectBase::OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                                   const Engine::Ref<Engine::GameObject>& transmitPivot)
{
    // Camera and pivot are stored before activation, so code that the activation runs already
    // finds them.
    cacheCamera = camera;
    transmitPivotTrans = transmitPivot;
    gameObject().SetActive(true);
}

void CameraEffectBase::OnRemoveEffect()
{
    // This effect is fully shut down before the next one is requested, so the two don't overlap.
    RemoveEffectBase();
    RemoveEffectOnComplate();
}

void CameraEffectBase::RemoveEffectBase()
{
    cacheCamera = nullptr;
    transmitPivotTrans = nullptr;
    if (gameObject().activeInHierarchy()) gameObject().SetActive(false);
}

void CameraEffectBase::RemoveEffectOnComplate()
{
    // An empty name would be ignored by the controller anyway; skipping it here also spares the
    // "Can not find" line when the effect runs without a controller (a scene being torn down).
    if (nextEffectName.empty()) return;
    if (auto controller = CameraEffectController::Instance()) controller->AddCameraEffect(nextEffectName, nullptr);
}

void CameraEffectBase::UpdateCameraSize(float targetSize, float t)
{
    if (!cacheCamera) return;
    // Eases from the current size, so repeated calls close in on the target: from 5 toward 10 with
    // t 0.5, the size becomes 7.5, then 8.75.
    cacheCamera->SetOrthographicSize(Engine::Mathf::Lerp(cacheCamera->orthographicSize(), targetSize, t));
}

void CameraEffectBase::UpdateCameraPosition(Engine::Vector3 targetPos, float t)
{
    if (!cacheCamera) return;
    auto& tr = cacheCamera->transform();
    tr.SetLocalPosition(Engine::Vector3::Lerp(tr.localPosition(), targetPos, t));
}

void CameraEffectBase::UpdateCameraRotation(Engine::Vector3 targetAngle, float t)
{
    if (!cacheCamera) return;
    auto& tr = cacheCamera->transform();
    tr.SetLocalRotation(Engine::Quaternion::Lerp(tr.localRotation(), Engine::Quaternion::Euler(targetAngle), t));
}

void CameraEffectBase::KillWhenInactive(Engine::Sequence& sequence)
{
    // Drops the handles of finished sequences, so the list does not grow with every call. Since
    // this shifts entries, the callback looks its sequence up by id, not by position.
    std::erase_if(guardedSequences, [](const auto& entry) { return !entry.second.IsActive(); });
    const uint32_t id = ++nextSequenceId;
    guardedSequences.emplace_back(id, sequence);
    // The handle stays here rather than in the callback, which the sequence itself holds.
    sequence.SetOwner(*this).OnUpdate([this, id] {
        // Checked only when the sequence itself updates, so the kill comes with its first update
        // after the object went inactive.
        if (IsEffectActive()) return;
        for (auto& [key, guarded] : guardedSequences)
            if (key == id) {
                guarded.Kill();
                break;
            }
    });
}
