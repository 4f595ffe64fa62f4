/*
 * Declares the states that a hierarchical state machine can put the player car in. Each is
 * constructed with the PlayerController it works on and the machine that runs it, and does its
 * work in the enter, update and exit hooks it overrides. As nested classes they may use the
 * controller's private members, and PlayerController must declare a state's name before it can be
 * defined here. Field defaults apply once, at construction, so a state entered again finds what
 * its last stay left until code sets the field anew.
 */
#pragma once
// The player car's states (nested classes of PlayerController, named after their classes).
// Most play their timeline against their own elapsed time: reset and timer 0 at entry, the
// actions due each frame, the timeline's exit at exit.
#include "core/state/State.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"

class PlayerController::NoneState : public State<PlayerController> {
public:
    NoneState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
};

class PlayerController::OnGroundMovingState : public State<PlayerController> {
public:
    OnGroundMovingState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
};

class PlayerController::InvincibleSprintState : public State<PlayerController> {
public:
    InvincibleSprintState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
    float sprintSpeedUpValue = 0.0f;
};

class PlayerController::VariantState : public State<PlayerController> {
public:
    VariantState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
    Engine::Ref<LevelController> levelController;
};

class PlayerController::DeadState : public State<PlayerController> {
public:
    DeadState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    // Takes 2 s off the revive countdown.
    void SpeedUpReviveCountDown();
    float timer = 0.0f;
    float deadCountDown = 0.0f;

private:
    // A member rather than a local, so the subscription can outlive the hook that makes it.
    Engine::Subscription speedUp_;
};

class PlayerController::ReviveState : public State<PlayerController> {
public:
    ReviveState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
    float reviveCountDownTimer = 0.0f;
    // An ordinary field, not a constant: a value assigned during one stay is still there at the
    // next entry, and the 2 does not come back by itself.
    float reviveDuration = 2.0f;
};

class PlayerController::SettlementState : public State<PlayerController> {
public:
    SettlementState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
};

class PlayerController::ChaseBossAnimState : public State<PlayerController> {
public:
    ChaseBossAnimState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
};

// The one state here that overrides no hook, so entering, updating and leaving it run whatever the
// State base does. Behaviour of its own would need the overrides declared here first.
class PlayerController::BossCounterExitState : public State<PlayerController> {
public:
    BossCounterExitState(PlayerController* owner, HierarchicalStateMachine* hsm);
    float timer = 0.0f;
};

class PlayerController::BattleWinKingState : public State<PlayerController> {
public:
    BattleWinKingState(PlayerController* owner, HierarchicalStateMachine* hsm);
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    float timer = 0.0f;
};
