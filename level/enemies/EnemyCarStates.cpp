// The enemy car's eight states, its station keeping ahead of the player car, its forward speed
// control and movement, the knocked-flying fall and the boss entrance.
//
// Per frame (after the state machine, while neither car is dead): the station-keeping correction
// (ChaseState and AgainstState only), the speed update (the current speed moves toward the target
// by at most the player car's forward acceleration times the frame time; a negative target is
// driven as 0) and the forward move along world z. Every speed is drawn on the seeded
// Engine::Random when its state is entered.
#include "core/state/HierarchicalStateMachine.h"
#include "core/state/State.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "level/enemies/EnemyCar.h"
#include "level/enemies/EnemyCarCommonProperty.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"

using Engine::Vector3;
using Names = EnemyCar::EnemyState;

namespace {

// The station window's half width around the station point.
constexpr float StationWindow = 0.5f;
// The speed change of a SpeedUp or SpeedDown correction.
constexpr float StationSpeedStep = 2.0f;

// Gives the caller its own value back when there is no level controller. The entrance state passes
// moveSpeedBackup, so the target speed then stays as it was.
float BattleBossSpeed(float fallback)
{
    auto level = LevelController::Instance();
    return level ? level->battleBossSpeed : fallback;
}

} // namespace

// ---- states ----

class EnemyCar::NoneState : public State<EnemyCar> {
public:
    NoneState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::NoneState) {}
    void OnEnter() override { owner->randomDefaultSpeed = 0.0f; }
};

class EnemyCar::DefaultState : public State<EnemyCar> {
public:
    DefaultState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::DefaultState) {}
    void OnEnter() override { owner->randomDefaultSpeed = EnemyCarCommonProperty::Draw(owner->Setting().defaultSpeed); }
};

// The approach to the station. It has no update of its own: UpdateAgainstCorrection steers the
// speed while this state is active and switches to AgainstState once the car is inside the window.
class EnemyCar::ChaseState : public State<EnemyCar> {
public:
    ChaseState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::ChaseState) {}
    void OnEnter() override
    {
        const EnemyCarCommonProperty& s = owner->Setting();
        owner->randomDefaultSpeed = EnemyCarCommonProperty::Draw(s.chaseSpeed);
        owner->againstDistance = EnemyCarCommonProperty::Draw(s.againstDistanceRange);
        owner->againstTimer = EnemyCarCommonProperty::Draw(s.againstDurationRange);
    }
};

class EnemyCar::AgainstState : public State<EnemyCar> {
public:
    AgainstState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::AgainstState) {}

    float changeAgainstTimer = 0.0f;
    float changeSpecialTimer = 0.0f;

    void OnEnter() override
    {
        const EnemyCarCommonProperty& s = owner->Setting();
        owner->randomDefaultSpeed = EnemyCarCommonProperty::Draw(s.againstSpeed);
        // Zero makes the first update with a positive frame time draw the distance again when
        // useAgainstDistance is set.
        changeAgainstTimer = 0.0f;
        owner->againstDistance = EnemyCarCommonProperty::Draw(s.againstDistanceRange);
        owner->againstTimer = EnemyCarCommonProperty::Draw(s.againstDurationRange);
        // Reloaded on each entry, so a car coming back from SpecialAttackState waits a full
        // interval before the next attack.
        if (owner->useSpecialAttack) changeSpecialTimer = owner->specialAttackInterval;
        if (owner->aiNavBrain) owner->aiNavBrain->UpdateRoadCoverageFavoring(RoadCoverageConfigEnum::Against);
    }
    void Update() override
    {
        const float dt = Engine::Time::deltaTime();
        const EnemyCarCommonProperty& s = owner->Setting();
        if (owner->enemyCarType != EnemyCarType::Boss && owner->enemyCarType != EnemyCarType::King) {
            owner->againstTimer -= dt;
            if (owner->againstTimer <= 0.0f) owner->ChangeEnemyCarState(Names::EscapeState);
        }
        if (owner->useSpecialAttack) {
            changeSpecialTimer -= dt;
            if (changeSpecialTimer < 0.0f) {
                // Replaces an escape requested above in the same frame.
                owner->ChangeEnemyCarState(Names::SpecialAttackState);
                return;
            }
        }
        if (s.useAgainstDistance) {
            changeAgainstTimer -= dt;
            if (changeAgainstTimer < 0.0f) {
                changeAgainstTimer = EnemyCarCommonProperty::Draw(s.changeAgainstDistanceTime);
                owner->againstDistance = EnemyCarCommonProperty::Draw(s.againstDistanceRange);
            }
        }
    }
};

// An interlude to AgainstState. It leaves randomDefaultSpeed as it was, and
// UpdateAgainstCorrection skips this state, so no station keeping happens until the duration has
// run out.
class EnemyCar::SpecialAttackState : public State<EnemyCar> {
public:
    SpecialAttackState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::SpecialAttackState) {}

    float durationTimer = 0.0f;

    void OnEnter() override
    {
        durationTimer = owner->specialAttackDuration;
        if (owner->aiNavBrain) owner->aiNavBrain->UpdateRoadCoverageFavoring(RoadCoverageConfigEnum::SpecialAttack);
    }
    void Update() override
    {
        durationTimer -= Engine::Time::deltaTime();
        if (durationTimer <= 0.0f) owner->ChangeEnemyCarState(Names::AgainstState);
    }
};

class EnemyCar::EscapeState : public State<EnemyCar> {
public:
    EscapeState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::EscapeState) {}
    void OnEnter() override { owner->randomDefaultSpeed = EnemyCarCommonProperty::Draw(owner->Setting().escapeSpeed); }
};

// The knocked-flying death: one second of flight with spin and lift, then bounces on the ground
// (one per listed speed, each contact counted by the car's trigger callbacks) until NoneState.
class EnemyCar::AgraviceState : public State<EnemyCar> {
public:
    AgraviceState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::AgraviceState) {}

    Vector3 agravicRotateVelocity;
    float agravicUpVelocity = 0.0f;
    float agravicStartUpVelocity = 0.0f;
    float agravicTimer = 0.0f;
    float agravicDuration = 1.0f;
    Vector3 agravicOnGroundTargetRotate;
    int32_t preAgravicOnGroundBounceTimes = 0;
    bool inBouceAfterAgraviceState = false;

    void OnEnter() override
    {
        const EnemyCarCommonProperty& s = owner->Setting();
        // Draws a magnitude, then a sign with even odds, so a range of 90 to 180 gives a spin in
        // either direction but none between -90 and 90.
        auto signedDraw = [](Engine::Vector2 range) {
            const float magnitude = EnemyCarCommonProperty::Draw(range);
            return Engine::Random::NextUInt(2) == 1 ? -magnitude : magnitude;
        };
        // Separate statements fix the order of the three draws. As constructor arguments they
        // would be evaluated in an unspecified order, and the same seed could give different
        // spins.
        const float x = signedDraw(s.agravicRotateXVelocityRange);
        const float y = signedDraw(s.agravicRotateYVelocityRange);
        const float z = signedDraw(s.agravicRotateZVelocityRange);
        agravicRotateVelocity = Vector3(x, y, z);
        agravicUpVelocity = agravicStartUpVelocity = EnemyCarCommonProperty::Draw(s.agravicUpVelocityRange);
        agravicTimer = 0.0f;
        agravicDuration = 1.0f;
        preAgravicOnGroundBounceTimes = 0;
        owner->agravicOnGroundBounceTimes = 0;
        owner->randomDefaultSpeed = 0.0f;
        inBouceAfterAgraviceState = false;
        owner->inAgraviceDropDownState = false;
        owner->agravicedOnGroundTriggerFlag = false;
        if (owner->carShadow) owner->carShadow->SetActive(false);
    }

    void Update() override
    {
        const float dt = Engine::Time::deltaTime();
        Engine::Transform& t = owner->transform();
        const EnemyCarCommonProperty& s = owner->Setting();
        // First phase, the flight. The curves scale the values drawn on entry and not the last
        // frame's result, so a start velocity of 8 with a curve value of 0.5 rises at 4 per
        // second.
        if (!inBouceAfterAgraviceState) {
            agravicTimer += dt;
            const float normalized = agravicTimer / agravicDuration;
            const Vector3 spin = agravicRotateVelocity * s.agravicRotateVelocityCurve.Evaluate(normalized);
            agravicUpVelocity = agravicStartUpVelocity * s.agravicUpVelocityCurve.Evaluate(normalized);
            t.SetPosition(t.position() + Vector3::up() * (agravicUpVelocity * dt));
            t.Rotate(spin * dt, Engine::Space::Self);
            // The frame that passes one second still moves by the curve, then picks the landing
            // pose: a random heading, and upright, on one side or on the other with one chance in
            // three each. The bounce phase starts next frame from the last curve velocity.
            if (agravicTimer > agravicDuration) {
                inBouceAfterAgraviceState = true;
                const uint32_t side = Engine::Random::NextUInt(3);
                const float yaw = Engine::Random::Range(0.0f, 360.0f);
                const float roll = side == 0 ? 0.0f : (side == 1 ? 90.0f : -90.0f);
                agravicOnGroundTargetRotate = Vector3(0.0f, yaw, roll);
            }
            return;
        }
        // Second phase: the speed is lowered before it moves the car. With an acceleration of 20
        // and a frame of 0.05 seconds, a rise of 3 becomes 2 and lifts the car by 0.1.
        agravicUpVelocity -= dt * s.agravicOnGroundDownAcceleration;
        t.SetPosition(t.position() + Vector3::up() * (agravicUpVelocity * dt));
        t.SetRotation(
            Engine::Quaternion::Lerp(t.rotation(), Engine::Quaternion::Euler(agravicOnGroundTargetRotate), 0.25f));
        if (agravicUpVelocity < 0.0f) {
            owner->inAgraviceDropDownState = true;
        } else {
            owner->inAgraviceDropDownState = false;
            owner->agravicedOnGroundTriggerFlag = false;
        }
        // With listed speeds 6 and 3, the first contact sends the car up at 6, the second at 3,
        // and the third finds no entry left and ends the state. An empty list ends it on the first
        // contact.
        if (owner->agravicOnGroundBounceTimes > preAgravicOnGroundBounceTimes) {
            LiftOutOfGround();
            const auto& speeds = s.agravicOnGroundBounceUpSpeeds;
            if (preAgravicOnGroundBounceTimes < static_cast<int32_t>(speeds.size()))
                agravicUpVelocity = speeds[static_cast<size_t>(preAgravicOnGroundBounceTimes)];
            else
                owner->ChangeEnemyCarState(Names::NoneState);
            // Copies the count instead of adding one, so several contacts in one frame make a
            // single bounce and pass over the speeds between.
            preAgravicOnGroundBounceTimes = owner->agravicOnGroundBounceTimes;
        }
    }

    void OnExit() override
    {
        owner->inAgraviceDropDownState = false;
        if (owner->carShadow) owner->carShadow->SetActive(true);
    }

private:
    // Raises the car by how far its own collider sits below the road surface under it.
    void LiftOutOfGround()
    {
        Engine::Transform& t = owner->transform();
        const Vector3 q = t.TransformPoint(Vector3(0.0f, 0.1f, 0.0f));
        Engine::RaycastHit ground;
        if (!Engine::Physics::Raycast(Vector3(q.x, 5.0f, q.z), Vector3::down(), ground, 10.0f,
                                      Engine::LayerMask::GetMask("PhysicsLayer")))
            return;
        const float g = ground.point.y;
        Engine::RaycastHit self;
        // Shoots up from 5 below the surface, so an enemy collider standing there is met on its
        // underside.
        if (!Engine::Physics::Raycast(Vector3(q.x, g - 5.0f, q.z), Vector3::up(), self, 10.0f,
                                      Engine::LayerMask::GetMask("Enemy")))
            return;
        // Another car may be met first in the same column, and its depth says nothing about this
        // one.
        if (!self.collider || &self.collider->gameObject() != &owner->gameObject()) return;
        // With the road at 0 and the underside at -0.3 the car goes up by 0.3. A negative depth
        // means it is above the road, and it is not pulled down.
        const float depth = g - self.point.y;
        if (depth > 0.0f) t.SetPosition(t.position() + Vector3::up() * depth);
    }
};

// The boss entrance: the entrance timeline against the seconds since entry, at battleBossSpeed.
class EnemyCar::ShowBossEnterState : public State<EnemyCar> {
public:
    ShowBossEnterState(EnemyCar* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, Names::ShowBossEnterState)
    {
        owner->showBossEnterAnimEffectControl.Initialize(*owner);
    }

    float timer = 0.0f;

    void OnEnter() override
    {
        // While this is off, UpdateSpeed does not copy randomDefaultSpeed over moveSpeedBackup,
        // which would undo the entrance speed set below.
        owner->autoRefreshMoveSpeedBackUp = false;
        owner->showBossEnterAnimEffectControl.ResetAction();
        timer = 0.0f;
        // Sets the current and the target speed alike, so the boss enters at full speed without an
        // acceleration phase.
        owner->validMoveSpeed = owner->moveSpeedBackup = BattleBossSpeed(owner->moveSpeedBackup);
        if (owner->Setting().useGrowModel) owner->transform().SetLocalScale(Vector3::one());
    }
    void Update() override
    {
        timer += Engine::Time::deltaTime();
        owner->showBossEnterAnimEffectControl.OnUpdate(timer);
        owner->moveSpeedBackup = BattleBossSpeed(owner->moveSpeedBackup);
        const EnemyCarCommonProperty& s = owner->Setting();
        if (s.useGrowModel)
            owner->transform().SetLocalScale(Vector3::one() * s.growModelTargetValueCurve.Evaluate(timer));
    }
    void OnExit() override
    {
        // From here UpdateSpeed takes its target from randomDefaultSpeed again. validMoveSpeed is
        // left alone, so the car eases from the entrance speed to the next one.
        owner->autoRefreshMoveSpeedBackUp = true;
        owner->showBossEnterAnimEffectControl.ExitAction();
        owner->moveSpeedBackup = BattleBossSpeed(owner->moveSpeedBackup);
    }
};

// ---- the car's side ----

void EnemyCar::BuildStateMachine()
{
    // The machine is made before the states because each of them takes its pointer. Creating
    // ShowBossEnterState also initialises the entrance effects, long before the entrance itself.
    hsm = std::make_unique<HierarchicalStateMachine>(false, Engine::Ref<Engine::Object>(this));
    HierarchicalStateMachine* m = hsm.get();
    hsm->Init({std::make_shared<NoneState>(this, m), std::make_shared<DefaultState>(this, m),
               std::make_shared<ChaseState>(this, m), std::make_shared<AgainstState>(this, m),
               std::make_shared<SpecialAttackState>(this, m), std::make_shared<EscapeState>(this, m),
               std::make_shared<AgraviceState>(this, m), std::make_shared<ShowBossEnterState>(this, m)},
              Names::NoneState);
}

std::string EnemyCar::CurrentStateName() const
{
    return hsm ? hsm->CurrentStateName() : std::string();
}

bool EnemyCar::InNoneState() const
{
    return hsm && hsm->In(Names::NoneState);
}

void EnemyCar::ChangeEnemyCarState(const std::string& newState)
{
    if (hsm) hsm->ChangeState(newState, true);
}

// Works from these three states only; a car in a special attack, in the knocked-flying fall or in
// the boss entrance ignores the call.
void EnemyCar::Escape()
{
    if (hsm && hsm->In(Names::AgainstState, Names::ChaseState, Names::DefaultState))
        ChangeEnemyCarState(Names::EscapeState);
}

void EnemyCar::DoTestFly()
{
    if (hsm) hsm->ForceChangeState(Names::AgraviceState);
}

// Acts on changes only. A car that is too far back asks for SpeedUp every frame but gets the step
// once: 15 becomes 17, and a later SpeedDown brings it back to 15.
void EnemyCar::SetCurrentAgainstState(AgainstSpeedState value)
{
    if (value == currentAgainstState) return;
    currentAgainstState = value;
    switch (value) {
    case AgainstSpeedState::SpeedDown:
        randomDefaultSpeed -= StationSpeedStep;
        break;
    case AgainstSpeedState::SpeedUp:
        randomDefaultSpeed += StationSpeedStep;
        break;
    case AgainstSpeedState::Against:
        ChangeEnemyCarState(Names::AgainstState);
        break;
    default:
        break;
    }
}

// Needs hsm and player to be set. With the player at z 100 and a distance of 20 the station is
// 120: a car above 120.5 slows down and one below 119.5 speeds up. In between, a chasing car goes
// over to AgainstState, while one already there keeps its last correction and drifts across the
// window.
void EnemyCar::UpdateAgainstCorrection()
{
    const bool chasing = hsm->In(Names::ChaseState);
    if (!chasing && !hsm->In(Names::AgainstState)) return;
    if (!Setting().useAgainstDistance) {
        SetCurrentAgainstState(AgainstSpeedState::Against);
        return;
    }
    const float z = transform().position().z;
    const float station = player->transform().position().z + againstDistance;
    if (chasing && z > station - StationWindow && z < station + StationWindow) {
        SetCurrentAgainstState(AgainstSpeedState::Against);
        return;
    }
    if (z > station + StationWindow)
        SetCurrentAgainstState(AgainstSpeedState::SpeedDown);
    else if (z < station - StationWindow)
        SetCurrentAgainstState(AgainstSpeedState::SpeedUp);
}

void EnemyCar::UpdateSpeed(float dt)
{
    if (autoRefreshMoveSpeedBackUp) moveSpeedBackup = randomDefaultSpeed;
    // randomDefaultSpeed can fall below zero when SpeedDown takes 2 off a small draw. The clamp
    // works on the copy, so a later SpeedUp still leads back to the drawn value.
    if (moveSpeedBackup < 0.0f) moveSpeedBackup = 0.0f;
    // The Min and Max below stop the last step at the target: with an acceleration of 10 and a
    // frame of 0.02 seconds the step is 0.2, so 14.9 goes to 15 and not to 15.1.
    const float step = player->moveConfig.forwardAcceleration * dt;
    if (validMoveSpeed > moveSpeedBackup)
        validMoveSpeed = Engine::Mathf::Max(moveSpeedBackup, validMoveSpeed - step);
    else if (validMoveSpeed < moveSpeedBackup)
        validMoveSpeed = Engine::Mathf::Min(moveSpeedBackup, validMoveSpeed + step);
}

void EnemyCar::UpdateForwardMove(float dt)
{
    // Holds the car until the player is near. With a startMoveDistance of 60, a gap of 70 holds it
    // and a gap of 59 releases it, with its first move in the same frame. This method does not
    // clear activeMove, so a gap that grows again does not stop the car.
    if (!activeMove) {
        const float ahead = transform().position().z - player->transform().position().z;
        if (Setting().startMoveDistance > ahead)
            activeMove = true;
        else
            return;
    }
    transform().SetPosition(transform().position() + Vector3(0.0f, 0.0f, dt * validMoveSpeed));
}

void EnemyCar::HideCarSkinOnBossEnter(float delayShowTime)
{
    for (const auto& renderer : carRenderers)
        if (renderer) renderer->SetEnabled(false);
    StartCoroutine(ShowSkinAfter(delayShowTime));
}

// The delay is taken by value because the routine outlives the call that starts it. carRenderers
// is read again after the wait, so the list as it is then gets switched on.
Engine::Routine EnemyCar::ShowSkinAfter(float delayShowTime)
{
    co_yield Engine::WaitForSeconds(delayShowTime);
    for (const auto& renderer : carRenderers)
        if (renderer) renderer->SetEnabled(true);
}
