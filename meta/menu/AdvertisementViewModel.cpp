/*
 * Sends ad requests to the server service, masks the screen while a video is pending, and keeps ad
 * buttons and countdown texts current. A claim command, the confirm command or PlayAd leads to
 * ViewAd, which starts a timed wait for video types; a reply or the deadline ends it. The item
 * models held by GameStateManager are shared state: the screen puts its commands on them in Start,
 * rewrites their countdowns on countdown replies and must take the commands off in OnDestroy. The
 * button toggler and the reward box model work on their own, without that wait.
 */
#include "meta/menu/AdvertisementViewModel.h"

#include <cstdio>

#include "client/mirrors/GameStateManager.h"
#include "client/models/AdvertisementItemModel.h"
#include "client/models/RewardItemModel.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "databinding/BindUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Screen.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MenuBoxes.h"
#include "platform/ads/AdvertisementHelper.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ToastController.h"
#include "ui/widgets/ItemFadeIn.h"

ZANDREL_REFLECT(Corvane::Zandrel::AdvertisementViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::AdvertisementViewModel;
    setting("waitTime", &C::waitTime);
    prop("AdRewardItems", &C::AdRewardItems);
    prop("CurrentCategory", &C::CurrentCategory, &C::SetCurrentCategory);
    prop("Description", &C::Description);
    prop("DetailDesc", &C::DetailDesc, &C::SetDetailDesc);
    prop("ConfirmViewAd", &C::ConfirmViewAd);
    prop("CancelViewAd", &C::CancelViewAd);
}

ZANDREL_REFLECT(Corvane::Zandrel::ADButtonHide, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::ADButtonHide;
    setting("adCategory", &C::adCategory);
    setting("hideItems", &C::hideItems);
    setting("visibleItems", &C::visibleItems);
    setting("fadeInItem", &C::fadeInItem);
    setting("needRealTimeCheck", &C::needRealTimeCheck);
}

ZANDREL_REFLECT(Corvane::Zandrel::AdRewardViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::AdRewardViewModel;
    prop("LevelAdRewardList", &C::LevelAdRewardList);
    prop("BackCommand", &C::BackCommand);
    prop("ClaimRewardCommand", &C::ClaimRewardCommand);
    prop("GetGoldReward", &C::GetGoldReward);
    prop("GetDiamondReward", &C::GetDiamondReward);
}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;

// Null means the category has no row, and callers differ: ViewAd then starts no wait,
// PopAdShopView refuses, while OnViewAd still ends a wait.
std::shared_ptr<const AdvertisementItem> RowOf(AdCategory category)
{
    const auto* row = GameDataSet::Instance().advertisementItemCategoryDictionary.Find(category);
    return row ? *row : nullptr;
}

// Every type but banner and native counts, so interstitials get the mask and the wait too.
bool IsVideo(const AdvertisementItem& row)
{
    return row.ItemAdsType != AdsType::BannerAds && row.ItemAdsType != AdsType::NativeAd;
}

bool IsCurrencyOffer(AdCategory category)
{
    return category == AdCategory::FreeDiamond || category == AdCategory::FreeStamina ||
           category == AdCategory::FreeGold || category == AdCategory::FreeTicket;
}

void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

} // namespace

// ---- AdvertisementViewModel ----

AdvertisementViewModel::AdvertisementViewModel() : timer(1.0f, false), adRewardItems(std::make_shared<RewardList>())
{
}

// Only waitTime carries over; the copy gets its own timer and reward list, so filling one screen's
// offer leaves the other's alone.
AdvertisementViewModel::AdvertisementViewModel(const AdvertisementViewModel& other)
    : Cloneable(other), waitTime(other.waitTime), timer(1.0f, false), adRewardItems(std::make_shared<RewardList>())
{
}

AdvertisementViewModel::~AdvertisementViewModel() = default;

Engine::Ref<AdvertisementViewModel> AdvertisementViewModel::Instance()
{
    return Engine::SceneInstance<AdvertisementViewModel>::Get();
}

void AdvertisementViewModel::PlayAd(AdCategory category)
{
    if (auto stored = Engine::SceneInstance<AdvertisementViewModel>::Stored()) stored->ViewAd(category);
}

void AdvertisementViewModel::Awake()
{
    Engine::SceneInstance<AdvertisementViewModel>::Register(this);
}

void AdvertisementViewModel::Start()
{
    timeoutTask = nullptr;
    timer = Timer(1.0f, false);
    LoadData();
    // The category is read when the command runs, so SetCurrentCategory must come before the
    // confirmation.
    confirmViewAd = std::make_shared<RelayCommand>([this] { ViewAd(currentCategory); });
    cancelViewAd = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    });
    BindUtility::AddSource(*this, BindingName);
    sourceAdded = true;
    auto& client = ClientService::Instance();
    // Subscribing comes before the first countdown request, so that a reply arriving at once is
    // not missed.
    viewAdReply = client.ReplyViewAdEvent.Subscribe(
        [this](ViewAdResult result, const std::shared_ptr<ViewAdReplyMessage>& reply) { OnViewAd(result, reply); });
    countDownReply = client.ReplyGetViewAdCountDownEvent.Subscribe([this] { OnCountDown(); });
    if (client.HasServerService()) client.ServerService().GetViewAdCountDown();
}

void AdvertisementViewModel::LoadData()
{
    for (const auto& [id, model] : GameStateManager::Instance().AdItemModelDic()) {
        if (!model) continue;
        const AdCategory category = model->Category();
        // The command is stored in the model it asks about; a strong pointer here would make the
        // model keep itself alive. If the model is gone, the command reports that it cannot run.
        std::weak_ptr<AdvertisementItemModel> slot = model;
        model->SetClaimCommand(std::make_shared<RelayCommand>([this, category] { ViewAd(category); },
                                                              [slot] {
                                                                  const auto held = slot.lock();
                                                                  return held && held->CanViewAd();
                                                              }));
    }
}

void AdvertisementViewModel::Update()
{
    auto& client = ClientService::Instance();
    if (!client.HasServerService()) return;
    timer.Update();
    if (!timer.IsEnd()) return;
    timer.Reset();
    client.ServerService().GetViewAdCountDown();
}

void AdvertisementViewModel::OnDestroy()
{
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
    // These commands capture this, while the models belong to the game state and can outlast the
    // screen.
    for (const auto& [id, model] : GameStateManager::Instance().AdItemModelDic())
        if (model) model->SetClaimCommand(nullptr);
    viewAdReply.Reset();
    countDownReply.Reset();
    // The wait runs on the kept time service: it must not outlive the screen it calls.
    if (timeoutTask) {
        // The member is emptied before StopTask, so code entered from that call would find no wait
        // left to stop.
        auto task = std::move(timeoutTask);
        timeoutTask = nullptr;
        if (auto service = TimeService::Instance()) service->StopTask(task);
    }
    Engine::SceneInstance<AdvertisementViewModel>::Unregister(this);
}

void AdvertisementViewModel::ViewAd(AdCategory category)
{
    auto& client = ClientService::Instance();
    client.ServerService().ViewAd(category);
    const auto row = RowOf(category);
    if (row && IsVideo(*row)) StartWait();
}

void AdvertisementViewModel::StartWait()
{
    // One wait at a time: a second video request during it neither opens another mask nor moves
    // the deadline.
    if (timeoutTask) return;
    if (auto boxes = MessageBoxManager::Instance(); boxes && boxes->GetMessageBoxItem(MaskMessageBox))
        boxes->Open(MaskMessageBox, std::make_shared<MessageBoxManager::MessageBoxArgs>());
    auto service = TimeService::Instance();
    if (!service) return;
    // The deadline runs the same EndWait as a reply, so a video without a reply still ends its
    // wait after waitTime seconds.
    timeoutTask = TimeService::CreateScheduledAction([this] { EndWait(); },
                                                     Engine::TimeSpan::FromSeconds(static_cast<double>(waitTime)));
    service->StartTask(timeoutTask);
}

void AdvertisementViewModel::EndWait()
{
    // Closes the mask only if it is the current box; another box opened meanwhile must not be
    // closed in its place.
    if (auto boxes = MessageBoxManager::Instance(); boxes && boxes->CurrentOpenMSG() == MaskMessageBox)
        boxes->CloseCurrentMessagebox(true);
    // Reply and deadline can both arrive; whichever is second finds no task and stops here.
    if (!timeoutTask) return;
    auto task = std::move(timeoutTask);
    timeoutTask = nullptr;
    if (auto service = TimeService::Instance()) service->StopTask(task);
}

void AdvertisementViewModel::OnViewAd(ViewAdResult result, const std::shared_ptr<ViewAdReplyMessage>& reply)
{
    if (!reply) return;
    const auto row = RowOf(reply->Category);
    // An interstitial's wait ends with its time; banners and native ads have none.
    if (row && (row->ItemAdsType == AdsType::InterstitialAds || !IsVideo(*row))) return;
    // Reached by the remaining video types and by categories without a row. Interstitials returned
    // above, so they also get no orientation reset, panel close or toast.
    EndWait();
    if (result == ViewAdResult::Finished) {
        if (Engine::Screen::orientation() != Engine::ScreenOrientation::Portrait)
            Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
        const AdCategory category = reply->Category;
        if (category == AdCategory::FreeDiamond || category == AdCategory::FreeStamina ||
            category == AdCategory::FreeGold)
            if (auto registry = InstanceManager::Instance(); registry && registry->ensureViewModel)
                registry->ensureViewModel->ClosePanel(true);
    } else if (result == ViewAdResult::NotReady) {
        Toast(TranslationID::ViewAdResult_NotReady);
    }
}

void AdvertisementViewModel::OnCountDown()
{
    const Engine::DateTime now = TimeUtility::Now();
    for (const auto& [id, model] : GameStateManager::Instance().AdItemModelDic()) {
        if (!model || !model->NestData() || !model->NestData()->EnableCountdown || !model->IsCountDown()) continue;
        // With a CountDown of 300 seconds and a start 100 seconds ago, 300 - 100 leaves 200
        // seconds for both the text and CountDownTotalSeconds.
        const Engine::TimeSpan remaining = model->NestData()->CountDown - (now - model->NestState()->StartTime());
        model->SetCountDownFormat(TimeUtility::CountDownText(remaining));
        model->CountDownTotalSeconds = remaining.TotalSeconds();
    }
}

// Returns true once the offer's rewards are listed. Each refusal comes before Clear, so a false
// leaves the previous list as it was. A category without an item model is not refused; a model
// that cannot view an ad is.
bool AdvertisementViewModel::PopAdShopView(AdCategory category, int64_t)
{
    if (!IsCurrencyOffer(category)) return false;
    const auto row = RowOf(category);
    if (!row) return false;
    const auto model = GameStateManager::Instance().GetAdvertisementItemModel(category);
    if (model && !model->CanViewAd()) return false;
    adRewardItems->Clear();
    const GameDataSet& data = GameDataSet::Instance();
    for (const Reward& reward : row->RewardItems) {
        auto entry = std::make_shared<RewardItemModel>(reward);
        if (reward.ItemType == ItemType::Currency) {
            const auto currency = data.GetCurrencyItemData(reward.ItemID);
            // Any currency that is not gold, or whose data is missing, gets the Diamond target; a
            // reward that is neither currency nor heart keeps the target its model starts with.
            const bool gold = currency && currency->CurrencyType == CurrencyType::Gold;
            entry->SetTargetType(gold ? RewardItemModel::TargetType::Gold : RewardItemModel::TargetType::Diamond);
        } else if (reward.ItemType == ItemType::Heart) {
            entry->SetTargetType(RewardItemModel::TargetType::Energy);
        }
        adRewardItems->Add(entry);
    }
    return true;
}

void AdvertisementViewModel::SetCurrentCategory(AdCategory value)
{
    SetProperty(currentCategory, value, "CurrentCategory");
}

std::string AdvertisementViewModel::Description() const
{
    return Localization::Instance().Get(static_cast<int32_t>(TranslationID::Ad_AdShopTitle)).value_or("");
}

void AdvertisementViewModel::SetDetailDesc(const std::string& value)
{
    SetProperty(detailDesc, value, "DetailDesc");
}

// ---- ADButtonHide ----

ADButtonHide::ADButtonHide(const ADButtonHide& other)
    : Cloneable(other), adCategory(other.adCategory), hideItems(other.hideItems), visibleItems(other.visibleItems),
      fadeInItem(other.fadeInItem), needRealTimeCheck(other.needRealTimeCheck)
{
}

void ADButtonHide::OnEnable()
{
    // A category without a table row counts as not ready, and the && then skips the ad query.
    const bool ready =
        RowOf(adCategory) != nullptr && ::AdvertisementHelper::CheckVideoADAvailable(adCategory);
    Apply(ready);
    if (fadeInItem) {
        if (ready)
            fadeInItem->DoFadeIn();
        else
            fadeInItem->ActiveItem();
    }
    if (needRealTimeCheck) check = StartCoroutine(RealTimeCheck());
}

// OnEnable can start a new loop each time, so the old one is stopped here to keep two from running
// together.
void ADButtonHide::OnDisable()
{
    if (check) StopCoroutine(check);
    check = {};
}

// Mind the names: hideItems are active while an ad is ready and visibleItems while none is. With
// ready true, the first group is switched on and the second off. Items already in the right state
// are left alone, which avoids a needless SetActive.
void ADButtonHide::Apply(bool ready)
{
    for (const auto& item : hideItems)
        if (item && item->activeSelf() != ready) item->SetActive(ready);
    for (const auto& item : visibleItems)
        if (item && item->activeSelf() == ready) item->SetActive(!ready);
}

// Has no exit of its own, so OnDisable has to stop it. The wait comes first because OnEnable has
// just applied the state; a later change shows up within about ten seconds.
Engine::Routine ADButtonHide::RealTimeCheck()
{
    for (;;) {
        co_yield Engine::WaitForSecondsRealtime{10.0f};
        Apply(::AdvertisementHelper::CheckVideoADAvailable(adCategory));
    }
}

// ---- AdRewardViewModel ----

AdRewardViewModel::AdRewardViewModel()
    : levelAdRewardList(std::make_shared<RewardList>()), getGoldReward(std::make_shared<BooleanEvent>()),
      getDiamondReward(std::make_shared<BooleanEvent>())
{
}

AdRewardViewModel::AdRewardViewModel(const AdRewardViewModel& other)
    : Cloneable(other), levelAdRewardList(std::make_shared<RewardList>()),
      getGoldReward(std::make_shared<BooleanEvent>()), getDiamondReward(std::make_shared<BooleanEvent>())
{
}

AdRewardViewModel::~AdRewardViewModel() = default;

Engine::Ref<AdRewardViewModel> AdRewardViewModel::Instance()
{
    return Engine::SceneInstance<AdRewardViewModel>::Get();
}

void AdRewardViewModel::Start()
{
    // The new list must be in place before AddSource, or a binding could take hold of the one from
    // the constructor.
    levelAdRewardList = std::make_shared<RewardList>();
    // Neither command can run while doingItemFly is set; the lambdas read the flag at each query,
    // not once here.
    backCommand = std::make_shared<RelayCommand>(
        [] {
            if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        },
        [this] { return !doingItemFly; });
    claimRewardCommand = std::make_shared<RelayCommand>([] {}, [this] { return !doingItemFly; });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void AdRewardViewModel::OnDestroy()
{
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

// Empties the bound list in place and opens no box itself.
void AdRewardViewModel::ShowAdRewardMessage()
{
    levelAdRewardList->Clear();
}

} // namespace Corvane::Zandrel
