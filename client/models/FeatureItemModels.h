#pragma once
// Item models of features the game does not run yet: collect missions (with a replaceable wrapper),
// challenge missions, the nodes of a score-reward map, ranking rows and the master-defence parts.
// Nothing in the game creates them; views and later features bind them.
//
//   RemainTimeFormat   (collect, challenge) none unless the mission is Claimed; "00:00:00" once the
//                      refresh time has passed; else the hours, minutes and seconds left, two digits
//                      each.
//   MasterPartialItemModel
//                      the price of the next step is the star price while the star level is below the
//                      one the next level needs, else the level price; CanUpgrade needs a price in
//                      gold or diamonds the player holds; the part is in the master-defence red dot
//                      exactly while it can be upgraded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/models/MissionItemModels.h"
#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"

class BooleanEvent;
namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct CollectMissionGroupData;
struct BattleRewardData;
struct LevelData;
struct MasterPartialItemData;
struct MissionData;
class CollectMissionMessage;
class ChallengeMissionMessage;
class IMissionMessage;
class MasterPartialItem;
class PlayerRankInfo;

// The remaining-time text of a claimed mission that refreshes at `refresh`.
std::optional<std::string> MissionRemainTimeFormat(MissionState state, const Engine::DateTime& refresh,
                                                   const Engine::DateTime& now);

class CollectMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(CollectMissionItemModel)
    CollectMissionItemModel();
    CollectMissionItemModel(std::shared_ptr<const CollectMissionGroupData> groupData,
                            std::shared_ptr<const MissionData> data, std::shared_ptr<CollectMissionMessage> message);

    const std::shared_ptr<CollectMissionMessage>& NestCollectMessage() const { return message.Get(); }
    const std::shared_ptr<const CollectMissionGroupData>& NestMissionGroupData() const { return group; }
    Engine::DateTime RefreshMissionTime() const;
    int32_t GroupMissionCurrentLevel() const;
    std::optional<std::string> NpcIconName() const;
    int32_t GroupMissionMaxLevel() const;
    std::optional<std::string> MissionIconName() const;
    bool ValidMission() const { return NestData() != nullptr; }
    std::optional<std::string> RemainTimeFormat() const;
    MissionState CollectState() const;

    // Replaces the mission record (the reward list stays as it was built), announces every
    // property again and refreshes the red dot.
    void ReplaceNewMissionData(std::shared_ptr<const MissionData> newData);
    // Drops the model's handler on the message, and the given handler when there is one.
    void UnRegisterMessageCallBack(const DataBinding::PropertyChangedHandler& callBack = nullptr);

private:
    void OnMessageChanged();

    std::shared_ptr<const CollectMissionGroupData> group;
    WatchedEntry<CollectMissionMessage> message;
};

// Shows a collect mission that may be swapped for another; without one it shows an empty model.
class CollectMissionItemModelWrapper : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CollectMissionItemModelWrapper)
    explicit CollectMissionItemModelWrapper(std::shared_ptr<CollectMissionItemModel> source = nullptr);
    ~CollectMissionItemModelWrapper() override;

    void ReplaceSource(std::shared_ptr<CollectMissionItemModel> source);

    const std::shared_ptr<CollectMissionItemModel>& SourceModel() const { return sourceModel; }
    bool ValidSource() const { return !isDummySource; }
    // The source's properties under their own names.
    Engine::DateTime RefreshMissionTime() const { return sourceModel->RefreshMissionTime(); }
    int32_t GroupMissionCurrentLevel() const { return sourceModel->GroupMissionCurrentLevel(); }
    std::optional<std::string> NpcIconName() const { return sourceModel->NpcIconName(); }
    int32_t GroupMissionMaxLevel() const { return sourceModel->GroupMissionMaxLevel(); }
    std::string MissionName() const { return sourceModel->MissionName(); }
    std::optional<std::string> MissionIconName() const { return sourceModel->MissionIconName(); }
    bool ValidMission() const { return sourceModel->ValidMission(); }
    std::optional<std::string> RemainTimeFormat() const { return sourceModel->RemainTimeFormat(); }
    const std::shared_ptr<const MissionData>& NestData() const { return sourceModel->NestData(); }
    const std::shared_ptr<IMissionMessage>& NestMessage() const { return sourceModel->NestMessage(); }
    std::string Description() const { return sourceModel->Description(); }
    int32_t TargetValue() const { return sourceModel->TargetValue(); }
    float CurrentDoneRatio() const { return sourceModel->CurrentDoneRatio(); }
    int32_t CurrentValue() const { return sourceModel->CurrentValue(); }
    std::string CurrentValueDesc() const { return sourceModel->CurrentValueDesc(); }
    MissionState State() const { return sourceModel->State(); }
    bool IsDone() const { return sourceModel->IsDone(); }
    bool IsGainedReward() const { return sourceModel->IsGainedReward(); }
    const std::shared_ptr<MissionItemModel::RewardList>& RewardList() const { return sourceModel->GetRewardList(); }
    const MissionItemModel::Trigger& ClaimRewardTrigger() const { return sourceModel->ClaimRewardTrigger(); }
    const MissionItemModel::Command& ClaimRewardCommand() const { return sourceModel->ClaimRewardCommand(); }
    const MissionItemModel::Command& ResetMissionCommand() const { return sourceModel->ResetMissionCommand(); }

private:
    void Unsubscribe();

    std::shared_ptr<CollectMissionItemModel> sourceModel;
    bool isDummySource = false;
    DataBinding::PropertyChangedHandler forward;
};

class ChallengeMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(ChallengeMissionItemModel)
    ChallengeMissionItemModel();
    ChallengeMissionItemModel(std::shared_ptr<const MissionData> data,
                              std::shared_ptr<ChallengeMissionMessage> message);

    const std::shared_ptr<ChallengeMissionMessage>& NestChallengeMessage() const { return message.Get(); }
    Engine::DateTime RefreshMissionTime() const;
    std::optional<std::string> NpcIconName() const;
    bool ValueGreaterZero() const;
    std::optional<std::string> RemainTimeFormat() const;
    std::string ClaimBtnText() const;
    const std::shared_ptr<DataBinding::AnimatorTrigger>& RefreshMissionTrigger() const { return refreshMissionTrigger; }
    void SetRefreshMissionTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value);
    void UnRegisterMessageCallBack();

private:
    WatchedEntry<ChallengeMissionMessage> message;
    std::shared_ptr<DataBinding::AnimatorTrigger> refreshMissionTrigger;
};

// One node of a score-reward map: a reward at a score, or a level stage.
class BattleRewardItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(BattleRewardItemModel)
    ZANDREL_NESTED_ENUM(BattleNodeType, int32_t, (NomalNode, 0)(EndNode, 1)(StartNode, 2))

    explicit BattleRewardItemModel(int32_t bestExp = 0);

    void SetBattleRewardData(std::shared_ptr<const BattleRewardData> data) { rewardData = std::move(data); }
    void SetLevelData(std::shared_ptr<const LevelData> data) { levelData = std::move(data); }
    void RefreshPropertyChange(std::string_view propertyName = {});
    void RefreshClaimedState(bool claimed) { SetClaimedReward(claimed); }
    int32_t CompareTo(const BattleRewardItemModel&) const { return 0; }

    BattleNodeType NodeType() const { return nodeType; }
    void SetNodeType(BattleNodeType value) { SetProperty(nodeType, value, "NodeType"); }
    bool ShowBestScorePosition() const { return showBestScorePosition; }
    void SetShowBestScorePosition(bool value) { SetProperty(showBestScorePosition, value, "ShowBestScorePosition"); }
    const std::shared_ptr<::BooleanEvent>& RewardFlyTrigger() const { return rewardFlyTrigger; }
    void SetRewardFlyTrigger(std::shared_ptr<::BooleanEvent> value);
    bool RewardFlyDown() const { return rewardFlyDown; }
    void SetRewardFlyDown(bool value) { SetProperty(rewardFlyDown, value, "RewardFlyDown"); }
    float BestScore() const { return bestScore; }
    void SetBestScore(float value) { SetProperty(bestScore, value, "BestScore"); }
    float CurrentScore() const { return currentScore; }
    void SetCurrentScore(float value) { SetProperty(currentScore, value, "CurrentScore"); }
    const std::string& BossFigureName() const { return bossFigureName; }
    void SetBossFigureName(std::string value) { SetProperty(bossFigureName, std::move(value), "BossFigureName"); }
    bool ClaimedReward() const { return claimedReward; }
    void SetClaimedReward(bool value) { SetProperty(claimedReward, value, "ClaimedReward"); }

    int32_t IndexOfList = 0;
    std::shared_ptr<DataBinding::ICommand> SelectCommand;

    std::optional<std::string> PlayerHeadIconName() const;
    int32_t RequireItemID() const;
    bool HasReward() const { return rewardData != nullptr; }
    bool IsLevelStage() const { return levelData != nullptr; }
    int32_t RewardID() const;
    ItemType RewardType() const;
    int32_t RewardFlyType() const; // the top-bar counter a claimed reward flies to
    std::optional<std::string> RequireRewardID() const;
    std::optional<std::string> RewardDescription() const;
    std::optional<std::string> RewardIconName() const;
    std::optional<std::string> LevelMapIcon() const;
    std::optional<std::string> LevelWheelIcon() const;
    std::optional<std::string> LevelNameFormat() const;
    int32_t RequireScore() const { return 0; }
    bool ComplateStage_BestScore() const { return bestScore >= 0.0f; }

private:
    std::shared_ptr<const BattleRewardData> rewardData;
    std::shared_ptr<const LevelData> levelData;
    float bestScore = 0.0f;
    bool claimedReward = false;
    std::shared_ptr<::BooleanEvent> rewardFlyTrigger;
    bool rewardFlyDown = false;
    BattleNodeType nodeType = BattleNodeType::NomalNode;
    bool showBestScorePosition = false;
    float currentScore = 0.0f;
    std::string bossFigureName;
};

// One row of a ranking list.
class RankItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(RankItemModel)
    RankItemModel() = default;
    RankItemModel(const PlayerRankInfo& rankInfo, int32_t rankNo);

    // Takes the other row's standing and player, not its own flags or showing indexes.
    void CopyDataFromOtherItemModel(const RankItemModel& other);

    int32_t RankNo() const { return rankNo; }
    void SetRankNo(int32_t v) { SetProperty(rankNo, v, "RankNo"); }
    bool IsBoss() const { return isBoss; }
    void SetIsBoss(bool v) { SetProperty(isBoss, v, "IsBoss"); }
    const std::string& PlayerIcon() const { return playerIcon; }
    void SetPlayerIcon(std::string v) { SetProperty(playerIcon, std::move(v), "PlayerIcon"); }
    int32_t PlayerLevel() const { return playerLevel; }
    void SetPlayerLevel(int32_t v) { SetProperty(playerLevel, v, "PlayerLevel"); }
    const std::string& PlayerName() const { return playerName; }
    void SetPlayerName(std::string v) { SetProperty(playerName, std::move(v), "PlayerName"); }
    int32_t PlayerScore() const { return playerScore; }
    void SetPlayerScore(int32_t v) { SetProperty(playerScore, v, "PlayerScore"); }
    bool IsSelf() const { return isSelf; }
    void SetIsSelf(bool v) { SetProperty(isSelf, v, "IsSelf"); }
    int32_t IsRankUp() const { return isRankUp; }
    void SetIsRankUp(int32_t v) { SetProperty(isRankUp, v, "IsRankUp"); }
    int32_t ShowingRankingIndex() const { return showingRankingIndex; }
    // A new index also shows its number (index + 1).
    void SetShowingRankingIndex(int32_t v);
    int32_t ShowingRankingNo() const { return showingRankingNo; }
    void SetShowingRankingNo(int32_t v) { SetProperty(showingRankingNo, v, "ShowingRankingNo"); }

private:
    int32_t rankNo = 0;
    bool isBoss = false;
    std::string playerIcon;
    int32_t playerLevel = 0;
    std::string playerName;
    int32_t playerScore = 0;
    bool isSelf = false;
    int32_t isRankUp = 0;
    int32_t showingRankingIndex = -1;
    int32_t showingRankingNo = 0;
};

// One master-defence part (a cannon or the armour).
class MasterPartialItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(MasterPartialItemModel)
    explicit MasterPartialItemModel(std::shared_ptr<const MasterPartialItemData> data);
    ~MasterPartialItemModel() override;

    void SetMasterPartialItem(std::shared_ptr<MasterPartialItem> msg);
    void RefreshProperty(std::string_view propertyName = {});

    const std::shared_ptr<MasterPartialItem>& NestItemState() const { return state.Get(); }
    std::string ItemID() const;
    std::string ItemIcon() const;
    MasterPartialCategory Category() const;
    std::string ItemName() const;
    int32_t CurrentLevel() const;
    int32_t CurrentStarLevel() const;
    std::string AssetName() const;
    bool IsMaxLevel() const;
    int32_t LevelProgress() const;
    int32_t StarLevelProgress() const;
    std::string LevelDesc() const;
    const std::string& UpgradePaymentFormat() const { return upgradePaymentFormat; }
    const std::optional<Payment>& UpgradePayment() const { return upgradePayment; }
    bool CanUpgrade() const;

private:
    void MakeUpgradePaymentFormat();
    void RefreshRedPoint();

    std::shared_ptr<const MasterPartialItemData> data;
    WatchedEntry<MasterPartialItem> state;
    std::optional<Payment> upgradePayment;
    std::string upgradePaymentFormat;
    Engine::Subscription languageChanged;
};

} // namespace Corvane::Zandrel
