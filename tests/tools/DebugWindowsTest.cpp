// The debug windows driven through the recorded GUI: the menu stack snapshots, window positions,
// notifications on the settable clock, the touch log, the SDK panel's lines and the frame-rate colours.
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/android/JavaStandIn.h"
#include "engine/imgui/GUI.h"
#include "engine/ui/Text.h"
#include "gamedata/text/Localization.h"
#include "client/net/ClientNetworkService.h"
#include "client/net/ConnectionController.h"
#include "client/net/SessionController.h"
#include "level/input/TouchInput.h"
#include "level/render/GraphicQualityManager.h"
#include "platform/ILocalNotificationService.h"
#include "platform/sdk/ParduneMobile.h"
#include "platform/sdk/ParduneMobileManger.h"
#include "tests/ui/ShellFixture.h"
#include "tools/debug/FrameDebug.h"
#include "tools/debug/LocalizationDebug.h"
#include "tools/debug/MenuDebug.h"
#include "tools/debug/NetworkDebug.h"
#include "tools/debug/NotificationTest.h"
#include "tools/debug/Ptest.h"
#include "tools/debug/ReloadSceneOnKeyDown.h"
#include "tools/debug/SystemUtilityDebug.h"
#include "tools/debug/TouchInputDebug.h"

using Engine::GUI;
using Strings = std::vector<std::string>;

namespace {

// Drives the windows as a user would: a press or drag is queued in the recorded GUI, a frame is
// run, and the window is read back from the last pass.
class DebugWindowsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        GUI::Reset();
    }
    // The GUI record, clock, notification service and editor switch are global, so they are put
    // back here even for tests that leave them alone; otherwise one test's clock or service would
    // carry over into the next.
    void TearDown() override
    {
        GUI::Reset();
        Engine::Clock::UseSystemTime();
        Corvane::Zandrel::ILocalNotificationService::Install(nullptr);
        ParduneMobile::SetUseEditor(std::nullopt);
        ShellFixture::TearDown();
    }
    // Reads the last pass, so at least one frame must have run since the window's component was
    // added. A missing window throws, which fails the test with the title instead of following a
    // null pointer.
    static const Engine::GUIWindow& Window(const char* title)
    {
        const auto* w = GUI::LastPass().FindWindow(title);
        if (!w) throw std::runtime_error(std::string("no window ") + title);
        return *w;
    }
    // Runs the frame in which the window sees the press, then checks that a button took it. A
    // wrong caption thus fails here and not in a later, less clear expectation.
    static void Press(const char* window, const std::string& caption)
    {
        GUI::Press(window, caption);
        Frames(1);
        EXPECT_TRUE(GUI::TakeUnansweredPresses().empty()) << caption;
    }
    // The state names from the bottom of the stack to the top, with spaces between: "Main Shop"
    // once Shop is pushed on Main.
    std::string Stack() const
    {
        std::string out;
        for (const auto& s : manager->StateStack().ToList()) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // Two panels and two states: Main shows A, Shop shows A and B, and the stack starts with Main
    // alone. The menu window's rows list these panels and states, so a change here changes the
    // rows expected below.
    void BuildMenu()
    {
        auto a = MakePanel("A");
        auto b = MakePanel("B");
        using Tag = ScreenManagerEx::ScreenStateTag;
        manager =
            MakeManager({a, b}, {State("Main", Tag::Storable, {a}), State("Shop", Tag::Storable, {a, b})}, "Main");
        Frames(5);
    }
    Engine::Ref<ScreenManagerEx> manager;
};

} // namespace

TEST_F(DebugWindowsTest, MenuDebugSavedSnapshotRestoresTheStack)
{
    BuildMenu();
    auto menu = Engine::GameObject::Create("tools")->AddComponent<MenuDebug>();
    Frames(1);
    EXPECT_EQ(Window("Menu Debug").Rows(),
              (Strings{"Toggle Panel", "[A] | [B]", "Change State", "[Main] | [Shop]", "State Stack | Count = 1",
                       "[Push Main] | [Push Shop] | [Pop]", "State Memento | Count = 0", "[Save] | [Clear]"}));

    Press("Menu Debug", "Push Shop");
    Frames(5);
    EXPECT_EQ(Stack(), "Main Shop");
    Press("Menu Debug", "Save");
    // Popping after the save makes the live stack differ from the snapshot, so Load 0 has to bring
    // Shop back from what was saved.
    Press("Menu Debug", "Pop");
    Frames(5);
    EXPECT_EQ(Stack(), "Main");
    EXPECT_TRUE(Window("Menu Debug").HasButton("Load 0"));
    Press("Menu Debug", "Load 0");
    Frames(5);
    EXPECT_EQ(Stack(), "Main Shop");
    EXPECT_EQ(manager->GetPeekStateName(), "Shop");

    Press("Menu Debug", "Clear");
    // The count row stands above the Clear button, so the pass that took the press had drawn it
    // already; one more pass shows the new count.
    Frames(1);
    EXPECT_FALSE(Window("Menu Debug").HasButton("Load 0"));
    EXPECT_EQ(Window("Menu Debug").Rows()[6], "State Memento | Count = 0");

    // Only the flip is checked, so the test does not depend on whether B is open after the
    // restore.
    const bool open = manager->IsPanelOpened("B");
    Press("Menu Debug", "B");
    EXPECT_NE(manager->IsPanelOpened("B"), open) << "the panel's button toggles it";
}

TEST_F(DebugWindowsTest, StayingWindowsKeepTheDraggedRectOthersReturnToDefault)
{
    auto go = Engine::GameObject::Create("tools");
    go->AddComponent<MenuDebug>();
    go->AddComponent<SystemUtilityDebug>();
    go->AddComponent<NotificationTest>();
    Frames(1);
    // Position and size are both away from the default, so a window that kept the rect cannot be
    // mistaken for one that returned to 10, 10.
    const Engine::Rect to(120, 80, 500, 500);
    for (const char* title : {"Menu Debug", "System Utility Debug", "Notification Test Debug"}) GUI::Drag(title, to);
    Frames(1);
    // The first frame takes the drag; the second shows which rect each window uses once the drag
    // is over.
    Frames(1);
    EXPECT_EQ(Window("Menu Debug").rect.x, 120);
    EXPECT_EQ(Window("Notification Test Debug").rect.y, 80);
    EXPECT_EQ(Window("System Utility Debug").rect.x, 10);
    EXPECT_EQ(Window("System Utility Debug").rect.y, 10);
}

TEST_F(DebugWindowsTest, LocalizationDebugShowsAndSwitchesTheLanguage)
{
    // The language belongs to a shared instance, so the test sets its own starting point and puts
    // ENU back at the end.
    Localization::Instance().SetLanguage(Language::ENU);
    Engine::GameObject::Create("tools")->AddComponent<LocalizationDebug>();
    Frames(1);
    const auto rows = Window("Localization Debug").Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "Current Language | ENU");
    EXPECT_EQ(rows[1], "[CHS] | [CHT] | [JPN] | [ENU] | [FRA] | [DEU] | [SPA] | [POR]");
    Press("Localization Debug", "DEU");
    EXPECT_EQ(Localization::Instance().Language(), Language::DEU);
    // The language row is drawn above the buttons, so it shows the new choice only in the pass
    // after the press.
    Frames(1);
    EXPECT_EQ(Window("Localization Debug").Rows()[0], "Current Language | DEU");
    Localization::Instance().SetLanguage(Language::ENU);
}

// The daily notification is due at 15:00 local time. From 16:00 the next one is 23 hours off, 23 x
// 3600000 = 82800000 ms; from 14:00 it is one hour off, 3600000 ms on the same day.
TEST_F(DebugWindowsTest, NotificationTestSchedulesTheDailyNotificationFromTheClock)
{
    ParduneMobile::SetUseEditor(false);
    Engine::Application::SetIdentifier("com.zandrel.game");
    Engine::GameObject::Create("tools")->AddComponent<NotificationTest>();
    Frames(1);
    struct Case {
        int hour;
        const char* delayMs;
    };
    for (const Case c : {Case{16, "long 82800000"}, Case{14, "long 3600000"}}) {
        // Clears the calls of the case before, so that the counts of one below belong to this
        // press alone.
        Engine::JavaStandIn::Reset();
        Engine::Clock::Set(Engine::DateTime(2026, 3, 10, c.hour, 0, 0, Engine::DateTimeKind::Local));
        // The clock must stand still during the frames that follow, or the delay would fall short
        // of the whole hours expected.
        Engine::Clock::SetFollowFrames(false);
        Press("Notification Test Debug", NotificationTest::DailyCaption);
        Frames(1);
        const auto calls = Engine::JavaStandIn::CallsTo("SetRepeatingNotification");
        ASSERT_EQ(calls.size(), 1u) << c.hour;
        const std::string text = calls[0].ToString();
        EXPECT_NE(text.find("(int 1, " + std::string(c.delayMs)), std::string::npos) << text;
        EXPECT_NE(text.find("\"NotificationPerDay\""), std::string::npos) << text;
        // Each press also cancels once, so a repeated press replaces the pending notification and
        // does not add a second.
        EXPECT_EQ(Engine::JavaStandIn::CallsTo("CancelPendingNotification").size(), 1u);
    }
    Engine::JavaStandIn::Reset();
    Press("Notification Test Debug", NotificationTest::ElapseCaption);
    Frames(1);
    const auto calls = Engine::JavaStandIn::CallsTo("SetNotification");
    ASSERT_EQ(calls.size(), 1u);
    // The elapse notification has its own id, 11 beside the daily 1, and a fixed delay of 60000
    // ms, one minute, whatever the clock says.
    EXPECT_NE(calls[0].ToString().find("(int 11, long 60000, string \"NotificationElapseTime\""), std::string::npos)
        << calls[0].ToString();
}

// Nineteen taps and a swipe make twenty entries, of which the last nine stay: eight taps and the
// swipe. The swipe is logged by its direction alone.
TEST_F(DebugWindowsTest, TouchLogAfterTwentyTapsHoldsNine)
{
    auto go = Engine::GameObject::Create("touch");
    auto input = go->AddComponent<TouchInput>();
    auto log = go->AddComponent<TouchInputDebug>();
    for (int i = 0; i < 19; ++i) input->OnSingleTap.Raise();
    input->OnSwipe.Raise(TouchInput::SwipeDirection::Left);
    EXPECT_EQ(log->Count(), 9u);
    EXPECT_EQ(log->Instructions(), "SingleTap, SingleTap, SingleTap, SingleTap, SingleTap, SingleTap, SingleTap, "
                                   "SingleTap, Left");
    input->OnDoubleTap.Raise();
    EXPECT_EQ(log->Count(), 9u);
    // The fifteen characters are exactly "Left, DoubleTap": the new entry goes to the end, and
    // with the count still nine the oldest tap has made room for it.
    EXPECT_EQ(log->Instructions().substr(log->Instructions().size() - 15), "Left, DoubleTap");
}

TEST_F(DebugWindowsTest, PtestPanelShowsTheLastFiveLines)
{
    ParduneMobile::SetUseEditor(false);
    // The test never hands this text to the panel; the panel has to find it by itself, so the
    // object is made, named and placed under the canvas before the panel is added.
    auto canvasUi = Engine::GameObject::Create("ParduneUI");
    canvasUi->transform().SetParent(&canvas->transform(), false);
    auto text = canvasUi->AddComponent<Engine::Text>();
    auto panel = Engine::GameObject::Create("sdk")->AddComponent<Ptest>();
    Frames(1);
    for (int i = 1; i <= 6; ++i) panel->AddLine("line " + std::to_string(i));
    Press("Ptest", "load\nRewarded");
    EXPECT_EQ(panel->Lines(), (std::deque<std::string>{"line 3", "line 4", "line 5", "line 6", "load Rewarded"}));
    EXPECT_EQ(text->text(), "line 3\nline 4\nline 5\nline 6\nload Rewarded");
    Frames(1);
    EXPECT_EQ(panel->Lines().size(), 5u);
}

TEST_F(DebugWindowsTest, FrameDebugColoursByRateOnUnscaledTime)
{
    auto label = Engine::GameObject::Create("fps");
    auto text = label->AddComponent<Engine::Text>();
    // Hidden on purpose, so that the check after enabling proves that the display itself switches
    // it on.
    label->SetActive(false);
    auto go = Engine::GameObject::Create("frame");
    go->SetActive(false);
    auto frame = go->AddComponent<FrameDebug>();
    // Set while the object is inactive, so the component has its text by the time it is enabled.
    frame->frame = text;
    go->SetActive(true);
    EXPECT_TRUE(label->activeSelf()) << "enabling shows the text's object";

    struct Case {
        int fps;
        Engine::Color colour;
        const char* shown;
    };
    // One rate from each colour band; where exactly the bands meet is not pinned down by this
    // test.
    for (const Case c : {Case{5, Engine::Color::red(), "FPS: 5.00"}, Case{20, Engine::Color::yellow(), "FPS: 20.00"},
                         Case{60, Engine::Color::green(), "FPS: 60.00"}}) {
        Frames(c.fps, 1.0f / static_cast<float>(c.fps)); // a whole second: the interval ends within it
        EXPECT_EQ(text->text(), c.shown) << c.fps;
        EXPECT_EQ(text->color(), c.colour) << c.fps;
    }
    // Time scale over frame time: a paused game reads 0.
    Engine::Time::SetTimeScale(0);
    // The text still changes while the time scale is 0, so the interval runs on unscaled time;
    // only the rate shown uses the scale, 0 / (1/60) = 0, which falls in the red band.
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(text->text(), "FPS: 0.00");
    EXPECT_EQ(text->color(), Engine::Color::red());
    // The time scale is global and would leave later tests paused.
    Engine::Time::SetTimeScale(1);
}

TEST_F(DebugWindowsTest, ReloadKeyLoadsTheActiveSceneAgain)
{
    int built = 0;
    // The builder runs on every load of the scene, so its counter tells how often the scene was
    // loaded. Each load also makes a new component, without which the key would do nothing.
    Engine::SceneManager::RegisterScene("ToolsReload", [&] {
        ++built;
        Engine::GameObject::Create("reloader")->AddComponent<ReloadSceneOnKeyDown>();
    });
    Engine::SceneManager::LoadScene("ToolsReload");
    Frames(2);
    EXPECT_EQ(built, 1);
    Engine::Input::PressKey(Engine::KeyCode::Space);
    Frames(2);
    EXPECT_EQ(built, 1) << "another key does nothing";
    // Space is let go first, so that R is the only key down in the next check.
    Engine::Input::ReleaseKey(Engine::KeyCode::Space);
    Engine::Input::PressKey(Engine::KeyCode::R);
    Frames(2);
    // R is still held over both frames, yet exactly one more load is expected.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "ToolsReload");
    Engine::Input::ReleaseKey(Engine::KeyCode::R);
}

TEST_F(DebugWindowsTest, FrameDebugRegistersAsTheQualityManagersFrameCounter)
{
    auto quality = Engine::GameObject::Create("quality")->AddComponent<GraphicQualityManager>();
    auto frame = Engine::GameObject::Create("frame")->AddComponent<FrameDebug>();
    // Adding the component does not register it yet; that happens during the frames that follow.
    EXPECT_FALSE(quality->frameCounter);
    Frames(3, 0.1f);
    ASSERT_TRUE(quality->frameCounter);
    EXPECT_EQ(quality->frameCounter->Frames(), frame->Frames());
    EXPECT_EQ(frame->Frames(), 3);

    // Without a manager the display runs all the same.
    Engine::Object::Destroy(&quality->gameObject());
    Engine::GameObject::Create("frame2")->AddComponent<FrameDebug>();
    Frames(1);
}

// A host name is passed over and leaves the client without a server service, while a numeric
// address installs one. In both cases the window still draws its five rows and reads Disconnected,
// as nothing here connects.
TEST_F(DebugWindowsTest, NetworkDebugUsesOnlyANumericHostOfItsSettings)
{
    struct Case {
        const char* host;
        bool used;
    };
    auto& service = Corvane::Zandrel::ClientNetworkService::Instance();
    // The client service is shared by the whole process, so the server service found here is kept
    // and put back at the end.
    const auto before = service.ServerServicePtr();
    for (const Case c : {Case{"game.example.com", false}, Case{"127.0.0.1", true}}) {
        // Each case starts without a server service; one left by an earlier case would make the
        // HasServerService check pass or fail for the wrong reason.
        service.SetServerService(nullptr);
        auto go = Engine::GameObject::Create("network");
        // Inactive while it is put together, so that the host is set before the component wakes
        // and reads it.
        go->SetActive(false);
        go->AddComponent<Corvane::Zandrel::ConnectionController>();
        go->AddComponent<Corvane::Zandrel::SessionController>();
        auto debug = go->AddComponent<NetworkDebug>();
        debug->serverHost = c.host;
        go->SetActive(true);
        Frames(1);
        EXPECT_EQ(debug->Initialized(), c.used) << c.host;
        EXPECT_EQ(service.HasServerService(), c.used) << c.host;
        const auto rows = Window("Network Debug").Rows();
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0], "Network State | Disconnected");
        EXPECT_EQ(rows[2], "LocalServerService Mode");
        EXPECT_EQ(rows[3], "[Connect] | [Disconnect] | [Reconnect]");
        Engine::Object::Destroy(go);
        // Lets the destroyed object go before the next case adds another window with the same
        // title.
        Frames(1);
    }
    service.SetServerService(before);
}
