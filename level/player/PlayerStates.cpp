/*
 * Carries out what the player car does in each state, from the start through driving, sprint and
 * variant to death, revival, settlement and the boss scenes. The states work on the owner's shared
 * fields, above all moveSpeedBackup, which several of them set or adjust. Most follow one rhythm
 * with an event controller: Initialize in the constructor, ResetAction on entry, OnUpdate with the
 * state's own timer, ExitAction on exit. Input blocks, the variant flag and the attribute bonus
 * set on entry are taken back on exit, so both ends must change together.
 */
#include "level/player/PlayerStates.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "level/camera/CameraEffectController.h"
#include "level/carvisual/CarVisualDynamicController.h"
#include "level/combat/KnockOutController.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelStateMachine.h"
#include "level/input/InputControl.h"
#include "level/items/ItemEffectManager.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "level/screens/ReviveViewModel.h"
#include "ui/audio/GameAudioManager.h"

#include <cmath>

using PlayerState = PlayerController::PlayerState;
using LevelProcess = LevelController::LevelProcess;

namespace {

void CameraEffect(const char* name)
{
    if (auto camera = CameraEffectController::Instance()) camera->AddCameraEffect(name, {});
}

// Each state passes its own InputBlock value and must clear the same value it set. Without an
// input control the call does nothing.
void Block(InputBlock block, bool set)
{
    auto input = InputControl::Instance();
    if (!input) return;
    if (set)
        input->SetInputBlockState(block);
    else
        input->RemoveInputBlockState(block);
}

// Without a level controller the process counts as Nomal, so callers take their ordinary driving
// path.
LevelProcess Process()
{
    auto level = LevelController::Instance();
    return level ? level->LevelProcessState() : LevelProcess::Nomal;
}

// The driving states' per-frame durations.
void AddDrivingDurations(PlayerController& car)
{
    const float dt = Engine::Time::deltaTime();
    car.SetPersistNonDamageDuration(car.PersistNonDamageDuration() + dt);
    // Exactly half does not count: with a MaxHp of 100, an HP of 50 adds no time and 51 does.
    // Without a data model just the no-damage time grows.
    if (car.attributeDataModel &&
        static_cast<float>(car.attributeDataModel->HP()) > car.attributeDataModel->MaxHp() * 0.5f)
        car.SetPersistOverHalfBloodDuration(car.PersistOverHalfBloodDuration() + dt);
}

} // namespace

// ---- NoneState ----

PlayerController::NoneState::NoneState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::NoneState)
{
    owner->noneStateEventController.Initialize(*owner);
}
void PlayerController::NoneState::OnEnter()
{
    owner->noneStateEventController.ResetAction();
    timer = 0.0f;
}
void PlayerController::NoneState::Update()
{
    timer += Engine::Time::deltaTime();
    owner->noneStateEventController.OnUpdate(timer);
    // prepareDuration is the length of the wait before driving starts; the comparison is strict,
    // so a duration of 0 still passes at the first Update with a positive time step.
    if (timer > owner->prepareDuration) owner->ChangePlayerState(PlayerState::OnGroundMovingState);
}
void PlayerController::NoneState::OnExit()
{
    owner->noneStateEventController.ExitAction();
}

// ---- OnGroundMovingState ----

PlayerController::OnGroundMovingState::OnGroundMovingState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::OnGroundMovingState)
{
    owner->movingOnGroundEventController.Initialize(*owner);
}
void PlayerController::OnGroundMovingState::OnEnter()
{
    owner->movingOnGroundEventController.ResetAction();
    timer = 0.0f;
    // The refresh flag is left alone in boss and variant phases, where other code in these states
    // sets moveSpeedBackup itself.
    if (Process() == LevelProcess::Nomal) owner->autoRefreshMoveSpeedBackUp = true;
}
void PlayerController::OnGroundMovingState::Update()
{
    timer += Engine::Time::deltaTime();
    owner->movingOnGroundEventController.OnUpdate(timer);
    AddDrivingDurations(*owner);
}
void PlayerController::OnGroundMovingState::OnExit()
{
    owner->movingOnGroundEventController.ExitAction();
    // The process is read afresh, so the flag is cleared if the level is in the normal process at
    // the moment of leaving, whatever it was on entry.
    if (Process() == LevelProcess::Nomal) owner->autoRefreshMoveSpeedBackUp = false;
}

// ---- InvincibleSprintState ----

PlayerController::InvincibleSprintState::InvincibleSprintState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::InvincibleSprintState)
{
    owner->invincibleSprintStateEventController.Initialize(*owner);
}
void PlayerController::InvincibleSprintState::OnEnter()
{
    owner->invincibleSprintStateEventController.ResetAction();
    timer = 0.0f;
    // Without an attribute controller the ratio is 0 and the sprint adds the plain
    // modifyMoveVelocityValue.
    const float ratio =
        owner->attributeController
            ? owner->attributeController->GetAttributeValue(Corvane::Zandrel::AttributeType::InvincibleSprintSpeedRatio)
            : 0.0f;
    // Kept in a member so that OnExit can subtract exactly this amount even if the ratio changes
    // during the sprint. A base of 10 with a ratio of 0.2 gives 12, taking a speed of 30 to 42 and
    // back to 30.
    sprintSpeedUpValue = owner->modifyMoveVelocityValue * (1.0f + ratio);
    owner->moveSpeedBackup += sprintSpeedUpValue;
}
void PlayerController::InvincibleSprintState::Update()
{
    timer += Engine::Time::deltaTime();
    owner->invincibleSprintStateEventController.OnUpdate(timer);
    AddDrivingDurations(*owner);
}
void PlayerController::InvincibleSprintState::OnExit()
{
    owner->invincibleSprintStateEventController.ExitAction();
    // Subtracting, rather than restoring a saved speed, keeps other adjustments made to
    // moveSpeedBackup during the sprint.
    owner->moveSpeedBackup -= sprintSpeedUpValue;
}

// ---- VariantState ----

PlayerController::VariantState::VariantState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::VariantState), levelController(LevelController::Instance())
{
    owner->variantEffectControl.Initialize(*owner);
}
void PlayerController::VariantState::OnEnter()
{
    owner->variantEffectControl.ResetAction();
    if (owner->carVisualDynamic) owner->carVisualDynamic->SetBaseConfig(owner->variantConfig);
    timer = 0.0f;
    owner->SetVariantState(true);
    // levelController was fetched once, in the constructor. If there was none at that time, the
    // wingman and speed steps of this state are skipped.
    if (levelController && levelController->wingmanGroupNode) levelController->wingmanGroupNode->SetActive(false);
    const float offset = owner->RoadOffset();
    owner->m_blockerMaxX = offset;
    owner->m_blockerMinX = -offset;
    // The target may have been set under wider limits, so it is pulled inside the new ones: with
    // an offset of 3, a target of 4.5 becomes 3.
    owner->m_steeringTarget = Engine::Mathf::Clamp(owner->m_steeringTarget, -offset, offset);
    if (levelController) owner->moveSpeedBackup = levelController->variantSpeed;
    owner->OnVarianed.Raise(true);
    CameraEffect("VariantEffect_Code");
    if (owner->successKnockOutEffect && !owner->successKnockOutEffect->gameObject().activeSelf())
        owner->successKnockOutEffect->gameObject().SetActive(true);
    // Added as a difference and not set, so it leaves contributions from elsewhere in place;
    // OnExit adds -1 to cancel it.
    if (owner->attributeController)
        owner->attributeController->AddAttributeValue(Corvane::Zandrel::AttributeType::DoubleRubleEffect, 1.0f);
}
void PlayerController::VariantState::Update()
{
    timer += Engine::Time::deltaTime();
    owner->variantEffectControl.OnUpdate(timer);
    if (timer > owner->variantDuration) owner->ChangePlayerState(PlayerState::OnGroundMovingState);
    // Ends the effect that OnEnter switched on, so it is active from entry to this state's next
    // Update.
    if (owner->successKnockOutEffect && owner->successKnockOutEffect->gameObject().activeSelf())
        owner->successKnockOutEffect->gameObject().SetActive(false);
}
void PlayerController::VariantState::OnExit()
{
    owner->variantEffectControl.ExitAction();
    if (owner->carVisualDynamic) owner->carVisualDynamic->SetBaseConfig(owner->nomalCarConfig);
    owner->SetVariantState(false);
    if (levelController && levelController->wingmanGroupNode) levelController->wingmanGroupNode->SetActive(true);
    owner->EnableFlickInvincible();
    owner->OnVarianed.Raise(false);
    CameraEffect("VariantEffect_Reset_Code");
    if (owner->attributeController)
        owner->attributeController->AddAttributeValue(Corvane::Zandrel::AttributeType::DoubleRubleEffect, -1.0f);
}

// ---- DeadState ----

PlayerController::DeadState::DeadState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::DeadState)
{
    owner->deadStateEventController.Initialize(*owner);
}
void PlayerController::DeadState::OnEnter()
{
    // Raised before SetHP, so listeners run before the HP is emptied here.
    owner->OnPlayerDead.Raise();
    owner->SetHP(0);
    // Emptying the HP asks for this state again: the car is already in it.
    if (hsm->PendingStateChange() && *hsm->PendingStateChange() == PlayerState::DeadState) hsm->CleanPendingState();
    owner->deadStateEventController.ResetAction();
    timer = 0.0f;
    // Counted down at half speed in Update, so 5 lasts about 10 real seconds, less when the player
    // speeds it up.
    deadCountDown = 5.0f;
    // Holds the countdown back: Update returns early until this flag is set from outside the
    // state.
    owner->showedDeadPanel = false;
    // The car stays at zero until a later state gives it a speed; ReviveState does so on its exit.
    owner->moveSpeedBackup = 0.0f;
    Corvane::Zandrel::LevelContext::Current().events.CarDead.Raise(true);
    // The callback captures this state, so the subscription is kept in speedUp_ and dropped in
    // OnExit; otherwise it would go on changing the countdown after the state has ended.
    if (auto revive = ReviveViewModel::Instance())
        speedUp_ = revive->SpeedUpReviveCountDownCallBack.Subscribe([this] { SpeedUpReviveCountDown(); });
    Block(InputBlock::Dead, true);
}
void PlayerController::DeadState::Update()
{
    // Unscaled time keeps the timer running when game time is slowed or stopped.
    timer += Engine::Time::unscaledDeltaTime();
    owner->deadStateEventController.OnUpdate(timer);
    if (!owner->showedDeadPanel) return;
    auto revive = ReviveViewModel::Instance();
    // The countdown rests while a revive ad is showing, so watching it costs no time. Without a
    // view model it simply goes on.
    if (!revive || !revive->DuringShowReviveAd) deadCountDown -= Engine::Time::unscaledDeltaTime() * 0.5f;
    if (deadCountDown < 0.0f) {
        if (revive) revive->CloseReviveMenu();
        owner->ChangePlayerState(PlayerState::SettlementState);
    }
    // Rounding up shows a started second as whole: 4.2 left shows 5, and a value just under zero,
    // such as -0.01, shows 0.
    if (revive) revive->SetReviveCountDown(static_cast<int32_t>(std::ceil(deadCountDown)));
}
void PlayerController::DeadState::OnExit()
{
    owner->deadStateEventController.ExitAction();
    Corvane::Zandrel::LevelContext::Current().events.CarDead.Raise(false);
    auto level = LevelController::Instance();
    // The camera returns to the boss framing if the car died during a boss battle, and to its
    // ordinary position otherwise.
    CameraEffect(level && level->InBossBattleState() ? "KingBattleCameraMoveEffect" : "ResetCameraPositionEffect_Code");
    speedUp_.Reset();
    Block(InputBlock::Dead, false);
}
void PlayerController::DeadState::SpeedUpReviveCountDown()
{
    // Takes off 2 units, which is about 4 real seconds at the half-speed countdown. The result may
    // fall below zero; the next Update that counts down then moves on to settlement.
    deadCountDown -= 2.0f;
}

// ---- ReviveState ----

PlayerController::ReviveState::ReviveState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::ReviveState)
{
    owner->reviveStateController.Initialize(*owner);
}
void PlayerController::ReviveState::OnEnter()
{
    owner->reviveStateController.ResetAction();
    timer = 0.0f;
    reviveCountDownTimer = 0.0f;
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Revive", false);
    Block(InputBlock::Revive, true);
    // Clears what was collected before the crash, so it does not carry over into the revived run.
    owner->dangerObjects.clear();
}
void PlayerController::ReviveState::Update()
{
    const float dt = Engine::Time::deltaTime();
    // Both timers advance alike here, but they have separate jobs: this one ends the state, while
    // timer feeds the event controller.
    reviveCountDownTimer += dt;
    timer += dt;
    owner->reviveStateController.OnUpdate(timer);
    if (reviveCountDownTimer > reviveDuration) owner->ChangePlayerState(PlayerState::OnGroundMovingState);
}
void PlayerController::ReviveState::OnExit()
{
    owner->reviveStateController.ExitAction();
    auto level = LevelController::Instance();
    const LevelProcess process = Process();
    // DeadState left moveSpeedBackup at 0, so one of these branches has to give the car its speed
    // back, chosen by the phase the level is in now. The boss branch also sets the current speed
    // at once; the others set just the backup.
    if (process == LevelProcess::Boss && level) {
        owner->moveSpeedBackup = level->battleBossSpeed;
        owner->SetMoveSpeed(level->battleBossSpeed);
    } else if (process == LevelProcess::Variant && level) {
        owner->moveSpeedBackup = level->variantSpeed;
    } else if (owner->attributeDataModel) {
        owner->moveSpeedBackup = owner->attributeDataModel->MoveSpeed();
    }
    owner->OnPlayerRevived.Raise();
    // The refill drops a fraction: a MaxHp of 150.5 gives 150 HP. It follows OnPlayerRevived, so
    // listeners of that event run before this refill.
    if (owner->attributeDataModel)
        owner->attributeDataModel->SetHP(static_cast<int32_t>(owner->attributeDataModel->MaxHp()));
    // The protection effect is requested before the input block is lifted, so it is already asked
    // for when the player can steer again.
    if (owner->playerEffectManager)
        owner->playerEffectManager->AddEffect("ReviveInvincibleEffect", EffectDisplayType::FixableProp, false);
    Block(InputBlock::Revive, false);
}

// ---- SettlementState ----

PlayerController::SettlementState::SettlementState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::SettlementState)
{
}
void PlayerController::SettlementState::OnEnter()
{
    timer = 0.0f;
    Corvane::Zandrel::LevelContext::Current().events.RunEnded.Raise();
    Block(InputBlock::Settlement, true);
}
void PlayerController::SettlementState::Update()
{
    timer += Engine::Time::deltaTime();
    // The settlement screen gets 10 seconds of game time before the pause. The condition stays
    // true afterwards, so each further Update that runs asks for it again.
    if (timer >= 10.0f)
        if (auto machine = LevelStateMachine::GetInstance()) machine->PauseGame();
}
void PlayerController::SettlementState::OnExit()
{
    // Called whether or not the 10 seconds had passed, so leaving early takes the same path as
    // leaving a paused game.
    if (auto machine = LevelStateMachine::GetInstance()) machine->ResetPauseGame();
    Block(InputBlock::Settlement, false);
}

// ---- ChaseBossAnimState ----

PlayerController::ChaseBossAnimState::ChaseBossAnimState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::ChaseBossAnimState)
{
    owner->showBossEnterAnimEffectControl.Initialize(*owner);
}
void PlayerController::ChaseBossAnimState::OnEnter()
{
    owner->showBossEnterAnimEffectControl.ResetAction();
    timer = 0.0f;
}
void PlayerController::ChaseBossAnimState::Update()
{
    timer += Engine::Time::deltaTime();
    owner->showBossEnterAnimEffectControl.OnUpdate(timer);
    // The speed is asked for again each frame, since it may change during the boss's entrance.
    if (auto level = LevelController::Instance()) owner->moveSpeedBackup = level->GetCarSpeedInShowBossSection(true);
}
void PlayerController::ChaseBossAnimState::OnExit()
{
    owner->showBossEnterAnimEffectControl.ExitAction();
    // Replaces the last entrance speed with the battle speed, so the fight does not start at
    // whatever value the animation ended on.
    if (auto level = LevelController::Instance()) owner->moveSpeedBackup = level->battleBossSpeed;
}

// ---- BossCounterExitState ----

PlayerController::BossCounterExitState::BossCounterExitState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::BossCounterExitState)
{
}

// ---- BattleWinKingState ----

PlayerController::BattleWinKingState::BattleWinKingState(PlayerController* owner, HierarchicalStateMachine* hsm)
    : State(owner, hsm, PlayerState::BattleWinKingState)
{
    owner->winKingEffectControl.Initialize(*owner);
}
void PlayerController::BattleWinKingState::OnEnter()
{
    owner->winKingEffectControl.ResetAction();
    // The body's config and its animator may both be missing; the state then runs without the
    // car's win animation.
    if (owner->customModelConfig && owner->customModelConfig->carModelAnimator)
        owner->customModelConfig->carModelAnimator->SetTrigger("Win");
    timer = 0.0f;
}
void PlayerController::BattleWinKingState::Update()
{
    timer += Engine::Time::deltaTime();
    // The speed is taken from the time spent in this state, so timer has to be advanced first.
    if (auto level = LevelController::Instance()) owner->moveSpeedBackup = level->GetWinKingAnimSpeed(timer);
    owner->winKingEffectControl.OnUpdate(timer);
}
void PlayerController::BattleWinKingState::OnExit()
{
    // Sets the speed for the final timer value once more, so the car leaves with the speed that
    // belongs to the end of the animation even if something changed it since the last Update.
    if (auto level = LevelController::Instance()) owner->moveSpeedBackup = level->GetWinKingAnimSpeed(timer);
    owner->winKingEffectControl.ExitAction();
}
