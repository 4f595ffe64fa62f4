#pragma once
// AdvertisementManager: the one entry point for ads. Show checks the network and the provider,
// mutes the audio and hides the banner while a rewarded video plays, and gives the caller's
// callback exactly one result per Show: now, or when the ad ends. A Show while an ad is still
// pending first answers the pending callback with Failed.
//
// Muting goes through the audio hooks that the audio manager installs (none installed: no
// muting).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/reflection/Enum.h"
#include "gamedata/tables/AdsType.h"
#include "platform/ads/AdsResult.h"

class IAdProvider;

class AdvertisementManager {
public:
    ZANDREL_NESTED_ENUM(AdProviderType, int32_t, (YoMob, 0))
    using Callback = std::function<void(AdsResult)>;

    // With no providers given, the list holds one NimraGameProvider.
    explicit AdvertisementManager(std::vector<std::shared_ptr<IAdProvider>> providers = {});
    ~AdvertisementManager();
    AdvertisementManager(const AdvertisementManager&) = delete;
    AdvertisementManager& operator=(const AdvertisementManager&) = delete;

    // The process-wide manager, made on first use.
    static AdvertisementManager& Instance();
    // Replaces the process-wide manager (null: a new one is made on the next use).
    static void SetInstance(std::unique_ptr<AdvertisementManager> manager);
    // Installs how the game's audio is muted and resumed around a rewarded video.
    static void SetAudioHooks(std::function<void()> mute, std::function<void()> resume);

    AdProviderType CurrentProviderType() const { return static_cast<AdProviderType>(currentProviderIndex); }
    bool IsReady() const;

    void Setup();
    void Show(const std::string& adSceneID, AdsType adType, Callback callback);
    void ShowImmediately(const std::string& adSceneID, AdsType adType);
    void CloseImmediately(const std::string& adSceneID);
    bool IsRewardVideoAvailable(const std::string& adGroupID);

    bool enableDebug = true;

private:
    void OnClose(AdsResult result);
    void Debug(const std::string& line) const;
    void LogProvider() const;

    std::vector<std::shared_ptr<IAdProvider>> providerList;
    std::shared_ptr<IAdProvider> currentProvider;
    int32_t currentProviderIndex = 0;
    Callback callback;
    Engine::SubscriptionSet closeSubscriptions;
};
