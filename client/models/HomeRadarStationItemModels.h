#pragma once
// The radar station and its dispatch missions: HomeRadarStationItemModel (the building, its three
// panels and its answers to the dispatch requests), HomeDispatchGridItemModel (one dispatch slot: a
// mission and the material one start costs) and HomeDispatchMissionItemModel (one dispatch mission
// with its pushed message: the wingman away on it, the time left, the rewards).
//
// A dispatch runs: "DispatchMessageBox" (bit Dispatch) -> a mission's OpenChooseWingmanCommand ->
// the chooser (bit ChooseItem; the screens staff the mission through ScreenHooks::dispatchStaff) ->
// ClaimStartDispatchMission -> the pushes re-notify the mission -> the countdown once a second while
// the box is open -> ClaimDispatchMissionReward -> on Success the currency rewards fly and the
// confirmation box lists the granted rewards. A refused start or claim shows nothing.
//
// The panels are bits of CurHomeRadarStationPanelFlag (UpLevel 1, Dispatch 2, ChooseItem 4); opening
// an open panel or closing a closed one is refused. A box closed from outside gives its bit back
// (OnPanelBoxClosed), and a new menu starts with none set (ClearPanelFlags).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/models/HomeBuildItemModels.h"
#include "client/models/MissionItemModels.h"
#include "engine/Event.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/ResultCodes.h"
#include "ui/effects/UIItemFlyManager.h"

namespace Corvane::Zandrel {

struct DispatchMissionData;
struct WingmanData;
struct FragmentItemData;
class DispatchMissionMessage;
class FragmentItemModel;
class WingmanItemModel;

enum class HomeRadarStationPanelFlag : uint32_t { None = 0, UpLevel = 1, Dispatch = 2, ChooseItem = 4 };

class HomeDispatchMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(HomeDispatchMissionItemModel)
    using TargetType = UIItemFlyManager::TargetType;

    explicit HomeDispatchMissionItemModel(int32_t missionID);
    explicit HomeDispatchMissionItemModel(std::shared_ptr<const DispatchMissionData> data);

    void Init();
    void SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg) override;
    // The countdown texts and the state that depends on them.
    void RefreshMissionState();

    std::shared_ptr<const DispatchMissionData> NestMissionData() const;
    std::shared_ptr<DispatchMissionMessage> NestMissionMsg() const;
    std::vector<Reward> Rewards() const;
    // The currency rewards, each scaled by the radar station's and the headquarters' profit ratios.
    std::string RewardsStringFormat() const;
    const std::shared_ptr<::BooleanEvent>& FlyEvent() const { return flyEvent; }
    void SetFlyEvent(std::shared_ptr<::BooleanEvent> value);
    // Where the first reward flies; Gold without rewards.
    TargetType GetTargetType() const;
    std::string RewardItemIcon() const;
    int32_t TotalMinute() const;
    Engine::TimeSpan TotalTimeSpan() const;
    std::string TotalTimeString() const;
    std::string TotalTimeStringFormat() const;
    Engine::TimeSpan PassTimeSpan() const;
    int32_t PassMinute() const;
    Engine::TimeSpan RemainTimeSpan() const;
    std::string RemainTimeString() const;
    std::string RemainTimeStringFormat() const;
    std::string CurDispatchItemID() const;
    std::shared_ptr<const WingmanData> CurDispatchItemData() const;
    std::shared_ptr<WingmanItemModel> CurDispatchItemModel() const;
    std::string WingmanIcon() const;
    bool CurChooseDispatchItem() const { return CurDispatchItemData() != nullptr; }
    // The message's state, except that a running mission whose time is up reads Completed.
    MissionState CurMissionState() const;
    const Command& GetOpenChooseWingmanCommand() const { return OpenChooseWingmanCommand; }

    Command OpenChooseWingmanCommand;

private:
    void InitCommands();

    std::shared_ptr<::BooleanEvent> flyEvent;
};

class HomeDispatchGridItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeDispatchGridItemModel)
    explicit HomeDispatchGridItemModel(HomeRadarDispatchGridData data) : nestData(std::move(data)) {}

    const HomeRadarDispatchGridData& NestGridData() const { return nestData; }
    int32_t BindMissionID() const { return nestData.MissionID; }
    int32_t MissionID() const { return nestData.MissionID; }
    std::shared_ptr<HomeDispatchMissionItemModel> BindHomeDispatchMissionItemModel() const;
    int32_t NeedWingmanLevel() const;
    const std::string& SpendMaterial() const { return nestData.SpendMaterial; }
    int32_t SpendAmount() const { return nestData.SpendAmount; }
    std::shared_ptr<FragmentItemModel> SpendMaterialItem() const;
    std::shared_ptr<const FragmentItemData> SpendMaterialItemData() const;
    std::string RequiresString() const;

private:
    HomeRadarDispatchGridData nestData;
};

class HomeRadarStationItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeRadarStationItemModel)
    using GridList = DataBinding::ObservableList<std::shared_ptr<HomeDispatchGridItemModel>>;
    static constexpr float refreshStateTimeInterval = 1.0f;

    explicit HomeRadarStationItemModel(std::shared_ptr<const HomeBuildData> data);
    ~HomeRadarStationItemModel() override;

    void Release() override {}
    // Every frame while the radar station is the chosen building on the home panel: the running
    // missions' countdowns once a second while the dispatch box is open.
    void Updata();

    uint32_t CurHomeRadarStationPanelFlag() const { return panelFlag; }
    bool SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag flag, bool isSet);
    // The panel's box was closed from outside: clears its bit when still set (no box is touched).
    void OnPanelBoxClosed(HomeRadarStationPanelFlag flag);
    // Clears every bit without touching the boxes (a new menu starts with none open).
    void ClearPanelFlags();
    bool InUpLevelPanel() const { return (panelFlag & 1u) != 0; }
    bool InDispatchPanel() const { return (panelFlag & 2u) != 0; }
    bool InChooseItemPanel() const { return (panelFlag & 4u) != 0; }

    std::shared_ptr<const HomeRadarStationData> RadarStationData() const;
    std::shared_ptr<const HomeRadarStationLevelData> RadarStationLevelData() const;
    std::shared_ptr<const HomeRadarStationLevelData> NextRadarStationLevelData() const;
    int32_t NeedWingmanLevel() const;
    int32_t OverriteMissionTime() const;
    int32_t OverriteMissionTimeNext() const;
    std::shared_ptr<GridList> HomeDispatchGridItemModels() const;
    const std::shared_ptr<HomeDispatchMissionItemModel>& CurHomeDispatchMissionItemModel() const { return curMission; }
    void SetCurHomeDispatchMissionItemModel(std::shared_ptr<HomeDispatchMissionItemModel> value);

    Command OpenDispatchPanelCommand;
    Command CloseDispatchPanelCommand;
    Command OpenChooseItemPanelCommand;
    Command CloseChooseItemPanelCommand;

protected:
    void NestMessage_PropertyChanged(std::string_view propertyName) override;
    void OnOpenUplevelPanel() override;
    void OnCloseUplevelPanel() override;

private:
    void Init();
    void NotifyPanelBit(HomeRadarStationPanelFlag flag);
    void NotifySlotsOf(int32_t missionID);
    void OnStartReply(InventoryResult result, int32_t missionID);
    void OnClaimReply(InventoryResult result, int32_t missionID, const std::vector<Reward>& rewards);

    float refreshStateTimer = 0.0f;
    std::shared_ptr<HomeDispatchMissionItemModel> curMission;
    uint32_t panelFlag = 0;
    Engine::Subscription startReply;
    Engine::Subscription claimReply;
};

// Re-renders the reward texts of every dispatch slot's mission (a profit ratio changed).
void RefreshDispatchRewardTexts();

} // namespace Corvane::Zandrel
