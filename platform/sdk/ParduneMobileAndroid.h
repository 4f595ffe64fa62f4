#pragma once
// ParduneMobileAndroid: the publisher SDK's operations as static calls on its Java classes through
// the engine's Android bridge. The first use makes the Java class handles and the "ParduneMobile"
// manager object, so callers can subscribe to its events right after their first call.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/ParduneJson.h"
#include "platform/sdk/ParduneMobileBase.h"
#include "platform/sdk/ParduneSdkCalls.h"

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

    ZANDREL_PARDUNE_SDK_CALLS(ZANDREL_PARDUNE_SDK_DECLARE)
};
