/*
 * Offers the time since the player's last offline claim, and the rewards gathered in it, to bound
 * views. Nothing about the time is stored: each getter works it out again from the player message
 * and the current clock. The reward list is the exception, rebuilt in Start and whenever the
 * watched message changes. Since time passes without a message change, the open command also
 * announces every property before it shows the box.
 */
#include "meta/menu/PlayerOffLineViewModel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/RewardItemModel.h"
#include "client/models/WatchedEntry.h"
#include "core/util/TimeUtility.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::PlayerOffLineViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::PlayerOffLineViewModel;
    prop("PlayerOffLineReward", &C::PlayerOffLineReward, &C::SetPlayerOffLineReward);
    prop("OffLineMaxMinute", &C::OffLineMaxMinute);
    prop("LastClaimeTime", &C::LastClaimeTime);
    prop("OffLineTime", &C::OffLineTime);
    prop("OffLineProgress", &C::OffLineProgress);
    prop("OffLineTimeString", &C::OffLineTimeString);
    prop("OffLineMinuteString", &C::OffLineMinuteString);
    prop("OffLineMinuteProgressString", &C::OffLineMinuteProgressString);
    prop("OpenOffLineCommand", &C::OpenOffLineCommand);
    prop("CloseCommand", &C::CloseCommand);
}

namespace Corvane::Zandrel {

PlayerOffLineViewModel::PlayerOffLineViewModel() : playerOffLineReward(std::make_shared<List>()) {}
// The copy gets an empty list of its own, so that refreshing one view model never alters the
// other's rewards.
PlayerOffLineViewModel::PlayerOffLineViewModel(const PlayerOffLineViewModel& other)
    : Cloneable(other), playerOffLineReward(std::make_shared<List>())
{
}
PlayerOffLineViewModel::~PlayerOffLineViewModel() = default;

// Gives null while there is no player message; callers check for that and fall back to a default
// date or an empty list.
std::shared_ptr<PlayerOffLineRewardMessage> PlayerOffLineViewModel::Message() const
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->PlayerOffLineRewardState() : nullptr;
}

void PlayerOffLineViewModel::Start()
{
    watch = std::make_unique<WatchedEntry<PlayerOffLineRewardMessage>>();
    // The name of the changed field is ignored: any change refreshes the progress, both minute
    // texts and the rewards.
    watch->Set(Message(), [this](std::string_view) {
        NotifyPropertyChanged("OffLineProgress");
        NotifyPropertyChanged("OffLineMinuteString");
        NotifyPropertyChanged("OffLineMinuteProgressString");
        RefreshOffLineReward();
    });
    // Fills the list for the state already present, without waiting for a change.
    RefreshOffLineReward();
    openCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([this] {
        // The time away is read when the panel shows.
        NotifyAllPropertiesChanged();
        if (auto boxes = MessageBoxManager::Instance()) boxes->Open(BoxName, ScreenPanelsContainer::DummyMsgBoxArgs());
    });
    closeCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    });
    // Registered last, once the list is filled and both commands exist, so a binding made from
    // here on finds them ready.
    BindUtility::AddSource(*this, BindingName);
    sourceAdded = true;
}

void PlayerOffLineViewModel::OnDestroy()
{
    // The watch's callback uses this object, so it is dropped first. The flag keeps RemoveSource
    // from running for a view model whose Start never registered it, or twice.
    watch.reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void PlayerOffLineViewModel::SetPlayerOffLineReward(std::shared_ptr<List> value)
{
    SetProperty(playerOffLineReward, std::move(value), "PlayerOffLineReward");
}

float PlayerOffLineViewModel::OffLineMaxMinute() const
{
    // Without the time table the maximum is 0, which also caps OffLineMinutes at 0 for any time
    // away.
    const auto& time = GameDataSet::Instance().playerOffLineTimeData;
    return time ? time->OffLineMaxMinute : 0.0f;
}

Engine::DateTime PlayerOffLineViewModel::LastClaimeTime() const
{
    const auto message = Message();
    // The local message keeps its owner alive while info is read.
    const auto& info = message ? message->PlayerOffLineRewardInfo() : nullptr;
    return info ? info->LastClaimeTime : Engine::DateTime();
}

Engine::TimeSpan PlayerOffLineViewModel::OffLineTime() const
{
    // A player who never claimed holds the zero date: nothing has accrued yet, rather than the
    // two thousand years since that date.
    const Engine::DateTime last = LastClaimeTime();
    if (last.Ticks() == Engine::DateTime::MinTicks) return Engine::TimeSpan();
    return TimeUtility::Now() - last;
}

// The share of the maximum is not capped here: 150 minutes against a maximum of 120 gives 1.25,
// while the minute texts stop at 120.
float PlayerOffLineViewModel::OffLineProgress() const
{
    return static_cast<float>(OffLineTime().TotalMinutes()) / OffLineMaxMinute();
}

int32_t PlayerOffLineViewModel::OffLineMinutes() const
{
    const double minutes = OffLineTime().TotalMinutes();
    const double cap = OffLineMaxMinute();
    // Capping comes before the cast, so a very long absence is cut down while still a double. The
    // cast drops the fraction: with a cap of 120, 59.9 becomes 59 and 130.5 becomes 120.
    return static_cast<int32_t>(minutes > cap ? cap : minutes);
}

std::string PlayerOffLineViewModel::OffLineTimeString() const
{
    // Uses the full time away, which may exceed the maximum shown by the minute texts.
    return TimeUtility::CountDownText(OffLineTime());
}

std::string PlayerOffLineViewModel::OffLineMinuteString() const
{
    // The fallback pattern still shows the bare number when the translation is absent.
    const auto format = Localization::Instance().Get(TranslationID::SubLevel_OfflineTimeStringFormat).value_or("{0}");
    return Engine::Format::Composite(format, OffLineMinutes());
}

std::string PlayerOffLineViewModel::OffLineMinuteProgressString() const
{
    const auto format =
        Localization::Instance().Get(TranslationID::SubLevel_OfflineTimeProgressFormat).value_or("{0}/{1}");
    // With a maximum of 120, 45.5 minutes away fills the pattern with 45 and 120, and 130 minutes
    // with 120 and 120.
    return Engine::Format::Composite(format, OffLineMinutes(), static_cast<int32_t>(OffLineMaxMinute()));
}

void PlayerOffLineViewModel::RefreshOffLineReward()
{
    // Emptied in place, so holders of this list object keep it, and before the null check, so that
    // missing reward info leaves no old entries behind.
    playerOffLineReward->Clear();
    const auto message = Message();
    const auto& info = message ? message->PlayerOffLineRewardInfo() : nullptr;
    if (!info) return;
    // The amounts are summed per item first, so that each entry converts its total once (a currency
    // entry counts amount times its record's amount).
    std::vector<Reward> merged;
    for (const Reward& reward : info->AccumulateReward) {
        // Type and ID must both match, since the ID alone does not identify an item here. Amounts
        // 10 and 20 of one item become a single entry of 30, placed where that item first
        // appeared. The sums are made on copies, leaving the message's own rewards unchanged.
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const Reward& r) {
            return r.ItemType == reward.ItemType && r.ItemID == reward.ItemID;
        });
        if (same != merged.end())
            same->Amount += reward.Amount;
        else
            merged.push_back(reward);
    }
    for (const Reward& reward : merged) playerOffLineReward->Add(std::make_shared<RewardItemModel>(reward));
}

} // namespace Corvane::Zandrel
