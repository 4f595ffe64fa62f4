#pragma once
// CarVisualDynamicController: the car's height above the ground and its look of physical motion.
// Each frame while its owner's CarDynamicAvailable holds it tilts the car with the steering input,
// keeps it on the ground ("PhysicsLayer"), lifts it over ramps ("Slope"), lets it fly off them and
// fall back with the configured bounces, and shows the ground shadow on the ground and while
// bouncing (hidden on a ramp and in flight). Its small state machine:
//   "NomalState"          on the ground;
//   "OnSlopeState"        front wheels on a ramp (entered whenever the slope ray hits, canSlop on);
//   "LeaveSlopeState"     in the air after a ramp, back on the ground after more than 0.1 s;
//   "BounceOnGroundState" the landing bounces after a "Slope" ramp (one SlopeFly KPI, the
//                         vibration "ThunderClap" and the sound "Impact" on landing).
// Events: EnterFodderRampAction and LeaveFodderRampAction (the ramp kind), ExitBounceAction.
// Heights and pitches a state computes in one frame are applied to the car in the next.
//
// The height stays within [ground, ground + 5]; two timelines play while on a ramp and while
// bouncing. The owner is the IVisualDynamicCar on the same object, taken when the component starts.
#include "core/state/HierarchicalStateMachine.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "level/carvisual/CarVisualBaseConfig.h"
#include "level/carvisual/IVisualDynamicCar.h"
#include "level/flow/EventDrivenController.h"
#include "level/road/AvoidItems.h"

#include <memory>
#include <vector>

class CarVisualDynamicController : public Engine::Cloneable<CarVisualDynamicController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CarVisualDynamicController)

    static constexpr const char* NomalStateName = "NomalState";
    static constexpr const char* OnSlopeStateName = "OnSlopeState";
    static constexpr const char* LeaveSlopeStateName = "LeaveSlopeState";
    static constexpr const char* BounceOnGroundStateName = "BounceOnGroundState";
    // The height never goes more than this above the ground.
    static constexpr float MaxHeightAboveGround = 5.0f;

    CarVisualDynamicController() = default;
    // A copy takes the settings; its state machine is built when it starts.
    CarVisualDynamicController(const CarVisualDynamicController& other);

    // Settings.
    float simulationFallAcceleration = 10.0f;
    float slopeVerticalVelocity = 5.0f;
    float rollVerticalVelocity = 1.0f;
    Engine::AnimationCurve slopeFallDownAccelerationCurve;
    Engine::AnimationCurve slopeBounceOnGroundAccelerationCurve;
    Engine::AnimationCurve slopeFlyAngleCurve;
    std::vector<float> slopeBounceOnGroundVelocityConfig;
    EventDrivenController onSlopeStateController;
    EventDrivenController bounceOnGroundStateController;

    // Run-time state.
    Engine::Ref<IVisualDynamicCar> ownerCar;
    CarVisualBaseConfig visualBasevalue;
    Engine::Ref<Engine::GameObject> carShadow;
    Engine::Ref<Engine::GameObject> carBody;
    Engine::Quaternion m_steeringVisRot = Engine::Quaternion::identity();
    float m_headingVal = 0.0f;
    float m_height = 0.0f;
    float m_rampSlopeAngle = 0.0f;
    float terrainHeight = 0.0f;
    float changlebalVerticalVelocity = 0.0f;
    FodderRampType lastRampType = FodderRampType::None;
    bool frontWheelHitSlope = false;
    Engine::RaycastHit frontWheelHit;

    Engine::Event<FodderRampType> EnterFodderRampAction;
    Engine::Event<FodderRampType> LeaveFodderRampAction;
    Engine::Event<> ExitBounceAction;

    // The steering input, set every frame by the car's steering.
    void SetNewHeadingValue(float headingVal) { m_headingVal = headingVal; }
    void SetBaseConfig(const CarVisualBaseConfig& config) { visualBasevalue = config; }

    // Null before the component starts.
    HierarchicalStateMachine* HSM() const { return hsm.get(); }
    bool OnGroundState() const { return hsm && hsm->In(NomalStateName); }
    float HorizontalVelocity() const { return ownerCar ? ownerCar->HorizontalVelocity() : 0.0f; }

    // A downward ray from 1 unit above `point`, `length` long, on the layers of `mask`; with
    // `useWidth` also carWidth / 2 to the left, then to the right. The first hit counts.
    bool GroundRay(Engine::Vector3 point, float length, int32_t mask, bool useWidth, Engine::RaycastHit& hit) const;

    // For the states.
    void ShowShadow(bool show);
    float CarY() const;

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<HierarchicalStateMachine> hsm;
    int32_t groundMask = 0;
    int32_t slopeMask = 0;
    int32_t slopeOrGroundMask = 0;
};
