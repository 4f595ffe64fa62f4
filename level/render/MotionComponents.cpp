/*
 * Drives scene objects from their Update methods, once per frame. The two spinning components
 * differ in where the rotation lives: one accumulates its own angle and writes it out, the other
 * composes a step onto the current local rotation. The swinging one is a small state machine that
 * Restart must arm before Update does anything. The follower copies a target's pose and keeps no
 * state.
 */
#include "level/render/MotionComponents.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Rotate, Engine::MonoBehaviour) {}

ZANDREL_REFLECT(Rotator, Engine::MonoBehaviour)
{
    setting("rotateSpeed", &Rotator::rotateSpeed);
    setting("unScaleTime", &Rotator::unScaleTime);
}

ZANDREL_REFLECT(WiggleBall, Engine::MonoBehaviour)
{
    setting("rotatePivot", &WiggleBall::rotatePivot);
    setting("axisType", &WiggleBall::axisType);
    setting("wiggleType", &WiggleBall::wiggleType);
    setting("duration", &WiggleBall::duration);
    setting("startTime", &WiggleBall::startTime);
    setting("limitAngle", &WiggleBall::limitAngle);
    setting("angleCurve", &WiggleBall::angleCurve);
}

ZANDREL_REFLECT(FollowMoveControl, Engine::MonoBehaviour)
{
    setting("target", &FollowMoveControl::target);
    setting("useAngleFollow", &FollowMoveControl::useAngleFollow);
}

ZANDREL_REFLECT(FollowBendTargetControl, Engine::MonoBehaviour)
{
    setting("target", &FollowBendTargetControl::target);
    setting("useAngleFollow", &FollowBendTargetControl::useAngleFollow);
}

void Rotate::Start()
{
    angle = transform().eulerAngles();
}

void Rotate::Update()
{
    // The angle is accumulated in the field read at Start, not read back, so a rotation set
    // elsewhere is overwritten on the next frame. A frame of 0.02 s adds 2 degrees.
    angle.y += DegreesPerSecond * Engine::Time::deltaTime();
    transform().SetEulerAngles(angle);
}

void Rotator::Update()
{
    const float dt = unScaleTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() * Engine::Quaternion::Euler(rotateSpeed * dt));
}

void WiggleBall::Restart()
{
    signFlag = 1.0f;
    activeWiggle = true;
    // Both clocks begin at startTime, so the first leg is shorter by that amount.
    timer = wiggleTimer = startTime;
    SetAngle(startTime);
}

void WiggleBall::SetAngle(float time)
{
    if (!rotatePivot) return;
    // A duration of zero or less samples the curve at 0 instead of dividing. With limitAngle 30,
    // duration 2 and the default linear curve, time 0.5 gives 30 x 0.25 = 7.5 degrees.
    const float a = limitAngle * angleCurve.Evaluate(duration > 0.0f ? time / duration : 0.0f);
    Engine::Vector3 euler = rotatePivot->localEulerAngles();
    switch (axisType) {
    case AxisType::X:
        euler.x = a;
        break;
    case AxisType::Y:
        euler.y = a;
        break;
    case AxisType::Z:
        euler.z = a;
        break;
    }
    rotatePivot->SetLocalRotation(Engine::Quaternion::Euler(euler));
}

void WiggleBall::Start()
{
    Restart();
}

void WiggleBall::Update()
{
    if (!activeWiggle) return;
    const float dt = Engine::Time::deltaTime();
    SetAngle(wiggleTimer);
    // wiggleTimer is the position on the curve and runs backwards while signFlag is -1; timer
    // counts the current leg and only grows, so it alone decides when a leg ends.
    wiggleTimer += dt * signFlag;
    timer += dt;
    if (timer <= duration) return;
    switch (wiggleType) {
    case WiggleType::PingPong:
        timer = 0.0f;
        signFlag = -signFlag;
        break;
    case WiggleType::Loop:
        timer = wiggleTimer = 0.0f;
        break;
    case WiggleType::Once:
        activeWiggle = false;
        break;
    }
}

void FollowMoveControl::Update()
{
    if (!target) return;
    transform().SetPosition(target->position());
    if (useAngleFollow) transform().SetRotation(target->rotation());
}
