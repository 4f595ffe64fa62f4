#pragma once
// CameraController: a simple follow of the player car, after all per-frame work: each axis eased
// toward the car's position plus offset at its own rate (x then clamped to horizontalBlock, z
// exact while disableForwardSmooth), the car's rotation taken. It stands while the car is dead or
// while stopped. A scene singleton: registered when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class CameraController : public Engine::Cloneable<CameraController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CameraController)

    // The registered component, else the first one in the scene.
    static Engine::Ref<CameraController> Instacne();

    Engine::Vector3 offset;
    Engine::Vector3 heightSpringiness = Engine::Vector3(1, 1, 1);
    // Lowest and highest x.
    Engine::Vector2 horizontalBlock;
    bool disableForwardSmooth = false;
    bool isStop = false;
    float cameraMotionX = 0.0f;
    float cameraMotionY = 0.0f;
    float cameraMotionZ = 0.0f;

    void StopCameraFollow(bool stop) { isStop = stop; }
    void DiableForwardSmooth(bool flag) { disableForwardSmooth = flag; }
    // Puts the camera at the car's position plus offset.
    void ResumeFollowImmediately();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Engine::Quaternion startRotation_ = Engine::Quaternion::identity();
};
