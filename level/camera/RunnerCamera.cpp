/*
 * Moves the rig in one step per frame: LateUpdate decides whether to follow, FollowStep sets
 * position and then rotation, and the event tells listeners that the pose is final. SetTarget
 * starts a catch-up phase by storing the distance at that moment; ForwardMoveStep measures
 * progress against it until FollowStep ends the phase.
 */
#include "level/camera/RunnerCamera.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "level/camera/ICameraTarget.h"
#include "level/player/PlayerController.h"

#include <limits>

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

ZANDREL_REFLECT(RunnerCamera, Engine::MonoBehaviour)
{
    using C = RunnerCamera;
    // Only authored values are listed; the target, catch-up and roll fields are run-time state.
    setting("autoTargetPlayer", &C::autoTargetPlayer);
    setting("autoSnap", &C::autoSnap);
    setting("followSpeed", &C::followSpeed);
    setting("horizontalMoveSpeed", &C::horizontalMoveSpeed);
    setting("baseForwardMoveStep", &C::baseForwardMoveStep);
    setting("forwardMoveStepDisCurve", &C::forwardMoveStepDisCurve);
    setting("verticalMoveSpeed", &C::verticalMoveSpeed);
    setting("turnSpeed", &C::turnSpeed);
    setting("rollSpeed", &C::rollSpeed);
    setting("horizontalRange", &C::horizontalRange);
}

Engine::Ref<RunnerCamera> RunnerCamera::Instance()
{
    return Engine::SceneInstance<RunnerCamera>::Get();
}

void RunnerCamera::Awake()
{
    gameCamera = gameObject().GetComponentInChildren<Engine::Camera>(true);
    if (gameCamera) {
        cameraNode = Engine::Ref<Engine::GameObject>(&gameCamera->gameObject());
        if (auto* parent = gameCamera->transform().parent())
            pivotNode = Engine::Ref<Engine::GameObject>(&parent->gameObject());
    }
    // Starting at the close-follow factor makes the lateral scale in FollowStep exactly 1 at
    // first.
    currentXValue = horizontalRange.x;
    Engine::SceneInstance<RunnerCamera>::Register(this);
}

void RunnerCamera::Start()
{
    // The target must be found before the snap, which does nothing without one.
    if (autoTargetPlayer) FindAndTargetPlayer();
    if (autoSnap) SnapToTarget();
}

void RunnerCamera::OnDisable()
{
    Engine::SceneInstance<RunnerCamera>::Unregister(this);
}

float RunnerCamera::NewTargetDis() const
{
    if (!targetComponent) return 0.0f;
    return (targetComponent->TargetPosition() - transform().position()).magnitude();
}

float RunnerCamera::ForwardMoveStep() const
{
    // Starting 10 away and now 4 away gives 0.6; a target that pulls out to 12 gives -0.2, so the
    // curve can be read below 0. A zero start distance counts as fully covered and avoids dividing
    // by zero.
    const float fraction = iniNewTargetDis == 0.0f ? 1.0f : (iniNewTargetDis - NewTargetDis()) / iniNewTargetDis;
    return baseForwardMoveStep * forwardMoveStepDisCurve.Evaluate(fraction);
}

void RunnerCamera::SetTarget(const Engine::Ref<Engine::GameObject>& newTarget)
{
    target = newTarget;
    targetComponent = newTarget ? newTarget->GetComponent<ICameraTarget>() : Engine::Ref<ICameraTarget>();
    newTargetFlowTask = true;
    // Must come after targetComponent is set, since NewTargetDis measures to that component's
    // point.
    iniNewTargetDis = NewTargetDis();
}

void RunnerCamera::FindAndTargetPlayer()
{
    // When no object has the tag, the current target is kept.
    if (auto player = Engine::GameObject::FindWithTag("Player")) SetTarget(player);
}

void RunnerCamera::SnapToTarget()
{
    if (!target) return;
    const auto& t = target->transform();
    transform().SetPosition(t.position());
    rollUp = rollSpeed > 0.0f ? t.up() : Vector3::up();
    transform().SetRotation(Quaternion::LookRotation(t.forward(), rollUp));
}

void RunnerCamera::LateUpdate()
{
    // An object without an ICameraTarget can be snapped to but is not followed, and the event is
    // not raised on skipped frames.
    if (!target || !targetComponent) return;
    if (targetComponent->TargetState() == PlayerController::PlayerState::DeadState) return;
    FollowStep(Engine::Time::deltaTime());
    OnCameraUpdated.Raise();
}

void RunnerCamera::FollowStep(float dt)
{
    if (!targetComponent) return;
    const Vector3 p = targetComponent->TargetPosition();
    Vector3 f = targetComponent->TargetForward();
    const auto player = PlayerController::Find();
    const bool close = player && player->CameraFollow();
    currentXValue = Mathf::Lerp(currentXValue, close ? horizontalRange.x : horizontalRange.y, dt * followSpeed);

    const Vector3 root = transform().position();
    // With horizontalRange.x 2 and currentXValue 1, a target at x 3 pulls the rig toward 1.5.
    const float x = Mathf::Lerp(root.x, currentXValue * p.x / horizontalRange.x, dt * horizontalMoveSpeed);
    const float y = Mathf::Lerp(root.y, p.y, dt * verticalMoveSpeed);
    float z = p.z;
    if (newTargetFlowTask && NewTargetDis() > 0.1f) z = Mathf::MoveTowards(root.z, p.z, ForwardMoveStep() * dt);
    transform().SetPosition(Vector3(x, y, z));
    // Measured again after the move, and over all three axes, so a sideways or vertical gap also
    // keeps the catch-up going.
    if (newTargetFlowTask && NewTargetDis() <= 0.1f) newTargetFlowTask = false;

    f.y = 0.0f;
    // Only a squared length of exactly 0 passes this test, as when the target points straight up;
    // the rig then keeps its own heading.
    if (f.sqrMagnitude() < std::numeric_limits<float>::denorm_min()) f = transform().forward();
    const Quaternion look = Quaternion::LookRotation(f, rollUp);
    // Eases the up vector back to vertical after a tilted snap: rollSpeed 0.2 and dt 0.05 cover
    // 0.01 of the remaining tilt. The look rotation above still uses the earlier value.
    if (rollSpeed > 0.0f)
        rollUp = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(rollUp, Vector3::up()),
                                   rollSpeed * dt) *
                 rollUp;
    else
        rollUp = Vector3::up();
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), look, turnSpeed * dt).normalized());
}
