/*
 * Presents one row of the daily-reward table to bound views and reacts when the player's sign
 * count moves. The constructor turns the row's first reward into a display entry, then subscribes
 * to the player message and to language changes. Texts and signing state are computed at each read
 * from the row, the player mirror and the clock, so a change only has to be announced by property
 * name. A SignDays push runs through OnPlayerChanged, and the end of the reward's flight comes
 * back through SetFlyDone.
 */
#include "client/models/DailyRewardItemModel.h"

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/RewardItemModel.h"
#include "core/util/TimeUtility.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

// Bindings find properties by these strings, and the NotifyPropertyChanged calls below use the
// same spelling, so a rename has to reach both places.
ZANDREL_REFLECT(Corvane::Zandrel::DailyRewardItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::DailyRewardItemModel;
    prop("NestRewardItemModel", &M::NestRewardItemModel);
    prop("Day", &M::Day);
    prop("Title", &M::Title);
    prop("Desc", &M::Desc);
    prop("AwardIconName", &M::AwardIconName);
    prop("AwardName", &M::AwardName);
    prop("AwardValue", &M::AwardValue);
    prop("CanSign", &M::CanSign);
    prop("IsSignIn", &M::IsSignIn);
    prop("IsCurrentSign", &M::IsCurrentSign);
    prop("SignInEvent", &M::SignInEvent);
    prop("GoldFlyTrigger", &M::GoldFlyTrigger);
    prop("SignCommand", &M::SignCommand);
    // The one property here registered with a setter, so that a bound view can write it.
    prop("FlyDone", &M::FlyDone, &M::SetFlyDone);
}

namespace Corvane::Zandrel {

namespace {
int32_t SignDays()
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->SignDays() : 0;
}

std::string Text(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or("");
}
} // namespace

bool DailyRewardCanSign()
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    if (!player) return false;
    const auto now = TimeUtility::Now();
    const auto last = player->LastSignTime();
    // Both tests are needed. A last sign at 23:50 and a now of 00:10 the next day give true; 08:00
    // and 20:00 on one day fail the first test; a last sign dated tomorrow passes the first but
    // fails the second.
    return !TimeUtility::IsSameDay(last, now) && last < now;
}

DailyRewardItemModel::DailyRewardItemModel(std::shared_ptr<const DailyRewardData> data)
    : nestDailyRewardData(std::move(data)), signInEvent(std::make_shared<DataBinding::AnimatorTrigger>()),
      goldFlyTrigger(std::make_shared<::BooleanEvent>())
{
    // A null row or an empty reward list leaves nestRewardItemModel null, which the icon and name
    // getters check for.
    if (nestDailyRewardData && !nestDailyRewardData->Rewards.empty()) {
        const auto& reward = nestDailyRewardData->Rewards.front();
        nestRewardItemModel = std::make_shared<RewardItemModel>();
        const auto special = reward.ItemType == ItemType::SpecialItem
                                 ? GameDataSet::Instance().GetSpecialItemData(reward.ItemID)
                                 : nullptr;
        // A special item is shown under the type and ID from its own record, but the amount stays
        // that of the daily reward. Without such a record the reward's own type and ID are used.
        if (special)
            nestRewardItemModel->SetRewardItemInfo(special->ItemType(), special->ItemID(), reward.Amount);
        else
            nestRewardItemModel->SetRewardItemInfo(reward.ItemType, reward.ItemID, reward.Amount);
    }
    // The player is followed only if its message exists at construction; otherwise no sign push
    // reaches this entry.
    if (const auto& msg = PlayerCharacter::Instance().PlayerMsg())
        player.Set(msg, [this](std::string_view name) { OnPlayerChanged(name); });
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

DailyRewardItemModel::~DailyRewardItemModel() = default;

void DailyRewardItemModel::Clear()
{
    // The language subscription is kept, so texts still refresh after this call.
    player.Reset();
}

void DailyRewardItemModel::OnPlayerChanged(std::string_view name)
{
    if (name != "SignDays") return;
    NotifyPropertyChanged("CanSign");
    NotifyPropertyChanged("IsSignIn");
    NotifyPropertyChanged("IsCurrentSign");
    NotifyPropertyChanged("AwardValue");
    // This day was just signed: its animation and its reward's flight.
    if (Day() > 0 && Day() == SignDays()) {
        // For day 3 this runs when SignDays moves from 2 to 3; days 1 and 2 fail the equality and
        // stay still.
        signInEvent->SetTrigger();
        goldFlyTrigger->Raise(true);
    }
}

int32_t DailyRewardItemModel::Day() const
{
    return nestDailyRewardData ? nestDailyRewardData->Day : 0;
}

std::string DailyRewardItemModel::Title() const
{
    return nestDailyRewardData ? Text(nestDailyRewardData->Title) : std::string();
}

std::string DailyRewardItemModel::Desc() const
{
    return nestDailyRewardData ? Text(nestDailyRewardData->Description) : std::string();
}

std::string DailyRewardItemModel::AwardIconName() const
{
    return nestRewardItemModel ? nestRewardItemModel->IconName() : std::string();
}

std::string DailyRewardItemModel::AwardName() const
{
    return nestRewardItemModel ? nestRewardItemModel->Name() : std::string();
}

int32_t DailyRewardItemModel::AwardValue() const
{
    if (!nestDailyRewardData || nestDailyRewardData->Rewards.empty()) return 0;
    return nestDailyRewardData->Rewards.front().Amount;
}

bool DailyRewardItemModel::CanSign() const
{
    return DailyRewardCanSign();
}

bool DailyRewardItemModel::IsSignIn() const
{
    return Day() <= SignDays();
}

bool DailyRewardItemModel::IsCurrentSign() const
{
    // With SignDays at 2 and a sign still open, day 3 is the current one. Once the last sign is
    // dated today, CanSign is false and day 4 has to wait until tomorrow.
    return CanSign() && Day() == SignDays() + 1;
}

void DailyRewardItemModel::SetSignInEvent(Trigger value)
{
    SetProperty(signInEvent, std::move(value), "SignInEvent");
}

void DailyRewardItemModel::SetGoldFlyTrigger(std::shared_ptr<::BooleanEvent> value)
{
    SetProperty(goldFlyTrigger, std::move(value), "GoldFlyTrigger");
}

void DailyRewardItemModel::SetSignCommand(Command value)
{
    SetProperty(signCommand, std::move(value), "SignCommand");
}

void DailyRewardItemModel::SetFlyDone(bool value)
{
    // Writing the same value again must not close the box a second time.
    if (value == flyDone) return;
    SetProperty(flyDone, value, "FlyDone");
    if (auto boxes = MessageBoxManager::Instance())
        boxes->ClosePending(ScreenPanelsContainer::DailyRewardMessageBox, true);
}

} // namespace Corvane::Zandrel
