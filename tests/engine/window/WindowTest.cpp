// The window: it opens at its size (the Screen follows), shows the world and reads its pixels back,
// and turns the mouse, touches, keys, the focus and closing into what the engine and the game read.
// Each test steps frames by count; the display is an Xvfb of the test's own, or SDL's offscreen driver.
#include "../EngineTestFixture.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPass.h"
#include "engine/window/Window.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>

#include <memory>

using namespace Engine;

namespace {

constexpr int32_t kWidth = 180, kHeight = 320;

class WindowTest : public EngineFixture {
protected:
    static void SetUpTestSuite() { display = new TestSupport::VirtualDisplay(); }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }
    void SetUp() override
    {
        EngineFixture::SetUp();
        Window::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        ASSERT_TRUE(window.Open(settings, error)) << error << " (driver " << display->driver() << ")";
    }
    void TearDown() override
    {
        window.Close();
        WorldColors::Reset();
        if (Application::isPaused()) Application::SetPaused(false);
        if (!Application::isFocused()) Application::SetFocused(true);
        EngineFixture::TearDown();
    }
    // One frame as the runner makes it: the window's events, then the step.
    void Frame()
    {
        window.PumpEvents();
        EngineLoop::Step(1.0f / 60.0f);
    }
    void PushWindowEvent(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }

    static TestSupport::VirtualDisplay* display;
    Window window;
};

TestSupport::VirtualDisplay* WindowTest::display = nullptr;

} // namespace

TEST_F(WindowTest, OpensAtItsSizeAndTheScreenIsTheWindow)
{
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    EXPECT_GT(Screen::dpi(), 1.0f);
    EXPECT_FALSE(window.videoDriver().empty());

    Window bad;
    Window::Settings settings;
    settings.width = 0;
    std::string error;
    EXPECT_FALSE(bad.Open(settings, error));
    EXPECT_NE(error.find("pixels a side"), std::string::npos) << error;
}

// What Present draws is what the window shows: the world through the main camera, read back.
TEST_F(WindowTest, PresentsTheWorldAndReadsItBack)
{
    std::string error;
    ASSERT_TRUE(WorldColors::Parse(R"({"background": "#000040", "names": {"Car": "#FF0000"}})", error)) << error;
    auto cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(Vector3(0, 0, -10));
    cameraObject->AddComponent<Camera>();
    auto car = GameObject::Create("Car");
    car->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    Frame();
    window.Present();
    const UIPicture shown = window.ReadPixels();
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(shown.height, kHeight);
    const uint32_t middle = shown.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle >> 24, 100u) << std::hex << middle;
    EXPECT_LT((middle >> 16) & 0xFF, 20u) << std::hex << middle;
    EXPECT_EQ(shown.Pixel(3, 3), 0x000040FFu);
    EXPECT_EQ(shown.Pixel(kWidth / 2, kHeight / 2), window.frame().Pixel(kWidth / 2, kHeight / 2));

    // The car moves right: so does its colour on the screen.
    car->transform().SetPosition(Vector3(2.5f, 0, 0));
    Frame();
    window.Present();
    const UIPicture moved = window.ReadPixels();
    EXPECT_EQ(moved.Pixel(kWidth / 2, kHeight / 2), 0x000040FFu);
    EXPECT_GT(moved.Pixel(kWidth / 2 + 40, kHeight / 2) >> 24, 100u);
}

// The left button and touches are the engine's touches, at Screen points (y from the bottom).
TEST_F(WindowTest, TheMouseAndTouchesAreTouches)
{
    window.PushMouseMotion(50, 100);
    window.PushMouseButton(50, 100, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, kHeight - 100));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    window.PushMouseMotion(90, 110);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(90, kHeight - 110));

    window.PushMouseButton(90, 110, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // A finger on a touch screen: its own id, at its place.
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(kWidth * 0.5f, kHeight * 0.75f));
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Every key reaches Input by its code; Left/A and Right/D are also a swipe the game reads as one:
// a touch that begins, moves that way by most of an inch, and ends, one step a frame.
TEST_F(WindowTest, KeysReachInputAndTheLaneKeysAreSwipes)
{
    struct Case {
        const char* key;
        KeyCode code;
        float direction;
    };
    for (const Case& c : {Case{"Right", KeyCode::RightArrow, 1.0f}, Case{"D", KeyCode::D, 1.0f},
                          Case{"Left", KeyCode::LeftArrow, -1.0f}, Case{"A", KeyCode::A, -1.0f}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(window.PushKey(c.key, true));
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.code));
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch began = Input::GetTouch(0);
        EXPECT_EQ(began.phase, TouchPhase::Began);
        ASSERT_TRUE(window.PushKey(c.key, false));
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.code));
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch moved = Input::GetTouch(0);
        EXPECT_EQ(moved.phase, TouchPhase::Moved);
        const float dx = (moved.position.x - began.position.x) * c.direction;
        EXPECT_GT(dx / Screen::dpi(), 0.3f) << "a swipe the game counts";
        EXPECT_FLOAT_EQ(moved.position.y, began.position.y);
        Frame();
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
    ASSERT_TRUE(window.PushKey("Escape", true));
    KeyCode handled = KeyCode::None;
    window.SetKeyHandler([&](KeyCode k) { handled = k; });
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back key";
    EXPECT_EQ(handled, KeyCode::Escape);
    EXPECT_FALSE(window.PushKey("NoSuchKey", true));
}

// Losing the focus is the application pause; getting it back ends it. Closing asks to quit.
TEST_F(WindowTest, TheFocusPausesAndClosingAsksToQuit)
{
    Frame();
    ASSERT_FALSE(Application::isPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());

    EXPECT_FALSE(window.closeRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(window.closeRequested());
    EXPECT_FALSE(Application::quitRequested()) << "the owner quits, saving as the game does";
}
