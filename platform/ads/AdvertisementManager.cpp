/*
 * Runs ads that report a result, one at a time, over a list of providers. Show stores the caller's
 * callback and starts the ad on the current provider; that provider's close event leads to
 * OnClose, which answers the callback, moves on to the next provider, resumes the audio and lets
 * the banner return. ShowImmediately and CloseImmediately bypass the callback altogether. The
 * audio hooks are kept outside the manager, so they survive SetInstance.
 */
#include "platform/ads/AdvertisementManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/NimraGameProvider.h"

#include <fmt/format.h>

namespace {

std::unique_ptr<AdvertisementManager>& Held()
{
    static std::unique_ptr<AdvertisementManager> manager;
    return manager;
}

struct AudioHooks {
    std::function<void()> mute;
    std::function<void()> resume;
};
AudioHooks& Audio()
{
    static AudioHooks hooks;
    return hooks;
}

} // namespace

AdvertisementManager::AdvertisementManager(std::vector<std::shared_ptr<IAdProvider>> providers)
{
    // The list must never be empty: front() below and the modulo in OnClose both need at least one
    // provider.
    if (providers.empty()) providers.push_back(NimraGameProvider::Create());
    for (auto& provider : providers) {
        // Every provider is subscribed, not just the current one. This comes before the move on
        // the next line, which leaves the loop variable null.
        closeSubscriptions += provider->CloseEvent().Subscribe([this](AdsResult result) { OnClose(result); });
        providerList.push_back(std::move(provider));
    }
    currentProviderIndex = 0;
    currentProvider = providerList.front();
    LogProvider();
}

AdvertisementManager::~AdvertisementManager() = default;

AdvertisementManager& AdvertisementManager::Instance()
{
    auto& held = Held();
    if (!held) held = std::make_unique<AdvertisementManager>();
    return *held;
}

void AdvertisementManager::SetInstance(std::unique_ptr<AdvertisementManager> manager)
{
    Held() = std::move(manager);
}

void AdvertisementManager::SetAudioHooks(std::function<void()> mute, std::function<void()> resume)
{
    Audio() = {std::move(mute), std::move(resume)};
}

bool AdvertisementManager::IsReady() const
{
    return currentProvider->IsReady();
}

void AdvertisementManager::Setup()
{
    for (const auto& provider : providerList) provider->Setup();
}

void AdvertisementManager::Show(const std::string& adSceneID, AdsType adType, Callback cb)
{
    // Checked first, so a call with a null callback leaves a pending ad untouched.
    if (!cb) {
        Engine::Debug::LogError("callback is null");
        return;
    }
    if (callback) {
        Debug("Advertisement replaced a pending ad");
        // OnClose also advances the provider, so the new ad goes to the next one in the list.
        OnClose(AdsResult::Failed);
    }
    Debug(fmt::format("Advertisement adSceneID:{0}", adSceneID));
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) {
        // The callback was not stored yet, so an early answer here or below skips OnClose and
        // keeps the current provider.
        cb(AdsResult::NetworkNotReachable);
        return;
    }
    Debug("Advertisement Network Reachable");
    if (!currentProvider->IsReady()) {
        cb(AdsResult::NotReady);
        return;
    }
    Debug("Advertisement VideoAvailable");
    // Stored before the provider's Show, because a provider may raise its close event inside that
    // call and OnClose must find the callback then.
    callback = std::move(cb);
    const bool shown = currentProvider->Show(adSceneID, adType);
    if (adType == AdsType::RewardedVideo && shown) {
        if (Audio().mute) Audio().mute();
        AdvertisementHelper::CloseBannerOnShowVedioAd();
    }
}

void AdvertisementManager::OnClose(AdsResult result)
{
    if (callback) {
        auto pending = std::move(callback);
        // Cleared before the call, so a repeated close event cannot answer the same callback
        // twice, and a Show made from inside it sees no pending ad.
        callback = nullptr;
        pending(result);
    }
    // With three providers the index goes 0, 1, 2, 0; with one it stays 0.
    currentProviderIndex = (currentProviderIndex + 1) % static_cast<int32_t>(providerList.size());
    currentProvider = providerList[static_cast<size_t>(currentProviderIndex)];
    LogProvider();
    // Runs for every close, so the hook can be called without an earlier mute, as after an
    // interstitial.
    if (Audio().resume) Audio().resume();
    AdvertisementHelper::ResetBannerEndShowVedioAd();
}

void AdvertisementManager::ShowImmediately(const std::string& adSceneID, AdsType adType)
{
    // There is no callback to answer, so a banner request that cannot be served is dropped
    // silently.
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable) return;
    if (!currentProvider->IsReady()) return;
    currentProvider->ShowImmediately(adSceneID, adType);
}

void AdvertisementManager::CloseImmediately(const std::string& adSceneID)
{
    currentProvider->CloseImmediately(adSceneID);
}

bool AdvertisementManager::IsRewardVideoAvailable(const std::string& adGroupID)
{
    // The network is not checked here; that is left to the provider.
    return currentProvider->IsRewardVideoAvailable(adGroupID);
}

void AdvertisementManager::Debug(const std::string& line) const
{
    if (enableDebug) Engine::Debug::Log(line);
}

void AdvertisementManager::LogProvider() const
{
    Debug(fmt::format("Current provider {0}", Engine::EnumToString(CurrentProviderType())));
}
