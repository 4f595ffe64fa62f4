#pragma once
// ParduneMobile: the publisher SDK bridge the game calls. By default the device form
// (ParduneMobileAndroid, over the engine's recording Java bridge); the build setting "editorSdk" of
// content/settings/sdk.json (or SetUseEditor) chooses the device-less ParduneMobileEditor.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/ParduneMobileAndroid.h"

class ParduneMobile : public ParduneMobileAndroid {
public:
    // Whether the device-less form answers (read once from the settings).
    static bool UseEditor();
    // Overrides the setting (nullopt: read the settings again on the next call).
    static void SetUseEditor(std::optional<bool> useEditor);

    static void InitializeSdk(const std::string& jsonAds, const std::string& facebookid,
                              const std::string& app_flyers_id, const std::string& umengId);
    static void InitializeSdk();
    static void _ShowInterstitialAd();
    static void _LoadInterstitialAd();
    static void _LoadRewardedVideoAd();
    static void _ShowRewardedVideoAd();
    static void _ShowRewardedVideoAd(const std::string& adid);
    static bool _HasRewardedVideo();
    static bool _HasRewardedVideo(const std::string& adId);
    static void _LoadAndShowBannerAd(AdPosition adPostion, AdSize adSize);
    static void _LoadAndShowBannerAd(AdPosition adPostion);
    static void _HideBannerAd();
    static void _Buy(const std::string& itemName, int32_t amount, double price);
    static void _Use(const std::string& itemName, int32_t amount, double price);
    static void _Bonus(double coin, int32_t source);
    static void _BonusItem(const std::string& itemName, int32_t amount, double price, int32_t source);
    static void _StartLevel(const std::string& levelName);
    static void _FinishLevel(const std::string& levelName);
    static void _FailLevel(const std::string& levelName);
    static void _CustomEvent(const std::string& key, const std::optional<ParduneLabels>& lable);
    static void _SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                                      int32_t delayTime);
    static void _CancelLocalNotification(int32_t id);
    static void _CancelAllLocalNotification();
    static void onPause();
    static void onResume();
    static void _LoginUseFacebook();
    static void _ShareText(const std::string& extraText);
};
