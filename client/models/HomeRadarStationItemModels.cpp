/*
 * Models the radar station building and the dispatch missions it runs, for a UI bound by property
 * name. A slot finds its mission by id in GameStateManager, the mission derives its times and
 * state from its server message and the clock, and the station keeps the panel bits and the
 * mission now being staffed. Commands go out through the server service or the station's panel
 * switch, and the answers come back through two ClientService events that re-announce the affected
 * slots. The clock raises no event, so Updata must be called regularly for the countdowns to move
 * while the dispatch panel is open.
 */
#include "client/models/HomeRadarStationItemModels.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/RewardItemModel.h"
#include "client/models/ScreenHooks.h"
#include "client/models/WingmanItemModel.h"
#include "core/util/TimeUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

// Views bind by these strings, and the NotifyPropertyChanged calls below repeat them. Renaming one
// means changing both places, or the bound view stops updating.
ZANDREL_REFLECT(Corvane::Zandrel::HomeDispatchMissionItemModel, Corvane::Zandrel::MissionItemModel)
{
    using M = Corvane::Zandrel::HomeDispatchMissionItemModel;
    prop("RewardsStringFormat", &M::RewardsStringFormat);
    prop("FlyEvent", &M::FlyEvent);
    // The getter is GetTargetType because TargetType already names a type inside the class.
    prop("TargetType", &M::GetTargetType);
    prop("RewardItemIcon", &M::RewardItemIcon);
    prop("TotalMinute", &M::TotalMinute);
    prop("TotalTimeString", &M::TotalTimeString);
    prop("TotalTimeStringFormat", &M::TotalTimeStringFormat);
    prop("PassMinute", &M::PassMinute);
    prop("RemainTimeString", &M::RemainTimeString);
    prop("RemainTimeStringFormat", &M::RemainTimeStringFormat);
    prop("CurDispatchItemID", &M::CurDispatchItemID);
    prop("CurDispatchItemModel", &M::CurDispatchItemModel);
    prop("WingmanIcon", &M::WingmanIcon);
    prop("CurChooseDispatchItem", &M::CurChooseDispatchItem);
    prop("CurMissionState", &M::CurMissionState);
    prop("OpenChooseWingmanCommand", &M::GetOpenChooseWingmanCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeDispatchGridItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeDispatchGridItemModel;
    prop("BindMissionID", &M::BindMissionID);
    prop("MissionID", &M::MissionID);
    prop("BindHomeDispatchMissionItemModel", &M::BindHomeDispatchMissionItemModel);
    prop("NeedWingmanLevel", &M::NeedWingmanLevel);
    prop("SpendMaterial", &M::SpendMaterial);
    prop("SpendAmount", &M::SpendAmount);
    prop("SpendMaterialItem", &M::SpendMaterialItem);
    prop("RequiresString", &M::RequiresString);
}
// The three In...Panel entries are computed from panelFlag, so they change for a view only when
// NotifyPanelBit or ClearPanelFlags raises their names.
ZANDREL_REFLECT(Corvane::Zandrel::HomeRadarStationItemModel, Corvane::Zandrel::HomeBuildItemModel)
{
    using M = Corvane::Zandrel::HomeRadarStationItemModel;
    prop("NeedWingmanLevel", &M::NeedWingmanLevel);
    prop("OverriteMissionTime", &M::OverriteMissionTime);
    prop("OverriteMissionTimeNext", &M::OverriteMissionTimeNext);
    prop("HomeDispatchGridItemModels", &M::HomeDispatchGridItemModels);
    prop("CurHomeDispatchMissionItemModel", &M::CurHomeDispatchMissionItemModel);
    prop("InUpLevelPanel", &M::InUpLevelPanel);
    prop("InDispatchPanel", &M::InDispatchPanel);
    prop("InChooseItemPanel", &M::InChooseItemPanel);
    prop("OpenDispatchPanelCommand", &M::OpenDispatchPanelCommand);
    prop("CloseDispatchPanelCommand", &M::CloseDispatchPanelCommand);
    prop("OpenChooseItemPanelCommand", &M::OpenChooseItemPanelCommand);
    prop("CloseChooseItemPanelCommand", &M::CloseChooseItemPanelCommand);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;

// An answer from the hook wins; otherwise the ratio comes from the building's model in the bag. A
// building without a model gives 0, not 1, so a product with it is 0 as well.
float ProfitRatio(HomeBuildType kind)
{
    if (const auto ratio = ScreenHooks::Ask(&ScreenHooks::homeBaseProfitRatio, static_cast<int32_t>(kind)))
        return *ratio;
    const auto model = BagManager::Instance().GetHomeBuildItemModel(kind);
    return model ? model->BaseProfitRatio() : 0.0f;
}

// Looked up on each call instead of being cached. Null when the bag has no such building or its
// model is of another class, so callers must check.
std::shared_ptr<HomeRadarStationItemModel> RadarStation()
{
    return std::dynamic_pointer_cast<HomeRadarStationItemModel>(
        BagManager::Instance().GetHomeBuildItemModel(HomeBuildType::RadarStation));
}

// "hh:mm:ss" of the span's hour, minute and second components, each at least 0.
std::string Clock(Engine::TimeSpan span)
{
    // These are components, not totals: a span of 26 hours prints as "02:00:00" because the day is
    // left out. A negative span has components of 0 or less, so it prints as "00:00:00".
    return Engine::Format::Composite("{0:D2}:{1:D2}:{2:D2}", std::max(0, span.Hours()), std::max(0, span.Minutes()),
                                     std::max(0, span.Seconds()));
}

// Decides whether a claimed reward plays its fly animation; with other target types OnClaimReply
// skips FlyEvent and still shows the confirmation.
bool Flies(UIItemFlyManager::TargetType type)
{
    return type == UIItemFlyManager::TargetType::Gold || type == UIItemFlyManager::TargetType::Diamond;
}
} // namespace

// The reward text is computed on reading from the profit ratios of two buildings. A change of
// ratio touches nothing in the mission itself, so the text has to be announced from here for each
// slot that has a mission.
void RefreshDispatchRewardTexts()
{
    for (const auto& slot : GameStateManager::Instance().HomeDispatchGridItemModels())
        if (const auto mission = slot ? slot->BindHomeDispatchMissionItemModel() : nullptr)
            mission->PubNotifyPropertyChanged("RewardsStringFormat");
}

// ---------------------------------------------------------------- HomeDispatchMissionItemModel

HomeDispatchMissionItemModel::HomeDispatchMissionItemModel(int32_t missionID)
    : MissionItemModel(missionID, MissionType::DispatchMission), flyEvent(std::make_shared<::BooleanEvent>())
{
    InitCommands();
}

HomeDispatchMissionItemModel::HomeDispatchMissionItemModel(std::shared_ptr<const DispatchMissionData> data)
    : MissionItemModel(std::shared_ptr<const MissionData>(std::move(data))),
      flyEvent(std::make_shared<::BooleanEvent>())
{
    InitCommands();
}

// Builds both commands anew around the id that MissionID() returns at this moment.
void HomeDispatchMissionItemModel::Init()
{
    InitCommands();
}

void HomeDispatchMissionItemModel::InitCommands()
{
    // The commands capture the id by value and not the model, so a view may hold a command longer
    // than the model. The mission is looked up again when the wingman command runs.
    const int32_t id = MissionID();
    OpenChooseWingmanCommand = std::make_shared<RelayCommand>([id] {
        const auto radar = RadarStation();
        if (!radar) return;
        // The mission must be set before the panel opens, because opening it calls the
        // dispatchStaff hook at once. If the panel is already open the switch is refused, but the
        // chosen mission has still changed.
        radar->SetCurHomeDispatchMissionItemModel(GameStateManager::Instance().GetHomeDispatchMissionItemModel(id));
        if (radar->OpenChooseItemPanelCommand) radar->OpenChooseItemPanelCommand->Execute();
    });
    // The reward flies when the server grants it (the radar station's answer), not before.
    SetClaimRewardCommand(std::make_shared<RelayCommand>(
        [id] { ClientService::Instance().ServerService().ClaimDispatchMissionReward(id); }));
}

// The base stores the message first, since the getters read it back through NestMessage().
// Everything is then announced even for a null message, so that views fall back to the empty
// values.
void HomeDispatchMissionItemModel::SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg)
{
    MissionItemModel::SetNestMissionMsg(std::move(msg));
    NotifyAllPropertiesChanged();
    // Also stops here when the message is of another type, because NestMissionMsg() casts and then
    // returns null.
    if (!NestMissionMsg()) return;
    WatchMessage([this](std::string_view name) {
        // These two fields feed several derived properties, such as CurMissionState, WingmanIcon
        // and CurDispatchItemModel, so all are announced instead of a single name.
        if (name == "State" || name == "DispatchItemID") NotifyAllPropertiesChanged();
    });
}

// These values depend on the clock and change without any message change. Updata calls this for
// each mission that is underway.
void HomeDispatchMissionItemModel::RefreshMissionState()
{
    NotifyPropertyChanged("CurMissionState");
    NotifyPropertyChanged("RemainTimeString");
    NotifyPropertyChanged("RemainTimeStringFormat");
}

// Null when the row is missing or is not a dispatch row; the cast is repeated on each call.
std::shared_ptr<const DispatchMissionData> HomeDispatchMissionItemModel::NestMissionData() const
{
    return std::dynamic_pointer_cast<const DispatchMissionData>(NestData());
}

std::shared_ptr<DispatchMissionMessage> HomeDispatchMissionItemModel::NestMissionMsg() const
{
    return std::dynamic_pointer_cast<DispatchMissionMessage>(NestMessage());
}

std::vector<Reward> HomeDispatchMissionItemModel::Rewards() const
{
    const auto record = NestMissionData();
    return record ? record->Rewards : std::vector<Reward>{};
}

// The two ratios multiply: 1.2 for the station and 1.5 for the headquarters pass 1.8 on. If either
// building has no ratio, 0 is passed. The {0}, {1} and {2} in the template are left for
// ConverRewardString to fill.
std::string HomeDispatchMissionItemModel::RewardsStringFormat() const
{
    const float ratio = ProfitRatio(HomeBuildType::RadarStation) * ProfitRatio(HomeBuildType::Headquarters);
    return PlayerCharacter::ConverRewardString(
        Rewards(), std::string("<color=\"#00000000\"><quad name={0} size={1} /></color>x{2}"), 40, ratio);
}

void HomeDispatchMissionItemModel::SetFlyEvent(std::shared_ptr<::BooleanEvent> value)
{
    SetProperty(flyEvent, std::move(value), "FlyEvent");
}

// Only the first reward decides the target, even when the mission gives several. Without a reward
// the answer is Gold.
HomeDispatchMissionItemModel::TargetType HomeDispatchMissionItemModel::GetTargetType() const
{
    const auto first = FirstReward();
    return first ? first->FlyTargetType() : TargetType::Gold;
}

std::string HomeDispatchMissionItemModel::RewardItemIcon() const
{
    const auto first = FirstReward();
    return first ? first->IconName() : std::string();
}

// The duration in minutes comes from the server message's target value, not from the table row, so
// it is 0 until a message is set.
int32_t HomeDispatchMissionItemModel::TotalMinute() const
{
    const auto msg = NestMissionMsg();
    return msg ? msg->TargetValue() : 0;
}

Engine::TimeSpan HomeDispatchMissionItemModel::TotalTimeSpan() const
{
    return Engine::TimeSpan::FromMinutes(TotalMinute());
}

std::string HomeDispatchMissionItemModel::TotalTimeString() const
{
    return Clock(TotalTimeSpan());
}

std::string HomeDispatchMissionItemModel::TotalTimeStringFormat() const
{
    return Engine::Format::Composite("{0}", TotalTimeString());
}

// Negative when the local clock is behind the start time; zero without a message.
Engine::TimeSpan HomeDispatchMissionItemModel::PassTimeSpan() const
{
    const auto msg = NestMissionMsg();
    return msg ? TimeUtility::Now() - msg->StartTime() : Engine::TimeSpan();
}

int32_t HomeDispatchMissionItemModel::PassMinute() const
{
    const double minutes = PassTimeSpan().TotalMinutes();
    // Whole minutes, rounded down: 90 seconds give 1. The upper bound is applied before the cast
    // because converting a double outside the int32_t range is undefined behaviour.
    return minutes < 0 ? 0 : static_cast<int32_t>(std::min(minutes, 2147483647.0));
}

// Goes below zero once the mission is overdue: 30 minutes in total, started 45 minutes ago, leaves
// -15. RemainTimeString prints that as zeros and CurMissionState relies on the sign.
Engine::TimeSpan HomeDispatchMissionItemModel::RemainTimeSpan() const
{
    return TotalTimeSpan() - PassTimeSpan();
}

std::string HomeDispatchMissionItemModel::RemainTimeString() const
{
    return Clock(RemainTimeSpan());
}

std::string HomeDispatchMissionItemModel::RemainTimeStringFormat() const
{
    return Engine::Format::Composite("{0}", RemainTimeString());
}

// An empty string stands both for no message and for a message with no wingman assigned.
std::string HomeDispatchMissionItemModel::CurDispatchItemID() const
{
    const auto msg = NestMissionMsg();
    return msg ? msg->DispatchItemID().value_or("") : std::string();
}

std::shared_ptr<const WingmanData> HomeDispatchMissionItemModel::CurDispatchItemData() const
{
    const std::string id = CurDispatchItemID();
    if (id.empty()) return nullptr;
    // Find returns a pointer to the stored entry, or null for an id the table lacks, hence the
    // second dereference.
    const auto* found = GameDataSet::Instance().wingmanDictionary.Find(id);
    return found ? *found : nullptr;
}

std::shared_ptr<WingmanItemModel> HomeDispatchMissionItemModel::CurDispatchItemModel() const
{
    // The table row is checked first, so the hook is never asked about an empty or unknown id. An
    // unanswered hook gives null too.
    if (!CurDispatchItemData()) return nullptr;
    return ScreenHooks::Ask(&ScreenHooks::wingmanItemModel, CurDispatchItemID()).value_or(nullptr);
}

std::string HomeDispatchMissionItemModel::WingmanIcon() const
{
    const auto row = CurDispatchItemData();
    return row ? row->IconName : std::string();
}

// A mission still marked Underway counts as Completed once its time is up, without waiting for the
// server to say so. With 30 minutes in total and a start 30 minutes ago, the remainder is 0 and
// the result is Completed. The stored state is not changed.
MissionState HomeDispatchMissionItemModel::CurMissionState() const
{
    const MissionState state = State();
    if (state == MissionState::Underway && RemainTimeSpan().TotalSeconds() <= 0.0) return MissionState::Completed;
    return state;
}

// ---------------------------------------------------------------- HomeDispatchGridItemModel

std::shared_ptr<HomeDispatchMissionItemModel> HomeDispatchGridItemModel::BindHomeDispatchMissionItemModel() const
{
    // Resolved by id on each call, so the slot follows a new mission id without holding the model.
    // Callers in this code check for null.
    return GameStateManager::Instance().GetHomeDispatchMissionItemModel(nestData.MissionID);
}

// The requirement belongs to the station's level, so it is the same for each slot and rises or
// falls with the building.
int32_t HomeDispatchGridItemModel::NeedWingmanLevel() const
{
    const auto radar = RadarStation();
    return radar ? radar->NeedWingmanLevel() : 0;
}

std::shared_ptr<FragmentItemModel> HomeDispatchGridItemModel::SpendMaterialItem() const
{
    return BagManager::Instance().GetFragmentItemModel(nestData.SpendMaterial);
}

std::shared_ptr<const FragmentItemData> HomeDispatchGridItemModel::SpendMaterialItemData() const
{
    return GameDataSet::Instance().GetFragmentItemData(nestData.SpendMaterial);
}

// The translated text receives the level as {0}, the material's icon name as {1} and the amount as
// {2}. A missing translation gives an empty string, and a missing material an empty icon name.
std::string HomeDispatchGridItemModel::RequiresString() const
{
    const auto material = SpendMaterialItem();
    return Engine::Format::Composite(Localization::Instance().Get(TranslationID::Dispatch_RequiresString).value_or(""),
                                     NeedWingmanLevel(), material ? material->IconName() : std::string(),
                                     SpendAmount());
}

// ---------------------------------------------------------------- HomeRadarStationItemModel

HomeRadarStationItemModel::HomeRadarStationItemModel(std::shared_ptr<const HomeBuildData> data)
    : HomeBuildItemModel(std::move(data))
{
    Init();
}

HomeRadarStationItemModel::~HomeRadarStationItemModel() = default;

// The commands and both reply handlers capture this, so none of them may run after the model is
// destroyed.
void HomeRadarStationItemModel::Init()
{
    OpenDispatchPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag::Dispatch, true); });
    CloseDispatchPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag::Dispatch, false); });
    OpenChooseItemPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag::ChooseItem, true); });
    CloseChooseItemPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag::ChooseItem, false); });
    auto& client = ClientService::Instance();
    // The MissionResult argument is ignored; success is judged by the InventoryResult alone.
    startReply = client.ReplyClaimStartDispatchMissionEvent.Subscribe(
        [this](InventoryResult result, MissionResult, int32_t missionID, const std::string&) {
            OnStartReply(result, missionID);
        });
    claimReply = client.ReplyClaimDispatchMissionRewardEvent.Subscribe(
        [this](InventoryResult result, MissionResult, int32_t missionID, const RewardList& rewards) {
            OnClaimReply(result, missionID, rewards);
        });
}

std::shared_ptr<const HomeRadarStationData> HomeRadarStationItemModel::RadarStationData() const
{
    // The building's own row is preferred; the shared table row is used when that one is absent or
    // of another type.
    if (auto own = std::dynamic_pointer_cast<const HomeRadarStationData>(NestOtherData())) return own;
    return GameDataSet::Instance().homeRadarStationData;
}

std::shared_ptr<const HomeRadarStationLevelData> HomeRadarStationItemModel::RadarStationLevelData() const
{
    return std::dynamic_pointer_cast<const HomeRadarStationLevelData>(NestLevelData());
}

// At the top level there is no next row, so the current one is returned and the "next" mission
// time equals the present one.
std::shared_ptr<const HomeRadarStationLevelData> HomeRadarStationItemModel::NextRadarStationLevelData() const
{
    if (auto next = std::dynamic_pointer_cast<const HomeRadarStationLevelData>(NextNestLevelData())) return next;
    return RadarStationLevelData();
}

int32_t HomeRadarStationItemModel::NeedWingmanLevel() const
{
    const auto row = RadarStationLevelData();
    return row ? row->NeedWingmanLevel : 0;
}

int32_t HomeRadarStationItemModel::OverriteMissionTime() const
{
    const auto row = RadarStationLevelData();
    return row ? row->OverriteMissionTime : 0;
}

int32_t HomeRadarStationItemModel::OverriteMissionTimeNext() const
{
    const auto row = NextRadarStationLevelData();
    return row ? row->OverriteMissionTime : 0;
}

std::shared_ptr<HomeRadarStationItemModel::GridList> HomeRadarStationItemModel::HomeDispatchGridItemModels() const
{
    // The mirror's list lives as long as the mirror; the view holds it without owning it.
    auto& list = const_cast<GridList&>(GameStateManager::Instance().HomeDispatchGridItemModels());
    // Aliasing constructor with an empty owner: the pointer is not null, yet it counts no
    // references and deletes nothing. It must therefore not be used after the manager's list is
    // gone.
    return std::shared_ptr<GridList>(std::shared_ptr<GridList>(), &list);
}

void HomeRadarStationItemModel::SetCurHomeDispatchMissionItemModel(std::shared_ptr<HomeDispatchMissionItemModel> value)
{
    SetProperty(curMission, std::move(value), "CurHomeDispatchMissionItemModel");
}

void HomeRadarStationItemModel::NestMessage_PropertyChanged(std::string_view propertyName)
{
    HomeBuildItemModel::NestMessage_PropertyChanged(propertyName);
    // Dispatch rewards are scaled by this building's profit ratio, so a new level has to
    // re-announce their texts.
    if (propertyName == "Level") RefreshDispatchRewardTexts();
}

void HomeRadarStationItemModel::OnOpenUplevelPanel()
{
    HomeBuildItemModel::OnOpenUplevelPanel();
    // Refused only when the bit is already set, meaning that the flag and the panel were out of
    // step; this is logged and nothing else is undone.
    if (!SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag::UpLevel, true))
        Engine::Debug::LogWarning("Panel State Error");
}

void HomeRadarStationItemModel::OnCloseUplevelPanel()
{
    HomeBuildItemModel::OnCloseUplevelPanel();
    if (!SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag::UpLevel, false))
        Engine::Debug::LogWarning("Panel State Error");
}

// Each bit has its own bound property. A value that is not exactly one of the three panels raises
// nothing.
void HomeRadarStationItemModel::NotifyPanelBit(HomeRadarStationPanelFlag flag)
{
    switch (flag) {
    case HomeRadarStationPanelFlag::UpLevel:
        NotifyPropertyChanged("InUpLevelPanel");
        break;
    case HomeRadarStationPanelFlag::Dispatch:
        NotifyPropertyChanged("InDispatchPanel");
        break;
    case HomeRadarStationPanelFlag::ChooseItem:
        NotifyPropertyChanged("InChooseItemPanel");
        break;
    default:
        break;
    }
}

// Returns false, with no side effects, when the panel is already in the requested state. Pass a
// single panel: the xor below flips each bit given, so a half-set combination would come out
// inverted.
bool HomeRadarStationItemModel::SwitchHomeRadarStationPanelState(HomeRadarStationPanelFlag flag, bool isSet)
{
    const auto bits = static_cast<uint32_t>(flag);
    const bool allSet = (panelFlag & bits) == bits;
    if (isSet == allSet) return false;
    // The bit changes before the box is opened or closed. If closing the box leads to
    // OnPanelBoxClosed, that call finds the bit already clear and returns, so the change is not
    // announced twice.
    panelFlag ^= bits;
    NotifyPanelBit(flag);
    switch (flag) {
    case HomeRadarStationPanelFlag::ChooseItem:
        // Only opening calls the hook; closing this panel just clears the bit and notifies.
        if (isSet) ScreenHooks::Call(&ScreenHooks::dispatchStaff);
        break;
    case HomeRadarStationPanelFlag::Dispatch:
        if (isSet) {
            if (auto boxes = MessageBoxManager::Instance())
                boxes->Open(ScreenPanelsContainer::DispatchMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
            GameStateManager::Instance().TrySetGameStorageFlagState(
                NewUserTutorialAnalyticsFlag::TFirstEnterRadarStation);
        } else if (auto boxes = MessageBoxManager::Instance()) {
            boxes->Close(ScreenPanelsContainer::DispatchMessageBox, true);
        }
        break;
    default:
        break;
    }
    // The station stays the chosen building while any of its panels is open. Closing ChooseItem
    // with Dispatch still open sends RadarStation again; closing Dispatch as well sends None.
    ScreenHooks::Call(&ScreenHooks::homeChooseBuild,
                      static_cast<int32_t>(panelFlag != 0 ? HomeBuildType::RadarStation : HomeBuildType::None));
    return true;
}

// For a box that has already gone: it clears the bit and updates the chosen building but does not
// ask the box manager to close anything. Does nothing when the bit is already clear.
void HomeRadarStationItemModel::OnPanelBoxClosed(HomeRadarStationPanelFlag flag)
{
    const auto bits = static_cast<uint32_t>(flag);
    if ((panelFlag & bits) != bits) return;
    panelFlag &= ~bits;
    NotifyPanelBit(flag);
    ScreenHooks::Call(&ScreenHooks::homeChooseBuild,
                      static_cast<int32_t>(panelFlag != 0 ? HomeBuildType::RadarStation : HomeBuildType::None));
}

// Unlike the switch, this leaves the boxes and the homeChooseBuild hook alone and only resets the
// bits and their bound properties.
void HomeRadarStationItemModel::ClearPanelFlags()
{
    if (panelFlag == 0) return;
    panelFlag = 0;
    NotifyPropertyChanged("InUpLevelPanel");
    NotifyPropertyChanged("InDispatchPanel");
    NotifyPropertyChanged("InChooseItemPanel");
}

void HomeRadarStationItemModel::Updata()
{
    if (!InDispatchPanel()) return;
    // Time adds up only while the dispatch panel is open; closing it keeps the partial sum for the
    // next opening.
    refreshStateTimer += Engine::Time::deltaTime();
    if (refreshStateTimer < refreshStateTimeInterval) return;
    for (const auto& slot : GameStateManager::Instance().HomeDispatchGridItemModels()) {
        const auto mission = slot ? slot->BindHomeDispatchMissionItemModel() : nullptr;
        const auto msg = mission ? mission->NestMissionMsg() : nullptr;
        // Tests the message's own state, not CurMissionState, which already reads Completed when
        // time runs out. An overdue mission therefore still gets the refresh that shows its
        // completion.
        if (msg && msg->State() == MissionState::Underway) mission->RefreshMissionState();
    }
    // Reset to zero, so the overshoot is dropped: with an interval of 1 second and frames of 0.4,
    // the refresh comes at 1.2 and counting restarts from 0.
    refreshStateTimer = 0.0f;
}

// Announces the slot and not the mission, so that bindings which go through the slot read the
// mission again.
void HomeRadarStationItemModel::NotifySlotsOf(int32_t missionID)
{
    for (const auto& slot : GameStateManager::Instance().HomeDispatchGridItemModels()) {
        const auto mission = slot ? slot->BindHomeDispatchMissionItemModel() : nullptr;
        if (mission && mission->MissionID() == missionID) slot->PubNotifyAllPropertiesChanged();
    }
}

void HomeRadarStationItemModel::OnStartReply(InventoryResult result, int32_t missionID)
{
    if (result != InventoryResult::Success) return;
    NotifySlotsOf(missionID);
}

void HomeRadarStationItemModel::OnClaimReply(InventoryResult result, int32_t missionID,
                                             const std::vector<Reward>& rewards)
{
    if (result != InventoryResult::Success) return;
    const auto mission = GameStateManager::Instance().GetHomeDispatchMissionItemModel(missionID);
    // Without a mission model nothing is shown, not even the confirmation.
    if (!mission) return;
    // The fly target comes from the mission's first reward, not from the list in the answer.
    if (Flies(mission->GetTargetType()) && mission->FlyEvent()) mission->FlyEvent()->Raise(true);
    NotifySlotsOf(missionID);
    // Shows the rewards the server actually granted, as given in its answer.
    ScreenHooks::Call(&ScreenHooks::rewardConfirm, rewards);
}

} // namespace Corvane::Zandrel
