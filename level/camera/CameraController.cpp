/*
 * Moves the camera after the player's car once per frame. Each step starts from the transform's
 * present position, so a position set from elsewhere, as ResumeFollowImmediately does, simply
 * becomes the next starting point.
 */
#include "level/camera/CameraController.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"

using Engine::Mathf;
using Engine::Vector3;

ZANDREL_REFLECT(CameraController, Engine::MonoBehaviour)
{
    using C = CameraController;
    setting("offset", &C::offset);
    setting("heightSpringiness", &C::heightSpringiness);
    setting("horizontalBlock", &C::horizontalBlock);
    setting("disableForwardSmooth", &C::disableForwardSmooth);
    setting("isStop", &C::isStop);
}

Engine::Ref<CameraController> CameraController::Instacne()
{
    return Engine::SceneInstance<CameraController>::Get();
}

void CameraController::Awake()
{
    Engine::SceneInstance<CameraController>::Register(this);
}

void CameraController::Start()
{
    startRotation_ = transform().rotation();
}

void CameraController::OnDisable()
{
    Engine::SceneInstance<CameraController>::Unregister(this);
}

void CameraController::ResumeFollowImmediately()
{
    // Jumps without easing and without the clamp to horizontalBlock; isStop keeps its value.
    // Without a car nothing moves.
    if (auto car = PlayerController::Find()) transform().SetPosition(car->transform().position() + offset);
}

void CameraController::LateUpdate()
{
    auto car = PlayerController::Find();
    if (!car || car->IsDead() || isStop) return;
    const float dt = Engine::Time::deltaTime();
    const Vector3 own = transform().position();
    const Vector3 goal = car->transform().position() + offset;
    // Moves by a fraction of the remaining distance. Example: from x 0 toward 10 with rate 5 and a
    // frame of 0.02 s, the fraction is 0.1 and cameraMotionX becomes 1. With horizontalBlock at
    // -0.5 to 0.5 the camera is placed at 0.5, and the next frame eases from 0.5, not from 1.
    cameraMotionX = Mathf::Lerp(own.x, goal.x, heightSpringiness.x * dt);
    const float x = Mathf::Clamp(cameraMotionX, horizontalBlock.x, horizontalBlock.y);
    cameraMotionY = Mathf::Lerp(own.y, goal.y, heightSpringiness.y * dt);
    cameraMotionZ = disableForwardSmooth ? goal.z : Mathf::Lerp(own.z, goal.z, heightSpringiness.z * dt);
    transform().SetPosition(Vector3(x, cameraMotionY, cameraMotionZ));
    transform().SetRotation(car->transform().rotation());
}
