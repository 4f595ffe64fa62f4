/*
 * Moves an object along connected lane splines and blends it sideways during a lane switch. Init
 * picks a spline, and each UpdateLocomotion advances the current parameter, reads the point there
 * and writes worldPosition. While a switch runs, a second point advances on the target spline and
 * worldPosition slides from one to the other until EndSwitch makes the target current. The move
 * raises spline events, and the end handlers redirect it onto the connected spline, so
 * currentSpline can change in the middle of an update. Two context tokens tell this object's
 * current and target moves apart.
 */
#include "level/road/LaneLocomotion.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "level/road/Lane.h"
#include "level/road/SplineHelper.h"

using Engine::Quaternion;
using Engine::Ref;
using Engine::Spline;
using Engine::SplineControlPoint;
using Engine::SplineMoveEvent;
using Engine::Vector3;

namespace {
// The parameter of the spline point nearest to a world position, and that point in world space.
float NearestWorld(const Spline& spline, Vector3 position, Vector3& nearestWorld)
{
    const Engine::Transform& t = spline.transform();
    Vector3 nearest;
    // The spline works in its own local space, so the position is converted on the way in and the
    // result on the way out.
    const float tf = spline.NearestParam(t.InverseTransformPoint(position), nearest);
    nearestWorld = t.TransformPoint(nearest);
    return tf;
}

float NearestParamWorld(const Spline& spline, Vector3 position)
{
    return spline.NearestParam(spline.transform().InverseTransformPoint(position));
}

// The parameter of the end that a move in `direction` runs against.
float EndParam(int32_t direction)
{
    // Only exactly 1 counts as forward; other values select the start of the spline.
    return direction == 1 ? 1.0f : 0.0f;
}

std::string NameOf(const Ref<Spline>& spline)
{
    return spline ? spline->name() : std::string("null");
}
} // namespace

ZANDREL_REFLECT(LaneLocomotion, Engine::MonoBehaviour)
{
    setting("speed", &LaneLocomotion::speed);
    setting("switchDuration", &LaneLocomotion::switchDuration);
    setting("ignoreDirection", &LaneLocomotion::ignoreDirection);
    setting("enableDebug", &LaneLocomotion::enableDebug);
    setting("overrideDeltaTime", &LaneLocomotion::overrideDeltaTime);
    setting("deltaTime", &LaneLocomotion::deltaTime);
}

// The token addresses serve purely as identities that the event handlers compare with e.context.
LaneLocomotion::LaneLocomotion() : currentContext(&contextTokens_[0]), targetContext(&contextTokens_[1]) {}

// ---- placement ----

void LaneLocomotion::Init(const Ref<Spline>& spline, Vector3 position)
{
    Place(spline, position, true);
}

void LaneLocomotion::InitWithoutRotationReset(const Ref<Spline>& spline, Vector3 position)
{
    Place(spline, position, false);
}

void LaneLocomotion::Place(const Ref<Spline>& spline, Vector3 position, bool resetRotation)
{
    // The spline is resolved before anything is changed, so a failed placement leaves the previous
    // state intact.
    Ref<Spline> s = SearchSpline(position, spline, currentDirection);
    if (!s) {
        Engine::Debug::LogError("Spline is invalid", resetRotation ? &gameObject() : nullptr);
        return;
    }
    currentPosition = position;
    // Defers finding the parameter to the first UpdateLocomotion that sees the spline initialized;
    // currentPosition keeps the requested position until then.
    waitInit = true;
    SetCurrentSpline(s);
    if (resetRotation) localRotation = Quaternion::identity();
    orientationVelocity = Vector3::zero();
    SetTargetSpline({});
    isSwitching = false;
    switchDirection = SwitchDirection::None;
}

// Takes effect at once and leaves a running switch alone. An off-lane position lasts only until
// the next update reads the point at currentTF.
void LaneLocomotion::SetPosition(const Ref<Spline>& spline, Vector3 position)
{
    Ref<Spline> s = SearchSpline(position, spline, currentDirection);
    if (!s) {
        Engine::Debug::LogError("Spline is invalid");
        return;
    }
    worldPosition = position;
    SetCurrentSpline(s);
    currentTF = NearestParamWorld(*s, position);
}

void LaneLocomotion::SetWorldPosition(Vector3 value)
{
    if (!currentSpline) {
        Engine::Debug::Log("Current spline is null");
        return;
    }
    SetPosition(currentSpline, value);
}

// Uses tf as given, with no search for a connected spline; worldPosition follows at the next
// update.
void LaneLocomotion::SetSpline(const Ref<Spline>& spline, float tf)
{
    SetCurrentSpline(spline);
    currentTF = tf;
}

void LaneLocomotion::SetSpeed(float value)
{
    // Changes below 0.001 are ignored entirely, direction included: going from 0 to -0.0005 keeps
    // the old direction.
    if (Engine::Mathf::Abs(speed - value) < 0.001f) return;
    speed = value;
    // The sign of the speed acts only through the direction, since Advance steps by the absolute
    // speed.
    currentDirection = targetDirection = value < 0.0f ? -1 : 1;
}

void LaneLocomotion::SetCurrentSpline(const Ref<Spline>& spline)
{
    // Setting the same spline again keeps its subscriptions; if its end subscription is gone, the
    // call goes on and subscribes anew.
    if (spline == currentSpline && (!spline || currentEndSub_)) return;
    // The old spline's events are dropped before the new one is stored, so that this object
    // listens to a single current spline.
    currentControlPointSub_.Reset();
    currentEndSub_.Reset();
    currentSpline = spline;
    if (Spline* s = spline.Get()) {
        currentControlPointSub_ =
            s->ControlPointReached.Subscribe([this](SplineMoveEvent& e) { OnCurrentControlPointReached(e); });
        currentEndSub_ = s->EndReached.Subscribe([this](SplineMoveEvent& e) { OnCurrentEndReached(e); });
    }
    currentLane = Lane::Of(spline);
}

void LaneLocomotion::SetTargetSpline(const Ref<Spline>& spline)
{
    // Same rule as for the current spline. The target has no control point subscription, so
    // passing its points raises no OnControlPointReached.
    if (spline == targetSpline && (!spline || targetEndSub_)) return;
    targetEndSub_.Reset();
    targetSpline = spline;
    if (Spline* s = spline.Get())
        targetEndSub_ = s->EndReached.Subscribe([this](SplineMoveEvent& e) { OnTargetEndReached(e); });
}

// ---- movement ----

void LaneLocomotion::UpdateLocomotion()
{
    // Must run before the advance below, which needs a currentTF that matches the requested
    // position.
    if (waitInit && currentSpline && currentSpline->IsInitialized()) {
        waitInit = false;
        SetPosition(currentSpline, currentPosition);
    }
    if (currentSpline && currentSpline->IsInitialized()) {
        Advance(*currentSpline, currentContext, currentTF, currentDirection);
        Vector3 position, tangent, up;
        // currentSpline is dereferenced again because the end handler may have replaced it during
        // Advance.
        GetInterpolated(isLinearMove, *currentSpline, currentTF, position, tangent, up);
        currentPosition = position;
        if (tangent != Vector3::zero()) ApplyRotation(tangent);
    }
    if (!isSwitching) {
        worldPosition = currentPosition;
        return;
    }
    if (targetSpline && targetSpline->IsInitialized()) {
        Advance(*targetSpline, targetContext, targetTF, targetDirection);
        targetPosition = GetInterpolatedPosition(*targetSpline, targetTF);
    }
    switchTimer.Update();
    // With the current lane at x = 0, the target at x = 4 and a quarter of the switch done, x
    // becomes 1. Both points keep advancing, so the forward motion goes on during the switch.
    worldPosition = currentPosition + (targetPosition - currentPosition) * switchTimer.NormalizedTime();
    // The segment is looked up before EndSwitch clears targetSpline.
    if (switchTimer.IsEnd()) EndSwitch(targetSpline ? targetSpline->SegmentAt(targetTF) : Ref<SplineControlPoint>());
}

void LaneLocomotion::Advance(Spline& spline, Engine::SplineContext context, float& tf, int32_t& direction)
{
    // The context marks the events raised by this move, so that handlers can ignore moves made for
    // something else on the same spline.
    spline.SetContext(context);
    // A frame of 0.02 at speed -30 gives a step of 0.6; the direction supplies the sign.
    const float step = (overrideDeltaTime ? deltaTime : Engine::Time::deltaTime()) * AbsSpeed();
    int dir = direction;
    spline.MoveByLength(tf, dir, step, true);
    direction = dir;
    // Clears the context on the spline the move started on, even if a handler has made another one
    // current.
    spline.SetContext(nullptr);
}

void LaneLocomotion::ApplyRotation(Vector3 /*tangent*/)
{
    // Along a straight road the heading is the world forward axis: no turn of its own.
    localRotation = Quaternion::identity();
}

void LaneLocomotion::Redirect(SplineMoveEvent& e, SplineControlPoint& next)
{
    // The remaining move is a parameter delta, which is worth a different length on each spline.
    // It is turned into a distance on the old spline before Follow and back into a delta on the
    // new one after it.
    const float rest = e.spline ? e.spline->ParamToDistance(e.delta) : 0.0f;
    e.Follow(next, Engine::ConnectionHeading::Auto);
    if (Spline* s = e.spline.Get()) e.delta = s->DistanceToParam(rest);
}

void LaneLocomotion::OnCurrentControlPointReached(SplineMoveEvent& e)
{
    if (e.context != currentContext) return;
    // Updated before the event is raised, so listeners see the segment just reached.
    currentLaneSegment = LaneSegment::Of(e.controlPoint);
    if (SplineControlPoint* cp = e.controlPoint.Get()) OnControlPointReached.Raise(*cp);
}

void LaneLocomotion::OnCurrentEndReached(SplineMoveEvent& e)
{
    if (e.context != currentContext) return;
    SplineControlPoint* end = e.controlPoint.Get();
    if (!end || !end->connection()) {
        // With waitsForRoad set, running out of road is expected and not logged.
        if (!waitsForRoad) Engine::Debug::LogError("Current spline is ended");
        return;
    }
    Ref<SplineControlPoint> next = SplineHelper::GetConnectedCP(end->connection(), e.controlPoint, 1);
    if (!next) return;
    Redirect(e, *next);
    // Subscribes to the new spline, so that its own end is handled as well.
    SetCurrentSpline(next->spline());
    if (e.spline) currentLaneSegment = LaneSegment::Of(e.spline->SegmentAt(e.t));
}

void LaneLocomotion::OnTargetEndReached(SplineMoveEvent& e)
{
    if (e.context != targetContext) return;
    SplineControlPoint* end = e.controlPoint.Get();
    if (!end || !end->connection()) {
        Engine::Debug::LogError("Target spline is ended");
        return;
    }
    // The target lane takes the first other control point of the connection, while the current
    // lane asks SplineHelper for its successor.
    Ref<SplineControlPoint> next = end->connection()->FirstOtherControlPoint(*end);
    if (!next) return;
    Redirect(e, *next);
    SetTargetSpline(next->spline());
    if (e.spline) currentLaneSegment = LaneSegment::Of(e.spline->SegmentAt(e.t));
}

// ---- lane switching ----

void LaneLocomotion::SwitchLane(SwitchDirection direction)
{
    // A request during a running switch is dropped, not queued.
    if (isSwitching) return;
    switchDirection = direction;
    if (direction == SwitchDirection::Right) {
        // The segment's own link takes precedence over the general link of the lane. If neither
        // exists, no switch starts.
        if (currentLaneSegment && currentLaneSegment->RightLaneSwitchable())
            BeginSwitch(currentLaneSegment->RightSpline());
        else if (currentLane && currentLane->rightSpline)
            BeginSwitch(currentLane->rightSpline);
    } else if (direction == SwitchDirection::Left) {
        if (currentLaneSegment && currentLaneSegment->LeftLaneSwitchable())
            BeginSwitch(currentLaneSegment->LeftSpline());
        else if (currentLane && currentLane->leftSpline)
            BeginSwitch(currentLane->leftSpline);
    }
}

void LaneLocomotion::BeginSwitch(const Ref<Spline>& spline)
{
    if (!spline || spline == currentSpline) {
        Engine::Debug::LogError("Invalid target spline");
        return;
    }
    if (enableDebug)
        Engine::Debug::Log(
            Engine::Format::Composite("Begin Switch from {0} to {1}", NameOf(currentSpline), NameOf(spline)));
    // The neighbouring lane may already have ended at this position, in which case its connected
    // spline becomes the target.
    Ref<Spline> s = SearchSpline(worldPosition, spline, currentDirection);
    if (!s) {
        Engine::Debug::LogError("BeginSwitch failed");
        return;
    }
    SetTargetSpline(s);
    // The target point starts abreast of the object, so the switch adds sideways movement without
    // a jump along the road.
    targetTF = NearestParamWorld(*s, worldPosition);
    isSwitching = true;
    switchTimer.SetDuration(switchDuration);
    switchTimer.Reset();
}

void LaneLocomotion::EndSwitch(const Ref<SplineControlPoint>& controlPoint)
{
    if (enableDebug)
        Engine::Debug::Log(Engine::Format::Composite("End Switch current spline {0}, new spline {1}",
                                                     NameOf(currentSpline), NameOf(targetSpline)));
    // The target is adopted, parameter included, before it is cleared; the next update therefore
    // continues from the point where the blend ended.
    SetCurrentSpline(targetSpline);
    currentTF = targetTF;
    currentLaneSegment = LaneSegment::Of(controlPoint);
    SetTargetSpline({});
    isSwitching = false;
    switchDirection = SwitchDirection::None;
    // Raised last, when isSwitching is already false, so a listener can start the next switch at
    // once.
    SwitchEnd.Raise();
}

bool LaneLocomotion::LeftLaneSwitchable() const
{
    // The trigger override is asked first, then the segment; the lane's link counts only when
    // there is no current segment.
    if (LaneSegment::OverridesLeft(triggerOverrideControl)) return false;
    if (currentLaneSegment) return currentLaneSegment->LeftLaneSwitchable();
    return currentLane && currentLane->leftSpline;
}

bool LaneLocomotion::RightLaneSwitchable() const
{
    if (LaneSegment::OverridesRight(triggerOverrideControl)) return false;
    if (currentLaneSegment) return currentLaneSegment->RightLaneSwitchable();
    return currentLane && currentLane->rightSpline;
}

// ---- rotations and points ----

Quaternion LaneLocomotion::FlatLookRotation(Vector3 tangent)
{
    // Keeps pitch and yaw and drops the roll, so a banked tangent does not tilt the object.
    const Vector3 e = Quaternion::LookRotation(tangent.normalized(), Vector3::up()).eulerAngles();
    return Quaternion::Euler(e.x, e.y, 0.0f);
}

Quaternion LaneLocomotion::GetCurrentRotationWithoutSmooth()
{
    // Despite being a getter, this refreshes currentPosition and overwrites localRotation.
    if (currentSpline) currentPosition = GetInterpolatedPosition(*currentSpline, currentTF);
    Vector3 tangent = Vector3::forward();
    if (!ignoreDirection && currentDirection < 0) tangent = -tangent;
    localRotation = FlatLookRotation(tangent);
    return localRotation;
}

// Also stores its result in localRotation. Without a spline, or in linear movement, it faces world
// forward.
Quaternion LaneLocomotion::GetCurrentRotationByTF(const Ref<Spline>& spline, float tf)
{
    Vector3 tangent = Vector3::forward();
    if (spline && !isLinearMove) tangent = spline->transform().TransformDirection(spline->TangentAt(tf));
    localRotation = FlatLookRotation(tangent);
    return localRotation;
}

Vector3 LaneLocomotion::GetNearestPoint(Vector3 position)
{
    Ref<Spline> s = SearchSpline(position, currentSpline, currentDirection);
    if (!s) {
        Engine::Debug::LogError("Spline is invalid");
        return position;
    }
    Vector3 p;
    NearestWorld(*s, position, p);
    if (!isSwitching) return p;
    Ref<Spline> target = SearchSpline(position, targetSpline, currentDirection);
    if (!target) {
        Engine::Debug::LogError("Spline is invalid");
        return p;
    }
    Vector3 q;
    NearestWorld(*target, position, q);
    // Uses the same blend factor as worldPosition, so the result lies on the path between the
    // lanes that the object itself follows.
    return p + (q - p) * switchTimer.NormalizedTime();
}

// Differs from GetNearestPoint in its lenient search and in logging nothing: a failed search
// returns the input, or the current lane's point during a switch.
Vector3 LaneLocomotion::GetNearestPointEx(Vector3 position)
{
    Ref<Spline> s = SearchSplineEx(position, currentSpline, currentDirection);
    if (!s) return position;
    Vector3 p;
    NearestWorld(*s, position, p);
    if (!isSwitching) return p;
    Ref<Spline> target = SearchSplineEx(position, targetSpline, currentDirection);
    if (!target) return p;
    Vector3 q;
    NearestWorld(*target, position, q);
    return p + (q - p) * switchTimer.NormalizedTime();
}

// ---- static queries ----

Ref<Spline> LaneLocomotion::SearchSpline(Vector3 position, const Ref<Spline>& from, int32_t direction)
{
    if (!from) return {};
    const float end = EndParam(direction);
    // A nearest parameter at the far end means the position is at or beyond that end; anything
    // else belongs to this spline.
    if (!Engine::Mathf::Approximately(NearestParamWorld(*from, position), end)) return from;
    Ref<SplineControlPoint> cp = direction == 1 ? from->LastVisibleControlPoint() : from->FirstVisibleControlPoint();
    if (!cp || !cp->connection()) return {};
    const Ref<SplineControlPoint> other = cp->connection()->FirstOtherControlPoint(*cp);
    if (!other) return {};
    Ref<Spline> next = other->spline();
    // Only one connection is followed. Moving forward, a parameter of 0.3 on the next spline
    // accepts it, while 1 means the position is beyond that one too and yields none.
    if (!next || Engine::Mathf::Approximately(NearestParamWorld(*next, position), end)) return {};
    return next;
}

Ref<Spline> LaneLocomotion::SearchSplineEx(Vector3 position, const Ref<Spline>& from, int32_t direction)
{
    if (!from) return {};
    if (!Engine::Mathf::Approximately(NearestParamWorld(*from, position), EndParam(direction))) return from;
    Ref<SplineControlPoint> cp = direction == 1 ? from->LastVisibleControlPoint() : from->FirstVisibleControlPoint();
    // A dead end falls back to the given spline instead of none, and the next spline is accepted
    // without testing its own far end.
    if (!cp || !cp->connection()) return from;
    const Ref<SplineControlPoint> other = cp->connection()->FirstOtherControlPoint(*cp);
    if (!other) return from;
    return other->spline();
}

void LaneLocomotion::GetInterpolated(bool linear, const Spline& spline, float tf, Vector3& position, Vector3& tangent,
                                     Vector3& up)
{
    const Engine::Transform& t = spline.transform();
    position = t.TransformPoint(spline.PointAt(tf));
    // Linear movement replaces only the tangent; position and up still come from the spline.
    tangent = linear ? Vector3::forward() : t.TransformDirection(spline.TangentAt(tf));
    up = t.TransformDirection(spline.UpAt(tf));
}

Vector3 LaneLocomotion::GetInterpolatedPosition(const Spline& spline, float tf)
{
    return spline.transform().TransformPoint(spline.PointAt(tf));
}
