#pragma once
// Movers that do not use the lane grid.
// MoveableCar: a parked car on a lane that starts driving along its lane spline when the player car
// comes near (start animations, a flicker effect, lights while active), stands still while the
// player car is dead, and can be parked again in the pose it had before its first frame.
// NavagationGuider: drives a LaneLocomotion and hands each frame's motion to an owner, which also
// hears of the actions (PathFindGuid) on the control points passed. AutoNavagationGuider keeps a
// lane-change timer that its front sensor holds off while a "Block" is ahead.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "engine/Event.h"
#include "level/road/ITriggeredGameElement.h"

#include <vector>

class LaneLocomotion;
class SensorController;
namespace Engine {
class Animator;
class Collider;
class GameObject;
class Spline;
class SplineControlPoint;
class Transform;
} // namespace Engine

class MoveableCar : public Engine::Cloneable<MoveableCar, Engine::MonoBehaviour>, public ITriggeredGameElement {
public:
    ZANDREL_OBJECT(MoveableCar)
    MoveableCar();
    MoveableCar(const MoveableCar& other);
    ~MoveableCar() override;

    bool followPlayerSpeed = false;
    bool useDefaultSpeed = false;
    float defaultSpeed = 0.0f;
    bool ignoreRotation = false;
    Engine::Ref<LaneLocomotion> locomotion;
    std::vector<Engine::Ref<Engine::Animator>> animators;
    Engine::Ref<Engine::GameObject> carLightFx;
    Engine::Ref<Engine::Transform> carLightPivot;
    Engine::Ref<Engine::GameObject> carFlickerFx;
    Engine::Ref<Engine::Transform> carFlickerPivot;
    bool ignoreKillEvent = false;
    bool startMove = false;
    bool started = false;
    bool rotationInit = false;
    Engine::Ref<Engine::GameObject> lightFx;

    // ---- ITriggeredGameElement ----
    Engine::Ref<Engine::GameObject> Trigger() const override { return {}; }
    Engine::Ref<Engine::GameObject> Object() const override;
    // Starts driving (once until parked again).
    void OnTriggered() override;
    void TargetInSight(Engine::Collider& collider);

    const Engine::Ref<Engine::Spline>& Spline() const { return spline_; }
    // Puts the locomotion on the spline at the car, standing, one step advanced.
    void SetSpline(const Engine::Ref<Engine::Spline>& spline);
    void SetIgoreKillEvent(bool value) { ignoreKillEvent = value; }

    void Kill();
    void ActiveInstance();
    void DeActiveInstance();
    void StopMove() { startMove = false; }
    void RecycleParticle();
    // To the nearest spline point, facing along the spline (yaw only).
    void SnapWithSpline();
    // How many flicker effects the car has started.
    int flickerCount = 0;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Spline> spline_;
    Engine::Vector3 parkedPosition_;
    Engine::Quaternion parkedRotation_ = Engine::Quaternion::identity();
};

class PathFindGuid : public Engine::Cloneable<PathFindGuid, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(PathFindGuid)
    ZANDREL_NESTED_ENUM(ActionType, int32_t, (None, 0)(StepLeft, 1)(StepRight, 2)(Jump, 3)(Slide, 4)(GoAway, 5))
    ActionType actionType = ActionType::None;
    float moveSpeed = 0.0f;
    bool overrideSpeed = false;
};

class INavagationOwner {
public:
    ZANDREL_TYPE(INavagationOwner)
    virtual ~INavagationOwner() = default;
    virtual void OnNavagationAction(PathFindGuid::ActionType action) = 0;
    virtual void UpdateTransform(Engine::Vector3 motion, Engine::Quaternion rotation) = 0;
};

class NavagationGuider : public Engine::Cloneable<NavagationGuider, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(NavagationGuider)
    NavagationGuider();
    NavagationGuider(const NavagationGuider& other);
    ~NavagationGuider() override;

    Engine::Ref<LaneLocomotion> locomotion;
    float speed = 0.0f;
    Engine::Ref<INavagationOwner> owner;
    bool ignoreLocomotion = false;

    float MoveSpeed() const;
    void SetMoveSpeed(float value);
    virtual void OnUpdate();
    // Advances the locomotion and hands the motion to the owner.
    void UpdateTransform();
    void OnPathGuidReached(Engine::SplineControlPoint& controlPoint);

protected:
    void Start() override;
    void Update() override { OnUpdate(); }

private:
    Engine::Subscription reached_;
};

class AutoNavagationGuider : public Engine::Cloneable<AutoNavagationGuider, NavagationGuider> {
public:
    ZANDREL_OBJECT(AutoNavagationGuider)
    Engine::Vector2 autoChangeRoadTime = Engine::Vector2(2.0f, 10.0f);
    Engine::Ref<SensorController> frontSensor, leftSensor, rightSensor;
    bool canChangeRoad = true;
    float timer = 0.0f;

    void OnUpdate() override;
    // What the front sensor reports: no lane change while a "Block" is ahead.
    void OnFrontSensor(Engine::Collider& other);
    // Moves like the base step, then asks for one lane to the right.
    void UpdateTransformAndChangeRoad();
};
