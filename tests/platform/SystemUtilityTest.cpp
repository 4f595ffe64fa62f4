/*
 * Checks the system utility in both directions, calls going out to the Java class and JSON
 * messages coming back from it. Calls without a result are posted to the UI thread and show up one
 * frame later, so those tests step a frame before looking, while a call that returns a value runs
 * at once. Incoming messages go through FromJava, which sends to the object named "AndroidUtility"
 * and steps the frame in which they are handled.
 */
#include "PlatformTestFixture.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/ILocalNotificationService.h"
#include "platform/utility/AndroidUtility.h"
#include "platform/utility/DummyUtility.h"
#include "platform/utility/JavaMessage.h"
#include "platform/utility/SystemUtility.h"

using namespace Corvane::Platform;
using Android::AndroidUtility;
using Strings = std::vector<std::string>;

namespace {
const std::string Utility = "Call com.vorizurezev.minigame.common.AndroidUtility#1.";
} // namespace

class SystemUtilityTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // Set after the base SetUp has reset the engine. The identifier shows up as an argument of
        // the notification calls.
        Engine::Application::SetIdentifier("com.zandrel.game");
    }
    void TearDown() override
    {
        Corvane::Zandrel::ILocalNotificationService::Install(nullptr);
        PlatformFixture::TearDown();
    }
    static void FromJava(const std::string& json)
    {
        Engine::JavaStandIn::SendMessage("AndroidUtility", "NotifyCallback", json);
        Frames(1);
    }
};

TEST_F(SystemUtilityTest, CreationReachesTheJavaUtilityAndCallsGoToTheUiThreadAFrameLater)
{
    Engine::LogCapture log;
    SystemUtility::Instance().SetClipboard("code-42");
    EXPECT_TRUE(log.Contains("Created AndroidUtility"));
    EXPECT_EQ(Engine::JavaStandIn::AttachedThreads(), 1);
    // At this point only the posting has been recorded, and SetClipboard itself is still waiting
    // for the next frame.
    EXPECT_EQ(Engine::JavaStandIn::CallTexts(),
              (Strings{"CallStatic com.vorizurezev.minigame.common.AndroidUtility.GetInstance()",
                       "GetStatic org.zandrel.engine.EnginePlayer.currentActivity",
                       "Call android.app.Activity#2.runOnUiThread(runnable)"}));
    EXPECT_TRUE(Texts("SetClipboard").empty());
    Frames(1);
    EXPECT_EQ(Texts("SetClipboard"), Strings{Utility + "SetClipboard(string \"QZMiniGame\", string \"code-42\")"});

    // The return value is tied to the Java class and method name and must be set before the call
    // that reads it.
    Engine::JavaStandIn::SetReturn(AndroidUtility::JavaClassName, "GetChannelID", "gp-01");
    EXPECT_EQ(SystemUtility::Instance().GetChannelID(), "gp-01") << "called at once, on the caller's thread";

    SystemUtility::Instance().ClearAllNotification();
    SystemUtility::Instance().CancelNotification(100000);
    Frames(1);
    EXPECT_EQ(Texts("ClearShowingNotifications"), Strings{Utility + "ClearShowingNotifications()"});
    EXPECT_EQ(Texts("CancelPendingNotification"), Strings{Utility + "CancelPendingNotification(int 100000)"});
}

TEST_F(SystemUtilityTest, NotificationsCarryTheirFifteenOrSixteenArguments)
{
    // The delay is given in seconds and sent in milliseconds, so 90 becomes 90000. The last
    // argument chooses between the single and the repeating Java call.
    SystemUtility::Instance().ShowNotification(100000, "Zandrel", "Reward", "Come back", 90, false);
    SystemUtility::Instance().ShowNotification(111, "Zandrel", "Zandrel", "Daily", 90, true);
    Frames(1);
    // Both calls end in the same six arguments, the last of them null.
    const std::string tail =
        "string \"\", string \"notify_icon_small\", int 8401708, string \"com.zandrel.game\", string "
        "\"default\", null)";
    EXPECT_EQ(Texts("SetNotification"),
              Strings{Utility +
                      "SetNotification(int 100000, long 90000, string \"Reward\", string \"Come back\", string "
                      "\"Come back\", int 1, null, int 1, int 1, " +
                      tail});
    // The repeating call has one more argument, the interval of 86400000 ms after the texts, which
    // is 24 * 60 * 60 * 1000 or one day. That makes 16 arguments instead of 15.
    EXPECT_EQ(Texts("SetRepeatingNotification"),
              Strings{Utility +
                      "SetRepeatingNotification(int 111, long 90000, string \"Zandrel\", string \"Daily\", "
                      "string \"Daily\", long 86400000, int 1, null, int 1, int 1, " +
                      tail});
    EXPECT_EQ(Engine::JavaStandIn::CallsTo("SetNotification")[0].args.size(), 15u);
    EXPECT_EQ(Engine::JavaStandIn::CallsTo("SetRepeatingNotification")[0].args.size(), 16u);
}

TEST_F(SystemUtilityTest, UtilityServesTheServersNotifications)
{
    SystemUtility::InstallNotificationService();
    // The server's interface leads to the same Java call as SystemUtility, without the test
    // creating a utility first.
    Corvane::Zandrel::ILocalNotificationService::Current().CancelNotification(111);
    Frames(1);
    EXPECT_EQ(Texts("CancelPendingNotification").size(), 1u);
}

TEST_F(SystemUtilityTest, OnlyTheLastClipboardRequestGetsTheText)
{
    Strings got;
    SystemUtility::Instance().GetClipboard([&](const std::string& t) { got.push_back("first " + t); });
    // Both requests reach Java, but there is room for one waiting callback and the second replaces
    // the first. The callback is used up by the first answer, so "again" reaches nobody.
    SystemUtility::Instance().GetClipboard([&](const std::string& t) { got.push_back("second " + t); });
    Frames(1);
    EXPECT_EQ(Texts("GetClipboard").size(), 2u);
    FromJava(R"({"method":"OnGetClipboard","args":"pasted"})");
    FromJava(R"({"method":"OnGetClipboard","args":"again"})");
    EXPECT_EQ(got, Strings{"second pasted"});
}

TEST_F(SystemUtilityTest, UnknownAndMalformedJavaMessagesAreLoggedAndDropped)
{
    // The object must exist before messages are sent to it by name. Creating it before the capture
    // also keeps its creation line out of the log.
    AndroidUtility::Instance();
    Engine::LogCapture log;
    FromJava(R"({"method":"OnShare","args":"x"})");
    EXPECT_TRUE(log.Contains("Unhandled message, method=OnShare, args=x"));
    // In order: no JSON, no object, no method, a method that is not text, and args that are not
    // text. Each must be logged as malformed without an exception being logged.
    for (const char* bad : {"not json", "[1]", R"({"args":"x"})", R"({"method":3})", R"({"method":"M","args":{}})"}) {
        log.Clear();
        FromJava(bad);
        EXPECT_TRUE(log.Contains("Malformed message from Java")) << bad;
        EXPECT_EQ(log.CountOf(Engine::LogType::Exception), 0u) << bad;
    }
    // A null args is accepted and read as empty text, unlike the object in the list above.
    const auto message = JavaMessage::Parse(R"({"method":"M","args":null})");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->method, "M");
    EXPECT_EQ(message->args, "");
}

TEST_F(SystemUtilityTest, JavaExceptionsAreLoggedAndSwallowed)
{
    Engine::JavaStandIn::SetThrow(AndroidUtility::JavaClassName, "SetClipboard", "java.lang.SecurityException");
    Engine::JavaStandIn::SetThrow(AndroidUtility::JavaClassName, "GetChannelID", "java.lang.NoSuchMethodError");
    Engine::LogCapture log;
    SystemUtility::Instance().SetClipboard("x");
    // SetClipboard fails only when the posted call runs, so its log line needs a frame.
    // GetChannelID fails at once and returns empty text.
    Frames(1);
    EXPECT_TRUE(log.Contains("AndroidUtility SetClipboard failed: java.lang.SecurityException"));
    EXPECT_EQ(SystemUtility::Instance().GetChannelID(), "");
    EXPECT_TRUE(log.Contains("AndroidUtility GetChannelID failed: java.lang.NoSuchMethodError"));
}

TEST_F(SystemUtilityTest, VersionCodeReadsThreeDecimalParts)
{
    // The code is major * 10000 + minor * 100 + patch: 2.10.3 gives 20000 + 1000 + 3 = 21003.
    // Anything but three parts made of digits gives 0, and so does 999999.0.0, whose 9999990000
    // does not fit into 32 bits.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"1.4.7", 10407}, {"2.10.3", 21003}, {"1.4", 0},  {"", 0},
        {"1.4.7.2", 0},   {"1.x.7", 0},      {"1..7", 0}, {"999999.0.0", 0},
    };
    for (const auto& [version, code] : cases) {
        Engine::Application::SetVersion(version);
        EXPECT_EQ(SystemUtility::GetVersionCode(), code) << version;
    }
}

TEST(DummyUtilityTest, AnswersWithoutADevice)
{
    DummyUtility dummy;
    // The start value tells a callback that received empty text from one that was never called. No
    // frame is stepped, so the dummy has to answer inside GetClipboard.
    std::string got = "unset";
    dummy.GetClipboard([&](const std::string& t) { got = t; });
    EXPECT_EQ(got, "");
    EXPECT_EQ(dummy.GetChannelID(), "Test");
}
