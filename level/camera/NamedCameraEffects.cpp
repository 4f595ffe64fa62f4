/*
 * Drives a camera pivot, its parent or the camera beneath it through effects that follow one
 * pattern. An argument record may overwrite the scene settings, EffectOnEnable stores the starting
 * state, and EffectOnLateUpdate blends from that stored state instead of the previous frame's
 * result, so small errors do not build up. Where an effect has EffectOnDisable, it restores or
 * settles the final state. The pivot, owner, timer and duration are inherited, and the pivot may
 * be missing, so the code tests for it before use.
 */
#include "level/camera/NamedCameraEffects.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/CameraMath.h"
#include "level/player/PlayerController.h"

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;
using Args = CameraEffectManager::CameraEffectArgs;

ZANDREL_REFLECT(CameraFovEffect, BaseCameraEffect)
{
    // Only the authored values are listed; mainCamera and originalFov are filled by EffectOnEnable
    // at each start.
    setting("targetFov", &CameraFovEffect::targetFov);
    setting("fadeInDuration", &CameraFovEffect::fadeInDuration);
    setting("fadeOutDuration", &CameraFovEffect::fadeOutDuration);
    setting("holdDuration", &CameraFovEffect::holdDuration);
}
ZANDREL_REFLECT(CameraParticleEffect, BaseCameraEffect)
{
    setting("particle", &CameraParticleEffect::particle);
}
ZANDREL_REFLECT(CameraRotateAroundEffect, BaseCameraEffect)
{
    setting("totalAngle", &CameraRotateAroundEffect::totalAngle);
}
ZANDREL_REFLECT(CameraRotateEffect, BaseCameraEffect)
{
    setting("disableHorizontalAlign", &CameraRotateEffect::disableHorizontalAlign);
    setting("targetPosition", &CameraRotateEffect::targetPosition);
    setting("targetRotation", &CameraRotateEffect::targetRotation);
    setting("horizontalOffset", &CameraRotateEffect::horizontalOffset);
    setting("enableAutoResume", &CameraRotateEffect::enableAutoResume);
}
ZANDREL_REFLECT(FocusTargetEffect, BaseCameraEffect)
{
    setting("targetRotation", &FocusTargetEffect::targetRotation);
    setting("offset", &FocusTargetEffect::offset);
    setting("target", &FocusTargetEffect::target);
}
ZANDREL_REFLECT(MoveToTargetEffect, BaseCameraEffect)
{
    setting("targetRotation", &MoveToTargetEffect::targetRotation);
    setting("targetPosition", &MoveToTargetEffect::targetPosition);
}
ZANDREL_REFLECT(ShakeCameraController, BaseCameraEffect)
{
    setting("needAttenuation", &ShakeCameraController::needAttenuation);
    setting("factor", &ShakeCameraController::factor);
}

// Field of view.

void CameraFovEffect::ApplyCameraEffectArgs(const Args* args)
{
    // The cast gives null both for a null record and for one of another kind, so in either case
    // the scene settings stay in force.
    const auto* fov = dynamic_cast<const FovEffectArgs*>(args);
    if (!fov) return;
    targetFov = fov->targetFov;
    fadeInDuration = fov->fadeInDuration;
    fadeOutDuration = fov->fadeOutDuration;
    holdDuration = fov->duration;
    // The record's duration covers the hold alone, while the inherited one spans all three phases:
    // 0.5 in, 2 hold and 0.5 out give 3.
    duration = fadeInDuration + holdDuration + fadeOutDuration;
}

void CameraFovEffect::EffectOnEnable()
{
    mainCamera =
        cameraPivot ? cameraPivot->GetComponentInChildren<Engine::Camera>(true) : Engine::Ref<Engine::Camera>();
    if (mainCamera) originalFov = mainCamera->fieldOfView();
}

void CameraFovEffect::EffectOnLateUpdate()
{
    if (!mainCamera) return;
    // With a fadeInDuration of 0 this test fails for a timer of 0 or more, which also keeps the
    // division below from dividing by zero.
    if (timer < fadeInDuration) {
        mainCamera->SetFieldOfView(Mathf::Lerp(originalFov, targetFov, timer / fadeInDuration));
    } else if (timer >= fadeInDuration + holdDuration) {
        // The fade-out returns to the manager's value, not to the one read at the start, which may
        // already have been changed by another effect. The own value serves only when there is no
        // owner.
        const float managerFov = owner ? owner->originalFov : originalFov;
        // With 1 in, 2 hold and 2 out, a timer of 4 gives (4 - 1 - 2) / 2 = 0.5. A zero fade-out
        // counts as finished at once.
        const float t = fadeOutDuration > 0.0f ? (timer - fadeInDuration - holdDuration) / fadeOutDuration : 1.0f;
        mainCamera->SetFieldOfView(Mathf::Lerp(targetFov, managerFov, Mathf::Clamp01(t)));
    }
}

void CameraFovEffect::EffectOnDisable()
{
    // Sets the manager's value outright, so an effect stopped in the middle of a fade leaves no
    // partial field of view behind.
    if (mainCamera && owner) mainCamera->SetFieldOfView(owner->originalFov);
}

// Particles.

void CameraParticleEffect::EffectOnEnable()
{
    if (particle) particle->Play();
}

void CameraParticleEffect::EffectOnDisable()
{
    if (particle) particle->Stop();
}

// Turn about the vertical axis.

void CameraRotateAroundEffect::ApplyCameraEffectArgs(const Args* args)
{
    const auto* around = dynamic_cast<const RotateAroundArgs*>(args);
    if (!around) return;
    duration = around->duration;
    // The sign sets the direction of the turn: a record with 90 stores -90, or 90 when revert is
    // set.
    totalAngle = around->revert ? around->totalAngle : -around->totalAngle;
}

void CameraRotateAroundEffect::EffectOnEnable()
{
    auto* pivot = Pivot();
    if (pivot && pivot->parent()) startRotation = pivot->parent()->localRotation();
}

void CameraRotateAroundEffect::EffectOnLateUpdate()
{
    auto* pivot = Pivot();
    if (!pivot || !pivot->parent()) return;
    // The turn is multiplied on the right of the start rotation, so it goes about the parent's own
    // up axis as it stood at the start. A totalAngle of 90 at half progress adds 45 degrees.
    pivot->parent()->SetLocalRotation(startRotation * Quaternion::AngleAxis(totalAngle * Progress(), Vector3::up()));
}

// Swing to a pose.

void CameraRotateEffect::ResetCamera()
{
    // Relies on EffectOnEnable having stored the pose; before that the start fields hold only
    // their initial values.
    if (auto* pivot = Pivot()) {
        pivot->SetLocalPosition(startPosition);
        pivot->SetLocalRotation(startRotation);
    }
}

void CameraRotateEffect::ApplyCameraEffectArgs(const Args* args)
{
    const auto* rotate = dynamic_cast<const RotateCameraArgs*>(args);
    if (!rotate) return;
    disableHorizontalAlign = rotate->disableHorizontalAlign;
    targetPosition = rotate->targetPosition;
    targetRotation = rotate->targetRotation;
    horizontalOffset = rotate->horizontalOffset;
    duration = rotate->duration;
    enableAutoResume = rotate->enableAutoResume;
}

void CameraRotateEffect::EffectOnEnable()
{
    if (auto* pivot = Pivot()) {
        startPosition = pivot->localPosition();
        startRotation = pivot->localRotation();
    }
}

void CameraRotateEffect::EffectOnLateUpdate()
{
    auto* pivot = Pivot();
    if (!pivot) return;
    if (!disableHorizontalAlign) {
        auto player = PlayerController::Find();
        const float carX = player ? player->transform().position().x : 0.0f;
        // Overwrites the x of the setting on each step, so the end point moves with the car during
        // the swing. With horizontalOffset 2, a car at x 3.5 gives 2 and one at -1 gives -1;
        // without a player the x is 0.
        targetPosition.x = Mathf::Clamp(carX, -horizontalOffset, horizontalOffset);
    }
    const float t = Progress();
    // Positions are local, so the pivot swings on an arc about its parent's origin instead of
    // cutting straight across. From length 4 to length 6, it is 5 away at half progress.
    pivot->SetLocalPosition(CameraMath::Slerp(startPosition, targetPosition, t));
    pivot->SetLocalRotation(Quaternion::Slerp(startRotation, Quaternion::Euler(targetRotation), t));
}

void CameraRotateEffect::EffectOnDisable()
{
    // The return is handed to the manager because this effect's own updates have no part in it
    // after it ends.
    if (enableAutoResume && owner) owner->StartResumeCamera();
}

// Focus on an object.

void FocusTargetEffect::ApplyCameraEffectArgs(const Args* args)
{
    const auto* focus = dynamic_cast<const FocusTargetArgs*>(args);
    if (!focus) return;
    targetRotation = focus->targetRotation;
    offset = focus->offset;
    target = focus->target;
    duration = focus->duration;
}

void FocusTargetEffect::EffectOnEnable()
{
    if (auto* pivot = Pivot()) {
        // The position is kept in world space because the target's is too, while the rotation is
        // local to match targetRotation.
        startPosition = pivot->position();
        startRotation = pivot->localRotation();
    }
}

void FocusTargetEffect::EffectOnLateUpdate()
{
    auto* pivot = Pivot();
    if (!pivot) return;
    if (timer < duration) {
        const float t = Progress();
        pivot->SetLocalRotation(Quaternion::Lerp(startRotation, Quaternion::Euler(targetRotation), t));
        // The target's position is read afresh on each step, so the pivot heads for where the
        // object is now. If the target is gone, only the rotation goes on.
        if (target) pivot->SetPosition(Vector3::Lerp(startPosition, target->transform().position() + offset, t));
    } else {
        // From the end of the duration the rotation is held exactly and the position stays where
        // the last blended step put it.
        pivot->SetLocalRotation(Quaternion::Euler(targetRotation));
    }
}

// Move to a world position.

void MoveToTargetEffect::ApplyCameraEffectArgs(const Args* args)
{
    const auto* move = dynamic_cast<const MoveToTargetTargetArgs*>(args);
    if (!move) return;
    targetRotation = move->targetRotation;
    targetPosition = move->targetPosition;
    duration = move->duration;
}

void MoveToTargetEffect::EffectOnEnable()
{
    if (auto* pivot = Pivot()) {
        startPosition = pivot->position();
        startRotation = pivot->localRotation();
    }
}

void MoveToTargetEffect::EffectOnLateUpdate()
{
    auto* pivot = Pivot();
    if (!pivot) return;
    if (timer < duration) {
        const float t = Progress();
        pivot->SetLocalRotation(Quaternion::Lerp(startRotation, Quaternion::Euler(targetRotation), t));
        pivot->SetPosition(Vector3::Lerp(startPosition, targetPosition, t));
    } else {
        pivot->SetLocalRotation(Quaternion::Euler(targetRotation));
    }
}

void MoveToTargetEffect::EffectOnDisable()
{
    // The last blended step usually falls just short of a fraction of 1, so the exact pose is
    // written here. An early stop therefore jumps the pivot to the target as well.
    if (auto* pivot = Pivot()) {
        pivot->SetLocalRotation(Quaternion::Euler(targetRotation));
        pivot->SetPosition(targetPosition);
    }
}

// Shake.

void ShakeCameraController::EffectOnEnable()
{
    if (auto* pivot = Pivot()) startPosition = pivot->localPosition();
}

void ShakeCameraController::EffectOnLateUpdate()
{
    auto* pivot = Pivot();
    if (!pivot) return;
    // With factor 0.1 and needAttenuation, the reach is 0.05 at half progress and 0 at the end.
    const float amplitude = needAttenuation ? Mathf::Lerp(factor, 0.0f, Progress()) : factor;
    timer += Engine::Time::unscaledDeltaTime();
    const Vector3 point = Engine::Random::insideUnitSphere();
    // The random z is dropped, so the pivot shakes sideways and up or down but not in depth. Each
    // offset is added to the start position, so the shake cannot wander away.
    pivot->SetLocalPosition(startPosition + Vector3(point.x, point.y, 0.0f) * amplitude);
}

void ShakeCameraController::EffectOnDisable()
{
    // Removes the last random offset, which would otherwise remain as a lasting shift of the
    // pivot.
    if (auto* pivot = Pivot()) pivot->SetLocalPosition(startPosition);
}
