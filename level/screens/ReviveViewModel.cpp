/*
 * Runs the revive screen from its opening to a granted revive. Entering the screen state samples
 * ad availability, which decides button, price and text through ShowADReviveButton. The revive
 * command runs Revive, which either sends a paid request at once or first waits for a video and
 * then sends a free one; both paths end in OnReviveReply, the one place that changes the counters.
 * requestPending covers both waits, and pendingByAd tells the reply how the revive was paid.
 */
#include "level/screens/ReviveViewModel.h"

#include "client/mirrors/PlayerCharacter.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "platform/ads/AdvertisementHelper.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(ReviveViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = ReviveViewModel;
    prop("ViewAd", &C::ViewAd);
    prop("RevivedCount", &C::RevivedCount);
    prop("ReviveCountDown", &C::ReviveCountDown, &C::SetReviveCountDown);
    prop("ShowADReviveButton", &C::ShowADReviveButton);
    prop("ReviveCost", &C::ReviveCost);
    prop("ReviveDesc", &C::ReviveDesc);
    prop("InTutorialRevive", &C::InTutorialRevive);
    prop("ShowLowCarHintOnRevive", &C::ShowLowCarHintOnRevive);
    prop("SpeedUpReviveCountDownCommand", &C::SpeedUpReviveCountDownCommand);
    prop("ReviveCommand", &C::ReviveCommand);
    prop("GameOverCommand", &C::GameOverCommand);
}

using namespace Corvane::Zandrel;
using Corvane::DataBinding::RelayCommand;

Engine::Ref<ReviveViewModel> ReviveViewModel::Instance()
{
    return Engine::SceneInstance<ReviveViewModel>::Get({.name = "ReviveViewModel"});
}

ReviveViewModel::~ReviveViewModel() = default;

void ReviveViewModel::Awake()
{
    Engine::SceneInstance<ReviveViewModel>::Register(this);
}

void ReviveViewModel::OnDisable()
{
    Engine::SceneInstance<ReviveViewModel>::Unregister(this);
}

void ReviveViewModel::Start()
{
    speedUpReviveCountDownCommand = std::make_shared<RelayCommand>([this] {
        // A countdown of 0 still passes; only a negative one swallows the tap.
        if (reviveCountDown >= 0) SpeedUpReviveCountDownCallBack.Raise();
    });
    // CanRevive doubles as the command's executable test, and Revive repeats it before acting.
    reviveCommand = std::make_shared<RelayCommand>([this] { Revive(); }, [this] { return CanRevive(); });
    gameOverCommand = std::make_shared<RelayCommand>([this] {
        CloseReviveMenu();
        LevelContext::Current().events.RunGivenUp.Raise();
    });
    if (auto screens = ScreenManagerEx::Instance()) {
        screens->RegisterStateEvent(ReviveMenu, ScreenManagerEx::Action(this, &ReviveViewModel::OnEnterReviveMenu),
                                    ScreenManagerEx::Action());
        // Remembers that the registration took place, so OnDestroy undoes it only then.
        stateWired = true;
    }
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void ReviveViewModel::OnDestroy()
{
    // Both reply handlers capture this, so their subscriptions end here and a late reply cannot
    // reach a destroyed component.
    reviveReply.Reset();
    reviveAdReply.Reset();
    if (stateWired)
        if (auto screens = ScreenManagerEx::Instance())
            screens->UnregisterStateEvent(ReviveMenu,
                                          ScreenManagerEx::Action(this, &ReviveViewModel::OnEnterReviveMenu),
                                          ScreenManagerEx::Action());
    stateWired = false;
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void ReviveViewModel::ShowReviveMenu()
{
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(ReviveMenu);
}

void ReviveViewModel::CloseReviveMenu()
{
    // PopState takes no state name, so the revive screen has to be the current state when this
    // runs.
    if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
}

void ReviveViewModel::OnEnterReviveMenu()
{
    // Sampled once per opening, so the availability behind the offer holds while the screen is up.
    // The video may be gone by the tap, which is why Revive asks again.
    ReviveADAvailable = AdvertisementHelper::CheckVideoADAvailable(AdCategory::ReviveGame);
    NotifyAllPropertiesChanged();
}

int32_t ReviveViewModel::ReviveCost() const
{
    if (ShowADReviveButton()) return 0;
    // 2 ^ (paid revives + 2); a price past the int range stays at its largest value.
    const int32_t exponent = revivedCount + 2;
    // With no paid revive the exponent is 2 and the price 4. After 28 it is 30 and the price
    // 1073741824; after 29 it is 31, and 2 to the power 31 no longer fits an int32_t.
    return exponent >= 31 ? INT32_MAX : (int32_t{1} << exponent);
}

std::string ReviveViewModel::ReviveDesc() const
{
    if (ShowADReviveButton()) return Localization::Instance().Get(TranslationID::Ingame_ReviveButton).value_or("");
    return std::to_string(ReviveCost());
}

bool ReviveViewModel::CanRevive() const
{
    if (requestPending) return false;
    return ShowADReviveButton() || PlayerCharacter::Instance().Diamond() >= ReviveCost();
}

void ReviveViewModel::Revive()
{
    if (!CanRevive()) return;
    if (!ShowADReviveButton()) return SendRevive(ReviveCost(), false);
    if (!AdvertisementHelper::CheckVideoADAvailable(AdCategory::ReviveGame)) {
        if (auto toasts = ToastController::Instance())
            toasts->Show(Localization::Instance().Get(TranslationID::AdNotReady).value_or(""));
        return;
    }
    DuringShowReviveAd = true;
    // The video counts as the outstanding request until it ends. The server shows it (ViewAd), so
    // that it knows the free revive was paid for.
    requestPending = true;
    auto& client = ClientService::Instance();
    // Subscribed before the request goes out, so a reply raised during the call itself is not
    // missed.
    reviveAdReply = client.ReplyViewAdEvent.Subscribe(
        [this](ViewAdResult result, const std::shared_ptr<ViewAdReplyMessage>& reply) {
            // A reply for another ad category keeps the wait going, while one without a record
            // ends it.
            if (reply && reply->Category != AdCategory::ReviveGame) return;
            reviveAdReply.Reset();
            DuringShowReviveAd = false;
            requestPending = false;
            // SendRevive sets requestPending again for the second wait. Any other result sends
            // nothing and leaves totalRevivedCount at 0, so the ad offer remains.
            if (result == ViewAdResult::Finished) SendRevive(0, true);
        });
    client.ServerService().ViewAd(AdCategory::ReviveGame);
}

void ReviveViewModel::SendRevive(int32_t cost, bool byAd)
{
    requestPending = true;
    pendingByAd = byAd;
    auto& client = ClientService::Instance();
    reviveReply = client.ReplyReviveOnGameEvent.Subscribe(
        [this](ReviveResult result) { OnReviveReply(static_cast<int32_t>(result)); });
    client.ServerService().ReviveOnGame(cost);
}

void ReviveViewModel::OnReviveReply(int32_t result)
{
    reviveReply.Reset();
    requestPending = false;
    // The counters are untouched at this point, so another try costs the same.
    if (static_cast<ReviveResult>(result) != ReviveResult::Success) return;
    if (pendingByAd) {
        viewAd = true;
        // The ad is offered only at a total of 0, so 1 is the new total. revivedCount stays as it
        // is, so the first paid revive after an ad one still costs 4.
        totalRevivedCount = 1;
    } else {
        ++revivedCount;
        // Raising the total also withdraws the ad offer, even if no video was watched.
        ++totalRevivedCount;
    }
    NotifyAllPropertiesChanged();
    CloseReviveMenu();
    if (auto level = LevelController::Instance()) level->Revive();
    LevelContext::Current().events.ReviveTaken.Raise();
}
