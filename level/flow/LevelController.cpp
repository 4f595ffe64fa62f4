/*
 * Takes a level from its record to the battle: Awake turns the record into a difficulty queue and
 * a boss pattern pool, Start builds the state machine and the lookups, and Update drives the
 * machine and then the battle clock. The states call back into the controller on entry, while the
 * queries answer from the machine's current state, some also from the game process or the player
 * car. Process and difficulty changes are stored before their event is raised, so a listener that
 * asks back gets the new value. Awake has to come before Start, which acts on the missing-level
 * mark and relies on the record being read.
 */
#include "level/flow/LevelController.h"

#include "client/mirrors/BagManager.h"
#include "client/startup/GameGlobalManager.h"
#include "core/state/CompositeState.h"
#include "core/state/HierarchicalStateMachine.h"
#include "core/state/State.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/AttributeUpgradeData.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/WingmanContainer.h"
#include "level/camera/RunnerCamera.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/enemies/AiNavTemplate.h"
#include "level/enemies/BossConfigs.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/flow/LevelStateMachine.h"
#include "level/flow/WingmanDropConfig.h"
#include "level/input/InputControl.h"
#include "level/player/PlayerController.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The asset the bosses' lane patterns come from, held by reference.
ZANDREL_REFLECT(BossNavTemplateConfig) {}
ZANDREL_REFLECT_STRUCT(WingmanDropConfig)
{
    setting("wingmanName", &WingmanDropConfig::wingmanName);
    setting("weight", &WingmanDropConfig::weight);
    setting("validWeight", &WingmanDropConfig::validWeight);
}
ZANDREL_REFLECT_STRUCT(LevelController::EquipmentDataConfig)
{
    setting("location", &LevelController::EquipmentDataConfig::location);
    setting("config", &LevelController::EquipmentDataConfig::config);
}
ZANDREL_REFLECT_STRUCT(LevelController::OnGroundMissileHint)
{
    setting("roadID", &LevelController::OnGroundMissileHint::roadID);
    setting("effect", &LevelController::OnGroundMissileHint::effect);
    setting("timer", &LevelController::OnGroundMissileHint::timer);
}
ZANDREL_REFLECT(LevelController, Engine::MonoBehaviour)
{
    using C = LevelController;
    setting("runTestMode", &C::runTestMode);
    setting("levelType", &C::levelType);
    setting("levelID", &C::levelID);
    setting("dynamicGroup", &C::dynamicGroup);
    setting("defaultCharacter", &C::defaultCharacter);
    setting("wingman", &C::wingman);
    setting("enable", &C::enable);
    setting("wingmanDropConfig", &C::wingmanDropConfig);
    setting("playerCarAppearanceConfigData", &C::playerCarAppearanceConfigData);
    setting("playerEquipmentConfigDatas", &C::playerEquipmentConfigDatas);
    setting("kingEquipmentConfigDatas", &C::kingEquipmentConfigDatas);
    setting("bossEquipmentConfigData", &C::bossEquipmentConfigData);
    setting("bossCarAppearanceConfigData", &C::bossCarAppearanceConfigData);
    setting("bossLauncherGroupData", &C::bossLauncherGroupData);
    setting("bossNavPoolConfig", &C::bossNavPoolConfig);
    setting("variantSpeed", &C::variantSpeed);
    setting("battleBossSpeed", &C::battleBossSpeed);
    setting("winAnimBaseSpeed", &C::winAnimBaseSpeed);
    setting("winAnimPlayerSpeedCurve", &C::winAnimPlayerSpeedCurve);
    setting("showBossEnterPrepareEffectControl", &C::showBossEnterPrepareEffectControl);
    setting("showBossEnterAmendDuration", &C::showBossEnterAmendDuration);
    setting("showBossEnterAmendEffectControl", &C::showBossEnterAmendEffectControl);
    setting("showBossEnterAnimEffectControl", &C::showBossEnterAnimEffectControl);
    setting("showBossChaseDuration", &C::showBossChaseDuration);
    setting("showBossEnterChaseEffectControl", &C::showBossEnterChaseEffectControl);
    setting("showBossBaseSpeed", &C::showBossBaseSpeed);
    setting("showBossPlayerCarSpeedCurve", &C::showBossPlayerCarSpeedCurve);
    setting("showBossAICarSpeedCurve", &C::showBossAICarSpeedCurve);
    setting("showBossSpeedUpValueCurve", &C::showBossSpeedUpValueCurve);
    setting("globalLight", &C::globalLight);
    setting("wingmanGroupNode", &C::wingmanGroupNode);
    setting("spawnBossDistance", &C::spawnBossDistance);
    setting("showBossAnimDuration", &C::showBossAnimDuration);
    setting("missileHintDuration", &C::missileHintDuration);
    setting("missileHintNode", &C::missileHintNode);
    setting("onGroundMissileHintConfig", &C::onGroundMissileHintConfig);
    prop("CurrentStateName", &LevelController::CurrentStateName);
    method("StartGame", &LevelController::StartGame);
    // Timelines reach these actions by name, so a string changed here has to change in the
    // timeline data as well.
    method("DrivenDo_ShowBossIntroMessage", &LevelController::DrivenDo_ShowBossIntroMessage);
    method("DrivenDo_SetBossTargetMessage", &LevelController::DrivenDo_SetBossTargetMessage);
    method("DrivenDo_ShowBossUIAnimMessage", &LevelController::DrivenDo_ShowBossUIAnimMessage);
    method("DrivenDo_ShowBossMoveAnimMessage", &LevelController::DrivenDo_ShowBossMoveAnimMessage);
    method("DrivenDo_ShowKingIntroMessage", &LevelController::DrivenDo_ShowKingIntroMessage);
    method("DrivenDo_OpenBattleWinKingMessage", &LevelController::DrivenDo_OpenBattleWinKingMessage);
    method("DrivenDo_ShowPlayerWinAnim", &LevelController::DrivenDo_ShowPlayerWinAnim);
}

namespace {

using Names = LevelController::LevelControllerState;

// StartGameState passes true on entry and false on exit, so the block lasts as long as the state.
// Without an input control there is nothing to block and the call does nothing.
void SetWaitStartBlock(bool blocked)
{
    auto control = InputControl::Instance();
    if (!control) return;
    if (blocked)
        control->SetInputBlockState(InputBlock::InWaitStartState);
    else
        control->RemoveInputBlockState(InputBlock::InWaitStartState);
}
} // namespace

// ---- states ----

// Holds the game paused behind the start-prop box until StartGame.
class LevelController::StartGameState : public ::State<LevelController> {
public:
    StartGameState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, Names::StartGameState)
    {
    }
    void OnEnter() override
    {
        if (auto machine = LevelStateMachine::GetInstance()) machine->PauseGame();
        if (auto boxes = MessageBoxManager::Instance())
            boxes->Open("StartGamePropMessageBox", ScreenPanelsContainer::DummyMsgBoxArgs());
        SetWaitStartBlock(true);
    }
    // Undoes what OnEnter set up: the pause, the box and the input block. A step added to OnEnter
    // needs its counterpart here, or it outlives the state.
    void OnExit() override
    {
        if (auto machine = LevelStateMachine::GetInstance()) machine->ResetPauseGame();
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        SetWaitStartBlock(false);
    }
};

// The normal run, and the boss battle inside the boss section.
class LevelController::GameState : public ::State<LevelController> {
public:
    GameState(LevelController* owner, HierarchicalStateMachine* hsm)
        : ::State<LevelController>(owner, hsm, Names::GameState)
    {
    }
    // Runs for the plain run and again when the boss battle starts, because the boss section holds
    // its own instance of this class. ApplyStartProps keeps the flag that stops a second use.
    void OnEnter() override { owner->ApplyStartProps(); }
};

// ---- the component ----

LevelController::LevelController() = default;
// Defined here because the unique_ptr to the machine needs the complete HierarchicalStateMachine
// type to delete it, and the header only declares that class.
LevelController::~LevelController() = default;

// The curves hold factors, not speeds: a curve value of 1.2 plus a speed-up of 0.3 at a base speed
// of 10 gives 15. Both curves are read at the same timer, so the speed-up for the player car and
// for another car can differ within one frame.
float LevelController::GetCarSpeedInShowBossSection(bool isPlayer) const
{
    const float t = isPlayer ? showBossEnterChaseTimer : showBossEnterAmendTimer;
    const auto& curve = isPlayer ? showBossPlayerCarSpeedCurve : showBossAICarSpeedCurve;
    return (curve.Evaluate(t) + showBossSpeedUpValueCurve.Evaluate(t)) * showBossBaseSpeed;
}

Engine::Ref<Engine::GameObject>
LevelController::GetAppearanceObjectInGame(Corvane::Zandrel::AppearanceLocation location, const std::string& id,
                                           Corvane::Zandrel::CarType type)
{
    using Corvane::Zandrel::CarType;
    // Both lookups are filled together on the first call, whatever car type it asks for. Changes
    // made to the two equipment lists after that are not seen.
    if (!playerAppearaceConfigDic_ || !enemyAppearaceConfigDic_) {
        playerAppearaceConfigDic_.emplace();
        enemyAppearaceConfigDic_.emplace();
        // A location listed twice keeps its last entry, since each assignment replaces the one
        // before.
        for (const auto& entry : playerEquipmentConfigDatas)
            (*playerAppearaceConfigDic_)[entry.location] = entry.config;
        for (const auto& entry : kingEquipmentConfigDatas) (*enemyAppearaceConfigDic_)[entry.location] = entry.config;
    }
    std::shared_ptr<CarEquipmentConfig> config;
    if (type == CarType::PlayerCar || type == CarType::KingCar) {
        const auto& configs = type == CarType::PlayerCar ? *playerAppearaceConfigDic_ : *enemyAppearaceConfigDic_;
        const auto it = configs.find(location);
        if (it != configs.end()) config = it->second;
    } else if (type == CarType::BossCar) {
        config = bossEquipmentConfigData;
    }
    // An unhandled car type, a location without an entry and an entry without a configuration all
    // end here with an empty reference.
    if (!config) return {};
    auto object = config->GetAppearanceObjectInGame(id);
    if (object && type == CarType::PlayerCar && location == Corvane::Zandrel::AppearanceLocation::Center)
        if (auto player = PlayerController::Find()) player->SetMainLauncher(object->GetComponent<IAppearanceItem>());
    return object;
}

Engine::Ref<LevelController> LevelController::Instance()
{
    return Engine::SceneInstance<LevelController>::Get({.name = "LevelController"});
}

// The early return keeps listeners from hearing the same state twice. The new value is stored
// before the event goes out, so a listener that sets the same state again ends at that return
// instead of looping.
void LevelController::SetLevelProcessState(LevelProcess state)
{
    if (state == levelProcessState_) return;
    levelProcessState_ = state;
    OnLevelProcessStateChanged.Raise(state);
}

// Same order as SetLevelProcessState: compare, store, then raise. NonEffectState reads the stored
// value, so a listener asking it during the event already gets the answer for the new process.
void LevelController::ChangeGameProcessState(GameProcess state)
{
    if (state == gameProcessState_) return;
    gameProcessState_ = state;
    OnGameProcessStateChanged.Raise(state);
}

void LevelController::Awake()
{
    Engine::SceneInstance<LevelController>::Register(this);
    runTestMode = false;
    LoadLevelRecord();
}

// Leaves the difficulty queue as it is, empty on a fresh controller, when there is no global
// manager, the level is not a Normal one or its sub-level is missing. CaculateDifficultyLevel then
// never finds a step to apply.
void LevelController::LoadLevelRecord()
{
    using Corvane::Zandrel::StartLevelType;
    auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    if (!global) return;
    const auto& info = global->GlobalLevelInfo();
    levelType = info.curStartLevelType;
    if (levelType != StartLevelType::Normal) return;
    const auto subLevel = Corvane::Zandrel::GameDataSet::Instance().GetSubLevelData(info.curLevelID);
    if (!subLevel) {
        // The level cannot be run: back to the main menu.
        Engine::Debug::LogError("Level " + std::to_string(info.curLevelID) + " has no sub-level data", this);
        // Only marks the level here; Start reads the mark and loads the main menu.
        missingSubLevel_ = true;
        return;
    }
    difficultyLevelQueue_.clear();
    for (size_t i = 0; i < subLevel->LevelDifficulty.size(); ++i) {
        // Each step is copied because its level number is written next, and the table's own record
        // must stay unchanged for the next run.
        auto step = std::make_shared<Corvane::Zandrel::LevelDifficultyData>(subLevel->LevelDifficulty[i]);
        // Numbered from 1 in table order, before the sort. Steps with RequireTime 30, 0 and 60
        // become levels 1, 2 and 3 and are then queued as 2, 1, 3, so the number need not rise
        // with time.
        step->difficultyLevel = static_cast<int32_t>(i + 1);
        difficultyLevelQueue_.push_back(std::move(step));
    }
    // CaculateDifficultyLevel looks only at the front waiting step, so the queue must be in time
    // order. The stable sort keeps steps with equal times in table order.
    std::stable_sort(difficultyLevelQueue_.begin(), difficultyLevelQueue_.end(),
                     [](const auto& a, const auto& b) { return a->RequireTime < b->RequireTime; });
    nextDifficultyIndex_ = 0;
    ChooseBossNavTemplatePool();
}

void LevelController::ChooseBossNavTemplatePool()
{
    // Cleared first, so every early return below means no pool. This also destroys the vector
    // behind a pointer taken from CurLevelBossNavTemplatePool, so such a pointer must not be kept
    // across a new choice.
    curLevelBossNavTemplatePool_.reset();
    if (levelType != Corvane::Zandrel::StartLevelType::Normal || !bossNavPoolConfig) return;
    auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    if (!global) return;
    const auto subLevel =
        Corvane::Zandrel::GameDataSet::Instance().GetSubLevelData(global->GlobalLevelInfo().curLevelID);
    if (!subLevel || subLevel->BossNavPoolID.empty()) return;
    for (const auto& pool : bossNavPoolConfig->templatePools)
        if (pool.poolID == subLevel->BossNavPoolID) {
            // The first pool with the matching id wins. The list is copied and its templates are
            // shared, so replacing the configuration later does not pull the patterns away.
            curLevelBossNavTemplatePool_ = pool.templates;
            return;
        }
}

void LevelController::SetBossNavPoolConfig(std::shared_ptr<BossNavTemplateConfig> config)
{
    bossNavPoolConfig = std::move(config);
    ChooseBossNavTemplatePool();
}

void LevelController::Start()
{
    // A level that cannot be run goes back to the main menu (at the end of this frame).
    if (missingSubLevel_) LevelLoaderManager::LoadScene("MainMenu");
    // The subscription is made once, here. If no player car exists at this point, its variant
    // changes do not reach the level process through this controller.
    if (auto player = PlayerController::Find())
        playerVarianed_ = player->OnVarianed.Subscribe([this](bool inState) { OnPlayerVarianed(inState); });
    hsm_ = std::make_unique<HierarchicalStateMachine>(enable, Engine::Ref<Engine::Object>(&gameObject()));
    // The two GameState objects are separate states: the first is the normal run, the second
    // becomes the battle phase inside the boss section. Their full names differ, which is how
    // InNomalGameState and InBossBattleState tell them apart.
    hsm_->Init({std::make_shared<StartGameState>(this, hsm_.get()), std::make_shared<GameState>(this, hsm_.get()),
                MakeBossCounterState(std::make_shared<GameState>(this, hsm_.get()))},
               Names::StartGameState);
    // Subscribed after Init, so a change raised during Init itself is not passed on to the
    // controller's listeners.
    hsmChanged_ = hsm_->StateChanged.Subscribe([this](const std::string& oldName, const std::string& newName) {
        OnLevelHsmStateChanged.Raise(oldName, newName);
    });
    onGroundMissileHintDic_.clear();
    // The lookup holds copies, and the running timers live in them, not in the scene's list. When
    // a road is listed twice, emplace keeps the first entry.
    for (const auto& hint : onGroundMissileHintConfig) onGroundMissileHintDic_.emplace(hint.roadID, hint);
    BuildWingmanDropList();
}

void LevelController::OnDestroy()
{
    // The handlers made in Start capture this component, so their subscriptions must end before it
    // goes. Otherwise a later event would call into a destroyed object.
    bossDead_.Reset();
    playerVarianed_.Reset();
    hsmChanged_.Reset();
}

std::string LevelController::CurrentStateName() const
{
    return hsm_ ? hsm_->CurrentStateName() : std::string();
}

// The check makes a repeated start command harmless: once the machine has left the start state, a
// second call no longer pulls it back to the normal run.
void LevelController::StartGame()
{
    if (hsm_ && hsm_->In(Names::StartGameState)) hsm_->ChangeState(Names::GameState, true);
}

// The comparison uses the full hierarchical name, so a nested phase has to be given with its
// composite's prefix. The short name "GameState" means the normal run, not the boss battle.
void LevelController::ChangeLevelControllerState(const std::string& newState)
{
    if (hsm_ && hsm_->CurrentStateName() != newState) hsm_->ChangeState(newState, true);
}

// A missing player car counts as not dead, so the request still goes through.
void LevelController::TestChangeToChaseBossState()
{
    auto player = PlayerController::Find();
    if (player && player->IsDead()) return;
    if (hsm_) hsm_->ChangeState(Names::BossCounterState, true);
}

void LevelController::ApplyStartProps()
{
    if (addPropOnStart_) return;
    auto& used = Corvane::Zandrel::LevelContext::Current().events.StartPropsUsed;
    // With no listener the flag stays clear, so the next GameState entry, such as the boss
    // battle's, tries again instead of losing the props.
    if (!used.HasSubscribers()) return;
    // Set before the event, so a listener that reads AddPropOnStart gets true and a nested entry
    // cannot raise the event twice.
    addPropOnStart_ = true;
    used.Raise();
}

void LevelController::PauseOnBattleState()
{
    if (auto machine = LevelStateMachine::GetInstance()) machine->ChangeState(LevelStateMachine::CurvedPauseStateName);
}

void LevelController::ResetPauseOnBattleState()
{
    if (auto machine = LevelStateMachine::GetInstance()) machine->ResetPauseGame();
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
}

Engine::Routine LevelController::DelayReset()
{
    // Waiting first keeps the pause and the message box in place for the rest of the frame in
    // which the routine runs.
    co_yield Engine::WaitForEndOfFrame();
    ResetPauseOnBattleState();
}

void LevelController::Revive()
{
    if (auto player = PlayerController::Instance())
        player->ChangePlayerState(PlayerController::PlayerState::ReviveState);
}

bool LevelController::InNomalGameState() const
{
    return hsm_ && hsm_->In(Names::GameState);
}

// Compares the full name because In with the composite's name would also hold during the entrance
// and death phases, where there is no battle.
bool LevelController::InBossBattleState() const
{
    return hsm_ && hsm_->CurrentStateName() == Names::BossCounter_GameState;
}

// Prepare is the one boss entrance phase that still counts for the score; amend, animation and
// chase do not.
bool LevelController::CaculatedScoreState() const
{
    if (!hsm_) return false;
    return hsm_->In(Names::GameState) || hsm_->CurrentStateName() == Names::BossCounter_PrepareState;
}

// InNotInjuredState builds on this query, so the phases named here decide when the player car is
// spared. The prepare and chase phases are not among them.
bool LevelController::InBossEnterAnimState() const
{
    if (!hsm_) return false;
    const auto name = hsm_->CurrentStateName();
    return name == Names::BossCounter_AnimationState || name == Names::BossCounter_AmendState;
}

bool LevelController::InKingEnterAnimState() const
{
    return hsm_ && hsm_->CurrentStateName() == Names::KingCounter_ShowAnimState;
}

// Item effects are held back in the whole boss section except its prepare phase, so the boss
// battle is included. The king section has no such exception: its own prepare phase also answers
// true. Outside both, an ended game or a player car in variant form is enough.
bool LevelController::NonEffectState() const
{
    if (hsm_ && hsm_->In(Names::BossCounterState, Names::KingCounterState) &&
        hsm_->CurrentStateName() != Names::BossCounter_PrepareState)
        return true;
    if (gameProcessState_ == GameProcess::End) return true;
    auto player = PlayerController::Find();
    return player && player->InVariantState();
}

// Only the king section rules a revive out. Before the machine exists the answer is true.
bool LevelController::CanRevive() const
{
    return !(hsm_ && hsm_->In(Names::KingCounterState));
}

// ---- timeline actions ----

void LevelController::DrivenDo_ShowBossIntroMessage()
{
    Corvane::Zandrel::LevelContext::Current().events.BossComing.Raise();
}

void LevelController::DrivenDo_SetBossTargetMessage()
{
    // A timeline can reach this action with no boss present; the camera then keeps the target it
    // had.
    if (!bossCar) return;
    if (auto camera = RunnerCamera::Instance())
        camera->SetTarget(Engine::Ref<Engine::GameObject>(&bossCar->gameObject()));
}

namespace {
// A missing boss or a boss without an animator is passed over quietly, so a timeline goes on even
// when there is nothing to animate.
void FireBossTrigger(const Engine::Ref<EnemyCar>& boss, const char* trigger)
{
    if (!boss) return;
    if (auto animator = boss->GetComponentInChildren<Engine::Animator>()) animator->SetTrigger(trigger);
}
} // namespace

void LevelController::DrivenDo_ShowBossUIAnimMessage()
{
    FireBossTrigger(bossCar, "ToStart");
}

void LevelController::DrivenDo_ShowBossMoveAnimMessage()
{
    FireBossTrigger(bossCar, "ToMove");
}

void LevelController::DrivenDo_ShowKingIntroMessage()
{
    Corvane::Zandrel::LevelContext::Current().events.KingComing.Raise();
}

void LevelController::DrivenDo_OpenBattleWinKingMessage()
{
    Corvane::Zandrel::LevelContext::Current().events.KingBeaten.Raise();
}

void LevelController::DrivenDo_ShowPlayerWinAnim()
{
    if (auto player = PlayerController::Instance())
        player->ChangePlayerState(PlayerController::PlayerState::BattleWinKingState);
}

// ---- wingman drops ----

void LevelController::BuildWingmanDropList()
{
    // Both results are rebuilt from nothing, so a wingman that is no longer owned drops out and a
    // repeated call does not add entries twice.
    validWingmanDropList_.clear();
    wingmanAbilityDic_.clear();
    const auto& data = Corvane::Zandrel::GameDataSet::Instance();
    // The drop settings name a wingman by asset name while the inventory is keyed by item id, so
    // this map joins the two. If two records share an asset name, the first one met is kept.
    std::map<std::string, std::string> assetToItem;
    for (const auto& [id, record] : data.wingmanDictionary)
        if (record) assetToItem.emplace(record->AssetName, record->ItemID);
    const auto inventory = Corvane::Zandrel::BagManager::Instance().InventoryMsg();
    float sum = 0.0f;
    for (const auto& entry : wingmanDropConfig) {
        // Without an inventory no entry counts as owned: both results stay empty and
        // CheckWingmanDropAvailable answers false.
        if (!inventory) continue;
        const auto item = assetToItem.find(entry.wingmanName);
        if (item == assetToItem.end()) continue;
        const auto* owned = inventory->WingmanItems().Find(item->second);
        // Find gives a pointer to the stored item, and that item can itself be empty, so both
        // levels are checked before the wingman's level is read below.
        if (!owned || !*owned) continue;
        auto& valid = validWingmanDropList_.emplace_back(entry);
        sum += entry.weight;
        // Holds the running total, not the entry's own share. Owned wingmen with weights 2, 3 and
        // 5 get 2, 5 and 10; if the second is not owned, the other two get 2 and 7. The last value
        // is therefore the total weight, which GetRandomWingmanDrop uses as its upper bound.
        valid.validWeight = sum;
        // Made even when no upgrade data is found, so every wingman in the valid list has a bag,
        // possibly an empty one.
        auto ability = std::make_shared<WeaponInternalAbility>();
        if (const auto upgrade = data.GetWingmanUpgradeData(item->second))
            for (const std::string& attributeID : upgrade->WeaponAbility)
                if (const auto row = data.GetWingmanAttributeData(attributeID))
                    ability->AddAbilityValue(
                        row->AbilityAttribute,
                        static_cast<float>(row->AbilityValues.GetValue((*owned)->Level()).ToDouble()));
        wingmanAbilityDic_[entry.wingmanName] = std::move(ability);
    }
}

std::optional<std::string> LevelController::GetRandomWingmanDrop() const
{
    if (validWingmanDropList_.empty()) return std::nullopt;
    // The draw runs up to the last running weight, which is why the list must be checked for being
    // empty first. With running weights 2, 5 and 10, a draw of 4 picks the second wingman.
    return PickWingmanDrop(Engine::Random::Range(0.0f, validWingmanDropList_.back().validWeight));
}

std::optional<std::string> LevelController::PickWingmanDrop(float r) const
{
    if (validWingmanDropList_.empty()) return std::nullopt;
    // Relies on running weights that do not fall, so the first match is the right interval. With
    // 2, 5 and 10, r = 2 still gives the first entry and r = 2.1 the second. An entry of weight 0
    // after another repeats that one's total and is never reached.
    for (const auto& entry : validWingmanDropList_)
        if (entry.validWeight >= r) return entry.wingmanName;
    return validWingmanDropList_.front().wingmanName;
}

std::shared_ptr<WeaponInternalAbility> LevelController::GetWingmanAbilitys(const std::string& wingmanName) const
{
    const auto it = wingmanAbilityDic_.find(wingmanName);
    return it == wingmanAbilityDic_.end() ? nullptr : it->second;
}

void LevelController::OnPlayerVarianed(bool inState)
{
    if (!inState) {
        SetLevelProcessState(LevelProcess::Nomal);
        return;
    }
    if (levelProcessState_ == LevelProcess::Nomal) SetLevelProcessState(LevelProcess::Variant);
    Corvane::Zandrel::LevelContext::Current().events.FeverStarted.Raise();
}

void LevelController::Update()
{
    // The machine goes first, so a state change it makes in this update already decides whether
    // the battle clock below advances in the same frame.
    if (hsm_) hsm_->Update();
    if (!InBattleState()) return;
    // The clock moves only in battle. A boss entrance that begins at 40 seconds leaves it at 40
    // until the battle starts, and the missile warnings' timers stand still with it.
    runGameTime_ += Engine::Time::deltaTime();
    CaculateDifficultyLevel(runGameTime_);
    UpdateMissileHint();
}

void LevelController::CaculateDifficultyLevel(float gameTime)
{
    if (nextDifficultyIndex_ >= difficultyLevelQueue_.size()) return;
    const auto& waiting = difficultyLevelQueue_[nextDifficultyIndex_];
    // The time must be strictly past: a step at 30 waits at exactly 30.0, and a step at 0 starts
    // on the first battle frame that adds time. When two steps are due together, the second one
    // follows on the next call.
    if (!(gameTime > static_cast<float>(waiting->RequireTime))) return;
    currentDifficultyData_ = waiting;
    // Moved on before the event, so a listener that calls back in meets the next step and not this
    // one again.
    ++nextDifficultyIndex_;
    DifficultyLevelChanged.Raise(currentDifficultyData_.get());
}

const Corvane::Zandrel::LevelDifficultyData* LevelController::CurrentDifficultyData() const
{
    return currentDifficultyData_.get();
}

bool LevelController::CheckMissileHintAvailible(RoadNumberID road) const
{
    return onGroundMissileHintDic_.count(road) > 0;
}

void LevelController::EnableMissileHint(RoadNumberID road)
{
    const auto it = onGroundMissileHintDic_.find(road);
    if (it == onGroundMissileHintDic_.end()) return;
    // The timer is set and the sound plays even when the road has no effect object; only the
    // showing is skipped. Setting the full duration again is what restarts a warning already on
    // screen.
    it->second.timer = missileHintDuration;
    if (it->second.effect && !it->second.effect->activeSelf()) it->second.effect->SetActive(true);
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Alart", false);
}

RoadNumberID LevelController::GetMissileIDByPosition(float x) const
{
    RoadNumberID best = RoadNumberID::Road1;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Walks the scene's list rather than the map, so that list's order settles a tie. With
    // warnings at x = -2, 0 and 2, x = 0.9 gives the middle one at distance 0.9 against 1.1, and x
    // = 1 gives whichever of the last two is listed first. Hidden warnings count too, since only
    // their position matters.
    for (const auto& hint : onGroundMissileHintConfig) {
        const auto it = onGroundMissileHintDic_.find(hint.roadID);
        if (it == onGroundMissileHintDic_.end() || !it->second.effect) continue;
        const float distance = std::fabs(it->second.effect->transform().position().x - x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = hint.roadID;
        }
    }
    return best;
}

// Zero is also a possible road position, so the result alone does not tell a missing warning from
// one at x = 0.
float LevelController::GetMissilePositionX(RoadNumberID road) const
{
    const auto it = onGroundMissileHintDic_.find(road);
    if (it == onGroundMissileHintDic_.end() || !it->second.effect) return 0.0f;
    return it->second.effect->transform().position().x;
}

void LevelController::UpdateMissileHint()
{
    bool anyShown = false;
    for (auto& [road, hint] : onGroundMissileHintDic_) {
        // A timer of zero or more is running. With 0.01 seconds left, a frame of 0.016 takes it to
        // -0.006 and hides the warning; from then on the entry is skipped until EnableMissileHint
        // sets it again.
        if (hint.timer >= 0.0f) {
            hint.timer -= Engine::Time::deltaTime();
            if (hint.timer < 0.0f && hint.effect && hint.effect->activeSelf()) hint.effect->SetActive(false);
        }
        // Checked after the hiding step, so a warning that ran out this frame no longer keeps the
        // node moving.
        if (hint.effect && hint.effect->activeSelf()) anyShown = true;
    }
    if (!anyShown || !missileHintNode) return;
    if (auto player = PlayerController::Find()) {
        auto position = missileHintNode->position();
        // Only z follows the player car. Keeping x and y leaves the warnings over their roads.
        position.z = player->transform().position().z;
        missileHintNode->SetPosition(position);
    }
}

void LevelController::OnDisable()
{
    Engine::SceneInstance<LevelController>::Unregister(this);
}

bool LevelController::SpawnChunkElements() const
{
    auto road = Engine::Object::FindObjectOfType<ChunkManager>();
    // A scene without a chunk manager is treated like a level outside the tutorial. There,
    // spawning needs the Nomal process and a game still During, so it stops in the variant form.
    if (!road || !road->InTutorialChunkLevel())
        return levelProcessState_ == LevelProcess::Nomal && gameProcessState_ == GameProcess::During;
    // In a tutorial chunk level the chunk alone decides and the two processes are not asked. With
    // no current chunk nothing spawns.
    return road->currentChunk && road->currentChunk->isTutorialChunk;
}
