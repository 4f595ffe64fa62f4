#include "PlatformTestFixture.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/reflection/Value.h"
#include "platform/sdk/ParduneJson.h"
#include "platform/sdk/ParduneMobileContent.h"
#include "platform/sdk/ParduneMobileManger.h"

using Strings = std::vector<std::string>;
using Position = ParduneMobileBase::AdPosition;

namespace {
const std::string Plugin = "CallStatic com.nimbrel.advert.NimbrelAdManager.";
const std::string Stats = "CallStatic com.nimbrel.statistics.StatisticsManager.";
const std::string Notify = "CallStatic com.nimbrel.notification.local.NotificationUtil.";
// Reading the current activity is recorded as an entry of its own, so it must be listed wherever
// an operation passes the activity to Java.
const std::string Activity = "GetStatic org.zandrel.engine.EnginePlayer.currentActivity";
} // namespace

class ParduneBridgeTest : public PlatformFixture {};

TEST_F(ParduneBridgeTest, EachOperationCallsItsJavaMethodWithTypedArgumentsAndLogs)
{
    // One row of the table: the operation to run, then the exact Java calls and the exact Pardune
    // log lines it must produce. An empty lines list means that no such line may appear.
    struct Case {
        const char* name;
        std::function<void()> op;
        Strings calls;
        Strings lines;
    };
    // Objects are numbered in the order they are handed out, so the Facebook login expects
    // Activity#2: the LoginUtils object takes number 1 first. The banner overload without a size
    // is expected to log its line twice and the one with a size once, so the number of lines
    // matters too.
    const std::vector<Case> cases = {
        {"InitializeSdk",
         [] { ParduneMobile::InitializeSdk("{}", "fb", "flyer-id", "um"); },
         {Plugin + "setRepeatTime(int 120)", Activity,
          "CallStatic com.nimbrel.core.NimbrelSdk.initEngineAdSdk(object android.app.Activity#1, string \"{}\", "
          "string \"fb\", string \"\", string \"um\")"},
         {}},
        {"_ShowInterstitialAd",
         [] { ParduneMobile::_ShowInterstitialAd(); },
         {Plugin + "showInterstitialAd()"},
         {"Pardune->_ShowInterstitialAd"}},
        {"_LoadInterstitialAd",
         [] { ParduneMobile::_LoadInterstitialAd(); },
         {Plugin + "loadInterstitialAd()"},
         {"Pardune->ParduneMobileAndroid:_LoadInterstitialAd"}},
        {"_LoadRewardedVideoAd",
         [] { ParduneMobile::_LoadRewardedVideoAd(); },
         {Plugin + "loadRewardedVideoAd()"},
         {"Pardune->ParduneMobileAndroid:_LoadRewardedVideoAd"}},
        {"_ShowRewardedVideoAd",
         [] { ParduneMobile::_ShowRewardedVideoAd(); },
         {Plugin + "showRewardedVideoAd()"},
         {"Pardune->ParduneMobileAndroid:_ShowRewardedVideoAd"}},
        {"_ShowRewardedVideoAd(id)",
         [] { ParduneMobile::_ShowRewardedVideoAd("v1"); },
         {Plugin + "showRewardedVideoAd(string \"v1\")"},
         {"Pardune->ParduneMobileAndroid:_ShowRewardedVideoAd"}},
        {"_HasRewardedVideo(id)",
         [] { EXPECT_TRUE(ParduneMobile::_HasRewardedVideo("v1")); },
         {Plugin + "hasRewardedVideo(string \"v1\")"},
         {}},
        {"_LoadAndShowBannerAd(BottomCenter)",
         [] { ParduneMobile::_LoadAndShowBannerAd(Position::BottomCenter); },
         {Plugin + "loadAndShowBannerAd(int 5, int 50)"},
         {"Pardune->_LoadAndShowBannerAd--BottomCenter", "Pardune->_LoadAndShowBannerAd--BottomCenter"}},
        {"_LoadAndShowBannerAd(TopLeft, H_90)",
         [] { ParduneMobile::_LoadAndShowBannerAd(Position::TopLeft, ParduneMobileBase::AdSize::H_90); },
         {Plugin + "loadAndShowBannerAd(int 0, int 90)"},
         {"Pardune->_LoadAndShowBannerAd--TopLeft"}},
        {"_HideBannerAd", [] { ParduneMobile::_HideBannerAd(); }, {Plugin + "hideBannerAd()"}, {}},
        {"_Buy",
         [] { ParduneMobile::_Buy("gem", 2, 1.5); },
         {Stats + "buy(string \"gem\", int 2, double 1.5)"},
         {"Pardune->_Buy"}},
        {"_Use",
         [] { ParduneMobile::_Use("gem", 1, 0.5); },
         {Stats + "use(string \"gem\", int 1, double 0.5)"},
         {"Pardune->_Use"}},
        {"_Bonus", [] { ParduneMobile::_Bonus(2.5, 3); }, {Stats + "bonus(double 2.5, int 3)"}, {"Pardune->_Bonus"}},
        {"_BonusItem",
         [] { ParduneMobile::_BonusItem("gem", 2, 1.5, 4); },
         {Stats + "bonus(string \"gem\", int 2, double 1.5, int 4)"},
         {"Pardune->_BonusItem"}},
        {"_StartLevel",
         [] { ParduneMobile::_StartLevel("12"); },
         {Stats + "startLevel(string \"12\")"},
         {"Pardune->_StartLevel"}},
        {"_FinishLevel",
         [] { ParduneMobile::_FinishLevel("12"); },
         {Stats + "finishLevel(string \"12\")"},
         {"Pardune->_FinishLevel"}},
        {"_FailLevel",
         [] { ParduneMobile::_FailLevel("12"); },
         {Stats + "failLevel(string \"12\")"},
         {"Pardune->_FailLevel"}},
        {"_CustomEvent(null)",
         [] { ParduneMobile::_CustomEvent("key", std::nullopt); },
         {Stats + "customEvent(string \"key\", string \"null\")"},
         {"Pardune->_CustomEvent--key"}},
        {"_CustomEvent(non-ASCII)",
         [] {
             ParduneMobile::_CustomEvent("shop", ParduneLabels{{"Item", "Café \"中\"\n"}, {"N", "3"}});
         },
         {Stats + "customEvent(string \"shop\", string \"{\"Item\":\"Caf\\u00e9 \\\"\\u4e2d\\\"\\n\",\"N\":\"3\"}\")"},
         {"Pardune->_CustomEvent--shop"}},
        {"_SetLocalNotification",
         [] { ParduneMobile::_SetLocalNotification(7, "t", "c", 60); },
         {Notify + "SetLocalNotification(int 7, string \"t\", string \"c\", int 60)"},
         {}},
        {"_CancelLocalNotification",
         [] { ParduneMobile::_CancelLocalNotification(7); },
         {Notify + "CancelLocalNotification(int 7)"},
         {}},
        {"_CancelAllLocalNotification",
         [] { ParduneMobile::_CancelAllLocalNotification(); },
         {Notify + "CancelAllLocalNotification()"},
         {}},
        {"onPause", [] { ParduneMobile::onPause(); }, {Plugin + "onMopubPause()"}, {}},
        {"onResume", [] { ParduneMobile::onResume(); }, {Plugin + "onMopubResume()"}, {}},
        {"_LoginUseFacebook",
         [] { ParduneMobile::_LoginUseFacebook(); },
         {"New com.nimbrel.login.LoginUtils()", Activity,
          "CallStatic com.nimbrel.login.LoginUtils.loginToFacebook(object android.app.Activity#2)"},
         {}},
        {"_ShareText",
         [] { ParduneMobile::_ShareText("hi"); },
         {Activity,
          "CallStatic com.nimbrel.core.utils.ShareUtil.shareText(object android.app.Activity#1, string \"hi\")"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's calls and restarts the object numbers, without which
        // Activity#1 would hold only for the first row that uses it.
        Engine::JavaStandIn::Reset();
        Engine::LogCapture log;
        c.op();
        EXPECT_EQ(Engine::JavaStandIn::CallTexts(), c.calls);
        EXPECT_EQ(ParduneLines(log), c.lines);
    }
    // The game object is looked up by name, as the SDK addresses its messages to an object name
    // rather than to a C++ pointer.
    EXPECT_TRUE(Engine::GameObject::Find("ParduneMobile")) << "the first SDK call makes the manager object";
}

TEST_F(ParduneBridgeTest, StartsWithTheShippedIdsAndFallsBackToDefaultsWithoutTheAsset)
{
    Engine::LogCapture log;
    ParduneMobile::InitializeSdk();
    // The three id lists are written in a fixed order with no spaces, because the SDK call and the
    // log line are both compared with this exact text.
    const std::string json = "{\"bannerIds\":[\"banner-android-placeholder-1\"],\"interstIds\":[\"interstitial-android-"
                             "placeholder-1\"],\"videoIds\":[\"video-android-placeholder-1\",\"video-android-"
                             "placeholder-2\"]}";
    EXPECT_EQ(
        Texts("initEngineAdSdk"),
        Strings{"CallStatic com.nimbrel.core.NimbrelSdk.initEngineAdSdk(object android.app.Activity#1, string \"" +
                json +
                "\", string \"facebook-android-placeholder\", string \"\", string \"umeng-android-placeholder\")"});
    EXPECT_TRUE(log.Contains("Pardune->json字符串的值" + json));
    EXPECT_TRUE(log.Contains("AdManagerSettings Loaded"));

    TestSupport::TempDir empty;
    Engine::Resources::SetContentFolder(empty.Str());
    Engine::Resources::Reset();
    AdManagerSettings::SetInstance(nullptr);
    Engine::JavaStandIn::Reset();
    log.Clear();
    ParduneMobile::InitializeSdk();
    EXPECT_EQ(Texts("setRepeatTime"), Strings{Plugin + "setRepeatTime(int 120)"});
    // Without the asset the JSON still has its three keys, each with an empty list, so the SDK
    // receives a well-formed object.
    EXPECT_EQ(
        Texts("initEngineAdSdk"),
        Strings{"CallStatic com.nimbrel.core.NimbrelSdk.initEngineAdSdk(object android.app.Activity#1, string "
                "\"{\"bannerIds\":[],\"interstIds\":[],\"videoIds\":[]}\", string \"\", string \"\", string \"\")"});
    EXPECT_TRUE(log.Contains("AdManagerSettings not found; the SDK starts with the default settings"));
    EXPECT_EQ(ParduneMobileContent::FacebookDisplayName(), "Android");
}

TEST_F(ParduneBridgeTest, SettingsAssetRefusesMalformedMembers)
{
    Engine::LogCapture log;
    // Valid JSON isn't enough: the top level must be an object.
    EXPECT_FALSE(AdManagerSettings::Parse("[1]"));
    EXPECT_FALSE(AdManagerSettings::Parse(R"({"RepeatTime": "soon"})"));
    EXPECT_TRUE(log.Contains("AdManagerSettings has a malformed member \"RepeatTime\""));
    // One element of the wrong type refuses the whole settings object; the good "a" isn't kept on
    // its own.
    EXPECT_FALSE(AdManagerSettings::Parse(R"({"AndroidVideoID": ["a", 2]})"));
    // 99999999999 is above 2147483647, the largest 32-bit integer, and is refused rather than cut
    // down to fit.
    EXPECT_FALSE(AdManagerSettings::Parse(R"({"RepeatTime": 99999999999})"));
    const auto settings = AdManagerSettings::Parse(R"({"RepeatTime": 30, "AndroidVideoID": ["v"]})");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->RepeatTime, 30);
    EXPECT_EQ(settings->AndroidVideoID, Strings{"v"});
    // A member that is absent from the text keeps its default and is not an error, unlike one that
    // is malformed.
    EXPECT_EQ(settings->IOSFacebookDisplayname, "ios");
}

TEST_F(ParduneBridgeTest, EditorFormMakesNoJavaCalls)
{
    // Must be set before the first operation, since it decides whether the calls below go to Java
    // at all.
    ParduneMobile::SetUseEditor(true);
    Engine::LogCapture log;
    ParduneMobile::InitializeSdk();
    ParduneMobile::_LoadAndShowBannerAd(Position::BottomCenter);
    ParduneMobile::_CustomEvent("key", std::nullopt);
    // The editor form answers true without asking the SDK, so code that waits for a video can go
    // on.
    EXPECT_TRUE(ParduneMobile::_HasRewardedVideo());
    EXPECT_TRUE(Engine::JavaStandIn::Calls().empty());
    // The banner line is logged once here, against twice in the Android form, and the custom event
    // logs nothing.
    EXPECT_EQ(ParduneLines(log), Strings{"Pardune->_LoadAndShowBannerAd--BottomCenter"});
}

TEST(ParduneJsonTest, QuotesAsAsciiWithLowerCaseEscapes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain 1~", "\"plain 1~\""},          {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""}, {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"é中", "\"\\u00e9\\u4e2d\""},         {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
        {"\xff\xc3", "\"\\ufffd\\ufffd\""},    {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(ParduneJson::Quote(text), json) << json;
    // Empty input still gives valid JSON, which the default settings depend on for their empty id
    // lists.
    EXPECT_EQ(ParduneJson::Array({}), "[]");
    EXPECT_EQ(ParduneJson::Object(ParduneLabels{}), "{}");
}

TEST(ParduneJsonTest, ParsesOnlyObjects)
{
    const auto map = ParduneJson::ParseObject(R"({"a":1,"b":"x","c":true,"d":null,"e":[1, 2],"f":1.5})");
    // Stops the test if parsing failed, as the lines below dereference the result.
    ASSERT_TRUE(map);
    // Whole numbers arrive as 64-bit integers and 1.5 as a double, so a reader must ask for the
    // matching type.
    EXPECT_EQ(map->at("a"), Engine::Value(int64_t{1}));
    EXPECT_EQ(map->at("b"), Engine::Value("x"));
    EXPECT_EQ(map->at("c"), Engine::Value(true));
    EXPECT_TRUE(map->at("d").IsNull());
    // A nested array isn't turned into a list: it comes back as compact JSON text, so "[1, 2]"
    // loses its space.
    EXPECT_EQ(map->at("e"), Engine::Value("[1,2]"));
    EXPECT_EQ(map->at("f"), Engine::Value(1.5));
    // Covers an array, a bare string, plain text, empty input and an object cut off after its key.
    // Each gives no map at all, not a partly filled one.
    for (const char* text : {"[1,2]", "\"text\"", "not json", "", "{\"a\":"})
        EXPECT_FALSE(ParduneJson::ParseObject(text)) << text;
}
