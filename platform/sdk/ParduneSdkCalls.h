#pragma once
// The publisher SDK's static calls, listed once: X(return type, name, (parameters), (arguments)).
// ParduneMobileAndroid declares and implements each over the Java bridge; ParduneMobile declares each
// and sends it to the device form or the device-less ParduneMobileEditor.
// clang-format off
#define ZANDREL_PARDUNE_SDK_CALLS(X)                                                                                   \
    X(void, InitializeSdk, (const std::string& jsonAds, const std::string& facebookid,                                 \
                            const std::string& app_flyers_id, const std::string& umengId),                             \
      (jsonAds, facebookid, app_flyers_id, umengId))                                                                   \
    X(void, InitializeSdk, (), ())                                                                                     \
    X(void, _ShowInterstitialAd, (), ())                                                                               \
    X(void, _LoadInterstitialAd, (), ())                                                                               \
    X(void, _LoadRewardedVideoAd, (), ())                                                                              \
    X(void, _ShowRewardedVideoAd, (), ())                                                                              \
    X(void, _ShowRewardedVideoAd, (const std::string& adid), (adid))                                                   \
    X(bool, _HasRewardedVideo, (), ())                                                                                 \
    X(bool, _HasRewardedVideo, (const std::string& adId), (adId))                                                      \
    X(void, _LoadAndShowBannerAd, (AdPosition adPostion, AdSize adSize), (adPostion, adSize))                          \
    X(void, _LoadAndShowBannerAd, (AdPosition adPostion), (adPostion))                                                 \
    X(void, _HideBannerAd, (), ())                                                                                     \
    X(void, _Buy, (const std::string& itemName, int32_t amount, double price), (itemName, amount, price))              \
    X(void, _Use, (const std::string& itemName, int32_t amount, double price), (itemName, amount, price))              \
    X(void, _Bonus, (double coin, int32_t source), (coin, source))                                                     \
    X(void, _BonusItem, (const std::string& itemName, int32_t amount, double price, int32_t source),                   \
      (itemName, amount, price, source))                                                                               \
    X(void, _StartLevel, (const std::string& levelName), (levelName))                                                  \
    X(void, _FinishLevel, (const std::string& levelName), (levelName))                                                 \
    X(void, _FailLevel, (const std::string& levelName), (levelName))                                                   \
    X(void, _CustomEvent, (const std::string& key, const std::optional<ParduneLabels>& lable), (key, lable))           \
    X(void, _SetLocalNotification, (int32_t id, const std::string& title, const std::string& content,                  \
                                    int32_t delayTime), (id, title, content, delayTime))                               \
    X(void, _CancelLocalNotification, (int32_t id), (id))                                                              \
    X(void, _CancelAllLocalNotification, (), ())                                                                       \
    X(void, onPause, (), ())                                                                                           \
    X(void, onResume, (), ())                                                                                          \
    X(void, _LoginUseFacebook, (), ())                                                                                 \
    X(void, _ShareText, (const std::string& extraText), (extraText))
// clang-format on

#define ZANDREL_PARDUNE_SDK_DECLARE(Ret, Name, Params, Args) static Ret Name Params;
