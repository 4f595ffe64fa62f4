/*
 * Starts the ad SDK and turns its callbacks into the game's own ad events. Awake does the whole
 * set-up: it initialises the SDK, creates its manager, then subscribes to it. From then on
 * rewarded-video answers go through Raise to AdsOpenResultEvent, while interstitials have an event
 * of their own. Banner calls are tracked with isBannerOpen, and OnDestroy drops the subscriptions.
 */
#include "platform/provider/NimraServiceProvider.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "platform/sdk/ParduneMobile.h"
#include "platform/sdk/ParduneMobileContent.h"
#include "platform/sdk/ParduneMobileManger.h"

namespace Corvane::Platform::Android {

namespace {
Engine::Ref<NimraServiceProvider>& Stored()
{
    static Engine::Ref<NimraServiceProvider> instance;
    return instance;
}
} // namespace

ZANDREL_REFLECT(NimraServiceProvider, Engine::MonoBehaviour)
{
    setting("enableDebug", &NimraServiceProvider::enableDebug);
}

Engine::Ref<NimraServiceProvider> NimraServiceProvider::Instance()
{
    auto& stored = Stored();
    if (!stored) stored = Engine::GameObject::Create("NimraServiceProvider")->AddComponent<NimraServiceProvider>();
    return stored;
}

void NimraServiceProvider::Awake()
{
    if (!Stored()) Stored() = Engine::Ref<NimraServiceProvider>(this);
    const std::string json = ParduneMobileContent::AdJsonString();
    const std::string facebook = ParduneMobileContent::FacebookAppid();
    const std::string appsFlyer = ParduneMobileContent::AppsFlyerAppid();
    const std::string umeng = ParduneMobileContent::UmengAppid();
    ParduneMobile::InitializeSdk(json, facebook, appsFlyer, umeng);

    ParduneMobileBase::InitManager();
    // Without an SDK manager the provider still comes up, but no ad results are reported.
    if (auto sdk = ParduneMobileManger::Instance()) {
        // An expired video is deliberately not a result: nothing is raised for it.
        sdkEvents += sdk->MOnRewardedVideoExpiredEvent.Subscribe([](const std::string&) {});
        sdkEvents += sdk->MOnRewardedVideoFailedToPlayEvent.Subscribe(
            [this](const std::string&, const std::string&) { Raise(AdsResultType::Failed); });
        // The reward and the closing are separate results. A listener should grant on
        // VerifyReward, since CloseAds follows the SDK's close event and does not by itself say
        // that a reward was earned.
        sdkEvents += sdk->MOnRewardedVideoReceivedRewardEvent.Subscribe(
            [this](const std::string&, const std::string&, double) { Raise(AdsResultType::VerifyReward); });
        sdkEvents +=
            sdk->MOnRewardedVideoClosedEvent.Subscribe([this](const std::string&) { Raise(AdsResultType::CloseAds); });
        sdkEvents += sdk->MOnInterstitialDismissedEvent.Subscribe(
            [this](const std::string&) { InterstitialDismissedEvent.Raise(); });
    }
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void NimraServiceProvider::OnDestroy()
{
    // The handlers capture this, so they must be gone before the object is.
    sdkEvents.Clear();
}

void NimraServiceProvider::Raise(AdsResultType flag)
{
    if (enableDebug) Engine::Debug::Log("NimraServiceProvider ad result " + Engine::EnumToString(flag));
    AdsOpenResultEvent.Raise(flag);
}

void NimraServiceProvider::Setup(IServiceProviderListener* l)
{
    listener = l;
    // Set here and not in Awake, so it marks that a Setup call was made, not that the SDK
    // answered.
    pluginInitialized = true;
}

void NimraServiceProvider::ExitGame()
{
    Engine::Application::Quit();
}

void NimraServiceProvider::SystemExitGame()
{
    Engine::Application::Quit();
}

// The name passed in is ignored: the SDK is asked about rewarded video as a whole, so each name
// gets the same answer.
bool NimraServiceProvider::CheckAdIsReady(const std::string&)
{
    return ParduneMobile::_HasRewardedVideo();
}

void NimraServiceProvider::OpenRewardVideoAd(const std::string&)
{
    ParduneMobile::_ShowRewardedVideoAd();
}

void NimraServiceProvider::OpenInterstitialAds(const std::string&)
{
    ParduneMobile::_ShowInterstitialAd();
}

void NimraServiceProvider::OpenAds(const std::string&)
{
    // A second open while the banner is up does nothing, which avoids loading it twice.
    if (isBannerOpen) return;
    ParduneMobile::_LoadAndShowBannerAd(ParduneMobileBase::AdPosition::BottomCenter);
    // Records that the banner was asked for; it does not wait for the SDK to confirm that one is
    // showing.
    isBannerOpen = true;
}

void NimraServiceProvider::CloseAds(const std::string&)
{
    if (!isBannerOpen) return;
    ParduneMobile::_HideBannerAd();
    isBannerOpen = false;
}

bool NimraServiceProvider::CheckIsAdOpen(AdsType type) const
{
    // Only banners are tracked, so other ad types always give false, even while one is on screen.
    return type == AdsType::BannerAds && isBannerOpen;
}

} // namespace Corvane::Platform::Android
