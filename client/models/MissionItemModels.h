#pragma once
// The mission item models. MissionItemModel joins one mission record with its pushed progress
// message (any IMissionMessage) and derives the texts, the done ratio, the state and the reward list
// (one RewardItemModel per reward; currency rewards fly to the diamond or the gold counter). Its
// kinds:
//   DailyMissionItemModel, WeeklyMissionItemModel   one daily or weekly mission, claimed by its own
//                                                   request (ClaimRewardCommand)
//   DailyPointMissionItemModel                      the day's points bar with its milestone dots
//                                                   (DailyPointDotItemModel); every change of the
//                                                   points asks for every dot not claimed yet, in
//                                                   dot order, and the server grants the reached ones
//   HomeDispatchMissionItemModel                    a dispatch mission of the radar station
//                                                   (HomeRadarStationItemModels.h)
// The state mirror builds them from the pushed mission entries and keeps them; the models never
// change game state themselves. A model follows its message until Release (or a new message).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/models/RewardItemModel.h"
#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct MissionData;
struct DailyPointMissionData;
struct DailyPointDotRewardData;
class DeltaMessage;
class IMissionMessage;
class MissionMessage;
class DailyPointMissionMessage;

class MissionItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(MissionItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    using RewardList = DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>;

    MissionItemModel();
    // The record of the id in the table of the kind; none when the table lacks it.
    MissionItemModel(int32_t itemID, MissionType missionType);
    explicit MissionItemModel(std::shared_ptr<const MissionData> data);
    // With a message: the red dot follows the message's state from the start.
    MissionItemModel(std::shared_ptr<const MissionData> data, std::shared_ptr<IMissionMessage> message);
    ~MissionItemModel() override;

    // Stores the message (null drops it); the kinds then follow its changes.
    virtual void SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg);
    // A completed mission is in the red-dot category Mission, any other one is not; no message: no change.
    virtual void RefreshRedPoint();
    // Ends the message subscription.
    virtual void Release();
    // Announces the property (every property for an empty name).
    void RefreshPropertyChange(std::string_view propertyName);
    void RefreshMissionRemainTime();

    const std::shared_ptr<const MissionData>& NestData() const { return data; }
    const std::shared_ptr<IMissionMessage>& NestMessage() const { return message; }
    // The record's id; without a record, the id the model was made for.
    int32_t MissionID() const;
    std::string MissionName() const;
    std::string Description() const;
    // The record's target; 999 without a record.
    int32_t TargetValue() const;
    // The message's value within 0 and the target; 0 without a message.
    int32_t CurrentValue() const;
    std::string CurrentValueDesc() const;
    std::string ValueFormat() const;
    std::string DescriptionValueFormat() const;
    float CurrentDoneRatio() const;
    MissionState State() const;
    bool IsDone() const { return State() == MissionState::Completed; }
    bool IsGainedReward() const { return State() == MissionState::Claimed; }

    const std::shared_ptr<RewardList>& GetRewardList() const { return rewardList; }
    void SetRewardList(std::shared_ptr<RewardList> value);
    std::shared_ptr<RewardItemModel> FirstReward() const;
    const Trigger& ClaimRewardTrigger() const { return claimRewardTrigger; }
    void SetClaimRewardTrigger(Trigger value);
    const Command& ClaimRewardCommand() const { return claimRewardCommand; }
    void SetClaimRewardCommand(Command value);
    const Command& ResetMissionCommand() const { return resetMissionCommand; }
    void SetResetMissionCommand(Command value);

protected:
    // Follows the message's property changes with the handler (the kinds call it).
    void WatchMessage(std::function<void(std::string_view)> onChange);
    // Takes another record of the same mission kind; the reward list is left as it was built.
    void ReplaceData(std::shared_ptr<const MissionData> record) { data = std::move(record); }
    void InitAwardListData();

private:
    void Init();

    int32_t requestedID = 0;
    std::shared_ptr<const MissionData> data;
    std::shared_ptr<IMissionMessage> message;
    WatchedEntry<DeltaMessage> messageWatch;
    std::shared_ptr<RewardList> rewardList;
    Trigger claimRewardTrigger;
    Command claimRewardCommand;
    Command resetMissionCommand;
    Engine::Subscription languageChanged;
};

// One daily mission.
class DailyMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(DailyMissionItemModel)
    explicit DailyMissionItemModel(int32_t missionID);
    explicit DailyMissionItemModel(std::shared_ptr<const MissionData> data);

    std::shared_ptr<MissionMessage> NestMissionMsg() const;
    void SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg) override;

private:
    void InitCommand();
};

// One weekly mission.
class WeeklyMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(WeeklyMissionItemModel)
    explicit WeeklyMissionItemModel(int32_t missionID);
    explicit WeeklyMissionItemModel(std::shared_ptr<const MissionData> data);

    std::shared_ptr<MissionMessage> NestMissionMsg() const;
    void SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg) override;

private:
    void InitCommand();
};

// One milestone of the points bar: its place on the bar, its rewards and whether they were claimed.
class DailyPointDotItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(DailyPointDotItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;

    DailyPointDotItemModel(const DailyPointDotRewardData& data, int32_t missionMaxPoint, int32_t index);

    // Point over the bar's target; 0 for a bar without a target.
    float LocalPos() const;
    int32_t Point() const;
    int32_t MissionMaxPoint() const { return missionMaxPoint; }
    void SetMissionMaxPoint(int32_t value);
    const std::vector<Reward>& Rewards() const;
    std::string RewardStringFormat() const;
    bool RewardClaimed() const { return rewardClaimed; }
    void SetRewardClaimed(bool value);
    bool ShowReward() const { return showReward; }
    void SetShowReward(bool value);
    int32_t GetIndex() const { return Index; }
    const Command& GetClaimRewardCommand() const { return ClaimRewardCommand; }
    const Command& GetShowRewardCommand() const { return ShowRewardCommand; }

    int32_t Index = 0;
    // Sends ClaimDailyPointReward(Index).
    Command ClaimRewardCommand;
    // Execute shows the dot's reward pop-up, cancel hides it.
    Command ShowRewardCommand;

private:
    std::shared_ptr<const DailyPointDotRewardData> nestData;
    int32_t missionMaxPoint = 0;
    bool rewardClaimed = false;
    bool showReward = false;
};

// The day's points mission and its dots.
class DailyPointMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(DailyPointMissionItemModel)
    using DotList = DataBinding::ObservableList<std::shared_ptr<DailyPointDotItemModel>>;

    explicit DailyPointMissionItemModel(int32_t missionID);
    explicit DailyPointMissionItemModel(std::shared_ptr<const DailyPointMissionData> data);

    std::shared_ptr<const DailyPointMissionData> NestMissionData() const;
    std::shared_ptr<DailyPointMissionMessage> NestMissionMsg() const;
    uint32_t PointDotRewardsFlag() const;
    const std::shared_ptr<DotList>& DailyPointDotItemModels() const { return dots; }
    void SetDailyPointDotItemModels(std::shared_ptr<DotList> value);

    void SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg) override;
    // Marks each dot claimed from the message's bits.
    void RefreshPointDotRewardClaimed();
    // Asks for every dot that is neither marked claimed nor has its bit set, in dot order.
    void CheckPointDotRewardClaim();

private:
    void Init();

    std::shared_ptr<DotList> dots = std::make_shared<DotList>();
};

} // namespace Corvane::Zandrel
