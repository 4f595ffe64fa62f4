#pragma once
// RunnerCamera: the level's camera rig. The rig root carries this component and follows a target
// (an ICameraTarget, normally the player car) after all per-frame work: the lateral and vertical
// motion smoothed, the target's forward position kept exactly, the heading turned toward the
// target's forward. After SetTarget the rig does not jump: its z closes on the new target at
// ForwardMoveStep per second until it is within 0.1. While the target is in "DeadState" the rig
// stands still. The game camera is the first camera in the rig; its parent is the pivot.
// A scene singleton: registered when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine
class ICameraTarget;

class RunnerCamera : public Engine::Cloneable<RunnerCamera, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(RunnerCamera)

    RunnerCamera() = default;
    RunnerCamera(const RunnerCamera&) = delete;

    // The registered rig, else the first one in the scene (no message when there is none).
    static Engine::Ref<RunnerCamera> Instance();

    // ---- scene settings ----
    bool autoTargetPlayer = false;
    bool autoSnap = false;
    float followSpeed = 5.0f;
    float horizontalMoveSpeed = 1.0f;
    float baseForwardMoveStep = 0.0f;
    Engine::AnimationCurve forwardMoveStepDisCurve;
    float verticalMoveSpeed = 1.0f;
    float turnSpeed = 1.0f;
    float rollSpeed = 0.2f;
    // x: the lateral factor of close follow and the scale of the target's lateral offset (not 0);
    // y: the factor of normal follow.
    Engine::Vector2 horizontalRange;

    // ---- run-time state ----
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<ICameraTarget> targetComponent;
    float iniNewTargetDis = 0.0f;
    bool newTargetFlowTask = false;
    Engine::Vector3 rollUp = Engine::Vector3::up();
    float currentXValue = 0.0f;
    Engine::Ref<Engine::GameObject> cameraNode;
    Engine::Ref<Engine::GameObject> pivotNode;
    Engine::Ref<Engine::Camera> gameCamera;

    // Raised after each follow step.
    Engine::Event<> OnCameraUpdated;

    // The distance from the rig to the target's point (0 without a target).
    float NewTargetDis() const;
    // The catch-up speed: the base step shaped by the curve over the covered fraction.
    float ForwardMoveStep() const;

    void SetTarget(const Engine::Ref<Engine::GameObject>& newTarget);
    void FindAndTargetPlayer();
    // Puts the rig on the target object's own position, facing its forward.
    void SnapToTarget();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void FollowStep(float dt);
};
