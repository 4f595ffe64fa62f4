/*
 * Turns the SDK's separate result events into one close event for the ad in progress. Show clears
 * the flags and notes the ad type; OnResult gathers bits until they settle the outcome, or starts
 * a short wait when the ad closed without a reward. Started ads end through Report, which clears
 * the state and raises the event. SDK and timer callbacks hold weak pointers, so they neither keep
 * the provider alive nor touch it once it is gone.
 */
#include "platform/ads/NimraGameProvider.h"

#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/TimeSpan.h"
#include "platform/provider/NimraServiceProvider.h"

using Corvane::Platform::Android::AdsResultType;
using Corvane::Platform::Android::NimraServiceProvider;

namespace {
constexpr uint32_t Bit(AdsResultType t)
{
    return static_cast<uint32_t>(t);
}
bool Online()
{
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}
} // namespace

std::shared_ptr<NimraGameProvider> NimraGameProvider::Create()
{
    // The constructor is private, which rules out make_shared. The shared owner must exist before
    // the weak pointers below can be taken, so subscribing happens here and not in the
    // constructor.
    std::shared_ptr<NimraGameProvider> provider(new NimraGameProvider());
    provider->serviceProvider = NimraServiceProvider::Instance();
    std::weak_ptr<NimraGameProvider> weak = provider;
    // Without a service the provider is still usable: Show answers NotReady and no video is
    // available.
    if (auto sp = provider->serviceProvider) {
        provider->subscriptions += sp->AdsOpenResultEvent.Subscribe([weak](AdsResultType bits) {
            if (auto self = weak.lock()) self->OnResult(Bit(bits));
        });
        provider->subscriptions += sp->InterstitialDismissedEvent.Subscribe([weak] {
            if (auto self = weak.lock()) self->OnInterstitialDismissed();
        });
    }
    return provider;
}

bool NimraGameProvider::Show(const std::string& adSceneID, AdsType adsType)
{
    // A wait left over from the previous ad would otherwise report Skipped against this one.
    StopGrace();
    showing = AdsType::None;
    if (!adSceneID.empty() && serviceProvider && serviceProvider->CheckAdIsReady(adSceneID)) {
        adsResultFlag = 0;
        if (adsType == AdsType::InterstitialAds) {
            showing = adsType;
            serviceProvider->OpenInterstitialAds(adSceneID);
            return true;
        }
        if (adsType == AdsType::RewardedVideo) {
            showing = adsType;
            serviceProvider->OpenRewardVideoAd(adSceneID);
            // OnResult settles nothing until Ask is set. An interstitial does not set it here, as
            // it ends through its dismissed event.
            adsResultFlag = Bit(AdsResultType::Ask);
            return true;
        }
    }
    // Raised before Show returns, so the manager's OnClose runs inside this call.
    closeEvent.Raise(AdsResult::NotReady);
    return false;
}

void NimraGameProvider::OnResult(uint32_t bits)
{
    // Bits add up across events, so reward then close gives the same result as close then reward.
    adsResultFlag |= bits;
    if (!(adsResultFlag & Bit(AdsResultType::Ask))) return;
    const bool closed = adsResultFlag & Bit(AdsResultType::CloseAds);
    // Tested before Failed, so an ad both closed and rewarded counts as Finished even if the
    // failure bit is set too.
    if (closed && (adsResultFlag & Bit(AdsResultType::VerifyReward))) return Report(AdsResult::Finished);
    if (adsResultFlag & Bit(AdsResultType::Failed)) return Report(AdsResult::Failed);
    if (closed) StartGrace();
}

void NimraGameProvider::OnInterstitialDismissed()
{
    // A dismissal while a rewarded video or nothing is showing is ignored.
    if (showing == AdsType::InterstitialAds) Report(AdsResult::Finished);
}

void NimraGameProvider::Report(AdsResult result)
{
    // All state is cleared before the event is raised, because a listener may start the next ad
    // from inside it and clearing later would wipe that ad's state.
    StopGrace();
    adsResultFlag = 0;
    showing = AdsType::None;
    closeEvent.Raise(result);
}

void NimraGameProvider::StartGrace()
{
    // Further events do not restart the wait, so the second counts from the first close.
    if (grace) return;
    auto timeService = Corvane::Zandrel::TimeService::Instance();
    // With nothing to time the wait, the close is reported as Skipped at once.
    if (!timeService) return Report(AdsResult::Skipped);
    std::weak_ptr<NimraGameProvider> weak = weak_from_this();
    grace = Corvane::Zandrel::TimeService::CreateScheduledAction(
        [weak] {
            if (auto self = weak.lock()) {
                // Dropped first, so the StopGrace call in Report does not try to stop the task
                // that is now running.
                self->grace.reset();
                self->Report(AdsResult::Skipped);
            }
        },
        Engine::TimeSpan::FromSeconds(SkipGraceSeconds));
    timeService->StartTask(grace);
}

void NimraGameProvider::StopGrace()
{
    if (!grace) return;
    if (auto timeService = Corvane::Zandrel::TimeService::Instance()) timeService->StopTask(grace);
    grace.reset();
}

void NimraGameProvider::ShowImmediately(const std::string& adSceneID, AdsType)
{
    if (serviceProvider) serviceProvider->OpenAds(adSceneID);
}

void NimraGameProvider::CloseImmediately(const std::string& adSceneID)
{
    if (serviceProvider) serviceProvider->CloseAds(adSceneID);
}

bool NimraGameProvider::IsRewardVideoAvailable(const std::string& adSceneID)
{
    if (!Online()) return false;
    return serviceProvider && serviceProvider->CheckAdIsReady(adSceneID);
}
