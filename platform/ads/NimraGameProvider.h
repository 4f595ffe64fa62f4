#pragma once
// NimraGameProvider: the ad provider over the publisher's SDK (NimraServiceProvider). It collects
// the SDK's result flags of the ad in progress and reports each ad once:
//   rewarded video: close and reward -> Finished (in either order, in any frames); failure ->
//   Failed; a close without the reward -> Skipped when no reward follows within one second of
//   real time (a reward in that time still gives Finished);
//   interstitial: Finished when the SDK reports it dismissed;
//   no scene id, no loaded video, another type -> NotReady at once.
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/ads/IAdProvider.h"

namespace Corvane::Platform::Android {
class NimraServiceProvider;
}

class NimraGameProvider final : public IAdProvider, public std::enable_shared_from_this<NimraGameProvider> {
public:
    static constexpr float SkipGraceSeconds = 1.0f;

    // Takes NimraServiceProvider::Instance (which starts the SDK when it is new) and subscribes to
    // its results.
    static std::shared_ptr<NimraGameProvider> Create();

    bool IsReady() const override { return true; }
    Engine::Event<AdsResult>& CloseEvent() override { return closeEvent; }
    void Setup() override {}
    bool Show(const std::string& adSceneID, AdsType adsType) override;
    void ShowImmediately(const std::string& adSceneID, AdsType adsType) override;
    void CloseImmediately(const std::string& adSceneID) override;
    bool IsRewardVideoAvailable(const std::string& adSceneID) override;

    uint32_t AdsResultFlag() const { return adsResultFlag; }

private:
    NimraGameProvider() = default;
    void OnResult(uint32_t bits);
    void OnInterstitialDismissed();
    void Report(AdsResult result);
    void StartGrace();
    void StopGrace();

    Engine::Ref<Corvane::Platform::Android::NimraServiceProvider> serviceProvider;
    uint32_t adsResultFlag = 0;
    AdsType showing = AdsType::None;
    Engine::Event<AdsResult> closeEvent;
    Engine::SubscriptionSet subscriptions;
    std::shared_ptr<Engine::IEnumerator> grace;
};
