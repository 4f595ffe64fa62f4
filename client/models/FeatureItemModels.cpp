/*
 * Turns table rows and pushed player entries into bindable properties for mission cards, battle
 * rewards, ranking rows and upgradable parts. A mission model watches its message, and a push
 * announces all properties and then refreshes the red dot. The wrapper lets a view keep one object
 * while the mission model behind it is exchanged. The part model works out its next upgrade price
 * again when level or star level moves; CanUpgrade and the red dot rest on that price, so the
 * price has to be made first.
 */
#include "client/models/FeatureItemModels.h"

#include <algorithm>

#include "client/mirrors/PlayerCharacter.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/ScreenItemRecords.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "ui/shell/RedPointManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::CollectMissionItemModel, Corvane::Zandrel::MissionItemModel)
{
    using M = Corvane::Zandrel::CollectMissionItemModel;
    prop("RefreshMissionTime", &M::RefreshMissionTime);
    prop("GroupMissionCurrentLevel", &M::GroupMissionCurrentLevel);
    prop("NpcIconName", &M::NpcIconName);
    prop("GroupMissionMaxLevel", &M::GroupMissionMaxLevel);
    prop("MissionIconName", &M::MissionIconName);
    prop("ValidMission", &M::ValidMission);
    prop("RemainTimeFormat", &M::RemainTimeFormat);
}
// The handler in ReplaceSource passes the source's property names on unchanged. A property shared
// with the source therefore has to be registered here under the same string, or its change would
// name nothing a view can bind to.
ZANDREL_REFLECT(Corvane::Zandrel::CollectMissionItemModelWrapper, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::CollectMissionItemModelWrapper;
    prop("SourceModel", &M::SourceModel);
    prop("ValidSource", &M::ValidSource);
    prop("RefreshMissionTime", &M::RefreshMissionTime);
    prop("GroupMissionCurrentLevel", &M::GroupMissionCurrentLevel);
    prop("NpcIconName", &M::NpcIconName);
    prop("GroupMissionMaxLevel", &M::GroupMissionMaxLevel);
    prop("MissionName", &M::MissionName);
    prop("MissionIconName", &M::MissionIconName);
    prop("ValidMission", &M::ValidMission);
    prop("RemainTimeFormat", &M::RemainTimeFormat);
    prop("NestData", &M::NestData);
    prop("NestMessage", &M::NestMessage);
    prop("Description", &M::Description);
    prop("TargetValue", &M::TargetValue);
    prop("CurrentDoneRatio", &M::CurrentDoneRatio);
    prop("CurrentValue", &M::CurrentValue);
    prop("CurrentValueDesc", &M::CurrentValueDesc);
    prop("State", &M::State);
    prop("IsDone", &M::IsDone);
    prop("IsGainedReward", &M::IsGainedReward);
    prop("RewardList", &M::RewardList);
    prop("ClaimRewardTrigger", &M::ClaimRewardTrigger);
    prop("ClaimRewardCommand", &M::ClaimRewardCommand);
    prop("ResetMissionCommand", &M::ResetMissionCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::ChallengeMissionItemModel, Corvane::Zandrel::MissionItemModel)
{
    using M = Corvane::Zandrel::ChallengeMissionItemModel;
    prop("RefreshMissionTime", &M::RefreshMissionTime);
    prop("NpcIconName", &M::NpcIconName);
    prop("ValueGreaterZero", &M::ValueGreaterZero);
    prop("RemainTimeFormat", &M::RemainTimeFormat);
    prop("ClaimBtnText", &M::ClaimBtnText);
    prop("RefreshMissionTrigger", &M::RefreshMissionTrigger, &M::SetRefreshMissionTrigger);
}
ZANDREL_REFLECT(Corvane::Zandrel::BattleRewardItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::BattleRewardItemModel;
    prop("NodeType", &M::NodeType, &M::SetNodeType);
    prop("ShowBestScorePosition", &M::ShowBestScorePosition, &M::SetShowBestScorePosition);
    prop("RewardFlyTrigger", &M::RewardFlyTrigger, &M::SetRewardFlyTrigger);
    prop("RewardFlyDown", &M::RewardFlyDown, &M::SetRewardFlyDown);
    prop("BestScore", &M::BestScore, &M::SetBestScore);
    prop("CurrentScore", &M::CurrentScore, &M::SetCurrentScore);
    prop("BossFigureName", &M::BossFigureName, &M::SetBossFigureName);
    prop("ClaimedReward", &M::ClaimedReward, &M::SetClaimedReward);
    prop("PlayerHeadIconName", &M::PlayerHeadIconName);
    prop("RequireItemID", &M::RequireItemID);
    prop("HasReward", &M::HasReward);
    prop("IsLevelStage", &M::IsLevelStage);
    prop("RewardID", &M::RewardID);
    prop("RewardType", &M::RewardType);
    prop("RewardFlyType", &M::RewardFlyType);
    prop("RequireRewardID", &M::RequireRewardID);
    prop("RewardDescription", &M::RewardDescription);
    prop("RewardIconName", &M::RewardIconName);
    prop("LevelMapIcon", &M::LevelMapIcon);
    prop("LevelWheelIcon", &M::LevelWheelIcon);
    prop("LevelNameFormat", &M::LevelNameFormat);
    prop("RequireScore", &M::RequireScore);
    prop("ComplateStage_BestScore", &M::ComplateStage_BestScore);
}
ZANDREL_REFLECT(Corvane::Zandrel::RankItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::RankItemModel;
    prop("RankNo", &M::RankNo, &M::SetRankNo);
    prop("IsBoss", &M::IsBoss, &M::SetIsBoss);
    prop("PlayerIcon", &M::PlayerIcon, &M::SetPlayerIcon);
    prop("PlayerLevel", &M::PlayerLevel, &M::SetPlayerLevel);
    prop("PlayerName", &M::PlayerName, &M::SetPlayerName);
    prop("PlayerScore", &M::PlayerScore, &M::SetPlayerScore);
    prop("IsSelf", &M::IsSelf, &M::SetIsSelf);
    prop("IsRankUp", &M::IsRankUp, &M::SetIsRankUp);
    prop("ShowingRankingIndex", &M::ShowingRankingIndex, &M::SetShowingRankingIndex);
    prop("ShowingRankingNo", &M::ShowingRankingNo, &M::SetShowingRankingNo);
}
// Everything is registered without a setter, so views cannot write to a part; new levels come in
// through SetMasterPartialItem.
ZANDREL_REFLECT(Corvane::Zandrel::MasterPartialItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::MasterPartialItemModel;
    prop("ItemID", &M::ItemID);
    prop("ItemIcon", &M::ItemIcon);
    prop("Category", &M::Category);
    prop("ItemName", &M::ItemName);
    prop("CurrentLevel", &M::CurrentLevel);
    prop("CurrentStarLevel", &M::CurrentStarLevel);
    prop("AssetName", &M::AssetName);
    prop("IsMaxLevel", &M::IsMaxLevel);
    prop("LevelProgress", &M::LevelProgress);
    prop("StarLevelProgress", &M::StarLevelProgress);
    prop("LevelDesc", &M::LevelDesc);
    prop("UpgradePaymentFormat", &M::UpgradePaymentFormat);
    prop("CanUpgrade", &M::CanUpgrade);
}

namespace Corvane::Zandrel {

namespace {
std::string Localised(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(std::string());
}
// Keeps null apart from empty text: a null input gives nullopt, an empty one gives an optional
// that holds an empty string.
std::optional<std::string> OptionalText(const NullableString& text)
{
    if (!text) return std::nullopt;
    return std::string(*text);
}
} // namespace

// Gives the countdown of a claimed mission to its refresh time, and nullopt in the other states.
// With 1 hour, 2 minutes and 5 seconds left the result is "01:02:05".
std::optional<std::string> MissionRemainTimeFormat(MissionState state, const Engine::DateTime& refresh,
                                                   const Engine::DateTime& now)
{
    if (state != MissionState::Claimed) return std::nullopt;
    // A refresh time already past is caught before the subtraction, which would give a negative
    // span. When both times are equal the span is zero and the format below gives the same text.
    if (now > refresh) return std::string("00:00:00");
    const Engine::TimeSpan left = refresh - now;
    return Engine::Format::Composite("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
}

// ---- CollectMissionItemModel ----

CollectMissionItemModel::CollectMissionItemModel() : MissionItemModel() {}

// The message is copied into the base and moved only in the body. Moving it in the initialiser
// would leave null for the Set below.
CollectMissionItemModel::CollectMissionItemModel(std::shared_ptr<const CollectMissionGroupData> groupData,
                                                 std::shared_ptr<const MissionData> data,
                                                 std::shared_ptr<CollectMissionMessage> msg)
    : MissionItemModel(std::move(data), msg), group(std::move(groupData))
{
    message.Set(std::move(msg), [this](std::string_view) { OnMessageChanged(); });
}

// The name of the changed property is not used. One message field can feed several properties, as
// State does for CollectState and RemainTimeFormat, so all of them are announced.
void CollectMissionItemModel::OnMessageChanged()
{
    NotifyAllPropertiesChanged();
    RefreshRedPoint();
}

Engine::DateTime CollectMissionItemModel::RefreshMissionTime() const
{
    // The default time given without a message does not reach the countdown text: CollectState is
    // UnStart in that case, and MissionRemainTimeFormat returns before it looks at the times.
    return message ? message->RefreshMissionTime() : Engine::DateTime();
}
int32_t CollectMissionItemModel::GroupMissionCurrentLevel() const
{
    return message ? message->CurrentLevel() : 0;
}
std::optional<std::string> CollectMissionItemModel::NpcIconName() const
{
    return message ? OptionalText(message->NpcIcon()) : std::nullopt;
}
int32_t CollectMissionItemModel::GroupMissionMaxLevel() const
{
    return group ? group->MaxLevel : 999;
}
std::optional<std::string> CollectMissionItemModel::MissionIconName() const
{
    if (!group) return std::nullopt;
    return group->GroupIconName;
}
MissionState CollectMissionItemModel::CollectState() const
{
    return message ? message->State() : MissionState::UnStart;
}
std::optional<std::string> CollectMissionItemModel::RemainTimeFormat() const
{
    // The clock is read at each call, so the text moves on only when a view reads it again;
    // nothing here schedules that.
    return MissionRemainTimeFormat(CollectState(), RefreshMissionTime(), Engine::DateTime::Now());
}

// Exchanges the mission row only; the group and the watched message stay as they are. The new row
// has to be in place before the notification, since views read the properties back in answer to
// it.
void CollectMissionItemModel::ReplaceNewMissionData(std::shared_ptr<const MissionData> newData)
{
    ReplaceData(std::move(newData));
    NotifyAllPropertiesChanged();
    RefreshRedPoint();
}

void CollectMissionItemModel::UnRegisterMessageCallBack(const DataBinding::PropertyChangedHandler& callBack)
{
    // This copies the shared pointer, which keeps the entry alive while Set below replaces it with
    // itself.
    auto kept = message.Get();
    if (kept && callBack) kept->RemovePropertyChanged(callBack);
    // The same entry goes back in with a null handler: the getters still read its values, but its
    // changes no longer reach OnMessageChanged.
    message.Set(std::move(kept), nullptr);
}

// ---- CollectMissionItemModelWrapper ----

CollectMissionItemModelWrapper::CollectMissionItemModelWrapper(std::shared_ptr<CollectMissionItemModel> source)
{
    ReplaceSource(std::move(source));
}

// The handler captures this wrapper by raw pointer, and the source is shared and may outlive it.
// Left registered, the handler would run on a destroyed object.
CollectMissionItemModelWrapper::~CollectMissionItemModelWrapper()
{
    Unsubscribe();
}

// Removes the handler that ReplaceSource registered. It is kept in a member because the removal
// has to name the same handler that was added. Calling this twice, or before a source is set, does
// nothing.
void CollectMissionItemModelWrapper::Unsubscribe()
{
    if (sourceModel && forward) sourceModel->RemovePropertyChanged(forward);
    forward = nullptr;
}

// Puts another model behind the wrapper without the views having to bind again. For null an empty
// CollectMissionItemModel is created, so there is a source to subscribe to in either case, and
// isDummySource records which of the two happened.
void CollectMissionItemModelWrapper::ReplaceSource(std::shared_ptr<CollectMissionItemModel> source)
{
    // Has to come first: once sourceModel is overwritten, the old source can no longer be reached
    // and would go on calling this wrapper.
    Unsubscribe();
    // Read before the move in the next line, after which source would be null for a real model
    // too.
    isDummySource = source == nullptr;
    sourceModel = source ? std::move(source) : std::make_shared<CollectMissionItemModel>();
    forward = DataBinding::PropertyChangedHandler(
        [this](DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name) {
            // A change without a name means that all properties changed, so it is passed on in the
            // same sense.
            if (name)
                NotifyPropertyChanged(*name);
            else
                NotifyAllPropertiesChanged();
        });
    sourceModel->AddPropertyChanged(forward);
    // With a new source any value may differ, although the source itself has announced nothing.
    NotifyAllPropertiesChanged();
}

// ---- ChallengeMissionItemModel ----

ChallengeMissionItemModel::ChallengeMissionItemModel()
    : MissionItemModel(), refreshMissionTrigger(std::make_shared<DataBinding::AnimatorTrigger>())
{
}

// As in the collect model, the base gets a copy of the message so that the body still has it to
// watch.
ChallengeMissionItemModel::ChallengeMissionItemModel(std::shared_ptr<const MissionData> data,
                                                     std::shared_ptr<ChallengeMissionMessage> msg)
    : MissionItemModel(std::move(data), msg), refreshMissionTrigger(std::make_shared<DataBinding::AnimatorTrigger>())
{
    // The handler captures this model by raw pointer. It announces everything whatever the name,
    // then brings the red dot in line.
    message.Set(std::move(msg), [this](std::string_view) {
        NotifyAllPropertiesChanged();
        RefreshRedPoint();
    });
}

Engine::DateTime ChallengeMissionItemModel::RefreshMissionTime() const
{
    return message ? message->RefreshMissionTime() : Engine::DateTime();
}
std::optional<std::string> ChallengeMissionItemModel::NpcIconName() const
{
    return message ? OptionalText(message->NpcIcon()) : std::nullopt;
}
bool ChallengeMissionItemModel::ValueGreaterZero() const
{
    return message && message->CurrentValue() > 0;
}
std::optional<std::string> ChallengeMissionItemModel::RemainTimeFormat() const
{
    // A missing message counts as UnStart, which gives no countdown, so the default refresh time
    // is not formatted.
    const MissionState state = message ? message->State() : MissionState::UnStart;
    return MissionRemainTimeFormat(state, RefreshMissionTime(), Engine::DateTime::Now());
}
std::string ChallengeMissionItemModel::ClaimBtnText() const
{
    return Localization::Instance().Get(TranslationID::ButtonText_Claim).value_or(std::string());
}
void ChallengeMissionItemModel::SetRefreshMissionTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value)
{
    SetProperty(refreshMissionTrigger, std::move(value), "RefreshMissionTrigger");
}
// Stops reacting to the message but keeps it attached, so the getters go on reading its values.
void ChallengeMissionItemModel::UnRegisterMessageCallBack()
{
    auto kept = message.Get();
    message.Set(std::move(kept), nullptr);
}

// ---- BattleRewardItemModel ----

BattleRewardItemModel::BattleRewardItemModel(int32_t bestExp)
    : bestScore(static_cast<float>(bestExp)), rewardFlyTrigger(std::make_shared<::BooleanEvent>())
{
}

// An empty name stands for all properties.
void BattleRewardItemModel::RefreshPropertyChange(std::string_view propertyName)
{
    if (propertyName.empty())
        NotifyAllPropertiesChanged();
    else
        NotifyPropertyChanged(propertyName);
}

void BattleRewardItemModel::SetRewardFlyTrigger(std::shared_ptr<::BooleanEvent> value)
{
    SetProperty(rewardFlyTrigger, std::move(value), "RewardFlyTrigger");
}

std::optional<std::string> BattleRewardItemModel::PlayerHeadIconName() const
{
    return PlayerCharacter::Instance().PlayerIcon();
}
int32_t BattleRewardItemModel::RequireItemID() const
{
    // The reward row takes precedence when both are set; the level's ID is the fallback, and 0
    // means neither is there.
    if (rewardData) return rewardData->IntItemID;
    if (levelData) return levelData->LevelID;
    return 0;
}
int32_t BattleRewardItemModel::RewardID() const
{
    return rewardData ? rewardData->IntItemID : 0;
}
ItemType BattleRewardItemModel::RewardType() const
{
    return rewardData ? rewardData->Reward.ItemType : ItemType::None;
}
// Chooses the kind of flight from the reward. The result is 2 only for a Currency reward whose
// record says Diamond. No reward, an item that is not a currency, a currency without a record and
// any other currency all give 1.
int32_t BattleRewardItemModel::RewardFlyType() const
{
    constexpr int32_t gold = 1, diamond = 2;
    if (!rewardData || rewardData->Reward.ItemType != ItemType::Currency) return gold;
    const auto currency = GameDataSet::Instance().GetCurrencyItemData(rewardData->Reward.ItemID);
    return currency && currency->CurrencyType == CurrencyType::Diamond ? diamond : gold;
}
std::optional<std::string> BattleRewardItemModel::RequireRewardID() const
{
    if (!rewardData) return std::nullopt;
    return rewardData->Reward.ItemID;
}
std::optional<std::string> BattleRewardItemModel::RewardDescription() const
{
    if (!rewardData) return std::nullopt;
    return rewardData->RewardDescription;
}
std::optional<std::string> BattleRewardItemModel::RewardIconName() const
{
    if (!rewardData) return std::nullopt;
    return rewardData->RewardIconName;
}
std::optional<std::string> BattleRewardItemModel::LevelMapIcon() const
{
    if (!levelData) return std::nullopt;
    return levelData->LevelMapIconName;
}
std::optional<std::string> BattleRewardItemModel::LevelWheelIcon() const
{
    if (!levelData) return std::nullopt;
    return levelData->WheelIcon;
}
std::optional<std::string> BattleRewardItemModel::LevelNameFormat() const
{
    if (!levelData) return std::nullopt;
    // Level 3 with the localised name "Harbour" gives "3.Harbour"; a name without a translation
    // leaves "3.".
    return Engine::Format::Composite("{0}.{1}", levelData->LevelID, Localised(levelData->LevelName));
}

// ---- RankItemModel ----

RankItemModel::RankItemModel(const PlayerRankInfo& rankInfo, int32_t no)
    : rankNo(no), playerIcon(rankInfo.itemIcon), playerLevel(rankInfo.level), playerName(rankInfo.itemName),
      playerScore(rankInfo.bestScore), isRankUp(rankInfo.isRankUp)
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    // The player's own row is recognised by instance ID, not by name. Without a player message no
    // row counts as the player's own.
    isSelf = player && player->InstanceId() == rankInfo.instanceId;
}

// Takes over the six ranking values through the setters, not by assigning the fields. IsSelf,
// IsBoss and the two showing values of this model stay as they are.
void RankItemModel::CopyDataFromOtherItemModel(const RankItemModel& other)
{
    SetRankNo(other.rankNo);
    SetPlayerIcon(other.playerIcon);
    SetPlayerLevel(other.playerLevel);
    SetPlayerName(other.playerName);
    SetPlayerScore(other.playerScore);
    SetIsRankUp(other.isRankUp);
}

void RankItemModel::SetShowingRankingIndex(int32_t v)
{
    // The index counts from 0 and the shown number from 1, so index 4 gives number 5. The number
    // follows only when the index really changed.
    if (SetProperty(showingRankingIndex, v, "ShowingRankingIndex")) SetShowingRankingNo(v + 1);
}

// ---- MasterPartialItemModel ----

MasterPartialItemModel::MasterPartialItemModel(std::shared_ptr<const MasterPartialItemData> record)
    : data(std::move(record))
{
    // The model begins with a blank entry of its own and no handler. No price is worked out until
    // SetMasterPartialItem is called.
    state.Set(std::make_shared<MasterPartialItem>(), nullptr);
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

// The red-dot list knows this part by its address alone and does not keep it alive, so the entry
// has to go before the object does.
MasterPartialItemModel::~MasterPartialItemModel()
{
    RedPointUtility::RemoveItem(BaseNodeType::MasterDefenseUpgrade,
                                std::shared_ptr<const void>(std::shared_ptr<const void>(), this));
}

// Attaches the player's entry for this part and works out the price for it. Null is replaced by a
// blank entry, so it resets the part instead of leaving the old levels in place.
void MasterPartialItemModel::SetMasterPartialItem(std::shared_ptr<MasterPartialItem> msg)
{
    if (!msg) msg = std::make_shared<MasterPartialItem>();
    state.Set(std::move(msg), [this](std::string_view name) {
        // The price depends on level and star level alone; an empty name may include either, so it
        // counts as well. Other changes of the entry are passed over.
        if (name.empty() || name == "StarLevel" || name == "Level") {
            // The price is made before the notification, so that views reading back see the text
            // and CanUpgrade for the new level.
            MakeUpgradePaymentFormat();
            NotifyAllPropertiesChanged();
        }
    });
    MakeUpgradePaymentFormat();
}

void MasterPartialItemModel::RefreshProperty(std::string_view propertyName)
{
    if (propertyName.empty())
        NotifyAllPropertiesChanged();
    else
        NotifyPropertyChanged(propertyName);
}

std::string MasterPartialItemModel::ItemID() const
{
    return data ? data->ItemID : std::string();
}
std::string MasterPartialItemModel::ItemIcon() const
{
    return data ? data->ItemIcon : std::string();
}
MasterPartialCategory MasterPartialItemModel::Category() const
{
    return data ? data->Category : MasterPartialCategory::ForntCannon;
}
std::string MasterPartialItemModel::ItemName() const
{
    return data ? Localised(data->ItemName) : std::string();
}
int32_t MasterPartialItemModel::CurrentLevel() const
{
    return state ? state->Level() : 0;
}
int32_t MasterPartialItemModel::CurrentStarLevel() const
{
    return state ? state->StarLevel() : 0;
}

// Picks the model for the current star level, star 1 being the first in the list. With three
// models, stars 1 to 3 give index 0 to 2, and star 5 stays at 2. The empty list is turned away
// first, because the clamp would otherwise get an upper bound of -1, below its lower one.
std::string MasterPartialItemModel::AssetName() const
{
    if (!data || data->AssetName.empty()) return std::string();
    // Star level 0 (a part not built yet) shows the first model.
    const int32_t index = std::clamp(CurrentStarLevel() - 1, 0, static_cast<int32_t>(data->AssetName.size()) - 1);
    return data->AssetName[static_cast<size_t>(index)];
}

bool MasterPartialItemModel::IsMaxLevel() const
{
    return data && CurrentLevel() >= data->MaxLevel;
}

// Steps completed, counted from 0: with a maximum of 10, level 1 gives 0 and level 10 gives 9,
// while level 0 also gives 0. The inner max keeps the upper bound from falling below the lower one
// when there is no row, which std::clamp does not allow.
int32_t MasterPartialItemModel::LevelProgress() const
{
    const int32_t max = data ? data->MaxLevel : 0;
    return std::clamp(CurrentLevel() - 1, 0, std::max(0, max - 1));
}

int32_t MasterPartialItemModel::StarLevelProgress() const
{
    const int32_t max = data ? data->MaxStarLevel : 0;
    return std::clamp(CurrentStarLevel() - 1, 0, std::max(0, max - 1));
}

std::string MasterPartialItemModel::LevelDesc() const
{
    return Engine::Format::Composite("{0}/{1}", CurrentLevel(), data ? data->MaxLevel : 0);
}

// True when a next step exists, has a price and the player can pay it now. It reads the payment
// stored by MakeUpgradePaymentFormat, so it is only as current as the last call of that method.
bool MasterPartialItemModel::CanUpgrade() const
{
    if (IsMaxLevel() || !upgradePayment) return false;
    const auto& player = PlayerCharacter::Instance();
    // Exactly enough is enough: 500 gold pays a price of 500. A price in a currency other than
    // gold or diamond cannot be paid here.
    if (upgradePayment->Currency == CurrencyType::Gold) return player.Gold() >= upgradePayment->Price;
    if (upgradePayment->Currency == CurrencyType::Diamond) return player.Diamond() >= upgradePayment->Price;
    return false;
}

// Works out what the next upgrade costs, its display text and, from both, the red dot. It has to
// run after each change of level or star level.
void MasterPartialItemModel::MakeUpgradePaymentFormat()
{
    // Both results are cleared first, so a missing row or price does not leave the previous one
    // behind.
    upgradePayment.reset();
    upgradePaymentFormat.clear();
    if (data) {
        // The next level, held within the table: with a maximum of 10, level 4 gives 5 and level
        // 10 stays at 10. IsMaxLevel, not the price, is what stops an upgrade at the top.
        const int32_t next = std::clamp(CurrentLevel() + 1, 1, std::max(1, data->MaxLevel));
        // Stars come before levels. If level 5 needs star 2 and the part is at level 4 with star
        // 1, the price is the star payment for star 1. Once star 2 is reached, it is the level
        // payment for level 4. Both payment columns are read at the current value, while the star
        // requirement is read at the next level.
        const auto price = CurrentStarLevel() < data->NeedStarLevels.GetValue(next)
                               ? data->StarPaymentColumn.GetValue(CurrentStarLevel())
                               : data->CurrencyColumn.GetValue(CurrentLevel());
        if (price) upgradePayment = *price;
    }
    if (upgradePayment) {
        const std::string format = Localization::Instance().Get(TranslationID::Character_PaymentFormat).value_or("");
        upgradePaymentFormat = Engine::Format::Composite(
            format, PlayerCharacter::ConvertCurrenyTypeToIconName(upgradePayment->Currency), upgradePayment->Price);
    }
    // Comes last because CanUpgrade reads the payment set above; it runs without a price too,
    // which removes the dot.
    RefreshRedPoint();
}

void MasterPartialItemModel::RefreshRedPoint()
{
    // A pointer with this part's address and no ownership. It serves as the key for adding and
    // removing, so the destructor has to build it from the same address.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    // The balance is read at this moment. A later change of gold or diamonds shows in the dot only
    // after another call.
    if (CanUpgrade())
        RedPointUtility::AddItem(BaseNodeType::MasterDefenseUpgrade, self);
    else
        RedPointUtility::RemoveItem(BaseNodeType::MasterDefenseUpgrade, self);
}

} // namespace Corvane::Zandrel
