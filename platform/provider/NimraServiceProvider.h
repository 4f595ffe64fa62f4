#pragma once
// NimraServiceProvider: the platform service provider of the device. Its creation starts the
// publisher's SDK (once per process, on the object "NimraServiceProvider" kept across loads) and
// turns the SDK's rewarded-video answers into AdsResultType flags for the ad manager. It also
// carries the ad calls (video, interstitial, the banner shown at most once).
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "gamedata/tables/AdsType.h"
#include "platform/provider/IServiceProvider.h"

namespace Corvane::Platform::Android {

// One flag per SDK callback; the ad manager combines them.
ZANDREL_FLAGS_ENUM(AdsResultType, uint32_t, (Ask, 1)(CloseAds, 2)(VerifyReward, 4)(Failed, 8))

class NimraServiceProvider : public Engine::Cloneable<NimraServiceProvider, Engine::MonoBehaviour>,
                             public IServiceProvider {
public:
    ZANDREL_OBJECT(NimraServiceProvider)

    // The live provider; when there is none, a new object "NimraServiceProvider" with it.
    static Engine::Ref<NimraServiceProvider> Instance();

    bool IsReady() const override { return pluginInitialized; }
    void Setup(IServiceProviderListener* listener) override;
    void RateGame() override {}
    void ShowForum() override {}
    void StartRecord() override {}
    void StopRecording() override {}
    void ExitGame() override;
    void SystemExitGame() override;

    // Whether a rewarded video is ready (the name is not passed on).
    bool CheckAdIsReady(const std::string& adPositionName);
    void OpenRewardVideoAd(const std::string& adId);
    void OpenInterstitialAds(const std::string& adPositionName);
    // Shows the banner at the bottom when it is not showing.
    void OpenAds(const std::string& adPositionName);
    // Hides the banner when it is showing.
    void CloseAds(const std::string& adPositionName);
    // True only for the banner while it is showing.
    bool CheckIsAdOpen(AdsType type) const;

    // The result flags of the SDK's rewarded-video callbacks.
    Engine::Event<AdsResultType> AdsOpenResultEvent;
    // The SDK reports an interstitial dismissed (the ad manager's end of an interstitial).
    Engine::Event<> InterstitialDismissedEvent;

    bool enableDebug = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Raise(AdsResultType flag);

    IServiceProviderListener* listener = nullptr;
    bool pluginInitialized = false;
    bool isBannerOpen = false;
    Engine::SubscriptionSet sdkEvents;
};

} // namespace Corvane::Platform::Android
