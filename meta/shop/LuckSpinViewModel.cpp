/*
 * Runs a prize wheel and the screen around it, two parts that meet in OnLuckSpin. A button command
 * enters Spin, which checks the chosen kind of spin, sends the request and blocks touch. A
 * successful reply gives the wheel a position and a callback; once the wheel has rested, that
 * callback, OnStopped, asks for the reward, and the answer unblocks touch. The wheel itself is a
 * state machine stepped by Update, from Idle through Stopping and Waiting back to Idle. Count-down
 * replies take a separate path into freeOpen, which steers the red point, the main menu
 * announcement and the polling.
 */
#include "meta/shop/LuckSpinViewModel.h"

#include <cmath>

#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/LuckSpinItemModel.h"
#include "client/startup/GlobalManager.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "databinding/BindUtility.h"
#include "databinding/DataContext.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/AdvertisementViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/menu/PlayerViewModel.h"
#include "meta/tutorial/ITutorialManager.h"
#include "platform/ads/AdvertisementHelper.h"
#include "server/clientservice/ClientService.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/RedPointManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(Corvane::Zandrel::LuckySpin, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::LuckySpin;
    setting("speed", &C::speed);
    setting("rotationCount", &C::rotationCount);
    setting("rewardCount", &C::rewardCount);
    setting("pointer", &C::pointer);
    setting("selectedWaitTime", &C::selectedWaitTime);
    setting("slots", &C::slots);
    setting("slotRadius", &C::slotRadius);
    method("Test", &C::Test);
}

// The setters below pass these same strings to SetProperty, and Spin and OnLuckSpin pass one to
// NotifyPropertyChanged, so a rename has to cover both places, odd spellings included.
ZANDREL_REFLECT(Corvane::Zandrel::LuckSpinViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::LuckSpinViewModel;
    prop("ItemModels", &C::ItemModels);
    prop("DrawView", &C::DrawView, &C::SetDrawView);
    prop("CanAdsOpenGachabox", &C::CanAdsOpenGachabox);
    prop("LuckSpinAdAvalible", &C::LuckSpinAdAvalible, &C::SetLuckSpinAdAvalible);
    prop("Price", &C::Price);
    prop("FreeOpen", &C::FreeOpen, &C::SetFreeOpen);
    prop("CountDown", &C::CountDown, &C::SetCountDown);
    prop("CountdownFinish", &C::CountdownFinish, &C::SetCountdownFinish);
    prop("ClaimCommand", &C::ClaimCommand);
    prop("AdClaimCommand", &C::AdClaimCommand);
    prop("PaymentCommand", &C::PaymentCommand);
    prop("CloseCommand", &C::CloseCommand);
    prop("OpenLuckSpinCommand", &C::OpenLuckSpinCommand);
}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;
using Touch = InstanceManager::IgnoreTouchType;

void Toast(int32_t id)
{
    // An id without a translation still shows a toast, with empty text.
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

void ButtonSound()
{
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Buttom", false);
}


} // namespace

// ---------------------------------------------------------------- LuckySpin

void LuckySpin::OnEnable()
{
    ResetDraw();
}

void LuckySpin::ResetDraw()
{
    if (!pointer) return;
    rotationFlag = false;
    canDraw = true;
    phase = Phase::Idle;
    angle = 0.0f;
    ApplyAngle();
}

void LuckySpin::StartSpin()
{
    // Only raises the flag; Update does the turning. canDraw stays false from StopSpin until the
    // wait is over, so a free turn cannot start on top of a stop.
    if (canDraw && pointer) rotationFlag = true;
}

// Plans the whole stop up front as an even deceleration. With 8 slots, speed 720, 3 turns, index
// 5, no jitter and a start at 0, the distance is 45 * 5.5 + 1080 = 1327.5 degrees, the
// deceleration about -195.3 and the duration 2 * 1327.5 / 720, about 3.69 s. Speed must be
// positive, since it divides the duration.
void LuckySpin::StopSpin(int32_t index, std::function<void()> done)
{
    // A call while a stop is running returns before done is stored, so that callback never runs.
    // OnLuckSpin tests CanDraw before it calls.
    if (!canDraw || !pointer) return;
    canDraw = false;
    rotationFlag = false;
    callback = std::move(done);
    const float slot = 360.0f / static_cast<float>(std::max(1, rewardCount));
    // With 45 degree slots this is at most 13.5 degrees either way from the middle at 22.5, so the
    // pointer rests between 9 and 36 degrees into the slot and never on a border.
    const float jitter = Engine::Random::Range(-0.3f * slot, 0.3f * slot);
    startAngle = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its input, so a negative angle is lifted into the range from 0 to
    // 360.
    if (startAngle < 0) startAngle += 360.0f;
    // Subtracting startAngle makes the resting place independent of where the pointer was. From 80
    // degrees to index 0 without jitter the way is 22.5 + 1080 - 80 = 1022.5, which ends at
    // 1102.5, or 22.5 on the wheel. rotationCount has to be a whole number for this to hold; 3.5
    // would land half a wheel away. At least one turn also keeps the distance positive.
    stopDistance = jitter + slot * (static_cast<float>(index) + 0.5f) + 360.0f * rotationCount - startAngle;
    deceleration = -speed * speed / (2.0f * stopDistance);
    // An even slowdown from speed to rest averages half the speed, hence twice the distance
    // divided by speed.
    stopTimer = Timer(2.0f * stopDistance / speed, false);
    phase = Phase::Stopping;
    angle = startAngle;
    ApplyAngle();
}

void LuckySpin::Test()
{
    StopSpin(5, nullptr);
}

void LuckySpin::Update()
{
    const float dt = Engine::Time::deltaTime();
    switch (phase) {
    case Phase::Idle:
        if (rotationFlag) {
            // Grows without wrapping while the pointer turns freely; StopSpin reduces it to one
            // turn before planning.
            angle += speed * dt;
            ApplyAngle();
        }
        return;
    case Phase::Stopping: {
        stopTimer.Update(dt);
        // The frame that ends the stop usually overshoots it. Clamping to the duration makes the
        // last angle exact; past that time the formula would turn the pointer backwards.
        const float t = stopTimer.IsEnd() ? stopTimer.Duration() : stopTimer.Elapsed();
        // Computed from the elapsed time rather than summed per frame, so the frame rate does not
        // change where the pointer lands.
        angle = t * speed + t * t * deceleration / 2.0f + startAngle;
        ApplyAngle();
        if (stopTimer.IsEnd()) {
            phase = Phase::Waiting;
            waitTimer = Timer(selectedWaitTime, false);
        }
        return;
    }
    case Phase::Waiting:
        waitTimer.Update(dt);
        if (!waitTimer.IsEnd()) return;
        phase = Phase::Idle;
        canDraw = true;
        // The wheel is already Idle and drawable here, and the member is emptied before the call,
        // so the callback may start a new stop without its own callback being wiped. An empty
        // callback, as Test passes, is skipped.
        if (auto done = std::move(callback)) {
            callback = nullptr;
            done();
        }
        return;
    }
}

// Runs each frame, so entries that are bound to another slot model are renamed and moved without
// any event. Children without a LuckSpinItemModel as their source are left alone.
void LuckySpin::LateUpdate()
{
    if (!slots) return;
    const float slot = 360.0f / static_cast<float>(std::max(1, rewardCount));
    Engine::Transform& container = slots->transform();
    for (int32_t i = 0; i < container.childCount(); ++i) {
        Engine::GameObject& entry = container.GetChild(i).gameObject();
        const auto context = entry.GetComponent<Corvane::DataBinding::DataContext>();
        const auto model =
            context ? std::dynamic_pointer_cast<LuckSpinItemModel>(context->Source().AsObject()) : nullptr;
        if (!model) continue;
        const std::string name = "Slot" + std::to_string(model->Index());
        if (entry.name() != name) entry.SetName(name);
        // Model indices count from 1 and wheel positions from 0, hence the - 1. Index 1 of 8 sits
        // at 22.5 degrees, which with radius 260 gives about (-99.5, 240.2), just left of the top.
        const float radians = (slot * (static_cast<float>(model->Index() - 1) + 0.5f)) * 3.14159265f / 180.0f;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&entry.transform()))
            rect->SetAnchoredPosition(Engine::Vector2(-slotRadius * std::sin(radians), slotRadius * std::cos(radians)));
    }
}

void LuckySpin::ApplyAngle()
{
    // Wrapping happens only on the way to the transform; angle itself keeps its full turns, which
    // Angle() reports.
    if (pointer) pointer->transform().SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, std::fmod(angle, 360.0f)));
}

// ---------------------------------------------------------------- LuckSpinViewModel

LuckSpinViewModel::LuckSpinViewModel() : itemModels(std::make_shared<List>()) {}
// The copy gets a list of its own, which its Start fills. The wheel is not copied either, so Start
// looks it up again from drawView.
LuckSpinViewModel::LuckSpinViewModel(const LuckSpinViewModel& other)
    : Cloneable(other), itemModels(std::make_shared<List>()), drawView(other.drawView)
{
}
LuckSpinViewModel::~LuckSpinViewModel() = default;

Engine::Ref<LuckSpinViewModel> LuckSpinViewModel::Instance()
{
    return Engine::SceneInstance<LuckSpinViewModel>::Get({.name = "LuckSpinViewModel"});
}

void LuckSpinViewModel::Awake()
{
    Engine::SceneInstance<LuckSpinViewModel>::Register(this);
}

void LuckSpinViewModel::OnDisable()
{
    Engine::SceneInstance<LuckSpinViewModel>::Unregister(this);
}

void LuckSpinViewModel::Start()
{
    for (const auto& [index, slot] : GameDataSet::Instance().luckSpinSlotDic)
        itemModels->Add(std::make_shared<LuckSpinItemModel>(slot));
    claimCommand = std::make_shared<RelayCommand>([this] { Spin(GachaOpenType::Free); });
    adClaimCommand = std::make_shared<RelayCommand>([this] { Spin(GachaOpenType::RewardAd); });
    paymentCommand = std::make_shared<RelayCommand>([this] { Spin(GachaOpenType::Payment); });
    closeCommand = std::make_shared<RelayCommand>([] {
        ButtonSound();
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
    openCommand = std::make_shared<RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PushState(ScreenPanelsContainer::LuckSpinMenu);
    });
    // Passes the node back to its own setter to fetch the wheel; the setter does so for an
    // unchanged node as long as luckySpin is empty.
    if (drawView) SetDrawView(drawView);
    auto& client = ClientService::Instance();
    spinReply = client.ReplyLuckSpinEvent.Subscribe(
        [this](GachaboxResult result, int32_t index, const std::shared_ptr<GachaboxReplyMessage>& reply) {
            OnLuckSpin(result, index, reply);
        });
    countdownReply = client.ReplyGetFreeGachaboxCountdownEvent.Subscribe(
        [this](GachaboxResult result, const std::shared_ptr<FreeGachaboxCountdownMessage>& reply) {
            OnCountdown(result, reply);
        });
    RefreshRedPoint();
    SetLuckSpinAdAvalible(AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeLuckSpin));
    // Comes after the commands and slots exist, so bindings that read them at once do not find
    // them empty.
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    // Sent after countdownReply is subscribed, so the answer has a handler to reach.
    RequestFreeCountdown();
}

void LuckSpinViewModel::OnDestroy()
{
    spinReply.Reset();
    rewardReply.Reset();
    countdownReply.Reset();
    StopAdTimeout();
    // The pointer built here carries this address with no owner behind it, so it neither keeps the
    // component alive nor deletes it. RefreshRedPoint adds the item under the same address, and it
    // has to go before the object does.
    RedPointUtility::RemoveItem(BaseNodeType::PrizeWheel,
                                std::shared_ptr<const void>(std::shared_ptr<const void>(), this));
    // OnDestroy can run on a component whose Start never did; the flag keeps an unregistered
    // source from being removed.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
    Engine::SceneInstance<LuckSpinViewModel>::Unregister(this);
}

void LuckSpinViewModel::Update()
{
    const float dt = Engine::Time::deltaTime();
    timer += dt;
    if (timer > 10.0f) {
        timer = 0.0f;
        SetLuckSpinAdAvalible(AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeLuckSpin));
    }
    // While the free spin counts down, the server's remaining time is asked once a second.
    if (countdownKnown && !freeOpen) {
        // countdownKnown turns true with the first accepted reply, so nothing is polled before
        // that. Polling pauses while the free spin is open and resumes when a reply reports a
        // count-down again.
        countdownTimer += dt;
        if (countdownTimer >= 1.0f) {
            countdownTimer = 0.0f;
            RequestFreeCountdown();
        }
    }
}

void LuckSpinViewModel::SetDrawView(Engine::Ref<Engine::GameObject> value)
{
    // The comparison needs the old drawView, so it must come before SetProperty stores the new
    // one. A null node leaves the previous wheel in place; Spin tests drawView separately.
    if (value && (value != drawView || !luckySpin)) luckySpin = value->GetComponent<LuckySpin>();
    SetProperty(drawView, std::move(value), "DrawView");
}

// Asked afresh on each read, unlike LuckSpinAdAvalible, which holds the result of the last check
// made in Start or every ten seconds in Update. Having no setter, it relies on explicit change
// notices.
bool LuckSpinViewModel::CanAdsOpenGachabox() const
{
    return AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeLuckSpin);
}

void LuckSpinViewModel::SetLuckSpinAdAvalible(bool value)
{
    SetProperty(luckSpinAdAvalible, value, "LuckSpinAdAvalible");
}

int32_t LuckSpinViewModel::Price() const
{
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    return config ? config->Payment.Price : 0;
}

void LuckSpinViewModel::SetFreeOpen(bool value)
{
    // Count-down replies repeat the same value about once a second. Returning here means the red
    // point and the announcement follow only a real change.
    if (freeOpen == value) return;
    SetProperty(freeOpen, value, "FreeOpen");
    // RefreshRedPoint reads freeOpen, so the new value has to be stored first.
    RefreshRedPoint();
    if (value) Announce();
}

void LuckSpinViewModel::SetCountDown(const std::string& value)
{
    SetProperty(countDown, value, "CountDown");
}

void LuckSpinViewModel::SetCountdownFinish(bool value)
{
    SetProperty(countdownFinish, value, "CountdownFinish");
}

// Not a plain query: when the funds fall short it also opens the ad offer or shows a toast. A
// currency other than Gold is measured against the diamonds held.
bool LuckSpinViewModel::CanPay() const
{
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    if (!config) return false;
    const auto& player = PlayerCharacter::Instance();
    const bool gold = config->Payment.Currency == CurrencyType::Gold;
    const int64_t held = gold ? player.Gold() : player.Diamond();
    if (held >= config->Payment.Price) return true;
    const auto ads = AdvertisementViewModel::Instance();
    // The offer is made for the missing amount: with a price of 100 and 60 held it asks for 40.
    // The toast appears only if no offer could be opened.
    const bool offered =
        ads && ads->PopAdShopView(gold ? AdCategory::FreeGold : AdCategory::FreeDiamond, config->Payment.Price - held);
    if (!offered) Toast(gold ? TranslationID::GoldNotEnough : TranslationID::DiamondNotEnough);
    return false;
}

void LuckSpinViewModel::RequestFreeCountdown()
{
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    if (!config || !ClientService::Instance().HasServerService()) return;
    ClientService::Instance().ServerService().GetFreeGachaboxCountdown(config->Type);
}

void LuckSpinViewModel::OnCountdown(GachaboxResult result, const std::shared_ptr<FreeGachaboxCountdownMessage>& reply)
{
    const auto& config = GameDataSet::Instance().luckSpinConfig;
    // Replies for another box type arrive on the same event and are dropped here, as are failures.
    if (result != GachaboxResult::Success || !reply || !config || reply->FreeType != config->Type) return;
    countdownKnown = true;
    remaining = reply->HasCountdown ? reply->Countdown : Engine::TimeSpan::Zero();
    SetCountDown(TimeUtility::CountDownText(remaining));
    SetCountdownFinish(!reply->HasCountdown);
    // No count-down means the free spin is open. The first reply that says so leads to Announce
    // through the setter.
    SetFreeOpen(!reply->HasCountdown);
}

void LuckSpinViewModel::Spin(GachaOpenType type)
{
    ButtonSound();
    switch (type) {
    case GachaOpenType::Free:
        if (!drawView) return;
        break;
    case GachaOpenType::RewardAd:
        if (!AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeLuckSpin)) {
            Toast(TranslationID::ViewAdResult_NotReady);
            NotifyPropertyChanged("CanAdsOpenGachabox");
            return;
        }
        if (!drawView || !luckySpin || !luckySpin->CanDraw()) return;
        break;
    case GachaOpenType::Payment:
        // CanPay comes first, so a player short of funds gets the offer or toast even while the
        // wheel is busy.
        if (!CanPay() || !drawView || !luckySpin || !luckySpin->CanDraw()) return;
        break;
    }
    // Slot indices count from 1, so 0 matches none and clears the previous win.
    SelectAll(0);
    ClientService::Instance().ServerService().LuckSpin(type);
    Block(true);
    // Only a video spin gets a timeout, and a timer that is already running is not doubled.
    if (type == GachaOpenType::RewardAd && !timeoutTask) {
        auto service = TimeService::Instance();
        if (!service) return;
        // The timeout frees touch but leaves spinReply subscribed, so a late answer is still
        // handled by OnLuckSpin.
        timeoutTask = TimeService::CreateScheduledAction(
            [this] {
                timeoutTask = nullptr;
                Block(false);
                NotifyPropertyChanged("CanAdsOpenGachabox");
                RefreshRedPoint();
            },
            Engine::TimeSpan::FromSeconds(AdTimeoutSeconds));
        service->StartTask(timeoutTask);
    }
}

void LuckSpinViewModel::OnLuckSpin(GachaboxResult result, int32_t index,
                                   const std::shared_ptr<GachaboxReplyMessage>& reply)
{
    // Any answer, good or bad, ends the wait for the video spin.
    StopAdTimeout();
    NotifyPropertyChanged("CanAdsOpenGachabox");
    RefreshRedPoint();
    switch (result) {
    case GachaboxResult::Success:
        if (!luckySpin || !luckySpin->CanDraw()) return;
        luckySpin->StartSpin();
        // The reply counts slots from 1 and the wheel from 0. StopSpin follows StartSpin at once,
        // so the free turn is never seen. Touch stays blocked on this path until the reward answer
        // reaches the handler set in OnStopped.
        luckySpin->StopSpin(index - 1, [this, index, reply] { OnStopped(index, reply); });
        // The free spin's count-down starts again.
        RequestFreeCountdown();
        return;
    case GachaboxResult::NotEnoughDiamond:
        Toast(TranslationID::Store_NotEnoughDiamond);
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        if (auto registry = InstanceManager::Instance(); registry && registry->playerViewModel)
            if (const auto& add = registry->playerViewModel->AddDiamondCommand()) add->Execute();
        break;
    case GachaboxResult::AdsFailed:
        Toast(TranslationID::ViewAdResult_NotReady);
        break;
    case GachaboxResult::InternalError:
        Toast(TranslationID::Gacha_InternalError);
        break;
    default:
        break;
    }
    Block(false);
}

void LuckSpinViewModel::OnStopped(int32_t index, const std::shared_ptr<GachaboxReplyMessage>& reply)
{
    // Subscribed before the request, so an answer raised during the call itself is not missed. The
    // handler drops its own subscription and thus serves one reward.
    rewardReply = ClientService::Instance().ReplyDelayAddGachaboxRewardEvent.Subscribe(
        [this](const std::shared_ptr<GachaboxReplyMessage>&) {
            rewardReply.Reset();
            Block(false);
        });
    SelectAll(index);
    ClientService::Instance().ServerService().DelayAddGachaboxReward(reply);
}

void LuckSpinViewModel::SelectAll(int32_t index)
{
    for (int32_t i = 0; i < itemModels->Count(); ++i)
        if (const auto& model = (*itemModels)[static_cast<size_t>(i)])
            model->SetSelectedItemStatus(model->Index() == index ? LuckSpinItemModel::ItemStatus::Select
                                                                 : LuckSpinItemModel::ItemStatus::UnSelect);
}

void LuckSpinViewModel::StopAdTimeout()
{
    if (!timeoutTask) return;
    // The member is emptied before StopTask, so AdTimeoutRunning already reports false while the
    // task is being stopped.
    auto task = std::move(timeoutTask);
    timeoutTask = nullptr;
    if (auto service = TimeService::Instance()) service->StopTask(task);
}

// The wheel shows a red point while a free spin or a video is available. It runs on each change of
// freeOpen, each spin reply and the timeout.
void LuckSpinViewModel::RefreshRedPoint()
{
    const auto self = std::shared_ptr<const void>(std::shared_ptr<const void>(), this);
    if (freeOpen || AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeLuckSpin))
        RedPointUtility::AddItem(BaseNodeType::PrizeWheel, self);
    else
        RedPointUtility::RemoveItem(BaseNodeType::PrizeWheel, self);
}

// Queues the wheel's panel in the main menu once, for as long as isPopLuckSpin stays set. An early
// return leaves the flag clear, and the next attempt comes when freeOpen next turns true.
void LuckSpinViewModel::Announce()
{
    auto global = GlobalManager::Instance();
    if (!global || global->isPopLuckSpin) return;
    // While a tutorial manager exists, the panel waits until the level stored under key 1 is
    // finished; missing state counts as unfinished.
    if (ITutorialManager::Current()) {
        const auto& state = GameStateManager::Instance().StateMsg();
        std::shared_ptr<LevelState> level;
        if (!state || !state->LevelStates().TryGetValue(1, level) || !level ||
            level->UnlockState() != LevelUnlockState::Finish)
            return;
    }
    auto menu = MainMenuViewModel::Instance();
    if (!menu) return;
    menu->AddMainMenuPendingPanel(PendingPanel::PendingPanelType::LuckySpin, nullptr);
    global->isPopLuckSpin = true;
}

void LuckSpinViewModel::Block(bool on)
{
    auto registry = InstanceManager::Instance();
    if (!registry) return;
    if (on)
        registry->SetInputBlockState(Touch::LukySpineRolling);
    else
        registry->RemoveInputBlockState(Touch::LukySpineRolling);
}

} // namespace Corvane::Zandrel
