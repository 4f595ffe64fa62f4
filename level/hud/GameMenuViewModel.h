#pragma once
// GameMenuViewModel (binding source "GameMenuViewModel"): the level HUD's view model. It opens the
// level's RunState when it wakes and shows it: the kill, moving, drop-collection, endless distance
// and endless boss scores, the total score under its cap (BattleBossDistance), the rubles,
// diamonds, experience and items collected, the boss and level display data of the sub-level; and
// it keeps the hint flags and the HUD commands. Its run values are the run state's (the names
// below forward to it), and it hears the level's events (kills, pickups, the boss, the run's end).
//
// Scores: the rules are RunState's. A change of a counting score runs the threshold check
// (VerifyDistanceState); a cap reached in a Variant section takes effect when the process returns
// to Nomal. Kills outside the score-counting states are ignored; a kill at the cap adds 0 but
// still pops up and counts for the combo.
//
// A missing sub-level, level or boss record logs one warning and leaves its texts empty and its
// values 0; a story run without its sub-level record only clamps, as an endless one does.
//
// A scene singleton: stored when created, forgotten when disabled.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/motion/Tween.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/model/Reward.h"
#include "level/flow/RunState.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding
namespace Corvane::Zandrel {
struct EndlessBossData;
struct LevelData;
struct SubLevelData;
class LevelCollectItemMessage;
class LevelEndReplyMessage;
class LevelState;
} // namespace Corvane::Zandrel
class BooleanEvent;
class EnemyCar;
class InGameCarInfoItemModel;
class LevelController;

class GameMenuViewModel : public Engine::Cloneable<GameMenuViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameMenuViewModel)
    static constexpr const char* BindName = "GameMenuViewModel";
    // The score cap of an endless run.
    static constexpr float EndlessScoreCap = Corvane::Zandrel::RunState::EndlessScoreCap;

    GameMenuViewModel();
    // A copy takes the scene settings; its run values start new.
    GameMenuViewModel(const GameMenuViewModel& other);
    ~GameMenuViewModel() override;

    // The stored live component, else the one in the scene; none logs
    // "Can not find GameMenuViewModel instance".
    static Engine::Ref<GameMenuViewModel> Instance();

    // ---- scene settings ----
    bool inTutorialFirstGame = false;  // hides the target bar
    bool tutorialLevelProtect = false; // reaching the cap does nothing

    // ---- run data (the level's run state) ----
    // The level's run state (the level context's).
    static Corvane::Zandrel::RunState& Run();
    // The current endless zone, from 0, raised by one per endless boss zone.
    int32_t& CurEndlessZone = Run().curEndlessZone;
    // The main level that holds the current sub-level, and the sub-level (story runs).
    std::shared_ptr<const Corvane::Zandrel::LevelData>& curLevelData = Run().level;
    std::shared_ptr<const Corvane::Zandrel::SubLevelData>& subLevelData = Run().subLevel;
    std::shared_ptr<const Corvane::Zandrel::LevelState> curLevelMessage;
    int32_t& battleWinType = Run().battleWinType; // BattleWinType bits
    float movingScorePerMinute = 0.0f;
    float& notBossMoveDistance = Run().notBossMoveDistance;
    std::deque<std::shared_ptr<InGameCarInfoItemModel>> leaderboardAIQueue;
    std::shared_ptr<InGameCarInfoItemModel> nextLeaderboardAIInfoModel;
    std::vector<std::string>& endlessBossList = Run().endlessBossList;
    // The boss of the current endless zone: the list's entry at the zone, else its last entry
    // (empty without a list); and its record (null when the table lacks it).
    std::string CurEndlessBossID() const;
    std::shared_ptr<const Corvane::Zandrel::EndlessBossData> CurEndlessBossData() const;
    std::function<void(bool)> chooseChallengeKingCallBack;

    // ---- level context ----
    Corvane::Zandrel::StartLevelType CurStartLevelType() const { return curStartLevelType; }
    int32_t CurSubLevelID() const { return curSubLevelID; }
    bool NormalGameType() const { return curStartLevelType == Corvane::Zandrel::StartLevelType::Normal; }
    bool MasterNomalLevel() const;
    std::shared_ptr<const Corvane::Zandrel::LevelData> LevelData() const;
    bool FirstLevelNomalGame() const;
    std::string CurLevelFormat() const;
    const std::string& CurLevelIconName() const { return curLevelIconName; }

    // ---- scores ----
    // The score cap: 999999 in endless runs, else the sub-level's challenge score.
    float BattleBossDistance() const;
    float TotalScore() const;
    // The part of an addition that fits under the cap.
    float ValidScoreValue(float addValue) const;
    int32_t TotalScoreInShow() const { return totalScoreInShow; }
    void SetTotalScoreInShow(int32_t value);
    float TotalDamageScore() const { return totalDamageScore; }
    void SetTotalDamageScore(float value);
    float MoveDistanceScore() const { return moveDistanceScore; }
    void SetMoveDistanceScore(float value);
    float DropCollectionScore() const { return dropCollectionScore; }
    void SetDropCollectionScore(float value) { SetProperty(dropCollectionScore, value, "DropCollectionScore"); }
    float EndlessMoveDistanceScore() const { return endlessMoveDistanceScore; }
    void SetEndlessMoveDistanceScore(float value);
    float BeatEndlessBossScore() const { return beatEndlessBossScore; }
    void SetBeatEndlessBossScore(float value);
    int32_t CollectRuble() const { return collectRuble; }
    void SetCollectRuble(int32_t value) { SetProperty(collectRuble, value, "CollectRuble"); }
    int32_t CollectDiamond() const { return collectDiamond; }
    void SetCollectDiamond(int32_t value) { SetProperty(collectDiamond, value, "CollectDiamond"); }
    int32_t CollectedExp() const { return collectedExp; }
    void SetCollectedExp(int32_t value) { SetProperty(collectedExp, value, "CollectedExp"); }
    const std::vector<Corvane::Zandrel::LevelCollectItemMessage>& CollectItems() const { return Run().collectItems; }
    int32_t CollectScrapMetal() const;
    int32_t CollectValuable() const;
    int32_t CollectDispatch() const;
    int32_t CollectValuableAndDispatch() const { return CollectValuable() + CollectDispatch(); }
    // The first collected entry of the id (any type), or null; the entries of a type, in order.
    const Corvane::Zandrel::LevelCollectItemMessage* GetCollCollectItem(const std::string& itemID) const;
    std::vector<Corvane::Zandrel::LevelCollectItemMessage> GetCollCollectItem(Corvane::Zandrel::ItemType type) const;
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& KillEnemyTrigger() const { return killEnemyTrigger; }

    // ---- adders ----
    void AddKillEnemyScore(float score);
    void AddDropCollectedScore();
    void AddCollectRuble(int32_t value);
    void AddCollectedExp(int32_t value);
    void AddCollectItem(const std::string& itemID, Corvane::Zandrel::ItemType itemType, int32_t count);
    void RefreshGameSuccessState(Corvane::Zandrel::BattleWinType type);
    // The threshold check.
    void VerifyDistanceState();

    // ---- level, boss and hint display ----
    int32_t LevelTargetScore() const { return levelTargetScore; }
    void SetLevelTargetScore(int32_t value) { SetProperty(levelTargetScore, value, "LevelTargetScore"); }
    float PlayerScoreRatioToTarget() const { return playerScoreRatioToTarget; }
    void SetPlayerScoreRatioToTarget(float value)
    {
        SetProperty(playerScoreRatioToTarget, value, "PlayerScoreRatioToTarget");
    }
    float ValidToTargetScoreRatio() const { return validToTargetScoreRatio; }
    bool ShowLevelTargetProcessBar() const;
    bool DelayShowBossTargetInfo() const { return delayShowBossTargetInfo; }
    void SetDelayShowBossTargetInfo(bool value)
    {
        SetProperty(delayShowBossTargetInfo, value, "DelayShowBossTargetInfo");
    }
#define ZANDREL_HUD_TEXT(Name, field)                                                                                  \
    const std::string& Name() const                                                                                    \
    {                                                                                                                  \
        return field;                                                                                                  \
    }                                                                                                                  \
    void Set##Name(const std::string& value)                                                                           \
    {                                                                                                                  \
        SetProperty(field, value, #Name);                                                                              \
    }
    ZANDREL_HUD_TEXT(LevelMapName, levelMapName)
    ZANDREL_HUD_TEXT(BossID, bossID)
    ZANDREL_HUD_TEXT(BossName, bossName)
    ZANDREL_HUD_TEXT(BossPaintingName, bossPaintingName)
    ZANDREL_HUD_TEXT(BossHeadIconName, bossHeadIconName)
    ZANDREL_HUD_TEXT(InGameBossBg1, inGameBossBg1)
    ZANDREL_HUD_TEXT(InGameBossBg2, inGameBossBg2)
    ZANDREL_HUD_TEXT(King_EnemyName, king_EnemyName)
    ZANDREL_HUD_TEXT(King_HeadIconName, king_HeadIconName)
    ZANDREL_HUD_TEXT(CurLevelRequireCarName, curLevelRequireCarName)
#undef ZANDREL_HUD_TEXT
    bool ShowBossHint() const
    {
        return showBossHint;
    }
    void SetShowBossHint(bool value)
    {
        SetProperty(showBossHint, value, "ShowBossHint");
    }
    bool ShowKingHint() const
    {
        return showKingHint;
    }
    void SetShowKingHint(bool value)
    {
        SetProperty(showKingHint, value, "ShowKingHint");
    }
    // Fired when the level's completion hint shows.
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> ComplateHintTrigger;
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& GetComplateHintTrigger() const
    {
        return ComplateHintTrigger;
    }
    float TotalGameTime() const
    {
        return totalGameTime;
    }
    // Stores without notification; runs the rival check and posts LevelEndTimeLessThan.
    void SetTotalGameTime(float value);
    bool IsCanChallengeKing() const
    {
        return false;
    }
    const std::shared_ptr<InGameCarInfoItemModel>& CurChaseMessageAIModel() const
    {
        return curChaseMessageAIModel;
    }
    void SetCurChaseMessageAIModel(const std::shared_ptr<InGameCarInfoItemModel>& value)
    {
        SetProperty(curChaseMessageAIModel, value, "CurChaseMessageAIModel");
    }
    void AnimDo_EndOfShowComlatedMissionModel();
    bool ShowBattleKingCountDown() const
    {
        return showBattleKingCountDown;
    }
    void SetShowBattleKingCountDown(bool value)
    {
        SetProperty(showBattleKingCountDown, value, "ShowBattleKingCountDown");
    }
    int32_t BattleKingCountDown() const
    {
        return battleKingCountDown;
    }
    void SetBattleKingCountDown(int32_t value)
    {
        SetProperty(battleKingCountDown, value, "BattleKingCountDown");
    }
    float PreCollectTaskDropRatio() const
    {
        return preCollectTaskDropRatio;
    }
    void SetPreCollectTaskDropRatio(float value)
    {
        SetProperty(preCollectTaskDropRatio, value, "PreCollectTaskDropRatio");
    }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& LowLevelCarHintTrigger() const
    {
        return lowLevelCarHintTrigger;
    }
    const std::shared_ptr<InGameCarInfoItemModel>& PlayerInfoModel() const
    {
        return playerInfoModel;
    }
    const std::shared_ptr<InGameCarInfoItemModel>& NextLeaderboardAIInfoModel() const
    {
        return nextLeaderboardAIInfoModel;
    }
    bool EndSettlement() const
    {
        return endSettlement;
    }
    void SetEndSettlement(bool value)
    {
        SetProperty(endSettlement, value, "EndSettlement");
    }
    Engine::Ref<Engine::GameObject> GameMenuViewModelObject() const;

    // ---- commands ----
    const std::shared_ptr<Corvane::DataBinding::ICommand>& BackCommand() const
    {
        return backCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& EnterChallengeKingCommand() const
    {
        return enterChallengeKingCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& ExitChallengeKingCommand() const
    {
        return exitChallengeKingCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& EnterSettlementStateCommand() const
    {
        return enterSettlementStateCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& BackMainMenuCommand() const
    {
        return backMainMenuCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& EnterSetting() const
    {
        return enterSetting;
    }

    // ---- hints and boxes ----
    void ShowBossHintMessage();
    void ShowKingHintMessage();
    void OpenBattleWinKingMessage();
    void OpenChooseChallengeKingMessage(std::function<void(bool)> chooseCallBack);
    void SprintInGame();

    // ---- endless bosses and leaderboard rivals ----
    // The extra distance of a repeated last boss: 0 inside the list, else the loop distance times
    // the zones past its end (plus one).
    float AddDistance() const;
    // The current rival's name: whole below 5 characters, else its first three and "..."; none
    // without a current rival.
    std::optional<std::string> NextAIPlayerName() const;
    // The player car drove this far this frame: counted outside boss sections; an endless run
    // announces its next boss once the counted distance reaches it.
    void OnPlayerDeltaMoveCallBack(float distance);
    // Queues one rival entry (a random name and head icon; the wait of its run type).
    virtual void AddPlayerChellengeAI();
    void InitLeaderboardInfo()
    {
        AddPlayerChellengeAI();
    }
    // The rival check of each game-time step: in battle with the process Nomal and no current
    // rival, the first queued rival becomes current, the next one is queued and its routine starts.
    virtual void VerifyLeaderboardOnTimeChanged();
    // Waits the rival's wait (story: game time, endless: counted distance) from startValue, then
    // spawns its car; one step per frame.
    Engine::Routine CreatLeaderboardAI(float startValue, std::shared_ptr<InGameCarInfoItemModel> AlCar);
    void OnLeaderboardAIDead(EnemyCar& enemy);

    // ---- the level end ----
    // Sends the run's result to the server (EndStoryLevel) and waits for its reply.
    virtual void SettlementGame();
    // The server's answer: Success opens the settlement screen; anything else goes back to the main
    // menu (the server changed nothing).
    void Instance_ReplyEndStoryLevelEvent(Corvane::Zandrel::LevelResult result,
                                          Corvane::Zandrel::StartLevelType startLevelType,
                                          const std::shared_ptr<Corvane::Zandrel::LevelEndReplyMessage>& reply,
                                          const std::vector<Corvane::Zandrel::Reward>& rewards);
    // True while a level-end request waits for its reply.
    bool WaitingLevelEndReply() const
    {
        return static_cast<bool>(levelEndReply);
    }
    // The settlement display when "SettlementMenu" opens.
    virtual void OnEnterSettlementMenu();
    // Starts a count-up of TotalScoreChangeableExp to the value (0.5 s of real time; a running one
    // stops where it is and the new one starts from there).
    void ChangeCollectExp(int32_t targetValue);
    Engine::Routine StartSettlementDetailAnim();
    Engine::Routine DelayOpenADRewardMessage();
    int32_t RewardScoreInShow() const
    {
        return rewardScoreInShow;
    }
    void SetRewardScoreInShow(int32_t value)
    {
        SetProperty(rewardScoreInShow, value, "RewardScoreInShow");
    }
    int32_t DamageScoreInShow() const
    {
        return damageScoreInShow;
    }
    void SetDamageScoreInShow(int32_t value)
    {
        SetProperty(damageScoreInShow, value, "DamageScoreInShow");
    }
    int32_t DistanceScoreInShow() const
    {
        return distanceScoreInShow;
    }
    void SetDistanceScoreInShow(int32_t value)
    {
        SetProperty(distanceScoreInShow, value, "DistanceScoreInShow");
    }
    int32_t TotalScoreChangeableExp() const
    {
        return totalScoreChangeableExp;
    }
    void SetTotalScoreChangeableExp(int32_t value)
    {
        SetProperty(totalScoreChangeableExp, value, "TotalScoreChangeableExp");
    }
    int32_t TotalScoreChangeableTargetValue() const
    {
        return totalScoreChangeableTargetValue;
    }
    // Written by the settlement views when a part has flown in; a change to true adds the part to
    // the count-up when its source score is positive.
    bool FlyDistanceScoreEnd() const
    {
        return flyDistanceScoreEnd;
    }
    void SetFlyDistanceScoreEnd(bool value);
    bool FlyDamageScoreEnd() const
    {
        return flyDamageScoreEnd;
    }
    void SetFlyDamageScoreEnd(bool value);
    bool FlyRewardScoreEnd() const
    {
        return flyRewardScoreEnd;
    }
    void SetFlyRewardScoreEnd(bool value);
    // Raised by nothing in the level; the settlement views listen.
    std::shared_ptr<BooleanEvent> FlyToCollectFillerTrigger, FlySettlementDiamondTrigger, FlySettlementGoldTrigger,
        FlyToExpTrigger, FlyDistanceScoreTrigger, FlyDamageScoreTrigger, FlyRewardScoreTrigger;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WarnOnce(const std::string& message);
    void OnNomalGameMoving(int32_t seconds);
    float WeaponScoreRatio() const;
    float PlayerAttribute(std::string_view key) const;
    void PopItem(int32_t type, int32_t amount);
    // The level's events this view model hears.
    void OnBossBeaten();

    Corvane::Zandrel::StartLevelType& curStartLevelType = Run().levelType;
    int32_t& curSubLevelID = Run().subLevelID;
    Engine::SubscriptionSet levelEvents;
    std::vector<std::string> warned;
    float showBossHintTimer = 0.0f;
    float showKingHintTimer = 0.0f;
    float& totalGameTime = Run().totalGameTime;
    Engine::Ref<LevelController> levelController;
    std::string curLevelIconName;
    std::shared_ptr<InGameCarInfoItemModel> curChaseMessageAIModel;
    std::shared_ptr<InGameCarInfoItemModel> playerInfoModel;
    int32_t levelTargetScore = 0;
    float validToTargetScoreRatio = 0.0f;
    float playerScoreRatioToTarget = 0.0f;
    bool delayShowBossTargetInfo = false;
    bool showBattleKingCountDown = false;
    int32_t battleKingCountDown = 0;
    float preCollectTaskDropRatio = 0.0f;
    int32_t& collectDiamond = Run().collectDiamond;
    int32_t& collectRuble = Run().collectRuble;
    std::vector<Corvane::Zandrel::LevelCollectItemMessage>& collectItems = Run().collectItems;
    int32_t& collectedExp = Run().collectedExp;
    int32_t totalScoreInShow = 0;
    float& moveDistanceScore = Run().moveDistanceScore;
    float& endlessMoveDistanceScore = Run().endlessMoveDistanceScore;
    float& beatEndlessBossScore = Run().beatEndlessBossScore;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> killEnemyTrigger;
    float& totalDamageScore = Run().totalDamageScore;
    float& dropCollectionScore = Run().dropCollectionScore;
    bool showBossHint = false;
    bool showKingHint = false;
    std::string king_HeadIconName, king_EnemyName, levelMapName, inGameBossBg1, inGameBossBg2, bossName, bossID,
        curLevelRequireCarName, bossPaintingName, bossHeadIconName;
    bool endSettlement = false;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> lowLevelCarHintTrigger;
    std::shared_ptr<Corvane::DataBinding::ICommand> backCommand, enterChallengeKingCommand, exitChallengeKingCommand,
        enterSettlementStateCommand, backMainMenuCommand, enterSetting;
    Engine::Subscription nomalGameMoving;
    Engine::Subscription levelProcessChanged;
    Engine::Subscription playerDeltaMove;
    // The current story rival's death, and whether its car is on the road.
    Engine::Subscription leaderboardAIDead;
    bool leaderboardAIOnRoad = false;
    // The rivals' names and head icons (seeded when the component is created).
    Engine::RandomGenerator rivalRandom;
    // Story entries after the first wait AlRefreshInterval.
    int32_t storyRivalsQueued = 0;
    Engine::Subscription levelEndReply;
    int32_t rewardScoreInShow = 0;
    int32_t damageScoreInShow = 0;
    int32_t distanceScoreInShow = 0;
    int32_t totalScoreChangeableExp = 0;
    int32_t totalScoreChangeableTargetValue = 0;
    Engine::Tween totalScoreChangeableTween;
    bool flyDistanceScoreEnd = false;
    bool flyDamageScoreEnd = false;
    bool flyRewardScoreEnd = false;
};
