#pragma once
// ParduneMobileAndroid: the publisher SDK's operations as static calls on its Java classes through
// the engine's Android bridge. The first use makes the Java class handles and the "ParduneMobile"
// manager object, so callers can subscribe to its events right after their first call.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/ParduneJson.h"
#include "platform/sdk/ParduneMobileBase.h"

namespace Engine {
class AndroidJavaClass;
}

class ParduneMobileAndroid : public ParduneMobileBase {
public:
    static constexpr const char* PluginClassName = "com.nimbrel.advert.NimbrelAdManager";
    static constexpr const char* NimbrelClassName = "com.nimbrel.core.NimbrelSdk";
    static constexpr const char* StatisticsClassName = "com.nimbrel.statistics.StatisticsManager";
    static constexpr const char* NotificationClassName = "com.nimbrel.notification.local.NotificationUtil";
    static constexpr const char* LoginClassName = "com.nimbrel.login.LoginUtils";
    static constexpr const char* ShareClassName = "com.nimbrel.core.utils.ShareUtil";
    // The scene object that receives the SDK's messages.
    static constexpr const char* ManagerObjectName = "ParduneMobile";

    static const Engine::AndroidJavaClass& PluginClass();
    static const Engine::AndroidJavaClass& NimbrelClass();
    static const Engine::AndroidJavaClass& StatisticsClass();
    static const Engine::AndroidJavaClass& NotificationClass();
    static const Engine::AndroidJavaClass& NimbrelAdManagerClass();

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
