#pragma once
// The level map's item models: LevelItemModel (a story level of the level table with its pushed
// state, its boss and master rows, its sub-level models in the level's order and its offline car
// slots) and SubLevelItemModel (one sub-level with its pushed state, clear reward, offline reward,
// heart cost and the texts of its map node). A sub-level keeps its level weakly; the level owns its
// sub-level list.
//
// The state mirror builds both once and keeps them for the life of the process; the level map sets
// the commands and the selection flags each time it loads. Texts that hold localised words follow
// the language (the level re-announces every property after a language change).
//
// A level whose boss or master row is missing logs one warning naming the level; its boss and master
// lists stay empty and its boss texts empty.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/LevelOffLineItemModels.h"
#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct LevelData;
struct SubLevelData;
struct LevelBossData;
struct LevelMasterData;
class Reward;
class LevelState;
class SubLevelState;
class SubLevelItemModel;
class RewardItemModel;
class OffLineRewardItemModel;

class LevelItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(LevelItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    template <class T> using List = DataBinding::ObservableList<std::shared_ptr<T>>;

    // A level without a row (the triggers, the empty lists and a fresh locked state).
    LevelItemModel();
    explicit LevelItemModel(std::shared_ptr<const LevelData> data);
    ~LevelItemModel() override;

    // Attaches the level's state and follows it; a null state is ignored.
    void SetLevelStateMsg(std::shared_ptr<LevelState> message);
    // Appends a sub-level of this level: its position is its index; a sub-level with a master
    // becomes MasterSubLevelModel (so the last such one wins).
    void AddSubLevel(const std::shared_ptr<SubLevelItemModel>& sub);
    // Announces the property (every property when null).
    void RefreshPropertyChanged(const char* propertyName);
    // The level map is gone: every sub-level loses its select command and its selection.
    void ClearCallBack();

    // ---- rows and state ----
    const std::shared_ptr<const LevelData>& NestLevelData() const { return data; }
    const std::shared_ptr<const LevelBossData>& BossData() const { return bossData; }
    const std::shared_ptr<const LevelMasterData>& MasterData() const { return masterData; }
    // Never null: a fresh locked state until the mirror attaches the pushed one.
    const std::shared_ptr<LevelState>& LevelStateMsg() const { return state.Get(); }
    int32_t LevelID() const;
    std::string LevelName() const;
    std::string LevelNameFormat() const;
    std::string LevelForamtName() const;
    std::string LevelIconName() const;
    std::string LevelMapIconName() const;
    std::string WheelIcon() const;
    std::string UnlockDesc() const;
    std::string BadgeIconName() const;
    LevelUnlockState UnlockState() const;
    bool IsFinish() const { return UnlockState() == LevelUnlockState::Finish; }
    bool IsLock() const { return !IsFinish(); }
    bool AutoHideDialogue() const { return UnlockState() != LevelUnlockState::Lock; }
    int32_t MasterLevelID() const;
    std::string BestScoreFormat() const;
    int32_t PlayerBestScore() const;
    int32_t RequireSocre() const;
    float BestScoreRotio() const;
    bool AchiveChallengeScore() const { return PlayerBestScore() >= RequireSocre(); }
    std::string CurScoreOfLevelFormat() const;
    float ControlProgress() const;
    std::string ControlProgressPercentFormat() const;

    // ---- offline income ----
    std::shared_ptr<RewardItemModel> BestSubOfflineRewardModel() const;
    std::string BestSubOfflineRewardIcon() const;
    std::string BestSubOfflineRewardGet() const;
    float OfflineRewardRatio() const;
    std::string OfflineRewardRatioPercentFormat() const;
    bool OffLineCarsPlay() const { return OfflineRewardRatio() > 0.0f; }

    // ---- boss ----
    std::string BossTextureName() const;
    std::string BossName() const;
    std::string BossShortName() const;
    std::string BossSlogan() const;
    std::string BossDesc() const;
    std::string BossIcon() const;
    std::string BossBgName() const;
    std::string BossBadge() const;
    std::string BossSplash() const;
    std::string BossFigureName() const;
    int32_t BossScore() const;

    // ---- master ----
    bool MasterIsSelf() const;
    int32_t RobbedCount() const;
    int32_t ProtectCount() const;
    MissionState ClaimState() const;
    std::string MasterIcon() const;
    std::string MasterName() const;
    int32_t MasterLevel() const;
    std::string MasterElapse() const;
    std::string MasterDuration() const;

    // ---- fields with setters ----
    int32_t CurLevelPlayerRank() const { return curLevelPlayerRank; }
    void SetCurLevelPlayerRank(int32_t value);
    int32_t IsRankUp() const { return isRankUp; }
    void SetIsRankUp(int32_t value);
    int32_t RemainLevelToBoss() const { return remainLevelToBoss; }
    void SetRemainLevelToBoss(int32_t value);
    bool IsLastLevel() const { return isLastLevel; }
    void SetIsLastLevel(bool value);
    bool IsCurLevel() const { return isCurLevel; }
    void SetIsCurLevel(bool value);
    bool ShowRemainLevelDesc() const { return showRemainLevelDesc; }
    void SetShowRemainLevelDesc(bool value);
    bool IsSelectedOnMap() const { return isSelectedOnMap; }
    void SetIsSelectedOnMap(bool value);
    LevelUnlockState UnlockStateOnShow() const { return unlockStateOnShow; }
    // Notifies; a changed value also re-announces every property.
    void SetUnlockStateOnShow(LevelUnlockState value);
    const Trigger& IsPlayUnlock() const { return isPlayUnlock; }
    const Trigger& IsPlayUnlockFx() const { return isPlayUnlockFx; }

    List<LevelOffLineGridItemModel>& LevelOffLineGrids() { return *levelOffLineGrids; }
    const List<LevelOffLineGridItemModel>& LevelOffLineGrids() const { return *levelOffLineGrids; }
    List<SubLevelItemModel>& SubLevelModelList() { return *subLevels; }
    const List<SubLevelItemModel>& SubLevelModelList() const { return *subLevels; }
    const List<RewardItemModel>& BossRewardItems() const { return *bossRewardItems; }
    const List<RewardItemModel>& MasterRewardItems() const { return *masterRewardItems; }
    const List<RewardItemModel>& OwnMasterRewardItems() const { return *ownMasterRewardItems; }
    // The same lists as shared sources (for bindings).
    const std::shared_ptr<List<LevelOffLineGridItemModel>>& LevelOffLineGridsList() const { return levelOffLineGrids; }
    const std::shared_ptr<List<SubLevelItemModel>>& SubLevels() const { return subLevels; }
    const std::shared_ptr<List<RewardItemModel>>& BossRewardList() const { return bossRewardItems; }
    const std::shared_ptr<List<RewardItemModel>>& MasterRewardList() const { return masterRewardItems; }
    const std::shared_ptr<List<RewardItemModel>>& OwnMasterRewardList() const { return ownMasterRewardItems; }
    const std::shared_ptr<SubLevelItemModel>& MasterSubLevelModel() const { return masterSubLevel; }
    void SetMasterSubLevelModel(std::shared_ptr<SubLevelItemModel> value);
    const std::string& RobRewardIconName() const { return robRewardIconName; }
    const std::string& RobRewardCountRangeDesc() const { return robRewardCountRangeDesc; }

    // Snapshots taken when the state was attached.
    int32_t TemplyProtectCount = 0;
    bool TemplyIsMasterSelf = false;
    // Set by the maps.
    Command MasterMapCommand;
    Command SelectCommand;
    Command BackConmand;
    Command OpenChooseOffLineCarCommand;

private:
    void BuildRewards();
    void RefreshOwnMasterRewards();
    void RefreshMasterRewardStatus();
    void OnStateChanged(std::string_view name);

    std::shared_ptr<const LevelData> data;
    std::shared_ptr<const LevelBossData> bossData;
    std::shared_ptr<const LevelMasterData> masterData;
    WatchedEntry<LevelState> state;
    int32_t curLevelPlayerRank = 0;
    int32_t isRankUp = 0;
    bool isLastLevel = false;
    bool isCurLevel = false;
    LevelUnlockState unlockStateOnShow = LevelUnlockState::Lock;
    Trigger isPlayUnlock, isPlayUnlockFx;
    bool showRemainLevelDesc = false;
    int32_t remainLevelToBoss = 0;
    bool isSelectedOnMap = false;
    std::shared_ptr<List<LevelOffLineGridItemModel>> levelOffLineGrids;
    std::shared_ptr<List<SubLevelItemModel>> subLevels;
    std::shared_ptr<SubLevelItemModel> masterSubLevel;
    std::shared_ptr<List<RewardItemModel>> bossRewardItems;
    std::shared_ptr<List<RewardItemModel>> masterRewardItems;
    std::shared_ptr<List<RewardItemModel>> ownMasterRewardItems;
    std::string robRewardIconName;
    std::string robRewardCountRangeDesc;
    Engine::Subscription languageChanged;
};

class SubLevelItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(SubLevelItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;

    // The placeholder selection of the level map: no row, no state, no level.
    SubLevelItemModel();
    SubLevelItemModel(std::shared_ptr<const SubLevelData> data, const std::shared_ptr<LevelItemModel>& level);
    ~SubLevelItemModel() override;

    // Attaches the sub-level's state (null detaches) and follows it.
    void SetMessage(std::shared_ptr<SubLevelState> message);

    const std::shared_ptr<const SubLevelData>& NestSubLevelData() const { return data; }
    const std::shared_ptr<const SubLevelData>& NestData() const { return data; }
    const std::shared_ptr<SubLevelState>& NestMessage() const { return state.Get(); }
    std::shared_ptr<LevelItemModel> LevelModel() const { return level.lock(); }
    std::shared_ptr<LevelItemModel> RequireLevelModel() const { return level.lock(); }
    const std::shared_ptr<RewardItemModel>& LevelRewardModel() const { return levelRewardModel; }
    void SetLevelRewardModel(std::shared_ptr<RewardItemModel> value);
    const std::shared_ptr<OffLineRewardItemModel>& OfflineRewardModel() const { return offlineRewardModel; }
    void SetOfflineRewardModel(std::shared_ptr<OffLineRewardItemModel> value);

    // The sub-level id (0 without a row).
    int32_t LevelID() const;
    int32_t SubLevelID() const { return LevelID(); }
    const Reward* LevelReward() const;
    LevelUnlockState UnlockState() const;
    LevelUnlockState CurLevelUnlockState() const { return UnlockState(); }
    RewardState LevelRewardState() const;
    bool ComplateStage() const;
    bool UnlockedStage() const;
    int32_t IndexOfList() const { return indexOfList; }
    // Stores the position and sets SubLevelOrder to it + 1.
    void SetIndexOfList(int32_t value);
    // The 1-based position in its level's sub-level list.
    int32_t SubLevelOrder() const { return subLevelOrder; }
    // Hearts a start costs: 0 during the first tutorial games while a tutorial director exists.
    int32_t HeartCost() const;
    bool HasMaster() const;
    int32_t ChallengeScore() const;
    std::string BadgeIconName() const;
    int32_t BestScore() const;
    std::string BestScoreString() const;
    std::string GreenBestScoreString() const;
    std::string ChallengeScoreFormat() const;
    std::string MapNodeTitle() const;
    std::string LevelFormat() const { return MapNodeTitle(); }
    LevelUnlockState UnlockStateOnShow() const { return unlockStateOnShow; }
    void SetUnlockStateOnShow(LevelUnlockState value);
    bool IsCurLevel() const { return isCurLevel; }
    void SetIsCurLevel(bool value);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value);

    Command SelectCommand;
    Command ClaimLevelRewardCommand;

private:
    void ClaimLevelReward();

    std::shared_ptr<const SubLevelData> data;
    std::weak_ptr<LevelItemModel> level;
    WatchedEntry<SubLevelState> state;
    std::shared_ptr<RewardItemModel> levelRewardModel;
    std::shared_ptr<OffLineRewardItemModel> offlineRewardModel;
    int32_t indexOfList = 0;
    int32_t subLevelOrder = 0;
    LevelUnlockState unlockStateOnShow = LevelUnlockState::Lock;
    bool isCurLevel = false;
    bool isSelected = false;
    Engine::Subscription claimReply;
    Engine::Subscription languageChanged;
};

} // namespace Corvane::Zandrel
