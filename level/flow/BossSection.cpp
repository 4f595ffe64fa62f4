// The boss section "BossCounter_CompositeState" of the level controller: once the road has been
// clear for a second the player car is steered to the centre, its cancelable item effects end and
// the boss comes in (amend phase), its entrance plays (animation and chase phases, each with its
// own timeline), the battle runs in the sub-state "GameState", and half a real second after the
// boss's death a story run heads for its settlement while an endless run returns to the road.
// Each phase keeps its own timer on scaled time (the boss-dead pause on real time); a phase change
// is a request that the machine applies at its next update.
#include "level/flow/LevelController.h"

#include "level/flow/LevelContext.h"

#include "core/state/CompositeState.h"
#include "core/state/HierarchicalStateMachine.h"
#include "core/state/State.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/camera/CameraEffectController.h"
#include "level/camera/RunnerCamera.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/input/InputControl.h"
#include "level/player/PlayerController.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/weapons/BulletBase.h"

using Corvane::Zandrel::BattleWinType;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::KPIType;
using Corvane::Zandrel::StartLevelType;

namespace {
using Names = LevelController::LevelControllerState;

// Seconds of clear road before the boss comes in.
constexpr float ClearRoadTime = 1.0f;
// Seconds over which the light turns in the chase phase, and the angle about x it turns to.
constexpr float CameraEffectTime = 1.5f;
constexpr float LightTurnAngle = 88.0f;
// Real seconds of the pause after the boss's death.
constexpr float ShowBossDeadTime = 0.5f;
// Seconds before the car settles when the king cannot be challenged.
constexpr float WaitChooseKingTime = 3.0f;

void Block(InputBlock reason, bool blocked)
{
    auto control = InputControl::Instance();
    if (!control) return;
    if (blocked)
        control->SetInputBlockState(reason);
    else
        control->RemoveInputBlockState(reason);
}

bool EndlessRun(const LevelController& level)
{
    if (const auto* run = Corvane::Zandrel::LevelContext::OpenRun()) return run->Endless();
    return level.levelType == StartLevelType::Endless;
}

float Scaled()
{
    return Engine::Time::deltaTime();
}
} // namespace

// Waits for a second of clear road; holds while the player car is in its variant or invincible
// sprint form.
class LevelController::BossPrepareState : public ::State<LevelController> {
public:
    BossPrepareState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, "BossCounter_PrepareState")
    {
        owner->showBossEnterPrepareEffectControl.Initialize(*owner);
    }
    void OnEnter() override
    {
        owner->showBossEnterPrepareEffectControl.ResetAction();
        timer = 0.0f;
        protectTimer = 0.0f;
        owner->StartCoroutine(owner->DelayReset());
    }
    void Update() override
    {
        if (auto player = PlayerController::Find())
            if (player->InVariantState() || player->InInvincibleSprintState()) return;
        timer += Scaled();
        owner->showBossEnterPrepareEffectControl.OnUpdate(timer);
        auto elements = GameElementController::Instance();
        if (elements && elements->HasBlockOnRoad()) return;
        auto road = Engine::Object::FindObjectOfType<ChunkManager>();
        if (road && !road->CheckActiveChunkInBossState()) return;
        protectTimer += Scaled();
        if (protectTimer > ClearRoadTime) hsm->ChangeState(Names::BossCounter_AmendState, true);
    }
    void OnExit() override { owner->showBossEnterPrepareEffectControl.ExitAction(); }

private:
    float timer = 0.0f;
    float protectTimer = 0.0f;
};

// Centres the player car and brings the boss in.
class LevelController::BossAmendState : public ::State<LevelController> {
public:
    BossAmendState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, "BossCounter_AmendState")
    {
        owner->showBossEnterAmendEffectControl.Initialize(*owner);
    }
    void OnEnter() override
    {
        owner->StartCoroutine(owner->DelayReset());
        owner->showBossEnterAmendEffectControl.ResetAction();
        timer = 0.0f;
        owner->showBossEnterAmendTimer = 0.0f;
        auto player = PlayerController::Find();
        if (player) {
            player->CancelEffects();
            player->AmendPlayerCarIntoCenter();
            player->AmendPlayerSpeedOnBossEnter();
        }
        Block(InputBlock::ShowBossAnim, true);
        noBoss = !owner->SpawnSectionBoss();
        if (noBoss) Engine::Debug::LogError("The boss section has no boss car", owner);
    }
    void Update() override
    {
        if (noBoss) {
            // Without a boss the section cannot go on: a story run ends as the score cap left it,
            // an endless run goes back to the road and its schedule.
            noBoss = false;
            if (EndlessRun(*owner)) {
                owner->SetLevelProcessState(LevelProcess::Nomal);
            } else if (auto player = PlayerController::Find()) {
                player->ChangeFinishTutorialState();
            }
            hsm->ChangeState(Names::GameState, true);
            return;
        }
        timer += Scaled();
        owner->showBossEnterAmendEffectControl.OnUpdate(timer);
        if (timer > owner->showBossEnterAmendDuration) hsm->ChangeState(Names::BossCounter_AnimationState, true);
        owner->showBossEnterAmendTimer += Scaled();
    }
    void OnExit() override
    {
        owner->showBossEnterAmendEffectControl.ExitAction();
        Block(InputBlock::ShowBossAnim, false);
    }

private:
    float timer = 0.0f;
    bool noBoss = false;
};

// The boss's entrance animation.
class LevelController::BossAnimationState : public ::State<LevelController> {
public:
    BossAnimationState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, "BossCounter_AnimationState")
    {
        owner->showBossEnterAnimEffectControl.Initialize(*owner);
    }
    void OnEnter() override
    {
        owner->showBossEnterAnimEffectControl.ResetAction();
        timer = 0.0f;
        Block(InputBlock::ShowBossAnim, true);
    }
    void Update() override
    {
        timer += Scaled();
        owner->showBossEnterAnimEffectControl.OnUpdate(timer);
        if (timer > owner->showBossAnimDuration) hsm->ChangeState(Names::BossCounter_PlayerChaseState, true);
    }
    void OnExit() override { Block(InputBlock::ShowBossAnim, false); }

private:
    float timer = 0.0f;
};

// The player car chases the boss; the light turns.
class LevelController::BossPlayerChaseState : public ::State<LevelController> {
public:
    BossPlayerChaseState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, "BossCounter_PlayerChaseState")
    {
        owner->showBossEnterChaseEffectControl.Initialize(*owner);
    }
    void OnEnter() override
    {
        owner->showBossEnterChaseEffectControl.ResetAction();
        owner->showBossEnterChaseTimer = 0.0f;
        timer = 0.0f;
        if (auto player = PlayerController::Find()) player->ChangeToChaseBossState();
        Block(InputBlock::ShowBossAnim, true);
        if (owner->globalLight) owner->lightRotation = owner->globalLight->localRotation();
    }
    void Update() override
    {
        timer += Scaled();
        owner->showBossEnterChaseEffectControl.OnUpdate(timer);
        if (timer > owner->showBossChaseDuration) hsm->ChangeState(Names::BossCounter_GameState, true);
        owner->showBossEnterChaseTimer += Scaled();
        if (owner->globalLight)
            owner->globalLight->SetLocalRotation(
                Engine::Quaternion::Lerp(owner->lightRotation, Engine::Quaternion::Euler(LightTurnAngle, 0.0f, 0.0f),
                                         Engine::Mathf::Clamp01(timer / CameraEffectTime)));
    }
    void OnExit() override
    {
        if (auto player = PlayerController::Find())
            player->ChangePlayerState(PlayerController::PlayerState::OnGroundMovingState);
        if (owner->bossCar) owner->bossCar->ChangeEnemyCarState(EnemyCar::EnemyState::AgainstState);
        Block(InputBlock::ShowBossAnim, false);
    }

private:
    float timer = 0.0f;
};

// Half a real second after the boss's death.
class LevelController::BossShowBossDeadState : public ::State<LevelController> {
public:
    BossShowBossDeadState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, "BossCounter_ShowBossDeadState")
    {
    }
    void OnEnter() override
    {
        timer = 0.0f;
        EndBossBullets();
        if (auto camera = RunnerCamera::Instance()) camera->FindAndTargetPlayer();
        if (auto cameras = CameraEffectController::Instance())
            cameras->AddCameraEffect("ResetCameraPositionEffect_Code", Engine::Ref<Engine::GameObject>());
        if (!EndlessRun(*owner)) Block(InputBlock::ShowBossAnim, true);
    }
    void Update() override
    {
        if (done) return;
        timer += Engine::Time::unscaledDeltaTime();
        if (!(timer > ShowBossDeadTime)) return;
        done = true;
        if (EndlessRun(*owner)) {
            owner->SetLevelProcessState(LevelProcess::Nomal);
        } else if (auto player = PlayerController::Find()) {
            player->ChangeFinishTutorialState();
        }
        hsm->ChangeState(Names::GameState, true);
    }
    void OnExit() override
    {
        done = false;
        if (EndlessRun(*owner)) {
            if (owner->globalLight) owner->globalLight->SetLocalRotation(owner->lightRotation);
            return;
        }
        if (auto cameras = CameraEffectController::Instance()) cameras->ReleaseEffectOfName("ShowBossDeadEffect_Code");
        Block(InputBlock::ShowBossAnim, false);
    }

private:
    // Ends at once the bullets in flight whose hit box names the boss car as sender.
    void EndBossBullets()
    {
        if (!owner->dynamicGroup || !owner->bossCar) return;
        const Engine::GameObject* boss = &owner->bossCar->gameObject();
        Engine::Transform& group = *owner->dynamicGroup;
        for (int32_t i = 0; i < group.childCount(); ++i) {
            Engine::GameObject& child = group.GetChild(i).gameObject();
            auto bullet = child.GetComponent<BulletBase>();
            auto box = child.GetComponent<AttackBox>();
            if (!bullet || !box || !box->damage) continue;
            if (box->damage->sender.Get() == boss) bullet->SetTimeZero();
        }
    }

    float timer = 0.0f;
    bool done = false;
};

// Registered for the king's challenge; nothing leads here.
class LevelController::BossWaitInputState : public ::State<LevelController> {
public:
    BossWaitInputState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, "BossCounter_WaitInputState")
    {
    }
    void OnEnter() override
    {
        timer = 0.0f;
        if (auto cameras = CameraEffectController::Instance())
            cameras->AddCameraEffect("ChooseChallengeKingEffect_Code", Engine::Ref<Engine::GameObject>());
        Block(InputBlock::WaitChooseChallengeKing, true);
        // The challenge of the king is never offered: the run settles after the wait.
        settleAfterWait = true;
    }
    void Update() override
    {
        if (!settleAfterWait) return;
        timer += Scaled();
        if (timer < WaitChooseKingTime) return;
        settleAfterWait = false;
        if (auto player = PlayerController::Find())
            player->ChangePlayerState(PlayerController::PlayerState::SettlementState);
    }
    void OnExit() override { Block(InputBlock::WaitChooseChallengeKing, false); }

private:
    float timer = 0.0f;
    bool settleAfterWait = false;
};

class LevelController::BossCounterState : public CompositeState<LevelController> {
public:
    BossCounterState(LevelController* owner, HierarchicalStateMachine* hsm, std::shared_ptr<IState> battle)
        : CompositeState<LevelController>(owner, hsm, Names::BossCounterState)
    {
        Init({std::make_shared<BossPrepareState>(owner, hsm), std::make_shared<BossAmendState>(owner, hsm),
              std::make_shared<BossAnimationState>(owner, hsm), std::make_shared<BossPlayerChaseState>(owner, hsm),
              std::move(battle), std::make_shared<BossShowBossDeadState>(owner, hsm),
              std::make_shared<BossWaitInputState>(owner, hsm)},
             "BossCounter_PrepareState");
    }
    void OnEnter() override
    {
        CompositeState<LevelController>::OnEnter();
        owner->SetLevelProcessState(LevelProcess::Boss);
        owner->EnterBossSectionAction.Raise();
    }
};

std::shared_ptr<IState> LevelController::MakeBossCounterState(std::shared_ptr<IState> battle)
{
    return std::make_shared<BossCounterState>(this, hsm_.get(), std::move(battle));
}

bool LevelController::SpawnSectionBoss()
{
    bossDead_.Reset();
    bossCar = nullptr;
    auto spawner = AISpawnerManager::Instance();
    if (spawner) spawner->SpwanLevelBoss();
    if (EndlessRun(*this))
        if (auto* run = Corvane::Zandrel::LevelContext::OpenRun()) run->curEndlessZone += 1;
    if (spawner) bossCar = spawner->bossCar;
    if (!bossCar) return false;
    bossCar->ChangeEnemyCarState(EnemyCar::EnemyState::ShowBossEnterState);
    bossCar->HideCarSkinOnBossEnter(0.3f);
    bossDead_ = bossCar->OnEnemyDead.Subscribe([this](EnemyCar& car) { OnBossDeadCallBack(&car); });
    return true;
}

void LevelController::OnBossDeadCallBack(EnemyCar* /*car*/)
{
    bossDead_.Reset();
    if (hsm_) hsm_->ChangeState(Names::BossCounter_ShowBossDeadState, true);
    Corvane::Zandrel::LevelContext::Current().events.BossBeaten.Raise();
}
