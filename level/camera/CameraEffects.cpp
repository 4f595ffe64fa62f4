/*
 * Drives the camera for five kinds of effect. Each OnAddEffect calls the base first, which stores
 * the camera and activates the object. After that a tween sequence, a per-frame Update or a late
 * frame callback writes to the camera. Four kinds end by calling OnRemoveEffect themselves, which
 * clears the cached camera and may start a follow-up; the position hold waits for a removal from
 * outside.
 */
#include "level/camera/CameraEffects.h"

#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <memory>

ZANDREL_REFLECT(FiledOfViewEffect, CameraEffectBase) {}
ZANDREL_REFLECT(FixableWorldPositionEffect, CameraEffectBase) {}
ZANDREL_REFLECT(ForceSetTargetPosEffect, CameraEffectBase) {}
ZANDREL_REFLECT(SplineMoveEffect, CameraEffectBase) {}
ZANDREL_REFLECT(SplineMoveAndShakeEffect, CameraEffectBase) {}

// ---- FiledOfViewEffect ----

void FiledOfViewEffect::OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                                    const Engine::Ref<Engine::GameObject>& transmitPivot)
{
    CameraEffectBase::OnAddEffect(camera, transmitPivot);
    // The field of view runs from its value when the wait ends.
    auto from = std::make_shared<float>(0.0f);
    // Copied now, so a change to the setting does not reach a running tween. The callbacks hold
    // the camera itself rather than cacheCamera, which a removal clears while the tween goes on.
    const float to = targetSize;
    Engine::Sequence::Create()
        .AppendInterval(delayMoveTime)
        .AppendCallback([camera, from] {
            // Both callbacks share this value, which must outlive the present call. From 60 to a
            // target of 80, v = 0.25 then gives 65.
            if (camera) *from = camera->fieldOfView();
        })
        .Append(Engine::Tween::To(0.0f, 1.0f, duration,
                                  [camera, from, to](float v) {
                                      if (camera) camera->SetFieldOfView(Engine::Mathf::LerpUnclamped(*from, to, v));
                                  }))
        .SetOwner(*this)
        .OnComplete([this] { OnRemoveEffect(); });
}

// ---- FixableWorldPositionEffect ----

void FixableWorldPositionEffect::OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                                             const Engine::Ref<Engine::GameObject>& transmitPivot)
{
    // The base call activates the object, and so subscribes HoldCamera, before prePosition is
    // taken. The callback waits for its frame phase, by which time the position is set.
    CameraEffectBase::OnAddEffect(camera, transmitPivot);
    if (cacheCamera) prePosition = cacheCamera->transform().position();
}

void FixableWorldPositionEffect::OnEnable()
{
    // After every LateUpdate, so the rig has moved the camera for this frame already.
    afterFrameWork = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::PostLateUpdate, [this] { HoldCamera(); });
}

void FixableWorldPositionEffect::OnDisable()
{
    afterFrameWork.Reset();
}

void FixableWorldPositionEffect::HoldCamera()
{
    // The world position alone is pinned; rotation and field of view still follow whatever else
    // drives them.
    if (cacheCamera) cacheCamera->transform().SetPosition(prePosition);
}

// ---- ForceSetTargetPosEffect ----

void ForceSetTargetPosEffect::OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                                          const Engine::Ref<Engine::GameObject>& transmitPivot)
{
    CameraEffectBase::OnAddEffect(camera, transmitPivot);
    auto wait = Engine::Sequence::Create().AppendInterval(delayMoveTime);
    // Without this, a wait cut short by a removal would still complete and run OnRemoveEffect
    // again, starting the follow-up a second time or ending a newer run early.
    KillWhenInactive(wait);
    wait.OnComplete([this] {
        if (cacheCamera) {
            auto& tr = cacheCamera->transform();
            tr.SetLocalPosition(targetPos);
            tr.SetLocalEulerAngles(targetAngle);
        }
        // Comes last because the removal clears cacheCamera, which the pose above needs.
        OnRemoveEffect();
    });
}

// ---- SplineMoveEffect ----

void SplineMoveEffect::Awake()
{
    // Later changes to targetAngle have no effect on the move, whereas targetPos is read in every
    // frame.
    endRotate = Engine::Quaternion::Euler(targetAngle);
}

void SplineMoveEffect::OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                                   const Engine::Ref<Engine::GameObject>& transmitPivot)
{
    CameraEffectBase::OnAddEffect(camera, transmitPivot);
    curState = State::Delay;
    timer = 0.0f;
}

void SplineMoveEffect::Update()
{
    timer += Engine::Time::deltaTime();
    if (curState == State::Delay) {
        // The timer serves both stages, and the overshoot is dropped: with a delay of 0.5, a timer
        // of 0.52 goes back to 0 and the move begins in the next frame.
        if (timer > delayMoveTime) {
            curState = State::DoEffect;
            timer = 0.0f;
            if (cacheCamera) {
                // Taken when the wait ends, not when the effect starts, so camera movement during
                // the wait causes no jump.
                startMovePos = cacheCamera->transform().localPosition();
                startRotate = cacheCamera->transform().localRotation();
            }
        }
        return;
    }
    if (timer > moveDuration) {
        OnRemoveEffect();
        return;
    }
    if (!cacheCamera) return;
    // Longer times have returned above, so t does not exceed 1. At 0.5 s of a 2 s move t is 0.25:
    // the rotation uses it directly, the position through moveCurve.
    const float t = moveDuration > 0.0f ? timer / moveDuration : 1.0f;
    auto& tr = cacheCamera->transform();
    tr.SetLocalPosition(Engine::Vector3::Lerp(startMovePos, targetPos, moveCurve.Evaluate(t)));
    tr.SetLocalRotation(Engine::Quaternion::Lerp(startRotate, endRotate, t));
}

// ---- SplineMoveAndShakeEffect ----

void SplineMoveAndShakeEffect::OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                                           const Engine::Ref<Engine::GameObject>& transmitPivot)
{
    CameraEffectBase::OnAddEffect(camera, transmitPivot);
    timer = 0.0f;
    shakeTimer = 0.0f;
    // Without a camera the timers still run, so Update removes the effect at the usual time.
    if (!cacheCamera) return;
    auto& tr = cacheCamera->transform();
    // Two sequences with the same delay run side by side, since only the rotation is eased by
    // rotateCurve. Each needs its own guard, or it would go on moving the camera after a removal.
    auto move = Engine::Sequence::Create()
                    .AppendInterval(delayMoveTime)
                    .Append(Engine::Tween::LocalMove(tr, targetPos, moveDuration));
    KillWhenInactive(move);
    auto rotate = Engine::Sequence::Create()
                      .AppendInterval(delayMoveTime)
                      .Append(Engine::Tween::LocalRotate(tr, targetAngle, moveDuration).SetEase(rotateCurve));
    KillWhenInactive(rotate);
}

void SplineMoveAndShakeEffect::Update()
{
    // Unscaled time goes on while the game is stopped, so the timers must be held here explicitly.
    if (std::fabs(Engine::Time::timeScale()) < 0.001f) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    timer += dt;
    // With a delay of 0.5, a move of 1 and a shake of 0.3, shaking starts at 1.5 s and the removal
    // comes once the timer passes 1.8 s.
    if (timer < delayMoveTime + moveDuration) return;
    shakeTimer += dt;
    // A shake of no length reads its curves at their end.
    const float t = useActualTimeForCurve ? shakeTimer : shakeDuration > 0.0f ? shakeTimer / shakeDuration : 1.0f;
    // Each offset is added to targetPos, not to the present position, so offsets do not build up.
    // The last one stays on the camera: curves that have settled to 0 by then leave it at
    // targetPos.
    if (cacheCamera)
        cacheCamera->transform().SetLocalPosition(
            targetPos + Engine::Vector3(shakeCurveX.Evaluate(t), shakeCurveY.Evaluate(t), 0.0f));
    if (timer > shakeDuration + delayMoveTime + moveDuration) OnRemoveEffect();
}
