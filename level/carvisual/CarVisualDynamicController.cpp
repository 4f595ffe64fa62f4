/*
 * Gives a car its visible height, ramp pitch and steering tilt, including ramps, flight and
 * bouncing after a landing. Each Update measures the ground, looks for a ramp ahead, applies
 * m_height and m_rampSlopeAngle to the transform and then runs the current state, which computes
 * the values for the next frame. The states share velocity, height and ramp type through the
 * controller. A ramp leads from NomalState to OnSlopeState and LeaveSlopeState, then through
 * BounceOnGroundState for the Slope type or straight back to NomalState for others. Start must
 * have built the state machine before Update does anything.
 */
#include "level/carvisual/CarVisualDynamicController.h"

#include "core/scene/LayerManager.h"
#include "core/state/State.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "level/flow/InGameKPIManager.h"
#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationType.h"
#include "ui/audio/GameAudioManager.h"

#include <cmath>

using Corvane::Zandrel::KPIType;
using Engine::Mathf;
using Engine::Vector3;

ZANDREL_REFLECT_INTERFACE(IVisualDynamicCar)
{
    prop("CarShadow", &IVisualDynamicCar::CarShadow);
    prop("VisualDynamicBody", &IVisualDynamicCar::VisualDynamicBody);
    prop("CarDynamicAvailable", &IVisualDynamicCar::CarDynamicAvailable);
    prop("HorizontalVelocity", &IVisualDynamicCar::HorizontalVelocity);
}

ZANDREL_REFLECT_STRUCT(CarVisualBaseConfig)
{
    setting("carWidth", &CarVisualBaseConfig::carWidth);
    setting("frontWheelOffset", &CarVisualBaseConfig::frontWheelOffset);
    setting("m_steeringVisRotSmoother", &CarVisualBaseConfig::m_steeringVisRotSmoother);
    setting("m_steeringVisMagnitude", &CarVisualBaseConfig::m_steeringVisMagnitude);
    setting("m_steeringVisRollMag", &CarVisualBaseConfig::m_steeringVisRollMag);
    setting("canSlop", &CarVisualBaseConfig::canSlop);
}

ZANDREL_REFLECT(CarVisualDynamicController, Engine::MonoBehaviour)
{
    setting("simulationFallAcceleration", &CarVisualDynamicController::simulationFallAcceleration);
    setting("slopeVerticalVelocity", &CarVisualDynamicController::slopeVerticalVelocity);
    setting("rollVerticalVelocity", &CarVisualDynamicController::rollVerticalVelocity);
    setting("slopeFallDownAccelerationCurve", &CarVisualDynamicController::slopeFallDownAccelerationCurve);
    setting("slopeBounceOnGroundAccelerationCurve", &CarVisualDynamicController::slopeBounceOnGroundAccelerationCurve);
    setting("slopeFlyAngleCurve", &CarVisualDynamicController::slopeFlyAngleCurve);
    setting("slopeBounceOnGroundVelocityConfig", &CarVisualDynamicController::slopeBounceOnGroundVelocityConfig);
    setting("onSlopeStateController", &CarVisualDynamicController::onSlopeStateController);
    setting("bounceOnGroundStateController", &CarVisualDynamicController::bounceOnGroundStateController);
    setting("visualBasevalue", &CarVisualDynamicController::visualBasevalue);
    method("SetNewHeadingValue", &CarVisualDynamicController::SetNewHeadingValue);
}

namespace {

using Owner = CarVisualDynamicController;

// The tolerance absorbs rounding. Landing is still detected after a fast fall, because ClampHeight
// stops m_height at the terrain instead of letting it pass below.
bool Near(float a, float b)
{
    return std::fabs(a - b) <= 0.001f;
}

// Limits the height to a band that starts at the current terrain. As terrainHeight is measured
// anew each frame, the band follows rising and falling ground.
float ClampHeight(const Owner& c, float height)
{
    return Mathf::Clamp(height, c.terrainHeight, c.terrainHeight + Owner::MaxHeightAboveGround);
}

// Driving on plain ground: the height is pinned to the terrain with no velocity involved.
class NomalState : public State<Owner> {
public:
    NomalState(Owner* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Owner::NomalStateName) {}
    void OnEnter() override
    {
        owner->m_height = owner->terrainHeight;
        owner->ShowShadow(true);
    }
    void Update() override
    {
        owner->m_height = owner->terrainHeight;
        // Halves the leftover pitch each frame, whatever the frame time: -20 becomes -10, then -5.
        owner->m_rampSlopeAngle = Mathf::Lerp(owner->m_rampSlopeAngle, 0.0f, 0.5f);
    }
    void OnExit() override { owner->ShowShadow(false); }
};

// Driving up a ramp. The height follows the surface, and the vertical velocity chosen on entry
// waits until LeaveSlopeState uses it for the take-off.
class OnSlopeState : public State<Owner> {
public:
    OnSlopeState(Owner* owner, HierarchicalStateMachine* hsm, int32_t slopeOrGround)
        : State(owner, hsm, Owner::OnSlopeStateName), slopeOrGround(slopeOrGround)
    {
    }
    void OnEnter() override
    {
        owner->onSlopeStateController.ResetAction();
        timer = 0.0f;
        // Cleared first, so that a collider with no IFodderRamp above it counts as None and not as
        // the previous ramp.
        owner->lastRampType = FodderRampType::None;
        if (owner->frontWheelHitSlope && owner->frontWheelHit.collider) {
            if (auto ramp = owner->frontWheelHit.collider->gameObject().GetComponentInParent<IFodderRamp>())
                owner->lastRampType = ramp->RampType();
        }
        // Picks the take-off velocity by ramp type. TwoDesk starts from 0 and so begins to fall as
        // soon as the ramp ends, while None keeps whatever velocity was left before.
        switch (owner->lastRampType) {
        case FodderRampType::Slope:
            owner->changlebalVerticalVelocity = owner->slopeVerticalVelocity;
            break;
        case FodderRampType::TwoDesk:
            owner->changlebalVerticalVelocity = 0.0f;
            break;
        case FodderRampType::LeftRoll:
        case FodderRampType::RightRoll:
            owner->changlebalVerticalVelocity = owner->rollVerticalVelocity;
            break;
        case FodderRampType::None:
            break;
        }
        owner->EnterFodderRampAction.Raise(owner->lastRampType);
    }
    void Update() override
    {
        timer += Engine::Time::deltaTime();
        owner->onSlopeStateController.OnUpdate(timer);
        // The front ray has lost the ramp, so the flight begins. Returning here keeps the height
        // and pitch from being changed again after the switch.
        if (!owner->frontWheelHitSlope) {
            hsm->ChangeState(Owner::LeaveSlopeStateName, true);
            return;
        }
        Engine::RaycastHit hit;
        // The ray accepts ramp and ground alike, so the car has a surface under it where the two
        // meet. If nothing is hit it holds its present height.
        owner->m_height = owner->GroundRay(owner->transform().position(), 2.0f, slopeOrGround, true, hit)
                              ? hit.point.y
                              : owner->CarY();
        const float n = owner->frontWheelHit.normal.y;
        // Maps the surface normal to a pitch: a flat normal (n = 1) gives 90 - 100 = -10, and n =
        // 0.9 gives 72.9 - 100 = -27.1. The blend covers 45% of the gap per frame, so from 0 the
        // first step towards -27.1 is about -12.2.
        owner->m_rampSlopeAngle = Mathf::Lerp(owner->m_rampSlopeAngle, n * n * 90.0f - 100.0f, 0.45f);
    }
    void OnExit() override { owner->onSlopeStateController.ExitAction(); }

private:
    int32_t slopeOrGround = 0;
    float timer = 0.0f;
};

// The flight after a ramp. The Slope type follows its own curves for fall and pitch; the other
// types fall at a constant rate and pitch along their path.
class LeaveSlopeState : public State<Owner> {
public:
    LeaveSlopeState(Owner* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Owner::LeaveSlopeStateName) {}
    void OnEnter() override
    {
        owner->LeaveFodderRampAction.Raise(owner->lastRampType);
        timer = 0.0f;
    }
    void Update() override
    {
        const float dt = Engine::Time::deltaTime();
        timer += dt;
        const bool slope = owner->lastRampType == FodderRampType::Slope;
        const float fall =
            slope ? owner->slopeFallDownAccelerationCurve.Evaluate(timer) : owner->simulationFallAcceleration;
        // Velocity is updated before height. With velocity 5, fall 20 and a frame of 0.02 s,
        // velocity becomes 4.6 and the height grows by 0.092.
        owner->changlebalVerticalVelocity -= dt * fall;
        owner->m_height = ClampHeight(*owner, owner->m_height + dt * owner->changlebalVerticalVelocity);
        if (slope) {
            owner->m_rampSlopeAngle =
                Mathf::Lerp(owner->m_rampSlopeAngle, owner->slopeFlyAngleCurve.Evaluate(timer), 0.5f);
        } else {
            // Pitch along the flight path: equal upward and horizontal speeds give -45 degrees,
            // and falling gives positive angles. The line below caps the blended result at 8
            // degrees, so a steep fall does not tip the car further.
            const float target =
                -std::atan2(owner->changlebalVerticalVelocity, owner->HorizontalVelocity()) * Mathf::Rad2Deg;
            owner->m_rampSlopeAngle = Mathf::Min(Mathf::Lerp(owner->m_rampSlopeAngle, target, 0.45f), 8.0f);
        }
        // The wait of 0.1 s keeps a car that takes off close to the ground from counting as landed
        // at once. CarY is the height applied earlier in this frame, not the m_height just
        // computed.
        if (timer > 0.1f && Near(owner->CarY(), owner->terrainHeight))
            hsm->ChangeState(slope ? Owner::BounceOnGroundStateName : Owner::NomalStateName, true);
    }

private:
    float timer = 0.0f;
};

// Plays the landing as a row of hops, one for each entry of slopeBounceOnGroundVelocityConfig, and
// then returns to NomalState. The shadow is shown throughout, as the car stays near the ground.
class BounceOnGroundState : public State<Owner> {
public:
    BounceOnGroundState(Owner* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Owner::BounceOnGroundStateName)
    {
    }
    void OnEnter() override
    {
        owner->bounceOnGroundStateController.ResetAction();
        bounceCount = 0;
        bounceTimer = 0.0f;
        timer = 0.0f;
        owner->ShowShadow(true);
        InGameKPIManager::Instance().AddKPIData(1, KPIType::SlopeFly);
        if (auto vibration = VibrationManager::Instance()) vibration->PlayVibration(VibrationType::ThunderClap);
        if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Impact", false);
    }
    void Update() override
    {
        const float dt = Engine::Time::deltaTime();
        timer += dt;
        owner->bounceOnGroundStateController.OnUpdate(timer);
        const auto& speeds = owner->slopeBounceOnGroundVelocityConfig;
        // Each ground contact starts the next hop or ends the state. With speeds {3, 1}, the first
        // contact launches at 3, the second at 1, and the third changes to NomalState. An empty
        // list ends at the first contact.
        if (Near(owner->CarY(), owner->terrainHeight)) {
            if (bounceCount >= speeds.size()) {
                hsm->ChangeState(Owner::NomalStateName, true);
                return;
            }
            // The fall curve is read by time since the last contact, so every hop starts at its
            // beginning. The separate timer keeps running for bounceOnGroundStateController.
            bounceTimer = 0.0f;
            owner->changlebalVerticalVelocity = speeds[bounceCount];
            ++bounceCount;
        }
        bounceTimer += dt;
        owner->changlebalVerticalVelocity -= dt * owner->slopeBounceOnGroundAccelerationCurve.Evaluate(bounceTimer);
        owner->m_height = ClampHeight(*owner, owner->m_height + dt * owner->changlebalVerticalVelocity);
        owner->m_rampSlopeAngle = Mathf::Lerp(owner->m_rampSlopeAngle, 0.0f, 0.5f);
    }
    void OnExit() override
    {
        owner->bounceOnGroundStateController.ExitAction();
        owner->ShowShadow(false);
        owner->ExitBounceAction.Raise();
    }

private:
    size_t bounceCount = 0;
    float bounceTimer = 0.0f;
    float timer = 0.0f;
};

} // namespace

// Takes over the settings but not the state machine: its states hold a pointer to the controller
// they were made for, so a copy needs its own from Start.
CarVisualDynamicController::CarVisualDynamicController(const CarVisualDynamicController& other)
    : Cloneable(other), simulationFallAcceleration(other.simulationFallAcceleration),
      slopeVerticalVelocity(other.slopeVerticalVelocity), rollVerticalVelocity(other.rollVerticalVelocity),
      slopeFallDownAccelerationCurve(other.slopeFallDownAccelerationCurve),
      slopeBounceOnGroundAccelerationCurve(other.slopeBounceOnGroundAccelerationCurve),
      slopeFlyAngleCurve(other.slopeFlyAngleCurve),
      slopeBounceOnGroundVelocityConfig(other.slopeBounceOnGroundVelocityConfig),
      onSlopeStateController(other.onSlopeStateController),
      bounceOnGroundStateController(other.bounceOnGroundStateController), visualBasevalue(other.visualBasevalue)
{
}

void CarVisualDynamicController::Start()
{
    groundMask = Engine::LayerMask::GetMask(LayerManager::PhysicsLayer);
    slopeMask = Engine::LayerMask::GetMask(LayerManager::Slope);
    slopeOrGroundMask = Engine::LayerMask::GetMask(LayerManager::Slope, LayerManager::PhysicsLayer);
    ownerCar = gameObject().GetComponent<IVisualDynamicCar>();
    if (ownerCar) {
        carShadow = ownerCar->CarShadow();
        carBody = ownerCar->VisualDynamicBody();
    }
    // Runs after the owner car, shadow and body have been fetched, and before Init below names the
    // first state.
    onSlopeStateController.Initialize(*this);
    bounceOnGroundStateController.Initialize(*this);
    // The ground under the car before the first state starts, so that a car placed on raised
    // ground does not drop to 0 for a frame.
    Engine::RaycastHit ground;
    terrainHeight = GroundRay(transform().position(), 20.0f, groundMask, false, ground) ? ground.point.y : 0.0f;
    hsm = std::make_unique<HierarchicalStateMachine>(false, Engine::Ref<Engine::Object>(this));
    // The states receive hsm.get(), so the machine has to exist before they are made. It lives in
    // the controller, which keeps both raw pointers valid while the states are in use.
    hsm->Init({std::make_shared<NomalState>(this, hsm.get()),
               std::make_shared<OnSlopeState>(this, hsm.get(), slopeOrGroundMask),
               std::make_shared<LeaveSlopeState>(this, hsm.get()),
               std::make_shared<BounceOnGroundState>(this, hsm.get())},
              NomalStateName);
}

// Casts down from 1 unit above the point, so a length of 20 reaches 19 units below it and a length
// of 2 reaches 1. With useWidth, a miss in the middle is followed by rays half a carWidth to
// either side along world x; at 0.9 that is 0.45. The first ray to hit fills the result.
bool CarVisualDynamicController::GroundRay(Vector3 point, float length, int32_t mask, bool useWidth,
                                           Engine::RaycastHit& hit) const
{
    const Vector3 up(0, 1, 0);
    if (Engine::Physics::Raycast(point + up, Vector3(0, -1, 0), hit, length, mask)) return true;
    if (!useWidth) return false;
    const Vector3 side(visualBasevalue.carWidth * 0.5f, 0, 0);
    if (Engine::Physics::Raycast(point - side + up, Vector3(0, -1, 0), hit, length, mask)) return true;
    return Engine::Physics::Raycast(point + side + up, Vector3(0, -1, 0), hit, length, mask);
}

void CarVisualDynamicController::ShowShadow(bool show)
{
    if (carShadow && carShadow->activeSelf() != show) carShadow->SetActive(show);
}

float CarVisualDynamicController::CarY() const
{
    return transform().position().y;
}

void CarVisualDynamicController::Update()
{
    if (!ownerCar || !ownerCar->CarDynamicAvailable() || !hsm) return;
    Engine::Transform& t = transform();
    const Vector3 position = t.position();

    Engine::RaycastHit ground;
    // Measured before the states run, since they and ClampHeight read it. With no ground in reach
    // the terrain counts as height 0.
    terrainHeight = GroundRay(position, 20.0f, groundMask, false, ground) ? ground.point.y : 0.0f;

    const Engine::Quaternion target = Engine::Quaternion::Euler(
        m_headingVal * visualBasevalue.m_steeringVisRollMag, m_headingVal * visualBasevalue.m_steeringVisMagnitude, 0);
    // Blends towards the tilt by a fixed share per frame. With m_steeringVisMagnitude at 6, a
    // heading of 0.5 aims for 3 degrees of yaw, and a share of 0.25 covers a quarter of the
    // remaining turn each time.
    m_steeringVisRot = Engine::Quaternion::Slerp(m_steeringVisRot, target, visualBasevalue.m_steeringVisRotSmoother);
    const Vector3 tilt = m_steeringVisRot.eulerAngles();
    t.SetRotation(Engine::Quaternion::Euler(0, tilt.y, 0));
    // The steering tilt is split: yaw turns the whole car, while the x and z parts go to the body
    // alone, leaving the root's x angle free for the ramp pitch.
    if (carBody) carBody->transform().SetLocalRotation(Engine::Quaternion::Euler(tilt.x, 0, tilt.z));

    // Looks for a ramp ahead of the car's centre, so that the climb starts as the front reaches
    // it. The hit is kept in frontWheelHit, from which OnSlopeState reads the ramp type and the
    // normal.
    frontWheelHitSlope =
        GroundRay(position + Vector3(0, 0, visualBasevalue.frontWheelOffset), 2.0f, slopeMask, true, frontWheelHit);
    // Entering again while already on the ramp would restart the state's timer and raise the enter
    // event each frame. A car in flight or bouncing can still enter a new ramp. canSlop guards
    // entry only, so clearing it does not end a climb under way.
    if (frontWheelHitSlope && visualBasevalue.canSlop && !hsm->In(OnSlopeStateName))
        hsm->ChangeState(OnSlopeStateName, true);

    // Replaces the rotation set above, now with the ramp pitch. Height and pitch are those left by
    // the last state update, so what hsm->Update() computes below becomes visible one frame later.
    t.SetRotation(Engine::Quaternion::Euler(m_rampSlopeAngle, tilt.y, 0));
    t.SetPosition(Vector3(position.x, m_height, position.z));
    hsm->Update();
}
