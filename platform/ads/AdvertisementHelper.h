#pragma once
// AdvertisementHelper: the screens' entry to ads: an ad category of the ad table to its scene id
// and type, the failure toast (localised text 406, through the toast hook the UI shell installs;
// none installed: the text is logged), and the banner, kept open while any screen bit is set.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/reflection/Enum.h"
#include "gamedata/model/Enums.h"
#include "platform/ads/AdsResult.h"

class AdvertisementHelper {
public:
    ZANDREL_NESTED_FLAGS_ENUM(OpenBannerType, uint32_t,
                              (GarageMenu, 1)(PowerUpMenu, 2)(DailySignIn, 4)(LocalRank, 8)(Rank, 16)(Shop, 32)(
                                  BattleReward, 64)(HeadIconMenu, 128)(LevelUpMenu, 256)(GamePause, 512)(Settlement,
                                                                                                          1024))
    using Callback = std::function<void(AdsResult)>;
    static constexpr int32_t FailedToastTextID = 406;

    static bool CheckVideoADAvailable(Corvane::Zandrel::AdCategory type);
    static bool ShowVideoAD(Corvane::Zandrel::AdCategory type, Callback callBack);
    static void ShowImmediatelyAD(Corvane::Zandrel::AdCategory type);
    // A hook the server calls after each ad; it does nothing.
    static void SendAdAnalytics(Corvane::Zandrel::AdCategory) {}

    static void OpenBanner();
    static void CloseBanner();
    static void OpenBannerWithState(OpenBannerType type);
    static void CloseBannerWithState(OpenBannerType type);
    static void ClearBannerState();
    static void CloseBannerOnShowVedioAd();
    static void ResetBannerEndShowVedioAd();

    static bool BannerOpen();
    static uint32_t OpenBannerState();
    static bool InVedioAd();
    // Forgets the banner state (a new process, or a test).
    static void Reset();

    // Installs how a toast is shown (the UI shell's toast controller).
    static void SetToastHook(std::function<void(const std::string&)> show);
};
