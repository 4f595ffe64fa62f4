/*
 * Start takes the player message, builds the commands and then fills seven day models, because
 * LoadData and the command conditions rely on that data. The state of today's sign is computed on
 * demand from the player message, and a watch on that message raises the change notifications for
 * it. A claim goes out through ClientService and shows up here only as changed player data. The
 * box and source registrations are noted in flags, so OnDestroy undoes just what Start did.
 */
#include "meta/missions/DailyRewardViewModel.h"

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/DailyRewardItemModel.h"
#include "client/models/RewardItemModel.h"
#include "client/models/WatchedEntry.h"
#include "client/startup/GlobalManager.h"
#include "core/util/TimeUtility.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/shop/EntryNames.h"
#include "platform/ads/AdvertisementHelper.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/RedPointManager.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

// The names listed here are the strings that SetProperty and NotifyPropertyChanged raise further
// down, so a renamed property has to change in both places.
ZANDREL_REFLECT(Corvane::Zandrel::DailyRewardViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::DailyRewardViewModel;
    prop("SignInItemList", &C::SignInItemList);
    prop("SignDoneCount", &C::SignDoneCount);
    prop("CurrentDay", &C::CurrentDay);
    prop("SignInComplete", &C::SignInComplete);
    prop("CanGetAward", &C::CanGetAward);
    prop("ClaimedAllDailyReward", &C::ClaimedAllDailyReward);
    prop("CanAdsGetAward", &C::CanAdsGetAward);
    prop("CurrencyReward", &C::CurrencyReward);
    prop("CloseCommand", &C::CloseCommand);
    prop("SignCommand", &C::SignCommand);
    prop("MultipleRewardSignCommand", &C::MultipleRewardSignCommand);
    prop("OpenCommand", &C::OpenCommand);
    setting("dailyRewardPanel", &C::dailyRewardPanel);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;
constexpr const char* BoxName = ScreenPanelsContainer::DailyRewardMessageBox;
} // namespace

DailyRewardViewModel::DailyRewardViewModel() = default;

// Copies the scene setting alone. The commands capture the this pointer of the object that built
// them, so a copy has to build its own in Start.
DailyRewardViewModel::DailyRewardViewModel(const DailyRewardViewModel& other)
    : Cloneable(other), dailyRewardPanel(other.dailyRewardPanel)
{
}

DailyRewardViewModel::~DailyRewardViewModel() = default;

Engine::Ref<DailyRewardViewModel> DailyRewardViewModel::Instance()
{
    return Engine::SceneInstance<DailyRewardViewModel>::Get();
}

void DailyRewardViewModel::Start()
{
    playerMsg = PlayerCharacter::Instance().PlayerMsg();
    signInItemList = std::make_shared<DayList>();
    closeCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->ClosePending(BoxName, true);
    });
    // waitSignIn is shared by both sign commands, so a plain claim also blocks the video claim and
    // the reverse.
    signCommand =
        std::make_shared<RelayCommand>([this] { SignAction(); }, [this] { return !waitSignIn && CanGetAward(); });
    multipleRewardSignCommand = std::make_shared<RelayCommand>([this] { MultipleRewardSignAction(); },
                                                               [this] { return !waitSignIn && CanAdsGetAward(); });
    openCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Open(BoxName, ScreenPanelsContainer::DummyMsgBoxArgs());
    });
    // Needs signInItemList and playerMsg from above, and runs before AddSource so that the source
    // is registered with its days already filled in.
    LoadData();
    RefreshRedPoint();
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    if (auto boxes = MessageBoxManager::Instance()) {
        boxes->RegisterStateEvent(BoxName, MessageBoxManager::Action(this, &DailyRewardViewModel::OnBoxOpened),
                                  MessageBoxManager::Action(this, &DailyRewardViewModel::OnBoxClosed));
        boxWatched = true;
    }
    // The reply changes nothing here: the days follow the pushed SignDays.
    reply = ClientService::Instance().ReplyClaimDailyRewardEvent.Subscribe(
        [](DailyRewardResult, const std::shared_ptr<RewardReplyMessage>&) {});
    if (playerMsg) {
        playerWatch = std::make_unique<WatchedEntry<PlayerMessage>>();
        playerWatch->Set(playerMsg, [this](std::string_view name) { OnPlayerChanged(name); });
    }
    PopDailyRewardMenu();
}

void DailyRewardViewModel::OnDestroy()
{
    reply.Reset();
    playerWatch.reset();
    // The box outlives this screen only with the scene; its events go with the screen.
    if (boxWatched)
        if (auto boxes = MessageBoxManager::Instance())
            boxes->UnregisterStateEvent(BoxName, MessageBoxManager::Action(this, &DailyRewardViewModel::OnBoxOpened),
                                        MessageBoxManager::Action(this, &DailyRewardViewModel::OnBoxClosed));
    boxWatched = false;
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void DailyRewardViewModel::LoadData()
{
    const int32_t round = playerMsg ? playerMsg->RoundCount() : 0;
    const auto& data = GameDataSet::Instance();
    for (int32_t day = 1; day <= DayCount; ++day) {
        auto entry = std::make_shared<DailyRewardItemModel>(data.GetDailyRewardData(day, round));
        // Later days overwrite earlier ones, so the loop ends with the highest day that is signed
        // or current; if no day is either, currentDay keeps its earlier value.
        if (entry->IsSignIn() || entry->IsCurrentSign()) SetCurrentDay(entry->Day());
        signInItemList->Add(entry);
    }
    // Moves past the loop's result when six or more days are signed and the last sign was not
    // today: 6 signed gives day 7, and 7 signed gives day 8. With 7 signed and the last of them
    // today, the loop's choice stands.
    if (playerMsg && SignDoneCount() >= DayCount - 1 &&
        !TimeUtility::IsSameDay(playerMsg->LastSignTime(), TimeUtility::Now()))
        SetCurrentDay(SignDoneCount() + 1);
    for (const auto& entry : *signInItemList) {
        // The command is handed to the entry itself, so a strong capture would have the two keep
        // each other alive.
        std::weak_ptr<DailyRewardItemModel> weak = entry;
        entry->SetSignCommand(std::make_shared<RelayCommand>([this, weak] {
            if (const auto day = weak.lock()) ClickSignInAction(*day);
        }));
    }
}

void DailyRewardViewModel::RefreshRedPoint()
{
    // An aliasing pointer with no control block: it carries this object's address as the item's
    // identity but owns nothing, so holding it does not extend the view model's life. Adding and
    // removing must use the same address.
    const auto self = std::shared_ptr<const void>(std::shared_ptr<const void>(), this);
    if (CanGetAward())
        RedPointUtility::AddItem(BaseNodeType::DailyReward, self);
    else
        RedPointUtility::RemoveItem(BaseNodeType::DailyReward, self);
}

void DailyRewardViewModel::PopDailyRewardMenu()
{
    const auto menu = MainMenuViewModel::Instance();
    const auto global = GlobalManager::Instance();
    // The flag is held by GlobalManager rather than by this object, and it is set only after the
    // panel was queued. A call that stops here leaves it as it was, so a later call can still
    // queue the box.
    if (!menu || !global || !menu->ShowDailyRewardButton() || !CanGetAward() || global->isPopDailyReward) return;
    menu->AddMainMenuPendingPanel(PendingPanel::PendingPanelType::DailyReward, nullptr);
    global->isPopDailyReward = true;
}

Engine::Routine DailyRewardViewModel::DelayOpenDailyRewardMessage()
{
    co_yield Engine::WaitForSecondsRealtime(0.6f);
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(BoxName, std::make_shared<MessageBoxManager::MessageBoxArgs>());
}

void DailyRewardViewModel::SignAction()
{
    // Set before the request goes out, so the command is already disabled while the claim is under
    // way.
    waitSignIn = true;
    ClientService::Instance().ServerService().ClaimDailyReward(false);
}

void DailyRewardViewModel::MultipleRewardSignAction()
{
    if (!AdvertisementHelper::CheckVideoADAvailable(AdCategory::DoubleDailyReward)) {
        if (auto toasts = ToastController::Instance())
            toasts->Show(Localization::Instance().Get(TranslationID::ViewAdResult_NotReady).value_or(""));
        return;
    }
    // The video ends at some later time, when this object may be gone; the callback can test the
    // Ref, where a raw this would dangle.
    Engine::Ref<DailyRewardViewModel> self(this);
    AdvertisementHelper::ShowVideoAD(AdCategory::DoubleDailyReward, [self](AdsResult result) {
        // This request has not set waitSignIn yet, so a video that did not finish leaves the
        // player free to try again.
        if (!self || result != AdsResult::Finished) return;
        self->waitSignIn = true;
        ClientService::Instance().ServerService().ClaimDailyReward(true);
    });
}

void DailyRewardViewModel::OnBoxOpened()
{
    AdvertisementHelper::OpenBannerWithState(AdvertisementHelper::OpenBannerType::DailySignIn);
}

void DailyRewardViewModel::OnBoxClosed()
{
    AdvertisementHelper::CloseBannerWithState(AdvertisementHelper::OpenBannerType::DailySignIn);
}

void DailyRewardViewModel::OnPlayerChanged(std::string_view name)
{
    // An empty name gets through as well and refreshes all six properties, while a change to
    // another named field stops here.
    if (name != "SignDays" && name != "LastSignTime" && !name.empty()) return;
    for (const char* property : {"SignDoneCount", "SignInComplete", "CanGetAward", "ClaimedAllDailyReward",
                                 "CanAdsGetAward", "CurrencyReward"})
        NotifyPropertyChanged(property);
}

void DailyRewardViewModel::SetSignInItemList(std::shared_ptr<DayList> value)
{
    if (!value) value = std::make_shared<DayList>();
    SetProperty(signInItemList, std::move(value), "SignInItemList");
}

int32_t DailyRewardViewModel::SignDoneCount() const
{
    return playerMsg ? playerMsg->SignDays() : 0;
}

void DailyRewardViewModel::SetCurrentDay(int32_t value)
{
    SetProperty(currentDay, value, "CurrentDay");
}

bool DailyRewardViewModel::SignInComplete() const
{
    return playerMsg && TimeUtility::IsSameDay(playerMsg->LastSignTime(), TimeUtility::Now());
}

// Splits with ClaimedAllDailyReward on the count: while DailyRewardCanSign holds, 6 signed days
// make this one true and 7 make the other true, never both.
bool DailyRewardViewModel::CanGetAward() const
{
    return playerMsg && DailyRewardCanSign() && SignDoneCount() < DayCount;
}

bool DailyRewardViewModel::ClaimedAllDailyReward() const
{
    return playerMsg && DailyRewardCanSign() && SignDoneCount() >= DayCount;
}

bool DailyRewardViewModel::CanAdsGetAward() const
{
    return AdvertisementHelper::CheckVideoADAvailable(AdCategory::DoubleDailyReward) && CanGetAward();
}

// The first entry whose day equals currentDay decides. With currentDay at 8 none of the seven days
// matches and the result is false, as it is for an entry without a reward.
bool DailyRewardViewModel::CurrencyReward() const
{
    if (!signInItemList) return false;
    for (const auto& entry : *signInItemList) {
        if (!entry || entry->Day() != currentDay) continue;
        const auto& reward = entry->NestRewardItemModel();
        return reward && reward->ItemType() == ItemType::Currency;
    }
    return false;
}

void DailyRewardViewModel::LateUpdate()
{
    // Repeated each frame, so entries that appear or are rebound while the box is open get their
    // names too.
    if (!dailyRewardPanel || !dailyRewardPanel->activeInHierarchy()) return;
    NameEntriesByItem(dailyRewardPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        if (const auto day = std::dynamic_pointer_cast<DailyRewardItemModel>(source.AsObject()))
            return "Day" + std::to_string(day->Day());
        return std::nullopt;
    });
}

} // namespace Corvane::Zandrel
