#pragma once
// LaneLocomotion: the mover of every road vehicle. It moves one point along a lane spline at a
// signed speed, follows spline connections from one spline into the next (so across chunks), and
// switches lanes over `switchDuration` seconds by running along the current and the target lane at
// once and blending between the two points.
//
// The mover never advances by itself: its owner calls UpdateLocomotion() once per frame. Its moves
// carry its own context tokens, so the spline events of other movers on the same spline are
// ignored.
#include "core/tasks/Timer.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Spline.h"
#include "level/road/LaneSegment.h"

#include <cstdint>

class Lane;

class LaneLocomotion : public Engine::Cloneable<LaneLocomotion, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LaneLocomotion)

    enum class SwitchDirection : int32_t { None = 0, Left = 1, Right = 2 };
    using SegmentType = LaneSegment::SegmentType;

    LaneLocomotion();
    LaneLocomotion(const LaneLocomotion&) = delete;
    LaneLocomotion& operator=(const LaneLocomotion&) = delete;

    // The heading along a lane is the world forward axis (+z), not the spline's tangent.
    static constexpr bool isLinearMove = true;

    // Settings.
    float speed = 0.0f;
    float switchDuration = 1.0f;
    bool ignoreDirection = false;
    bool enableDebug = false;
    bool overrideDeltaTime = false;
    float deltaTime = 0.0f;
    // A mover that may run ahead of the road (a parked car driving off in front of the player) stops
    // at the last piece laid and goes on once the next is joined: an end without a join is no fault
    // for it, while for any other mover it is one and is logged.
    bool waitsForRoad = false;

    // The lock set by lane switch triggers.
    SegmentType triggerOverrideControl = SegmentType::None;

    // Run state.
    Engine::Ref<Engine::Spline> currentSpline;
    float currentTF = 0.0f;
    int32_t currentDirection = 1;
    Engine::Ref<Engine::Spline> targetSpline;
    float targetTF = 0.0f;
    int32_t targetDirection = 1;
    SwitchDirection switchDirection = SwitchDirection::None;
    Engine::Vector3 worldPosition;
    Engine::Vector3 currentPosition;
    Engine::Vector3 targetPosition;
    Engine::Vector3 orientationVelocity;
    Engine::Quaternion localRotation = Engine::Quaternion::identity();
    bool waitInit = true;
    bool isSwitching = false;
    Timer switchTimer;
    Engine::Ref<Lane> currentLane;
    Engine::Ref<LaneSegment> currentLaneSegment;
    const Engine::SplineContext currentContext;
    const Engine::SplineContext targetContext;

    // Raised when a lane switch completes.
    Engine::Event<> SwitchEnd;
    // Raised when the mover passes a control point of its current spline.
    Engine::Event<Engine::SplineControlPoint&> OnControlPointReached;

    // Places the mover on the lane spline at the point nearest to position (the parameter is taken
    // on the first update after the spline is initialised); resets the rotation and ends a switch.
    void Init(const Engine::Ref<Engine::Spline>& spline, Engine::Vector3 position);
    void InitWithoutRotationReset(const Engine::Ref<Engine::Spline>& spline, Engine::Vector3 position);
    // One frame of movement.
    void UpdateLocomotion();
    // Starts a timed switch to the lane on that side when there is one.
    void SwitchLane(SwitchDirection direction);

    float Speed() const { return speed; }
    // A change below 0.001 is ignored; a negative speed moves backward, 0 counts as forward.
    void SetSpeed(float value);
    float AbsSpeed() const { return speed < 0.0f ? -speed : speed; }
    Engine::Vector3 WorldPosition() const { return worldPosition; }
    // Places the mover at a point of its spline chain.
    void SetWorldPosition(Engine::Vector3 value);
    Engine::Quaternion LocalRotation() const { return localRotation; }
    const Engine::Ref<Engine::Spline>& CurrentSpline() const { return currentSpline; }
    // Moves this mover's event handlers to the new spline and takes its Lane.
    void SetCurrentSpline(const Engine::Ref<Engine::Spline>& spline);
    const Engine::Ref<Engine::Spline>& TargetSpline() const { return targetSpline; }
    void SetTargetSpline(const Engine::Ref<Engine::Spline>& spline);
    float CurrentTF() const { return currentTF; }
    const Engine::Ref<Lane>& CurrentLane() const { return currentLane; }
    bool IsSwitching() const { return isSwitching; }
    SwitchDirection CurrentSwitchDirection() const { return switchDirection; }
    bool WaitInit() const { return waitInit; }
    bool LeftLaneSwitchable() const;
    bool RightLaneSwitchable() const;

    void SetSpline(const Engine::Ref<Engine::Spline>& spline, float tf);
    void UpdateCurrentLaneSegment(const Engine::Ref<LaneSegment>& segment) { currentLaneSegment = segment; }
    void SetPosition(const Engine::Ref<Engine::Spline>& spline, Engine::Vector3 position);

    Engine::Quaternion GetCurrentRotationWithoutSmooth();
    Engine::Quaternion GetCurrentRotationByTF(const Engine::Ref<Engine::Spline>& spline, float tf);
    // The point of the lane (blended while switching) nearest to a position.
    Engine::Vector3 GetNearestPoint(Engine::Vector3 position);
    Engine::Vector3 GetNearestPointEx(Engine::Vector3 position);

    // The spline of the chain from `from` that holds position in the move direction; none when the
    // position is at the end of `from` and of the spline connected there, or `from` ends unconnected.
    static Engine::Ref<Engine::Spline> SearchSpline(Engine::Vector3 position, const Engine::Ref<Engine::Spline>& from,
                                                    int32_t direction);
    // The same, answering `from` at an unconnected end and the connected spline without testing it.
    static Engine::Ref<Engine::Spline> SearchSplineEx(Engine::Vector3 position, const Engine::Ref<Engine::Spline>& from,
                                                      int32_t direction);
    static void GetInterpolated(bool linear, const Engine::Spline& spline, float tf, Engine::Vector3& position,
                                Engine::Vector3& tangent, Engine::Vector3& up);
    static Engine::Vector3 GetInterpolatedPosition(const Engine::Spline& spline, float tf);

private:
    void Place(const Engine::Ref<Engine::Spline>& spline, Engine::Vector3 position, bool resetRotation);
    void Advance(Engine::Spline& spline, Engine::SplineContext context, float& tf, int32_t& direction);
    void ApplyRotation(Engine::Vector3 tangent);
    void BeginSwitch(const Engine::Ref<Engine::Spline>& spline);
    void EndSwitch(const Engine::Ref<Engine::SplineControlPoint>& controlPoint);
    void OnCurrentControlPointReached(Engine::SplineMoveEvent& e);
    void OnCurrentEndReached(Engine::SplineMoveEvent& e);
    void OnTargetEndReached(Engine::SplineMoveEvent& e);
    // Carries an end-reached move on to `next`, keeping the distance left.
    static void Redirect(Engine::SplineMoveEvent& e, Engine::SplineControlPoint& next);
    static Engine::Quaternion FlatLookRotation(Engine::Vector3 tangent);

    char contextTokens_[2] = {0, 0};
    Engine::Subscription currentControlPointSub_;
    Engine::Subscription currentEndSub_;
    Engine::Subscription targetEndSub_;
};
