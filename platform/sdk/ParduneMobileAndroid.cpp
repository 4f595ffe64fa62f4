/*
 * Turns the SDK operations into static calls on Java classes. Each operation passes through Use(),
 * which makes the shared class handles once and sees to the manager object on every call, so the
 * SDK's messages have a receiver. Ad results do not come back from the show and load calls
 * themselves but as later messages to that object; without a device, the default answers installed
 * here send them.
 */
#include "platform/sdk/ParduneMobileAndroid.h"

#include "engine/android/AndroidJava.h"
#include "engine/android/JavaStandIn.h"
#include "engine/reflection/Enum.h"
#include "platform/sdk/AdManagerSettings.h"
#include "platform/sdk/ParduneMobileContent.h"

namespace {

// The handles are made together on first use. plugin and adManager name the same Java class, so
// the pause and resume calls reach the class that also serves the ads.
struct Classes {
    Engine::AndroidJavaClass plugin{ParduneMobileAndroid::PluginClassName};
    Engine::AndroidJavaClass nimbrel{ParduneMobileAndroid::NimbrelClassName};
    Engine::AndroidJavaClass statistics{ParduneMobileAndroid::StatisticsClassName};
    Engine::AndroidJavaClass notification{ParduneMobileAndroid::NotificationClassName};
    Engine::AndroidJavaClass adManager{ParduneMobileAndroid::PluginClassName};
};

// The SDK's answers without a device: ads load and play as the device-less bridge plays them
// (shown a frame later, rewarded and closed the frame after), a video is always ready.
void InstallDeviceLessAnswers()
{
    using Engine::JavaCall;
    using Engine::JavaStandIn;
    using Engine::JavaValue;
    const std::string plugin = ParduneMobileAndroid::PluginClassName;
    // Makes an answer that sends the listed messages to the manager object, each with its frame
    // delay, and returns an empty value. The inner lambda holds its own copy of the list, because
    // it runs long after this function has returned.
    const auto replies = [](std::vector<std::pair<const char*, int32_t>> messages) {
        return [messages](const JavaCall&) {
            for (const auto& [method, frames] : messages)
                JavaStandIn::SendMessage(ParduneMobileAndroid::ManagerObjectName, method, "", frames);
            return JavaValue();
        };
    };
    // The messages are sent in list order: completed goes out before closed, although both carry a
    // delay of 2 frames.
    JavaStandIn::SetDefaultAnswer(
        plugin, "showRewardedVideoAd",
        replies({{"onRewardedVideoStarted", 1}, {"onRewardedVideoCompleted", 2}, {"onRewardedVideoClosed", 2}}));
    JavaStandIn::SetDefaultAnswer(plugin, "showInterstitialAd",
                                  replies({{"onInterstitialShown", 1}, {"onInterstitialDismissed", 2}}));
    JavaStandIn::SetDefaultAnswer(plugin, "loadInterstitialAd", replies({{"onInterstitialLoaded", 1}}));
    JavaStandIn::SetDefaultAnswer(plugin, "loadRewardedVideoAd", replies({{"onRewardedVideoLoadSuccess", 1}}));
    // Answers with a value instead of messages, because _HasRewardedVideo reads the result of the
    // call itself.
    JavaStandIn::SetDefaultAnswer(plugin, "hasRewardedVideo", [](const JavaCall&) { return JavaValue(true); });
}

// First use: the class handles (once per process), then the manager object (whenever it is gone).
const Classes& Use()
{
    // The language runs this initializer only once, even when threads race for it. The default
    // answers go in before the handles are made, so no call through a handle can come ahead of
    // them.
    static const Classes classes = [] {
        InstallDeviceLessAnswers();
        return Classes();
    }();
    // Kept outside the static initializer so that it runs on every use; inside, a manager object
    // lost later would not be made again.
    ParduneMobileBase::InitManager();
    return classes;
}

Engine::AndroidJavaObject Activity()
{
    // Asked for on each call instead of being cached, so a call gets the activity that is current
    // at that moment.
    return Engine::AndroidJavaClass(Engine::AndroidJavaPlayer::ClassName)
        .GetStatic<Engine::AndroidJavaObject>("currentActivity");
}

} // namespace

const Engine::AndroidJavaClass& ParduneMobileAndroid::PluginClass()
{
    // The reference points into the static handles and stays valid for the rest of the process, so
    // callers may keep it. Keeping it skips Use(), though, and with that the check on the manager
    // object.
    return Use().plugin;
}
const Engine::AndroidJavaClass& ParduneMobileAndroid::NimbrelClass()
{
    return Use().nimbrel;
}
const Engine::AndroidJavaClass& ParduneMobileAndroid::StatisticsClass()
{
    return Use().statistics;
}
const Engine::AndroidJavaClass& ParduneMobileAndroid::NotificationClass()
{
    return Use().notification;
}
const Engine::AndroidJavaClass& ParduneMobileAndroid::NimbrelAdManagerClass()
{
    return Use().adManager;
}

// The third argument is accepted but not passed on; a literal fills its place in the Java call so
// that umengId remains the fifth argument.
void ParduneMobileAndroid::InitializeSdk(const std::string& jsonAds, const std::string& facebookid, const std::string&,
                                         const std::string& umengId)
{
    // Goes out before the start call, so the repeat time is already set when the SDK starts.
    // InstanceOrDefaults does not give null, so the dereference holds without the resource too,
    // and the value sent is then 120.
    PluginClass().CallStatic("setRepeatTime", AdManagerSettings::InstanceOrDefaults()->RepeatTime);
    NimbrelClass().CallStatic("initEngineAdSdk", Activity(), jsonAds, facebookid, "", umengId);
}

void ParduneMobileAndroid::InitializeSdk()
{
    const std::string json = ParduneMobileContent::AdJsonString();
    // Delegates to the overload above, so this way of starting also sends the repeat time first.
    InitializeSdk(json, ParduneMobileContent::FacebookAppid(), ParduneMobileContent::AppsFlyerAppid(),
                  ParduneMobileContent::UmengAppid());
}

void ParduneMobileAndroid::_ShowInterstitialAd()
{
    ParduneLog("_ShowInterstitialAd");
    // Does not test whether an ad is loaded. Without a device, the shown message follows with a
    // delay of 1 frame and the dismissed one with 2.
    PluginClass().CallStatic("showInterstitialAd");
}

void ParduneMobileAndroid::_LoadInterstitialAd()
{
    ParduneLog("ParduneMobileAndroid:_LoadInterstitialAd");
    PluginClass().CallStatic("loadInterstitialAd");
}

void ParduneMobileAndroid::_LoadRewardedVideoAd()
{
    ParduneLog("ParduneMobileAndroid:_LoadRewardedVideoAd");
    PluginClass().CallStatic("loadRewardedVideoAd");
}

void ParduneMobileAndroid::_ShowRewardedVideoAd()
{
    ParduneLog("ParduneMobileAndroid:_ShowRewardedVideoAd");
    // Returns before the video has played. The reward must be taken from the completed message,
    // not from the return of this call.
    PluginClass().CallStatic("showRewardedVideoAd");
}

void ParduneMobileAndroid::_ShowRewardedVideoAd(const std::string& adid)
{
    ParduneLog("ParduneMobileAndroid:_ShowRewardedVideoAd");
    PluginClass().CallStatic("showRewardedVideoAd", adid);
}

bool ParduneMobileAndroid::_HasRewardedVideo()
{
    // The template argument selects the form of the call that gives back a value; the plain form
    // used elsewhere here drops it.
    return PluginClass().CallStatic<bool>("hasRewardedVideo");
}

bool ParduneMobileAndroid::_HasRewardedVideo(const std::string& adId)
{
    return PluginClass().CallStatic<bool>("hasRewardedVideo", adId);
}

void ParduneMobileAndroid::_LoadAndShowBannerAd(AdPosition adPostion, AdSize adSize)
{
    ParduneLog("_LoadAndShowBannerAd--" + std::string(Engine::EnumName(adPostion)));
    // The enums cross to Java as plain integers, so renumbering AdPosition or AdSize changes what
    // the SDK receives even though the log line still prints the right name.
    PluginClass().CallStatic("loadAndShowBannerAd", static_cast<int32_t>(adPostion), static_cast<int32_t>(adSize));
}

void ParduneMobileAndroid::_LoadAndShowBannerAd(AdPosition adPostion)
{
    ParduneLog("_LoadAndShowBannerAd--" + std::string(Engine::EnumName(adPostion)));
    // Goes through the two-argument form with a fixed size, so one call logs the position twice.
    _LoadAndShowBannerAd(adPostion, AdSize::H_50);
}

void ParduneMobileAndroid::_HideBannerAd()
{
    PluginClass().CallStatic("hideBannerAd");
}

void ParduneMobileAndroid::_Buy(const std::string& itemName, int32_t amount, double price)
{
    ParduneLog("_Buy");
    StatisticsClass().CallStatic("buy", itemName, amount, price);
}

void ParduneMobileAndroid::_Use(const std::string& itemName, int32_t amount, double price)
{
    ParduneLog("_Use");
    StatisticsClass().CallStatic("use", itemName, amount, price);
}

void ParduneMobileAndroid::_Bonus(double coin, int32_t source)
{
    ParduneLog("_Bonus");
    // Shares the Java method name "bonus" with _BonusItem; only the argument lists tell the two
    // apart, two values here and four there, so their number, order and types must stay as they
    // are.
    StatisticsClass().CallStatic("bonus", coin, source);
}

void ParduneMobileAndroid::_BonusItem(const std::string& itemName, int32_t amount, double price, int32_t source)
{
    ParduneLog("_BonusItem");
    StatisticsClass().CallStatic("bonus", itemName, amount, price, source);
}

void ParduneMobileAndroid::_StartLevel(const std::string& levelName)
{
    ParduneLog("_StartLevel");
    StatisticsClass().CallStatic("startLevel", levelName);
}

void ParduneMobileAndroid::_FinishLevel(const std::string& levelName)
{
    ParduneLog("_FinishLevel");
    StatisticsClass().CallStatic("finishLevel", levelName);
}

void ParduneMobileAndroid::_FailLevel(const std::string& levelName)
{
    ParduneLog("_FailLevel");
    StatisticsClass().CallStatic("failLevel", levelName);
}

void ParduneMobileAndroid::_CustomEvent(const std::string& key, const std::optional<ParduneLabels>& lable)
{
    ParduneLog("_CustomEvent--" + key);
    // The labels travel as one JSON text that keeps their order. A call without labels sends the
    // text null, not an empty object.
    StatisticsClass().CallStatic("customEvent", key, ParduneJson::Object(lable));
}

void ParduneMobileAndroid::_SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                                                 int32_t delayTime)
{
    // The id is chosen by the caller, who needs the same number again to cancel this one
    // notification. The delay goes over unchanged, with no conversion of its unit.
    NotificationClass().CallStatic("SetLocalNotification", id, title, content, delayTime);
}

void ParduneMobileAndroid::_CancelLocalNotification(int32_t id)
{
    NotificationClass().CallStatic("CancelLocalNotification", id);
}

void ParduneMobileAndroid::_CancelAllLocalNotification()
{
    NotificationClass().CallStatic("CancelAllLocalNotification");
}

void ParduneMobileAndroid::onPause()
{
    // Called through the ad manager handle, the counterpart of onResume below; neither call is
    // logged.
    NimbrelAdManagerClass().CallStatic("onMopubPause");
}

void ParduneMobileAndroid::onResume()
{
    NimbrelAdManagerClass().CallStatic("onMopubResume");
}

void ParduneMobileAndroid::_LoginUseFacebook()
{
    // The login class is not among the shared handles, so no accessor brings up the manager object
    // here; this call does it, and its result is not needed.
    Use();
    Engine::AndroidJavaObject login(LoginClassName);
    login.CallStatic("loginToFacebook", Activity());
}

void ParduneMobileAndroid::_ShareText(const std::string& extraText)
{
    Use();
    // Makes a handle for this one call. As with the login, Use() has to run first so that the
    // manager object is there before the Java side is called.
    Engine::AndroidJavaClass(ShareClassName).CallStatic("shareText", Activity(), extraText);
}
