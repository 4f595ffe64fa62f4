/*
 * Joins mission records from the game tables with the progress messages pushed for them, and
 * offers the result to data binding. Construction finds the record, builds the reward list and
 * sets the commands; SetNestMissionMsg later attaches a message and turns its changes into
 * announcements of the properties derived from it. Progress, ratio, state and texts are computed
 * on each read from the record and the message, so announcing a name is enough to refresh them.
 * The claim commands only send a request to the server; the models learn of the outcome through
 * the message.
 */
#include "client/models/MissionItemModels.h"

#include <algorithm>

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/RewardItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/RedPointManager.h"

// The names registered here are the ones that the SetProperty and Notify calls further down pass
// as strings, so a renamed property has to change in both places.
ZANDREL_REFLECT(Corvane::Zandrel::MissionItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::MissionItemModel;
    prop("MissionID", &M::MissionID);
    prop("MissionName", &M::MissionName);
    prop("Description", &M::Description);
    prop("TargetValue", &M::TargetValue);
    prop("CurrentValue", &M::CurrentValue);
    prop("CurrentValueDesc", &M::CurrentValueDesc);
    prop("ValueFormat", &M::ValueFormat);
    prop("DescriptionValueFormat", &M::DescriptionValueFormat);
    prop("CurrentDoneRatio", &M::CurrentDoneRatio);
    prop("State", &M::State);
    prop("IsDone", &M::IsDone);
    prop("IsGainedReward", &M::IsGainedReward);
    // RewardList is already the class's alias for the list type, so the getter needs another name
    // than the property.
    prop("RewardList", &M::GetRewardList);
    prop("FirstReward", &M::FirstReward);
    prop("ClaimRewardTrigger", &M::ClaimRewardTrigger);
    prop("ClaimRewardCommand", &M::ClaimRewardCommand);
    prop("ResetMissionCommand", &M::ResetMissionCommand);
}
// The daily and weekly kinds add no properties; they differ from the base in their claim request
// and in following their message.
ZANDREL_REFLECT(Corvane::Zandrel::DailyMissionItemModel, Corvane::Zandrel::MissionItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::WeeklyMissionItemModel, Corvane::Zandrel::MissionItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::DailyPointMissionItemModel, Corvane::Zandrel::MissionItemModel)
{
    using M = Corvane::Zandrel::DailyPointMissionItemModel;
    prop("PointDotRewardsFlag", &M::PointDotRewardsFlag);
    prop("DailyPointDotItemModels", &M::DailyPointDotItemModels);
}
ZANDREL_REFLECT(Corvane::Zandrel::DailyPointDotItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::DailyPointDotItemModel;
    prop("LocalPos", &M::LocalPos);
    prop("Point", &M::Point);
    prop("MissionMaxPoint", &M::MissionMaxPoint);
    // Index and the two commands are public fields of the dot, which is why their getters carry a
    // Get prefix while the property names do not.
    prop("Index", &M::GetIndex);
    prop("RewardStringFormat", &M::RewardStringFormat);
    prop("RewardClaimed", &M::RewardClaimed);
    prop("ShowReward", &M::ShowReward, &M::SetShowReward);
    prop("ClaimRewardCommand", &M::GetClaimRewardCommand);
    prop("ShowRewardCommand", &M::GetShowRewardCommand);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;

// The record under the key, without the lookup's warning for a missing one.
template <class Index, class K> std::shared_ptr<const MissionData> RecordOf(const Index& index, const K& key)
{
    // Find gives a pointer to the stored entry or null, so it is tested before it is dereferenced.
    // The explicit conversion lets tables with different record types share this helper, as long
    // as their pointers convert to one of MissionData.
    const auto* found = index.Find(key);
    return found ? std::shared_ptr<const MissionData>(*found) : nullptr;
}

// Searches only the table of the given kind, so an id that exists under another kind is not found.
// A kind without a case here gives null, and the model then works without a record.
std::shared_ptr<const MissionData> LookUp(int32_t itemID, MissionType type)
{
    const auto& data = GameDataSet::Instance();
    switch (type) {
    case MissionType::DailyPointMission:
        return RecordOf(data.dailyPointMissionDic, itemID);
    case MissionType::DailyMission:
        return RecordOf(data.dailyMissionDic, itemID);
    case MissionType::WeeklyMission:
        return RecordOf(data.weeklyMissionDic, itemID);
    case MissionType::DispatchMission:
        return RecordOf(data.dispatchMissionDic, itemID);
    default:
        return nullptr;
    }
}

// A key without a text gives an empty string, so a mission name or description that has no text
// shows as blank and not as its key.
std::string Text(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or("");
}

IServerService& Server()
{
    return ClientService::Instance().ServerService();
}
} // namespace

// ---------------------------------------------------------------- MissionItemModel

MissionItemModel::MissionItemModel()
{
    Init();
}

MissionItemModel::MissionItemModel(int32_t itemID, MissionType missionType)
    : requestedID(itemID), data(LookUp(itemID, missionType))
{
    Init();
}

MissionItemModel::MissionItemModel(std::shared_ptr<const MissionData> record) : data(std::move(record))
{
    // Without a record there is no id to take, and requestedID stays 0.
    if (data) requestedID = data->MissionID;
    Init();
}

MissionItemModel::MissionItemModel(std::shared_ptr<const MissionData> record, std::shared_ptr<IMissionMessage> msg)
    : data(std::move(record)), message(std::move(msg))
{
    if (data) requestedID = data->MissionID;
    Init();
    // A virtual call made in a constructor runs this class's own version, even while a derived
    // object is being built. The message is stored here but not yet watched; that starts with the
    // SetNestMissionMsg of a derived kind.
    RefreshRedPoint();
}

MissionItemModel::~MissionItemModel() = default;

// Runs at the end of every constructor, once data is set, because the reward list is built from
// it. It is private and not virtual, so the Init of DailyPointMissionItemModel is a separate
// function that runs after this one.
void MissionItemModel::Init()
{
    claimRewardTrigger = std::make_shared<DataBinding::AnimatorTrigger>();
    InitAwardListData();
    // Texts are looked up on each read, so announcing all properties is enough to make bindings
    // fetch them in the new language.
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

void MissionItemModel::InitAwardListData()
{
    // The list is created before the record is checked, so a model without a record has an empty
    // list and not a null one. The field is assigned directly, with no announcement of RewardList.
    rewardList = std::make_shared<RewardList>();
    if (!data) return;
    const auto& tables = GameDataSet::Instance();
    for (const Reward& reward : data->Rewards) {
        auto entry = std::make_shared<RewardItemModel>();
        entry->SetRewardItemInfo(reward.ItemType, reward.ItemID, reward.Amount);
        if (reward.ItemType == ItemType::Currency) {
            const auto currency = tables.GetCurrencyItemData(reward.ItemID);
            // Diamond is the one currency tested for: any other currency, and an id that the
            // currency table lacks, goes to the gold counter. Rewards that are not currency keep
            // the target type their model starts with.
            entry->SetTargetType(currency && currency->CurrencyType == CurrencyType::Diamond
                                     ? RewardItemModel::TargetType::Diamond
                                     : RewardItemModel::TargetType::Gold);
        }
        rewardList->Add(std::move(entry));
    }
}

void MissionItemModel::SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg)
{
    // The old watch ends before the message is replaced, so its handler cannot run against a
    // message it was not set up for. The overrides call this version first and then watch the new
    // message.
    messageWatch.Reset();
    message = std::move(msg);
}

void MissionItemModel::WatchMessage(std::function<void(std::string_view)> onChange)
{
    // Watches the message stored at this moment, so the message has to be set before this is
    // called. The subscription works on DeltaMessage, hence the cast from the interface; a message
    // of another type arrives here as null.
    messageWatch.Set(std::dynamic_pointer_cast<DeltaMessage>(message), std::move(onChange));
}

void MissionItemModel::Release()
{
    // Only the watch ends. The message stays held, so the getters go on reading its values, and
    // the language subscription stays in place.
    messageWatch.Reset();
}

// The entry handed to the category is built from an empty owner plus this, so adding it does not
// extend the model's life, and every call produces the same address for the same model.
void MissionItemModel::RefreshRedPoint()
{
    if (!message) return;
    // The category holds the model by identity only.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    // Completed means done but not yet claimed, so a mission that moves on to Claimed is taken out
    // of the category again.
    if (message->State() == MissionState::Completed)
        RedPointUtility::AddItem(BaseNodeType::Mission, self);
    else
        RedPointUtility::RemoveItem(BaseNodeType::Mission, self);
}

void MissionItemModel::RefreshPropertyChange(std::string_view propertyName)
{
    if (propertyName.empty())
        NotifyAllPropertiesChanged();
    else
        NotifyPropertyChanged(propertyName);
}

void MissionItemModel::RefreshMissionRemainTime()
{
    NotifyPropertyChanged("RemainTimeFormat");
}

int32_t MissionItemModel::MissionID() const
{
    return data ? data->MissionID : requestedID;
}

std::string MissionItemModel::MissionName() const
{
    return data ? Text(data->MissionName) : std::string();
}

std::string MissionItemModel::Description() const
{
    return data ? Text(data->Description) : std::string();
}

int32_t MissionItemModel::TargetValue() const
{
    return data ? data->TargetValue : 999;
}

int32_t MissionItemModel::CurrentValue() const
{
    if (!message) return 0;
    // The cap at the target comes first and the floor at 0 last, so a negative value or target
    // ends as 0. With a target of 40, a message value of 55 reads as 40 and one of -3 as 0.
    return std::max(0, std::min(message->CurrentValue(), TargetValue()));
}

std::string MissionItemModel::CurrentValueDesc() const
{
    const int32_t value = CurrentValue();
    // The colour tags are part of the returned string, so the texts built from it carry them too.
    return Engine::Format::Composite(value == 0 ? "<color=red>{0}</color>" : "<color=#155CA5FF>{0}</color>", value);
}

std::string MissionItemModel::ValueFormat() const
{
    // For 3 of 10 the size tag wraps the 3, which is already coloured, and a plain /10 follows.
    return Engine::Format::Composite("<size=75>{0}</size>/{1}", CurrentValueDesc(), TargetValue());
}

std::string MissionItemModel::DescriptionValueFormat() const
{
    // The parts are joined without a separator, so any space between them has to come from the
    // description text.
    return Description() + ValueFormat();
}

float MissionItemModel::CurrentDoneRatio() const
{
    const int32_t value = CurrentValue();
    // CurrentValue never exceeds TargetValue, so a value above 0 implies a target above 0 and the
    // division below cannot be by zero. The same cap keeps the ratio at 1 or less: 10 of 40 gives
    // 0.25, and 55 of 40 counts as 40 and gives 1.
    if (value <= 0) return 0.0f;
    return static_cast<float>(value) / static_cast<float>(TargetValue());
}

MissionState MissionItemModel::State() const
{
    // Without a message the mission counts as UnStart, so IsDone and IsGainedReward are both
    // false.
    return message ? message->State() : MissionState::UnStart;
}

void MissionItemModel::SetRewardList(std::shared_ptr<RewardList> value)
{
    SetProperty(rewardList, std::move(value), "RewardList");
}

std::shared_ptr<RewardItemModel> MissionItemModel::FirstReward() const
{
    // SetRewardList accepts null, so a null list is checked for as well as an empty one.
    return rewardList && rewardList->Count() > 0 ? (*rewardList)[0] : nullptr;
}

void MissionItemModel::SetClaimRewardTrigger(Trigger value)
{
    SetProperty(claimRewardTrigger, std::move(value), "ClaimRewardTrigger");
}

void MissionItemModel::SetClaimRewardCommand(Command value)
{
    SetProperty(claimRewardCommand, std::move(value), "ClaimRewardCommand");
}

void MissionItemModel::SetResetMissionCommand(Command value)
{
    SetProperty(resetMissionCommand, std::move(value), "ResetMissionCommand");
}

// ---------------------------------------------------------------- daily and weekly

namespace {
// The handler of a daily or weekly message: progress and state each announce their own texts.
std::function<void(std::string_view)> ProgressHandler(MissionItemModel* model)
{
    // The model is captured as a bare pointer because the handler goes into that model's own
    // watch: a shared pointer could make the model keep itself alive.
    return [model](std::string_view name) {
        // The names announced are the properties computed from the one that changed. With a target
        // of 8, a move from 3 to 4 takes the ratio from 0.375 to 0.5 and alters both texts.
        // Changes under other names are ignored.
        if (name == "CurrentValue") {
            model->RefreshPropertyChange("CurrentDoneRatio");
            model->RefreshPropertyChange("ValueFormat");
            model->RefreshPropertyChange("DescriptionValueFormat");
        } else if (name == "State") {
            model->RefreshPropertyChange("IsDone");
            model->RefreshPropertyChange("IsGainedReward");
        }
    };
}
} // namespace

DailyMissionItemModel::DailyMissionItemModel(int32_t missionID) : MissionItemModel(missionID, MissionType::DailyMission)
{
    InitCommand();
}

DailyMissionItemModel::DailyMissionItemModel(std::shared_ptr<const MissionData> data)
    : MissionItemModel(std::move(data))
{
    InitCommand();
}

void DailyMissionItemModel::InitCommand()
{
    // The base leaves ClaimRewardCommand null, so this kind has to set it. The id is read when the
    // command runs, so after ReplaceData the claim goes out under the new record's id.
    SetClaimRewardCommand(std::make_shared<RelayCommand>([this] { Server().ClaimDailyMissionReward(MissionID()); }));
}

std::shared_ptr<MissionMessage> DailyMissionItemModel::NestMissionMsg() const
{
    return std::dynamic_pointer_cast<MissionMessage>(NestMessage());
}

void DailyMissionItemModel::SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg)
{
    MissionItemModel::SetNestMissionMsg(std::move(msg));
    // The base call above has to come first, since both NestMissionMsg and WatchMessage read the
    // message it stores. A message that is not a MissionMessage is kept but not followed.
    if (NestMissionMsg()) WatchMessage(ProgressHandler(this));
}

WeeklyMissionItemModel::WeeklyMissionItemModel(int32_t missionID)
    : MissionItemModel(missionID, MissionType::WeeklyMission)
{
    InitCommand();
}

WeeklyMissionItemModel::WeeklyMissionItemModel(std::shared_ptr<const MissionData> data)
    : MissionItemModel(std::move(data))
{
    InitCommand();
}

void WeeklyMissionItemModel::InitCommand()
{
    // Same shape as the daily command, but the id goes out through the weekly request.
    SetClaimRewardCommand(std::make_shared<RelayCommand>([this] { Server().ClaimWeeklyMissionReward(MissionID()); }));
}

std::shared_ptr<MissionMessage> WeeklyMissionItemModel::NestMissionMsg() const
{
    return std::dynamic_pointer_cast<MissionMessage>(NestMessage());
}

void WeeklyMissionItemModel::SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg)
{
    MissionItemModel::SetNestMissionMsg(std::move(msg));
    if (NestMissionMsg()) WatchMessage(ProgressHandler(this));
}

// ---------------------------------------------------------------- DailyPointDotItemModel

DailyPointDotItemModel::DailyPointDotItemModel(const DailyPointDotRewardData& data, int32_t maxPoint, int32_t index)
    : Index(index), nestData(std::make_shared<const DailyPointDotRewardData>(data))
{
    // The maximum is set before LocalPos is announced, because LocalPos divides by it. The setter
    // announces only MissionMaxPoint, hence the separate announcement.
    SetMissionMaxPoint(maxPoint);
    NotifyPropertyChanged("LocalPos");
    // Index is the dot's zero-based position among the record's rows, and it is sent as it stands.
    ClaimRewardCommand = std::make_shared<RelayCommand>([this] { Server().ClaimDailyPointReward(Index); });
    ShowRewardCommand =
        std::make_shared<RelayCommand>([this] { SetShowReward(true); }, nullptr, [this] { SetShowReward(false); });
}

float DailyPointDotItemModel::LocalPos() const
{
    if (missionMaxPoint == 0) return 0.0f;
    // Both sides are converted to float because integer division would give 0 for every dot below
    // the maximum. A dot at 60 points on a bar of 120 sits at 0.5; nothing limits the result, so a
    // dot with more points than the maximum lies beyond 1.
    return static_cast<float>(Point()) / static_cast<float>(missionMaxPoint);
}

int32_t DailyPointDotItemModel::Point() const
{
    return nestData->Point;
}

void DailyPointDotItemModel::SetMissionMaxPoint(int32_t value)
{
    SetProperty(missionMaxPoint, value, "MissionMaxPoint");
}

const std::vector<Reward>& DailyPointDotItemModel::Rewards() const
{
    return nestData->Rewards;
}

std::string DailyPointDotItemModel::RewardStringFormat() const
{
    return PlayerCharacter::ConverRewardString(nestData->Rewards, std::nullopt, 50, 1.0f);
}

void DailyPointDotItemModel::SetRewardClaimed(bool value)
{
    SetProperty(rewardClaimed, value, "RewardClaimed");
}

void DailyPointDotItemModel::SetShowReward(bool value)
{
    SetProperty(showReward, value, "ShowReward");
}

// ---------------------------------------------------------------- DailyPointMissionItemModel

DailyPointMissionItemModel::DailyPointMissionItemModel(int32_t missionID)
    : MissionItemModel(missionID, MissionType::DailyPointMission)
{
    Init();
}

DailyPointMissionItemModel::DailyPointMissionItemModel(std::shared_ptr<const DailyPointMissionData> data)
    : MissionItemModel(std::shared_ptr<const MissionData>(std::move(data)))
{
    Init();
}

// Builds one dot per row in row order, so a dot's Index is its row number, the number also used
// for the claimed check and the claim request. Without a points record the list stays empty.
void DailyPointMissionItemModel::Init()
{
    const auto record = NestMissionData();
    if (!record) return;
    for (size_t i = 0; i < record->DailyPointDotRewardDatas.size(); ++i)
        dots->Add(std::make_shared<DailyPointDotItemModel>(record->DailyPointDotRewardDatas[i], TargetValue(),
                                                           static_cast<int32_t>(i)));
}

std::shared_ptr<const DailyPointMissionData> DailyPointMissionItemModel::NestMissionData() const
{
    // The base stores the record as plain MissionData; the cast gives null when there is none or
    // when it belongs to another kind.
    return std::dynamic_pointer_cast<const DailyPointMissionData>(NestData());
}

std::shared_ptr<DailyPointMissionMessage> DailyPointMissionItemModel::NestMissionMsg() const
{
    return std::dynamic_pointer_cast<DailyPointMissionMessage>(NestMessage());
}

uint32_t DailyPointMissionItemModel::PointDotRewardsFlag() const
{
    const auto msg = NestMissionMsg();
    return msg ? msg->PointDotRewardsFlag() : 0u;
}

void DailyPointMissionItemModel::SetDailyPointDotItemModels(std::shared_ptr<DotList> value)
{
    // The methods below walk dots without a null check, so a null list is replaced by an empty
    // one.
    if (!value) value = std::make_shared<DotList>();
    SetProperty(dots, std::move(value), "DailyPointDotItemModels");
}

void DailyPointMissionItemModel::SetNestMissionMsg(std::shared_ptr<IMissionMessage> msg)
{
    MissionItemModel::SetNestMissionMsg(std::move(msg));
    // Takes the claimed marks from the new message at once, so the dots need not wait for its
    // first change. With a null message, or one of another type, this returns early and the dots
    // keep their earlier marks.
    RefreshPointDotRewardClaimed();
    if (!NestMissionMsg()) return;
    WatchMessage([this](std::string_view name) {
        if (name == "CurrentValue") {
            NotifyPropertyChanged("CurrentDoneRatio");
            // Asking for a reward leaves the marks alone; they change when the message reports a
            // new PointDotRewardsFlag, through the branch below.
            CheckPointDotRewardClaim();
        } else if (name == "PointDotRewardsFlag") {
            RefreshPointDotRewardClaimed();
        }
    });
}

void DailyPointMissionItemModel::RefreshPointDotRewardClaimed()
{
    const auto record = NestMissionData();
    const auto msg = NestMissionMsg();
    if (!record || !msg) return;
    const auto& rows = record->DailyPointDotRewardDatas;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (const auto& dot : *dots) {
            // Dots are matched to rows by points and not by position, because
            // SetDailyPointDotItemModels can install a list in another order, while the claimed
            // check needs the row number. With rows of 20, 50 and 100 points, the dot showing 50
            // takes the answer for row 1. Only the first match is marked, so the points have to be
            // unique.
            if (dot->Point() != rows[i].Point) continue;
            dot->SetRewardClaimed(msg->CheckRewardClaimd(static_cast<int32_t>(i)));
            break;
        }
    }
}

void DailyPointMissionItemModel::CheckPointDotRewardClaim()
{
    const auto msg = NestMissionMsg();
    if (!msg) return;
    // A snapshot: a reply arriving while the requests go out must not change the walk.
    std::vector<std::shared_ptr<DailyPointDotItemModel>> walk(dots->begin(), dots->end());
    for (const auto& dot : walk) {
        // The mark is a copy made at the last refresh and the message may already be ahead of it,
        // so either one is enough to skip the dot.
        if (dot->RewardClaimed() || msg->CheckRewardClaimd(dot->Index)) continue;
        // The command is a public field that other code can clear, so it is checked before use.
        if (dot->ClaimRewardCommand) dot->ClaimRewardCommand->Execute();
    }
}

} // namespace Corvane::Zandrel
