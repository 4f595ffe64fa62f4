#pragma once
// IAdProvider: one source of ads behind the ad manager.
#include <string>

#include "engine/Event.h"
#include "gamedata/tables/AdsType.h"
#include "platform/ads/AdsResult.h"

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    // The provider can show ads now.
    virtual bool IsReady() const = 0;
    // Raised once when an ad started by Show ends (subscribe to add, release to remove).
    virtual Engine::Event<AdsResult>& CloseEvent() = 0;
    virtual void Setup() = 0;
    // Starts an ad that ends with CloseEvent; true when it was started.
    virtual bool Show(const std::string& adGroupID, AdsType adsType) = 0;
    // Shows an ad that reports nothing (the banner).
    virtual void ShowImmediately(const std::string& adGroupID, AdsType adsType) = 0;
    virtual void CloseImmediately(const std::string& adSceneID) = 0;
    virtual bool IsRewardVideoAvailable(const std::string& adGroupID) = 0;
};
