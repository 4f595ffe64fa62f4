#pragma once
// The five kinds of camera effect. Each moves the controller's camera inside the follow rig (its
// local pose or field of view), or pins it in the world; all values but the type are scene settings
// (durations in seconds).
#include "engine/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Tween.h"
#include "level/camera/CameraEffectBase.h"

// Waits `delayMoveTime`, then tweens the camera's field of view to `targetSize` over `duration`;
// removes itself when the tween completes. Removing it earlier leaves the tween running: it still
// reaches `targetSize` and runs the removal again at its end.
class FiledOfViewEffect : public Engine::Cloneable<FiledOfViewEffect, CameraEffectBase> {
public:
    ZANDREL_OBJECT(FiledOfViewEffect)

    float delayMoveTime = 0.0f;
    float duration = 0.0f;
    float targetSize = 60.0f;

    CameraEffectType EffectType() const override { return CameraEffectType::CameraOrthographicSize; }
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override;
};

// Holds the camera at the world position it had when the effect started, after all per-frame work
// of each frame, until something removes it.
class FixableWorldPositionEffect : public Engine::Cloneable<FixableWorldPositionEffect, CameraEffectBase> {
public:
    ZANDREL_OBJECT(FixableWorldPositionEffect)

    FixableWorldPositionEffect() = default;
    FixableWorldPositionEffect(const FixableWorldPositionEffect& other)
        : Cloneable(other), prePosition(other.prePosition)
    {
    }

    Engine::Vector3 prePosition;

    CameraEffectType EffectType() const override { return CameraEffectType::Position; }
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HoldCamera();
    Engine::Subscription afterFrameWork;
};

// Waits `delayMoveTime`, then sets the camera's local pose to `targetPos` / `targetAngle` and
// removes itself; removed during the wait, it never sets the pose.
class ForceSetTargetPosEffect : public Engine::Cloneable<ForceSetTargetPosEffect, CameraEffectBase> {
public:
    ZANDREL_OBJECT(ForceSetTargetPosEffect)

    float delayMoveTime = 0.0f;
    Engine::Vector3 targetPos;
    Engine::Vector3 targetAngle; // Euler angles

    CameraEffectType EffectType() const override { return CameraEffectType::Position | CameraEffectType::Rotation; }
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override;
};

// After `delayMoveTime` of scaled time, moves the camera's local position along `moveCurve` to
// `targetPos` and its local rotation (linearly) to `targetAngle` over `moveDuration`, then removes
// itself.
class SplineMoveEffect : public Engine::Cloneable<SplineMoveEffect, CameraEffectBase> {
public:
    ZANDREL_OBJECT(SplineMoveEffect)

    enum class State : int32_t { Delay = 0, DoEffect = 1 };

    float delayMoveTime = 0.0f;
    float moveDuration = 0.0f;
    Engine::Vector3 targetPos;
    Engine::Vector3 targetAngle; // Euler angles
    Engine::AnimationCurve moveCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    State curState = State::Delay;
    float timer = 0.0f;
    Engine::Vector3 startMovePos;
    Engine::Quaternion startRotate;
    // The rotation of `targetAngle`, computed when the effect is created.
    Engine::Quaternion endRotate;

    CameraEffectType EffectType() const override { return CameraEffectType::Position | CameraEffectType::Rotation; }
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override;

protected:
    void Awake() override;
    void Update() override;
};

// Tweens the camera's local position to `targetPos` and its local rotation (eased by
// `rotateCurve`) to `targetAngle` over `moveDuration` after a wait of `delayMoveTime`, then shakes
// it about `targetPos` by the two shake curves for `shakeDuration` and removes itself. The timers
// run on unscaled time and stand still while the time scale is 0.
class SplineMoveAndShakeEffect : public Engine::Cloneable<SplineMoveAndShakeEffect, CameraEffectBase> {
public:
    ZANDREL_OBJECT(SplineMoveAndShakeEffect)

    float delayMoveTime = 0.0f;
    float moveDuration = 0.0f;
    float shakeDuration = 0.0f;
    Engine::Vector3 targetPos;
    Engine::Vector3 targetAngle; // Euler angles
    Engine::AnimationCurve rotateCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve shakeCurveX;
    Engine::AnimationCurve shakeCurveY;
    // The shake curves are read at the seconds of shaking, else at its fraction of `shakeDuration`.
    bool useActualTimeForCurve = false;

    float timer = 0.0f;
    float shakeTimer = 0.0f;

    CameraEffectType EffectType() const override { return CameraEffectType::Position | CameraEffectType::Rotation; }
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override;

protected:
    void Update() override;
};
