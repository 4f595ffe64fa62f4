/*
 * Moves objects along road splines by stepping a LaneLocomotion and passing on the pose it yields.
 * A MoveableCar gets its spline through SetSpline and stands until OnTriggered sets startMove;
 * from then on Update steps the locomotion, copies its pose to the transform and picks the speed
 * for the next step. Parking goes back to the pose recorded in Start, and ActiveInstance makes the
 * car ready for another trigger. The guiders write no transform themselves: they report the motion
 * to an owner, along with the actions found on the control points they pass.
 */
#include "level/enemies/ScriptedMovers.h"

#include "core/pools/ParticlePool.h"
#include "core/scene/SensorController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/motion/Spline.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"
#include "level/road/LaneLocomotion.h"

#include <cmath>
#include <exception>

ZANDREL_REFLECT(MoveableCar, Engine::MonoBehaviour)
{
    using C = MoveableCar;
    setting("followPlayerSpeed", &C::followPlayerSpeed);
    setting("useDefaultSpeed", &C::useDefaultSpeed);
    setting("defaultSpeed", &C::defaultSpeed);
    setting("ignoreRotation", &C::ignoreRotation);
    setting("locomotion", &C::locomotion);
    setting("animators", &C::animators);
    setting("carLightFx", &C::carLightFx);
    setting("carLightPivot", &C::carLightPivot);
    setting("carFlickerFx", &C::carFlickerFx);
    setting("carFlickerPivot", &C::carFlickerPivot);
    setting("ignoreKillEvent", &C::ignoreKillEvent);
}

ZANDREL_REFLECT(PathFindGuid, Engine::MonoBehaviour)
{
    setting("actionType", &PathFindGuid::actionType);
    setting("moveSpeed", &PathFindGuid::moveSpeed);
    setting("overrideSpeed", &PathFindGuid::overrideSpeed);
}

ZANDREL_REFLECT_INTERFACE(INavagationOwner) {}

ZANDREL_REFLECT(NavagationGuider, Engine::MonoBehaviour)
{
    setting("locomotion", &NavagationGuider::locomotion);
    setting("speed", &NavagationGuider::speed);
    setting("owner", &NavagationGuider::owner);
    setting("ignoreLocomotion", &NavagationGuider::ignoreLocomotion);
}

ZANDREL_REFLECT(AutoNavagationGuider, NavagationGuider)
{
    setting("autoChangeRoadTime", &AutoNavagationGuider::autoChangeRoadTime);
    setting("frontSensor", &AutoNavagationGuider::frontSensor);
    setting("leftSensor", &AutoNavagationGuider::leftSensor);
    setting("rightSensor", &AutoNavagationGuider::rightSensor);
}

// ---- MoveableCar ----

MoveableCar::MoveableCar() = default;

// Copies the settings alone. The spline, the parked pose, the light effect and the flags keep
// their defaults, so a clone records its own pose in its own Start.
MoveableCar::MoveableCar(const MoveableCar& o)
    : Cloneable(o), followPlayerSpeed(o.followPlayerSpeed), useDefaultSpeed(o.useDefaultSpeed),
      defaultSpeed(o.defaultSpeed), ignoreRotation(o.ignoreRotation), locomotion(o.locomotion), animators(o.animators),
      carLightFx(o.carLightFx), carLightPivot(o.carLightPivot), carFlickerFx(o.carFlickerFx),
      carFlickerPivot(o.carFlickerPivot), ignoreKillEvent(o.ignoreKillEvent)
{
}

MoveableCar::~MoveableCar() = default;

Engine::Ref<Engine::GameObject> MoveableCar::Object() const
{
    return Engine::Ref<Engine::GameObject>(&const_cast<MoveableCar*>(this)->gameObject());
}

// The pose taken here is the one DeActiveInstance returns to, so it must be read before the car
// first drives.
void MoveableCar::Start()
{
    started = true;
    parkedPosition_ = transform().localPosition();
    parkedRotation_ = transform().localRotation();
    if (auto spawner = GameElementController::Instance(); spawner && carLightFx)
        lightFx = spawner->PlayParticle(carLightFx, carLightPivot);
}

void MoveableCar::OnTriggered()
{
    // Further triggers do nothing until DeActiveInstance or StopMove clears startMove, so the
    // animations and the flicker effect are not started twice in one drive.
    if (startMove) return;
    startMove = true;
    gameObject().SetActive(true);
    for (const auto& animator : animators)
        if (animator) animator->SetTrigger("StartMove");
    if (carFlickerFx) {
        ++flickerCount;
        if (auto pool = ParticlePool::Instance()) pool->CreateFx(carFlickerPivot, carFlickerFx);
    }
}

// The collider is not examined; the caller decides what counts as a target.
void MoveableCar::TargetInSight(Engine::Collider&)
{
    OnTriggered();
}

namespace {

// The mover stands at the end of its spline it drives towards, and no spline is joined there yet.
bool AtUnconnectedEnd(const LaneLocomotion& locomotion)
{
    const auto& spline = locomotion.CurrentSpline();
    if (!spline || !spline->IsInitialized() || locomotion.WaitInit()) return false;
    const bool forward = locomotion.currentDirection >= 0;
    constexpr float Tolerance = 1e-4f;
    // TF runs from 0 to 1 along the spline. Driving forward, 0.99995 counts as the end because it
    // is not below 0.9999, while 0.99 does not; driving backward, 0.00005 counts as the end and
    // 0.01 does not.
    if (forward ? locomotion.CurrentTF() < 1.0f - Tolerance : locomotion.CurrentTF() > Tolerance) return false;
    const auto end = forward ? spline->LastVisibleControlPoint() : spline->FirstVisibleControlPoint();
    return end && !end->connection();
}

} // namespace

void MoveableCar::Update()
{
    const auto player = PlayerController::Find();
    // The early return also holds back the first alignment and the speed change, so the whole car
    // freezes. With no player found it carries on.
    if (player && player->InDeadState()) return;
    // Aligns the car with its lane once, as soon as the locomotion and spline are ready, even
    // before the car is triggered. Kill and ActiveInstance clear rotationInit so that the
    // alignment is done again for the next use.
    if (!ignoreRotation && !rotationInit && locomotion && !locomotion->WaitInit() && locomotion->CurrentSpline() &&
        locomotion->CurrentSpline()->IsInitialized()) {
        transform().SetPositionAndRotation(locomotion->WorldPosition(), locomotion->GetCurrentRotationWithoutSmooth());
        rotationInit = true;
    }
    // At the end of a lane whose next piece of road is not joined yet the car waits there, instead
    // of pushing against the end each frame; it drives on once the road is joined.
    if (startMove && locomotion && spline_ && !AtUnconnectedEnd(*locomotion)) {
        // If the step throws, the car is parked through Kill, unless ignoreKillEvent is set, and
        // the rest of this frame is skipped.
        try {
            locomotion->UpdateLocomotion();
            transform().SetPosition(locomotion->WorldPosition());
            transform().SetLocalRotation(locomotion->LocalRotation());
        } catch (const std::exception&) {
            Kill();
            return;
        }
    }
    // The speed is set after the step, so it counts from the next frame on; the first step after a
    // trigger still uses the zero from SetSpline. useDefaultSpeed wins over followPlayerSpeed, and
    // with neither set the speed is left as it is.
    if (startMove && locomotion) {
        if (useDefaultSpeed)
            locomotion->SetSpeed(defaultSpeed);
        else if (followPlayerSpeed && player)
            locomotion->SetSpeed(player->MoveSpeed());
    }
}

void MoveableCar::SetSpline(const Engine::Ref<Engine::Spline>& spline)
{
    // A null spline is stored too, which stops the driving in Update because that requires
    // spline_.
    spline_ = spline;
    if (!locomotion || !spline_) return;
    locomotion->waitsForRoad = true;
    locomotion->SetSpeed(0.0f);
    locomotion->Init(spline_, transform().position());
    locomotion->UpdateLocomotion();
}

// Clearing rotationInit comes after the ignoreKillEvent check, so a car that ignores the event
// keeps its state untouched.
void MoveableCar::Kill()
{
    if (ignoreKillEvent) return;
    rotationInit = false;
    DeActiveInstance();
}

void MoveableCar::DeActiveInstance()
{
    transform().SetLocalPosition(parkedPosition_);
    transform().SetLocalRotation(parkedRotation_);
    startMove = false;
    gameObject().SetActive(false);
    RecycleParticle();
}

void MoveableCar::ActiveInstance()
{
    // Before Start there is no recorded pose, and Start plays the light effect itself; going on
    // here would start that effect a second time and lose the first handle.
    if (!started) return;
    rotationInit = false;
    if (locomotion) locomotion->gameObject().SetActive(true);
    gameObject().SetActive(true);
    if (auto spawner = GameElementController::Instance(); spawner && carLightFx)
        lightFx = spawner->PlayParticle(carLightFx, carLightPivot);
    for (const auto& animator : animators) {
        if (!animator) continue;
        // A StartMove trigger still pending from the last drive would otherwise take the animator
        // out of Idle again.
        animator->ResetTrigger("StartMove");
        animator->Play("Idle", 0);
    }
}

void MoveableCar::RecycleParticle()
{
    if (!lightFx) return;
    if (auto spawner = GameElementController::Instance()) spawner->StopParticle(lightFx);
    // Dropping the handle makes a second call do nothing, so the same effect is not stopped twice.
    lightFx = {};
}

// The search runs in the spline's local space, so the car's position is converted into it, and the
// point and tangent found are converted back to world space.
void MoveableCar::SnapWithSpline()
{
    if (!spline_ || !spline_->IsInitialized()) return;
    auto& splineTf = spline_->transform();
    Engine::Vector3 nearest;
    const float t = spline_->NearestParam(splineTf.InverseTransformPoint(transform().position()), nearest);
    Engine::Vector3 heading = splineTf.TransformDirection(spline_->TangentAt(t));
    heading.y = 0.0f;
    transform().SetPosition(splineTf.TransformPoint(nearest));
    // With y removed, a tangent of (0.6, 0.8, 0) gives the heading (0.6, 0, 0). A vertical tangent
    // leaves a zero vector, which has no direction, so the rotation is kept.
    if (heading.x != 0.0f || heading.z != 0.0f) transform().SetRotation(Engine::Quaternion::LookRotation(heading));
}

// ---- NavagationGuider ----

NavagationGuider::NavagationGuider() = default;

// The subscription is not copied, since its callback captures the source object; the clone
// subscribes for itself in Start.
NavagationGuider::NavagationGuider(const NavagationGuider& o)
    : Cloneable(o), locomotion(o.locomotion), speed(o.speed), owner(o.owner), ignoreLocomotion(o.ignoreLocomotion)
{
}

NavagationGuider::~NavagationGuider() = default;

float NavagationGuider::MoveSpeed() const
{
    return locomotion ? locomotion->Speed() : 0.0f;
}

void NavagationGuider::SetMoveSpeed(float value)
{
    if (locomotion) locomotion->SetSpeed(value);
}

void NavagationGuider::Start()
{
    if (locomotion)
        reached_ = locomotion->OnControlPointReached.Subscribe(
            [this](Engine::SplineControlPoint& cp) { OnPathGuidReached(cp); });
    SetMoveSpeed(speed);
}

void NavagationGuider::OnUpdate()
{
    UpdateTransform();
}

// The motion is measured from this transform, not from the previous step. With the guider at z 10
// and the locomotion at z 10.5 the owner gets 0.5 along z, and any distance it does not follow is
// included again next frame. Without an owner the locomotion still advances.
void NavagationGuider::UpdateTransform()
{
    if (ignoreLocomotion || !locomotion) return;
    const Engine::Vector3 p = transform().position();
    locomotion->UpdateLocomotion();
    if (owner) owner->UpdateTransform(locomotion->WorldPosition() - p, locomotion->LocalRotation());
}

void NavagationGuider::OnPathGuidReached(Engine::SplineControlPoint& controlPoint)
{
    const auto guid = controlPoint.GetComponent<PathFindGuid>();
    if (!guid || !owner) return;
    owner->OnNavagationAction(guid->actionType);
    // Set after the owner has handled the action, so the control point's speed replaces one the
    // owner may have chosen there.
    if (guid->overrideSpeed) SetMoveSpeed(guid->moveSpeed);
}

// ---- AutoNavagationGuider ----

void AutoNavagationGuider::OnUpdate()
{
    if (ignoreLocomotion) return;
    // Counts down and may end slightly below zero: 0.01 less a frame of 0.02 gives -0.01. A new
    // wait, 2 to 10 seconds by default, is drawn on a later frame, and not before canChangeRoad is
    // true.
    if (timer > 0.0f) {
        timer -= Engine::Time::deltaTime();
    } else if (canChangeRoad) {
        timer = Engine::Random::Range(autoChangeRoadTime.x, autoChangeRoadTime.y);
    }
}

void AutoNavagationGuider::OnFrontSensor(Engine::Collider& other)
{
    // The latest report decides: a collider with another tag lifts the hold again.
    canChangeRoad = !other.gameObject().CompareTag("Block");
}

void AutoNavagationGuider::UpdateTransformAndChangeRoad()
{
    UpdateTransform();
    if (locomotion) locomotion->SwitchLane(LaneLocomotion::SwitchDirection::Right);
}
