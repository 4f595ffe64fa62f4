#pragma once
// ParduneMobileEditor: the publisher SDK bridge for runs without a device. Ads answer themselves
// one frame later (a routine on the manager); a rewarded video is shown a frame after the call and
// rewarded and closed the frame after; a video is always ready; every other operation does nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/ParduneJson.h"
#include "platform/sdk/ParduneMobileBase.h"

class ParduneMobileEditor : public ParduneMobileBase {
public:
    static void InitializeSdk(const std::string&, const std::string&, const std::string&, const std::string&) {}
    static void InitializeSdk() {}
    static void _ShowInterstitialAd();
    static void _LoadInterstitialAd();
    static void _LoadRewardedVideoAd();
    static void _ShowRewardedVideoAd();
    static void _ShowRewardedVideoAd(const std::string& adid);
    static bool _HasRewardedVideo() { return true; }
    static bool _HasRewardedVideo(const std::string&) { return true; }
    static void _LoadAndShowBannerAd(AdPosition adPostion, AdSize adSize);
    static void _LoadAndShowBannerAd(AdPosition adPostion);
    static void _HideBannerAd() {}
    static void _Buy(const std::string&, int32_t, double) {}
    static void _Use(const std::string&, int32_t, double) {}
    static void _Bonus(double, int32_t) {}
    static void _BonusItem(const std::string&, int32_t, double, int32_t) {}
    static void _StartLevel(const std::string&) {}
    static void _FinishLevel(const std::string&) {}
    static void _FailLevel(const std::string&) {}
    static void _CustomEvent(const std::string&, const std::optional<ParduneLabels>&) {}
    static void _SetLocalNotification(int32_t, const std::string&, const std::string&, int32_t) {}
    static void _CancelLocalNotification(int32_t) {}
    static void _CancelAllLocalNotification() {}
    static void onPause() {}
    static void onResume() {}
    static void _LoginUseFacebook() {}
    static void _ShareText(const std::string&) {}
};
