/*
 * Turns level events, car movement and passing time into run values and passes the changes on to
 * the bound HUD views. Awake picks the level and reads its records, OnEnable subscribes to the
 * level's events, Start builds the commands and joins the car, the screens and the level
 * controller, and Update runs the timers and the target bar. The adders work out an amount and
 * hand it to a setter; the setters of the counting scores then go through VerifyDistanceState,
 * which can move the level on to its boss section or its end. The run's fields are references into
 * the shared RunState, so a write here is seen by its other readers.
 */
#include "level/hud/GameMenuViewModel.h"

#include "client/mirrors/GameStateManager.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/text/Localization.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/hud/ComboController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/InGameCarInfoItemModel.h"
#include "level/hud/ScoreAddController.h"
#include "level/input/InputControl.h"
#include "level/player/AttributeType.h"
#include "level/player/IModifierController.h"
#include "level/player/PlayerController.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"

#include <algorithm>
#include <cmath>

// The strings are the names that bindings look up, and SetProperty and NotifyPropertyChanged raise
// changes under the same strings. Renaming a property means changing both places, as the compiler
// does not compare them. Entries with one accessor can only be read through a binding.
ZANDREL_REFLECT(GameMenuViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = GameMenuViewModel;
    setting("inTutorialFirstGame", &C::inTutorialFirstGame);
    setting("tutorialLevelProtect", &C::tutorialLevelProtect);
    prop("TotalScore", &C::TotalScore);
    prop("TotalScoreInShow", &C::TotalScoreInShow, &C::SetTotalScoreInShow);
    prop("TotalDamageScore", &C::TotalDamageScore, &C::SetTotalDamageScore);
    prop("MoveDistanceScore", &C::MoveDistanceScore, &C::SetMoveDistanceScore);
    prop("DropCollectionScore", &C::DropCollectionScore, &C::SetDropCollectionScore);
    prop("EndlessMoveDistanceScore", &C::EndlessMoveDistanceScore, &C::SetEndlessMoveDistanceScore);
    prop("BeatEndlessBossScore", &C::BeatEndlessBossScore, &C::SetBeatEndlessBossScore);
    prop("CollectRuble", &C::CollectRuble, &C::SetCollectRuble);
    prop("CollectDiamond", &C::CollectDiamond, &C::SetCollectDiamond);
    prop("CollectedExp", &C::CollectedExp, &C::SetCollectedExp);
    // The four item counts have no setter because they are worked out from the collected entries
    // at each read; AddCollectItem raises their change notices by hand.
    prop("CollectScrapMetal", &C::CollectScrapMetal);
    prop("CollectValuable", &C::CollectValuable);
    prop("CollectDispatch", &C::CollectDispatch);
    prop("CollectValuableAndDispatch", &C::CollectValuableAndDispatch);
    prop("KillEnemyTrigger", &C::KillEnemyTrigger);
    prop("CurStartLevelType", &C::CurStartLevelType);
    prop("NormalGameType", &C::NormalGameType);
    prop("MasterNomalLevel", &C::MasterNomalLevel);
    prop("FirstLevelNomalGame", &C::FirstLevelNomalGame);
    prop("CurLevelFormat", &C::CurLevelFormat);
    prop("CurLevelIconName", &C::CurLevelIconName);
    prop("BattleBossDistance", &C::BattleBossDistance);
    prop("LevelTargetScore", &C::LevelTargetScore, &C::SetLevelTargetScore);
    prop("PlayerScoreRatioToTarget", &C::PlayerScoreRatioToTarget, &C::SetPlayerScoreRatioToTarget);
    prop("ShowLevelTargetProcessBar", &C::ShowLevelTargetProcessBar);
    prop("DelayShowBossTargetInfo", &C::DelayShowBossTargetInfo, &C::SetDelayShowBossTargetInfo);
    prop("LevelMapName", &C::LevelMapName, &C::SetLevelMapName);
    prop("BossID", &C::BossID, &C::SetBossID);
    prop("BossName", &C::BossName, &C::SetBossName);
    prop("BossPaintingName", &C::BossPaintingName, &C::SetBossPaintingName);
    prop("BossHeadIconName", &C::BossHeadIconName, &C::SetBossHeadIconName);
    prop("InGameBossBg1", &C::InGameBossBg1, &C::SetInGameBossBg1);
    prop("InGameBossBg2", &C::InGameBossBg2, &C::SetInGameBossBg2);
    prop("King_EnemyName", &C::King_EnemyName, &C::SetKing_EnemyName);
    prop("King_HeadIconName", &C::King_HeadIconName, &C::SetKing_HeadIconName);
    prop("ShowBossHint", &C::ShowBossHint, &C::SetShowBossHint);
    prop("ShowKingHint", &C::ShowKingHint, &C::SetShowKingHint);
    // The getter has a Get prefix because the public field already uses the plain name.
    prop("ComplateHintTrigger", &C::GetComplateHintTrigger);
    prop("TotalGameTime", &C::TotalGameTime, &C::SetTotalGameTime);
    prop("IsCanChallengeKing", &C::IsCanChallengeKing);
    prop("CurChaseMessageAIModel", &C::CurChaseMessageAIModel, &C::SetCurChaseMessageAIModel);
    prop("ShowBattleKingCountDown", &C::ShowBattleKingCountDown, &C::SetShowBattleKingCountDown);
    prop("BattleKingCountDown", &C::BattleKingCountDown, &C::SetBattleKingCountDown);
    prop("PreCollectTaskDropRatio", &C::PreCollectTaskDropRatio, &C::SetPreCollectTaskDropRatio);
    prop("CurLevelRequireCarName", &C::CurLevelRequireCarName, &C::SetCurLevelRequireCarName);
    prop("LowLevelCarHintTrigger", &C::LowLevelCarHintTrigger);
    prop("PlayerInfoModel", &C::PlayerInfoModel);
    prop("NextLeaderboardAIInfoModel", &C::NextLeaderboardAIInfoModel);
    prop("EndSettlement", &C::EndSettlement, &C::SetEndSettlement);
    prop("RewardScoreInShow", &C::RewardScoreInShow, &C::SetRewardScoreInShow);
    prop("DamageScoreInShow", &C::DamageScoreInShow, &C::SetDamageScoreInShow);
    prop("DistanceScoreInShow", &C::DistanceScoreInShow, &C::SetDistanceScoreInShow);
    prop("TotalScoreChangeableExp", &C::TotalScoreChangeableExp, &C::SetTotalScoreChangeableExp);
    prop("FlyDistanceScoreEnd", &C::FlyDistanceScoreEnd, &C::SetFlyDistanceScoreEnd);
    prop("FlyDamageScoreEnd", &C::FlyDamageScoreEnd, &C::SetFlyDamageScoreEnd);
    prop("FlyRewardScoreEnd", &C::FlyRewardScoreEnd, &C::SetFlyRewardScoreEnd);
    prop("FlyToCollectFillerTrigger", &C::FlyToCollectFillerTrigger);
    prop("FlySettlementDiamondTrigger", &C::FlySettlementDiamondTrigger);
    prop("FlySettlementGoldTrigger", &C::FlySettlementGoldTrigger);
    prop("FlyToExpTrigger", &C::FlyToExpTrigger);
    prop("FlyDistanceScoreTrigger", &C::FlyDistanceScoreTrigger);
    prop("FlyDamageScoreTrigger", &C::FlyDamageScoreTrigger);
    prop("FlyRewardScoreTrigger", &C::FlyRewardScoreTrigger);
    prop("GameMenuViewModelObject", &C::GameMenuViewModelObject);
    prop("BackCommand", &C::BackCommand);
    prop("EnterChallengeKingCommand", &C::EnterChallengeKingCommand);
    prop("ExitChallengeKingCommand", &C::ExitChallengeKingCommand);
    prop("EnterSettlementStateCommand", &C::EnterSettlementStateCommand);
    prop("BackMainMenuCommand", &C::BackMainMenuCommand);
    prop("EnterSetting", &C::EnterSetting);
    method("ShowBossHintMessage", &C::ShowBossHintMessage);
    method("ShowKingHintMessage", &C::ShowKingHintMessage);
    method("OpenBattleWinKingMessage", &C::OpenBattleWinKingMessage);
    method("SprintInGame", &C::SprintInGame);
    method("AnimDo_EndOfShowComlatedMissionModel", &C::AnimDo_EndOfShowComlatedMissionModel);
}

using namespace Corvane::Zandrel;
using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::RelayCommand;

namespace {
// Seconds a hint flag stays raised.
constexpr float HintDuration = 1.5f;
// Share of the remaining gap the shown target ratio closes each frame.
constexpr float RatioEasing = 0.3f;
// Game time after which the boss target info shows.
constexpr float BossTargetInfoDelay = 2.0f;

// Gives null when there is no global manager, for example when a level scene runs on its own, so
// callers test the result before use.
const GameGlobalManager::GlobalLevelMessage* GlobalLevelInfo()
{
    auto global = GameGlobalManager::Instance();
    return global ? &global->GlobalLevelInfo() : nullptr;
}
} // namespace

// The reference members in the header bind to Run()'s fields before this body runs, so the level
// context must exist by then and must keep the same RunState object for as long as this component
// lives. The triggers are made here because setters fire them without a null test. The current
// rival stays null until one is chosen.
GameMenuViewModel::GameMenuViewModel()
    : ComplateHintTrigger(std::make_shared<AnimatorTrigger>()),
      curChaseMessageAIModel(std::make_shared<InGameCarInfoItemModel>()),
      playerInfoModel(std::make_shared<InGameCarInfoItemModel>()),
      killEnemyTrigger(std::make_shared<AnimatorTrigger>()), lowLevelCarHintTrigger(std::make_shared<AnimatorTrigger>())
{
    // The list holds the addresses of the members, so the loop fills the members themselves,
    // giving each its own event object.
    for (auto* trigger : {&FlyToCollectFillerTrigger, &FlySettlementDiamondTrigger, &FlySettlementGoldTrigger,
                          &FlyToExpTrigger, &FlyDistanceScoreTrigger, &FlyDamageScoreTrigger, &FlyRewardScoreTrigger})
        *trigger = std::make_shared<BooleanEvent>();
}

// Delegating to the default constructor gives the copy its own triggers and models; a member-wise
// copy would share those objects with the source, and firing one would reach both sets of
// listeners.
GameMenuViewModel::GameMenuViewModel(const GameMenuViewModel& other) : GameMenuViewModel()
{
    inTutorialFirstGame = other.inTutorialFirstGame;
    tutorialLevelProtect = other.tutorialLevelProtect;
}

GameMenuViewModel::~GameMenuViewModel() = default;

Engine::Ref<GameMenuViewModel> GameMenuViewModel::Instance()
{
    return Engine::SceneInstance<GameMenuViewModel>::Get({.name = "GameMenuViewModel"});
}

// The whole text is the key, so the same warning with another ID in it is logged as a new one. The
// list belongs to this component and starts empty with a new one.
void GameMenuViewModel::WarnOnce(const std::string& message)
{
    if (std::find(warned.begin(), warned.end(), message) != warned.end()) return;
    warned.push_back(message);
    Engine::Debug::LogWarning(message, this);
}

// ---- creation ----

RunState& GameMenuViewModel::Run()
{
    return LevelContext::Current().run;
}

// Fills the run state for the chosen level. The run is opened first with no level, since
// curStartLevelType and curSubLevelID are references into it: the values written further down land
// directly in the opened run.
void GameMenuViewModel::Awake()
{
    Engine::SceneInstance<GameMenuViewModel>::Register(this);
    Run().Open(StartLevelType::None, 0);
    // The function reads subLevelID when it is called, not now, so it can be set before the level
    // is known. It captures nothing and so does not depend on this component's lifetime.
    Run().SetChallengeScoreSource(
        [] { return static_cast<float>(GameStateManager::Instance().CaculateChallengeScore(Run().subLevelID)); });
    const auto state = Engine::Random::GetState();
    // Folds the four state words into one 64-bit seed: words 0 and 2 make the upper half, words 1
    // and 3 the lower. With 32-bit words 1, 2, 3, 4 the halves are 1^3 = 2 and 2^4 = 6, giving
    // 0x0000000200000006.
    rivalRandom.InitState((static_cast<uint64_t>(state[0] ^ state[2]) << 32) | (state[1] ^ state[3]));
    auto controller = LevelController::Instance();
    // A test run takes its level from the controller's own settings, any other run from the global
    // record. With neither, type and ID stay as the opening left them.
    if (controller && controller->runTestMode) {
        curStartLevelType = controller->levelType;
        curSubLevelID = controller->levelID;
        // The lookups below read the tables, so a test run has to initialise them before this
        // branch ends.
        GameDataSet::Instance().Init();
    } else if (const auto* info = GlobalLevelInfo()) {
        curStartLevelType = info->curStartLevelType;
        curSubLevelID = info->curLevelID;
    }
    const bool testMode = controller && controller->runTestMode;
    auto& data = GameDataSet::Instance();
    // An endless run needs only its boss list here and leaves before the story part, so it gets no
    // level texts and no target score. Without play data the list is left as it was.
    if (curStartLevelType == StartLevelType::Endless) {
        if (data.endlessPlayData) endlessBossList = data.endlessPlayData->BossData;
        return;
    }
    if (curStartLevelType != StartLevelType::Normal) return;

    // Both results go into the run state, where the cap and level rules find them. The two lookups
    // are independent: one record can be missing while the other still fills its part of the HUD.
    curLevelData = data.GetSubRequireLevelData(curSubLevelID);
    subLevelData = data.GetSubLevelData(curSubLevelID);
    if (!subLevelData) WarnOnce("No sub-level record " + std::to_string(curSubLevelID) + ": the HUD shows no target");
    if (!curLevelData) {
        WarnOnce("No level record for sub-level " + std::to_string(curSubLevelID) + ": the HUD shows no level");
    } else {
        // Set without a change notice, which is enough here because the view model becomes a
        // binding source only later, in Start.
        curLevelIconName = curLevelData->MapBadgeIconName;
        SetBossID(curLevelData->LevelBossID);
        auto boss = data.GetLevelBossData(curLevelData->LevelBossID);
        const auto& text = Localization::Instance();
        // LevelName is a key into the text table. An unknown key leaves the colour tags around
        // nothing instead of stopping the setup.
        SetLevelMapName("<color=#E9B508FF>" + text.Get(std::string_view(curLevelData->LevelName)).value_or("") +
                        "</color>");
        if (!boss) {
            WarnOnce("No boss record " + curLevelData->LevelBossID + ": the HUD shows no boss");
        } else {
            SetBossPaintingName(boss->ItemSplash);
            SetBossHeadIconName(boss->ItemIcon);
            SetInGameBossBg1(boss->InGameBossBg1);
            SetInGameBossBg2(boss->InGameBossBg2);
            SetBossName(text.Get(std::string_view(boss->ItemName)).value_or(""));
        }
        // The king's name and icon come from the player's saved level state, which a test run does
        // not consult. Otherwise they stay empty when there is no state message, no entry for the
        // level, or an empty entry.
        if (!testMode) {
            if (const auto& state = GameStateManager::Instance().StateMsg()) {
                std::shared_ptr<LevelState> entry;
                if (state->LevelStates().TryGetValue(curLevelData->LevelID, entry) && entry) {
                    curLevelMessage = entry;
                    SetKing_EnemyName(entry->AiName().value_or(""));
                    SetKing_HeadIconName(entry->AiHeadIcon().value_or(""));
                }
            }
        }
    }
    // Kept outside the level branch so the target shows even when only the main level record is
    // missing. The fallback 0 also tells VerifyDistanceState not to divide by the target.
    SetLevelTargetScore(subLevelData ? subLevelData->ChallengeScore : 0);
}

// Completes the set-up in a fixed order: the rival queue is emptied before the first rival goes
// in, and commands and rival exist before the view model is offered to bindings.
void GameMenuViewModel::Start()
{
    leaderboardAIQueue.clear();
    storyRivalsQueued = 0;
    // Read once and kept, unlike the kill, ruble and experience bonuses, which are looked up at
    // each pickup or kill. A later change of the attribute does not reach this value by itself.
    movingScorePerMinute = PlayerAttribute(AttributeType::MovingScorePerMinute);
    using Corvane::DataBinding::ICommand;
    backCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    });
    enterChallengeKingCommand = std::make_shared<RelayCommand>([this] {
        if (chooseChallengeKingCallBack) {
            // The callback is moved out and the member cleared before the call, so one question
            // gets one answer, and a new callback stored during the call is not wiped afterwards.
            auto answer = std::move(chooseChallengeKingCallBack);
            chooseChallengeKingCallBack = nullptr;
            answer(true);
        }
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    });
    exitChallengeKingCommand = std::make_shared<RelayCommand>([this] {
        // With no question pending the command does nothing, so a press after the enter command
        // has answered has no effect.
        if (!chooseChallengeKingCallBack) return;
        auto answer = std::move(chooseChallengeKingCallBack);
        chooseChallengeKingCallBack = nullptr;
        answer(false);
    });
    enterSettlementStateCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        if (auto car = PlayerController::Instance()) car->ChangePlayerState("SettlementState");
    });
    backMainMenuCommand = std::make_shared<RelayCommand>([] { LevelLoaderManager::LoadScene("MainMenu"); });
    enterSetting = std::make_shared<RelayCommand>([this] {
        // Ignored until the controller has been found at the end of Start, and again once the game
        // process has ended.
        if (!levelController || levelController->GameProcessState() == LevelController::GameProcess::End) return;
        if (auto boxes = MessageBoxManager::Instance())
            boxes->Open(ScreenPanelsContainer::SettingMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
        levelController->PauseOnBattleState();
    });
    // The registration stays with the screen manager: the handler checks that this view model still lives.
    if (auto screens = ScreenManagerEx::Instance()) {
        // The registration can outlive this component, so the handler holds a Ref it can test
        // rather than the bare this used by the subscriptions that are reset below.
        Engine::Ref<GameMenuViewModel> self(this);
        screens->RegisterStateEvent(
            ScreenPanelsContainer::SettlementMenu,
            [self] {
                if (self) self->OnEnterSettlementMenu();
            },
            nullptr);
    }
    // Start looks for the car once. If none is found, neither movement event is subscribed, and
    // nothing here tries again later.
    if (auto car = PlayerController::Find()) {
        nomalGameMoving = car->OnNomalGameMoving.Subscribe([this](int32_t seconds) { OnNomalGameMoving(seconds); });
        playerDeltaMove =
            car->OnPlayerDeltaMove.Subscribe([this](float distance) { OnPlayerDeltaMoveCallBack(distance); });
    }
    AddPlayerChellengeAI();
    // Comes after the commands are made, because a view that binds at this point reads the
    // pointers as they are now.
    BindUtility::AddSource(*this, BindName);
    // Until this assignment levelController is null, and AddKillEnemyScore drops kills in that
    // time.
    levelController = LevelController::Instance();
    if (levelController)
        levelProcessChanged =
            levelController->OnLevelProcessStateChanged.Subscribe([this](LevelController::LevelProcess p) {
                // Catches up on a cap reached during another process. At the cap further additions
                // are cut to 0, so the score setters see no change and return before their own
                // check; without this call the run could stay at the cap with nothing to move it
                // on.
                if (p == LevelController::LevelProcess::Nomal) VerifyDistanceState();
            });
}

// Reopens the run and rebuilds the event set. The set is emptied first so that no event is heard
// twice, which would double scores and pickups.
void GameMenuViewModel::OnEnable()
{
    Run().Reopen();
    auto& events = LevelContext::Current().events;
    levelEvents.Clear();
    levelEvents += events.EnemyKilled.Subscribe([this](float score) { AddKillEnemyScore(score); });
    levelEvents += events.DropCollected.Subscribe([this] { AddDropCollectedScore(); });
    levelEvents += events.PickupCollected.Subscribe(
        [this](const std::string& itemID, ItemType type, int32_t count) { AddCollectItem(itemID, type, count); });
    levelEvents += events.CoinCollected.Subscribe([this](LevelEvents::Coin coin, int32_t amount) {
        switch (coin) {
        case LevelEvents::Coin::Diamond:
            // Diamonds are added as they come, while rubles and experience go through adders that
            // apply the player's bonuses first.
            SetCollectDiamond(CollectDiamond() + amount);
            break;
        case LevelEvents::Coin::Ruble:
            AddCollectRuble(amount);
            break;
        case LevelEvents::Coin::Exp:
            AddCollectedExp(amount);
            break;
        }
    });
    levelEvents += events.BossBeaten.Subscribe([this] { OnBossBeaten(); });
    levelEvents += events.BossComing.Subscribe([this] { ShowBossHintMessage(); });
    levelEvents += events.KingComing.Subscribe([this] { ShowKingHintMessage(); });
    levelEvents += events.KingBeaten.Subscribe([this] { OpenBattleWinKingMessage(); });
    levelEvents += events.RunCompleted.Subscribe([this] {
        // This trigger is a public field that other code can replace or empty, hence the null test
        // that the private kill trigger does without.
        if (ComplateHintTrigger) ComplateHintTrigger->SetTrigger();
    });
    levelEvents += events.RunEnded.Subscribe([this] { SettlementGame(); });
    // Lowers the flag again when the settlement opens, so a value left from before does not count
    // as finished.
    levelEvents += events.SettlementOpened.Subscribe([this] { SetEndSettlement(false); });
}

// Stops hearing the level and closes its run. The car subscriptions and a pending level-end reply
// are kept through a disable and end in OnDestroy.
void GameMenuViewModel::OnDisable()
{
    levelEvents.Clear();
    Run().Close();
    levelProcessChanged.Reset();
    Engine::SceneInstance<GameMenuViewModel>::Unregister(this);
}

// These callbacks and the tween work on this object, so they have to stop before it is gone; the
// binding source is removed for the same reason.
void GameMenuViewModel::OnDestroy()
{
    nomalGameMoving.Reset();
    playerDeltaMove.Reset();
    leaderboardAIDead.Reset();
    levelEndReply.Reset();
    totalScoreChangeableTween.Kill();
    BindUtility::RemoveSource(*this);
}

// ---- level context ----

bool GameMenuViewModel::MasterNomalLevel() const
{
    return NormalGameType() && subLevelData && subLevelData->HasMaster;
}

std::shared_ptr<const LevelData> GameMenuViewModel::LevelData() const
{
    return RunState::PlayedLevelData();
}

// Asks the global record, not the run's own type, so a test run without a global manager answers
// false even for level 1.
bool GameMenuViewModel::FirstLevelNomalGame() const
{
    const auto* info = GlobalLevelInfo();
    if (!info || info->curStartLevelType != StartLevelType::Normal) return false;
    const auto level = LevelData();
    return level && level->LevelID == 1;
}

std::string GameMenuViewModel::CurLevelFormat() const
{
    // Only a global record that says Endless gives the empty text; with no record the run state's
    // format is used.
    const auto* info = GlobalLevelInfo();
    if (info && info->curStartLevelType == StartLevelType::Endless) return "";
    return Run().LevelFormat();
}

Engine::Ref<Engine::GameObject> GameMenuViewModel::GameMenuViewModelObject() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

// ---- scores ----

float GameMenuViewModel::BattleBossDistance() const
{
    return Run().ScoreCap();
}

float GameMenuViewModel::TotalScore() const
{
    return Run().TotalScore();
}

float GameMenuViewModel::ValidScoreValue(float addValue) const
{
    return Run().ValidScoreValue(addValue);
}

void GameMenuViewModel::SetTotalScoreInShow(int32_t value)
{
    // The KPI is built from TotalScore() rather than the shown integer, but is posted only when
    // that integer changes. A total going from 120.2 to 120.9 still shows 120 and posts nothing.
    if (SetProperty(totalScoreInShow, value, "TotalScoreInShow"))
        InGameKPIManager::Instance().UpdateKPIDataWithMax(InGameKPIManager::ToKPIValue(TotalScore()),
                                                          KPIType::LevelScoreTo);
}

// The check runs before the shown total is refreshed, and only story runs do either. The kill
// trigger fires in every run type, but only on a real change: a kill at the cap adds 0, so the
// method returns first and the trigger stays quiet.
void GameMenuViewModel::SetTotalDamageScore(float value)
{
    if (!SetProperty(totalDamageScore, value, "TotalDamageScore")) return;
    if (NormalGameType()) {
        VerifyDistanceState();
        SetTotalScoreInShow(static_cast<int32_t>(TotalScore()));
    }
    killEnemyTrigger->SetTrigger();
}

// Outside story runs the value is stored and announced but starts no threshold check, as the
// distance of an endless run has its own score.
void GameMenuViewModel::SetMoveDistanceScore(float value)
{
    if (!SetProperty(moveDistanceScore, value, "MoveDistanceScore")) return;
    if (NormalGameType()) {
        VerifyDistanceState();
        SetTotalScoreInShow(static_cast<int32_t>(TotalScore()));
    }
}

// The endless counterpart of SetMoveDistanceScore: in other run types the value is kept without
// touching the cap or the shown total.
void GameMenuViewModel::SetEndlessMoveDistanceScore(float value)
{
    if (!SetProperty(endlessMoveDistanceScore, value, "EndlessMoveDistanceScore")) return;
    if (curStartLevelType == StartLevelType::Endless) {
        VerifyDistanceState();
        SetTotalScoreInShow(static_cast<int32_t>(TotalScore()));
    }
}

void GameMenuViewModel::SetBeatEndlessBossScore(float value)
{
    if (!SetProperty(beatEndlessBossScore, value, "BeatEndlessBossScore")) return;
    if (curStartLevelType == StartLevelType::Endless) {
        VerifyDistanceState();
        SetTotalScoreInShow(static_cast<int32_t>(TotalScore()));
    }
}

// The fallback 0 is neutral in all its uses here: a flat bonus adds nothing, a factor of 1 + ratio
// stays 1, and a doubling effect counts as off.
float GameMenuViewModel::PlayerAttribute(std::string_view key) const
{
    auto car = PlayerController::Find();
    auto store = car ? car->AttributeModifier() : Engine::Ref<IModifierController>();
    return store ? store->GetAttributeValue(key) : 0.0f;
}

float GameMenuViewModel::WeaponScoreRatio() const
{
    auto car = PlayerController::Find();
    return car ? car->PlayerWeaponAddScoreRatio() : 0.0f;
}

void GameMenuViewModel::PopItem(int32_t type, int32_t amount)
{
    if (auto pops = ScoreAddController::Instance()) pops->AddPopItem(static_cast<ScorePopAddType>(type), amount);
}

// The score takes only what fits under the cap, while the pop-up shows the full amount. With a
// total of 490, a cap of 500 and a kill worth 25, the score rises by 10 and the pop-up says 25.
// KillScored is raised last, so its listeners find the new score in place.
void GameMenuViewModel::AddKillEnemyScore(float score)
{
    if (!levelController || !levelController->CaculatedScoreState()) return;
    const float bonus = PlayerAttribute(AttributeType::Attribute_KillScoreAddValue);
    const bool doubled = PlayerAttribute(AttributeType::DoubleScoreEffect) != 0.0f;
    const float v = RunState::KillScore(score, bonus, doubled, WeaponScoreRatio());
    SetTotalDamageScore(totalDamageScore + ValidScoreValue(v));
    PopItem(static_cast<int32_t>(doubled ? ScorePopAddType::DoubleScore : ScorePopAddType::Score),
            static_cast<int32_t>(v));
    LevelContext::Current().events.KillScored.Raise();
}

void GameMenuViewModel::OnNomalGameMoving(int32_t seconds)
{
    SetMoveDistanceScore(moveDistanceScore + ValidScoreValue(movingScorePerMinute * static_cast<float>(seconds) *
                                                             (1.0f + WeaponScoreRatio())));
}

// A drop is worth one point plus the weapon's share, so a ratio of 0.25 gives 1.25, cut to the
// room under the cap. Its setter stores and notifies without running the threshold check.
void GameMenuViewModel::AddDropCollectedScore()
{
    SetDropCollectionScore(dropCollectionScore + ValidScoreValue(1.0f + WeaponScoreRatio()));
}

// The flat bonus is added before the ratio is applied, doubling follows, and the fraction is
// dropped once at the end. For 3 rubles, no flat bonus and a ratio of 0.25, doubling gives 7.5 and
// so 7; dropping the fraction before doubling would give 6. The total, the pop-up and the KPI
// share this one number and so stay in step.
void GameMenuViewModel::AddCollectRuble(int32_t value)
{
    float x = (static_cast<float>(value) + PlayerAttribute(AttributeType::Attribute_DropRubleAddValue)) *
              (1.0f + PlayerAttribute(AttributeType::DropRubleAddValueRatio));
    const bool doubled = PlayerAttribute(AttributeType::DoubleRubleEffect) != 0.0f;
    if (doubled) x *= 2.0f;
    const auto n = static_cast<int32_t>(x);
    SetCollectRuble(collectRuble + n);
    PopItem(static_cast<int32_t>(doubled ? ScorePopAddType::DoubleRuble : ScorePopAddType::Ruble), n);
    InGameKPIManager::Instance().AddKPIData(n, KPIType::CollectRuble);
}

// Experience knows only the doubling effect, so the sum stays in whole numbers; it has no pop-up
// and no KPI.
void GameMenuViewModel::AddCollectedExp(int32_t value)
{
    if (PlayerAttribute(AttributeType::DoubleExperienceEffect) != 0.0f) value *= 2;
    SetCollectedExp(collectedExp + value);
}

void GameMenuViewModel::AddCollectItem(const std::string& itemID, ItemType itemType, int32_t count)
{
    Run().AddCollectItem(itemID, itemType, count);
    // The counts are computed on read and have no stored value that SetProperty could compare. All
    // four notices go out whatever the item type, so some views may reread an unchanged number.
    NotifyPropertyChanged("CollectScrapMetal");
    NotifyPropertyChanged("CollectValuable");
    NotifyPropertyChanged("CollectDispatch");
    NotifyPropertyChanged("CollectValuableAndDispatch");
}

// Takes the first ScrapMetal record in the fragment table as the one scrap item, then returns the
// count of the first collected entry with the same type and ID. Further records of that category
// are not added up.
int32_t GameMenuViewModel::CollectScrapMetal() const
{
    const FragmentItemData* scrap = nullptr;
    for (const auto& [id, record] : GameDataSet::Instance().fragmentItemDataDictionary)
        if (record && record->Catgory == FragmentCatgory::ScrapMetal) {
            scrap = record.get();
            break;
        }
    if (!scrap) {
        // The getter is const for the bindings, but WarnOnce has to write its list, hence the
        // cast. A bound view can read this often, so the warning must not repeat.
        const_cast<GameMenuViewModel*>(this)->WarnOnce("No scrap-metal fragment in the fragment table");
        return 0;
    }
    for (const auto& entry : collectItems)
        if (entry.ItemType == scrap->ItemType() && entry.itemID == scrap->ItemID()) return entry.count;
    return 0;
}

int32_t GameMenuViewModel::CollectValuable() const
{
    return Run().CollectValuable();
}

int32_t GameMenuViewModel::CollectDispatch() const
{
    int32_t sum = 0;
    for (const auto& entry : collectItems) {
        // Item types are told apart before the lookup, so an item of another type that shares a
        // fragment's ID is not counted.
        if (entry.ItemType != ItemType::Fragment) continue;
        const auto* record = GameDataSet::Instance().fragmentItemDataDictionary.Find(entry.itemID);
        // Two things can be missing, the key (null pointer) and the record stored under it (empty
        // shared pointer), and either one skips the entry. Unlike the scrap count, this adds up
        // every DispatchToken entry.
        if (record && *record && (*record)->Catgory == FragmentCatgory::DispatchToken) sum += entry.count;
    }
    return sum;
}

const LevelCollectItemMessage* GameMenuViewModel::GetCollCollectItem(const std::string& itemID) const
{
    return Run().CollectItem(itemID);
}

std::vector<LevelCollectItemMessage> GameMenuViewModel::GetCollCollectItem(ItemType type) const
{
    return Run().CollectItemsOf(type);
}

void GameMenuViewModel::RefreshGameSuccessState(BattleWinType type)
{
    Run().AddWinType(type);
}

// The comparison is strict, so the bar goes away when the total reaches the cap.
// VerifyDistanceState uses this same answer to stop updating the ratio.
bool GameMenuViewModel::ShowLevelTargetProcessBar() const
{
    return NormalGameType() && !inTutorialFirstGame && TotalScore() < BattleBossDistance();
}

// Compares the total with the cap and carries out the result. RunState decides which threshold
// applies; this method only shows it and passes it to the level controller or the car. Score
// setters call it after storing their value, as it reads the total afresh.
void GameMenuViewModel::VerifyDistanceState()
{
    // TotalScore is a sum held by the run state, with no setter here to announce it, so its notice
    // is raised by hand on each check.
    NotifyPropertyChanged("TotalScore");
    const float cap = BattleBossDistance();
    // A missing controller counts as Nomal, so the check still works before Start has found one.
    const bool nomal = !levelController || levelController->LevelProcessState() == LevelController::LevelProcess::Nomal;
    // An endless run, or a story run without its sub-level, only clamps: endless bosses come by
    // distance, and a missing record names no boss section.
    const auto threshold = Run().CheckThreshold(nomal, tutorialLevelProtect);
    // Any result other than NotReached pins the shown total to the cap, including the one that
    // only clamps and starts nothing further.
    if (threshold != RunState::Threshold::NotReached) SetTotalScoreInShow(static_cast<int32_t>(cap));
    if (threshold == RunState::Threshold::BossSection) {
        if (levelController) levelController->TestChangeToChaseBossState();
    } else if (threshold == RunState::Threshold::Complete) {
        if (auto car = PlayerController::Instance()) car->ChangeFinishTutorialState();
    }
    // A total of 100 against a target of 400 stores 0.25, which Update then approaches step by
    // step. The test for 0 guards the division when there is no sub-level record, and once the bar
    // is hidden the last ratio stays.
    if (ShowLevelTargetProcessBar() && levelTargetScore != 0)
        validToTargetScoreRatio = TotalScore() / static_cast<float>(levelTargetScore);
}

// ---- per frame ----

void GameMenuViewModel::SetTotalGameTime(float value)
{
    totalGameTime = value;
    VerifyLeaderboardOnTimeChanged();
    InGameKPIManager::Instance().UpdateKPIData(InGameKPIManager::ToKPIValue(totalGameTime),
                                               KPIType::LevelEndTimeLessThan);
}

void GameMenuViewModel::Update()
{
    // Moves the shown ratio towards the stored one by a fixed share: from 0 to a goal of 1 it goes
    // 0.3, 0.51, 0.657. This counts frames rather than time, so the bar also moves while dt is 0.
    SetPlayerScoreRatioToTarget(playerScoreRatioToTarget +
                                (validToTargetScoreRatio - playerScoreRatioToTarget) * RatioEasing);
    const float dt = Engine::Time::deltaTime();
    // The timer runs only while the flag is up. With dt at 0 the hint stays on screen, since its
    // remaining time does not shrink.
    if (showBossHint) {
        showBossHintTimer -= dt;
        if (showBossHintTimer < 0.0f) SetShowBossHint(false);
    }
    if (showKingHint) {
        showKingHintTimer -= dt;
        if (showKingHintTimer < 0.0f) SetShowKingHint(false);
    }
    // A frame with no game time skips the setter, and with it the rival check and the KPI post.
    if (dt != 0.0f) SetTotalGameTime(totalGameTime + dt);
    if (totalGameTime > BossTargetInfoDelay) SetDelayShowBossTargetInfo(true);
}

// ---- hints and boxes ----

void GameMenuViewModel::ShowBossHintMessage()
{
    SetShowBossHint(true);
    // Raising a flag that is already up changes nothing, so a second message during the hint only
    // restarts its 1.5 seconds.
    showBossHintTimer = HintDuration;
}

void GameMenuViewModel::ShowKingHintMessage()
{
    SetShowKingHint(true);
    showKingHintTimer = HintDuration;
}

void GameMenuViewModel::OpenBattleWinKingMessage()
{
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(ScreenPanelsContainer::BattleWinKingMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
}

void GameMenuViewModel::OpenChooseChallengeKingMessage(std::function<void(bool)> chooseCallBack)
{
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(ScreenPanelsContainer::ChooseChallengeKingMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
    // Kept for the enter and exit commands, which answer true and false. A new question replaces
    // an unanswered one, whose callback is then dropped. An empty callback is treated by both
    // commands as no question.
    chooseChallengeKingCallBack = std::move(chooseCallBack);
}

void GameMenuViewModel::AnimDo_EndOfShowComlatedMissionModel()
{
    curChaseMessageAIModel = std::make_shared<InGameCarInfoItemModel>();
}

// One action with two meanings: in StartGameState it starts the game, in any other state, or
// without a controller, it raises the same event as a touch. The sprint effect is added in both
// cases when a car exists.
void GameMenuViewModel::SprintInGame()
{
    if (levelController && levelController->CurrentStateName() == "StartGameState") {
        levelController->StartGame();
    } else if (auto input = InputControl::Instance()) {
        input->OnTouchedDown.Raise();
    }
    if (auto car = PlayerController::Find()) car->AddEditorSprintEffect();
}

std::string GameMenuViewModel::CurEndlessBossID() const
{
    return Run().CurEndlessBossID();
}

std::shared_ptr<const Corvane::Zandrel::EndlessBossData> GameMenuViewModel::CurEndlessBossData() const
{
    return Run().CurEndlessBossData();
}

// Records the win in every run type, then splits: endless runs turn the boss into score, other
// runs only feed the first-boss KPI.
void GameMenuViewModel::OnBossBeaten()
{
    RefreshGameSuccessState(BattleWinType::BattleWinBoss);
    const auto& data = GameDataSet::Instance();
    if (CurStartLevelType() == StartLevelType::Endless) {
        const auto endless = CurEndlessBossData();
        // Two lookups in a row: the zone's record names the boss, and the boss table gives its
        // base score. If either fails, the score stays as it is and a warning is logged at each
        // such boss, as WarnOnce is not used here.
        const auto boss = endless ? data.GetLevelBossData(endless->BossDataID) : nullptr;
        if (boss)
            SetBeatEndlessBossScore(BeatEndlessBossScore() + static_cast<float>(boss->EndlessLevelBossBaseScore));
        else
            Engine::Debug::LogWarning("No boss record for the endless zone: its boss scores nothing",
                                      levelController.Get());
    } else {
        const auto level = data.GetSubRequireLevelData(CurSubLevelID());
        // The sub-level is mapped to its main level first, so a boss beaten in any sub-level of
        // main level 1 counts for this KPI.
        if (level && level->LevelID == 1) InGameKPIManager::Instance().AddKPIData(1, KPIType::KillBoss1);
    }
    SetDelayShowBossTargetInfo(false);
}
