// Custom buttons, the image that follows a button, and the pointer panels, driven by injected
// touches through the event system.
#include "BinderFixture.h"

#include <array>

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/widgets/ConductionButton.h"
#include "databinding/widgets/CustomButton.h"
#include "databinding/widgets/DragPanel.h"
#include "databinding/widgets/FocusPanel.h"
#include "databinding/widgets/HoldClickButton.h"
#include "databinding/widgets/ImageTweenColor.h"
#include "databinding/widgets/ResizePanel.h"
#include "databinding/widgets/SwipePanel.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDriver.h"

using bindertest::BinderTest;
using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingUtility;
using Engine::Ref;
using Engine::UIDriver;
using Engine::Vector2;

namespace {

// Fixture for tests that touch widgets by name: the name given to Panel is the one PointOf and
// DragBy later look up, so a test drives its widgets through the event system instead of calling
// their handlers.
class ButtonsAndPanelsTest : public BinderTest {
protected:
    // A child with an image (a raycast target) of the given size at `at` (anchored position).
    Ref<Engine::GameObject> Panel(const std::string& name, Vector2 size, Vector2 at = {},
                                  Engine::Transform* parent = nullptr)
    {
        auto go = Child(name, size, parent);
        go->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(at);
        go->AddComponent<Engine::Image>();
        return go;
    }
    Vector2 PointOf(const std::string& name)
    {
        Vector2 p;
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a void function to
        // return from. After a failed lookup the test carries on with whatever p holds.
        EXPECT_TRUE(UIDriver::ScreenPointOf(name, p)) << name;
        return p;
    }
    // A touch from the widget's centre moved by `offset` in `steps` moves, then lifted.
    void DragBy(const std::string& name, Vector2 offset, int steps = 4)
    {
        // Read once, before the touch. A panel that moves under the finger therefore doesn't shift
        // the rest of the path.
        const Vector2 start = PointOf(name);
        Engine::Input::BeginTouch(0, start);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            // The casts keep this from being an integer division, which would give 0 for every
            // step but the last. With the default four steps an offset of (100, 50) goes through
            // (25, 12.5), (50, 25) and (75, 37.5).
            Engine::Input::MoveTouch(0, start + offset * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames();
        }
        Engine::Input::EndTouch(0);
        Frames();
    }
};

} // namespace

TEST_F(ButtonsAndPanelsTest, CustomButtonReportsEachPointerEventAfterItsOwnHandling)
{
    auto button = Panel("Custom", Vector2(100, 100))->AddComponent<CustomButton>();
    std::vector<std::string> seen;
    // The handler samples the pointer flag as the event arrives. An event raised before the button
    // updated its own state would record the variant with a question mark and fail the comparison
    // below.
    auto s1 = button->onPress.Subscribe([&] { seen.push_back(button->isPointerDown() ? "press" : "press?"); });
    auto s2 =
        button->onPressRelease.Subscribe([&] { seen.push_back(button->isPointerDown() ? "release?" : "release"); });
    auto s3 = button->onPointerEnter.Subscribe([&] { seen.push_back("enter"); });
    auto s4 = button->onPointerExit.Subscribe([&] { seen.push_back("exit"); });
    int clicks = 0;
    auto s5 = button->onClick.Subscribe([&] { ++clicks; });
    Frames();
    ASSERT_TRUE(UIDriver::Tap("Custom"));
    // A touch doesn't hover, so this one tap also brings the enter before the press and the exit
    // after the release.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "press", "release", "exit"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsAndPanelsTest, HoldClickButtonWritesItsHoldOnceForTwoPresses)
{
    auto button = Panel("Gas", Vector2(100, 100))->AddComponent<HoldClickButton>();
    // Made by hand instead of by a binder component: it links the model's Hold to the button's
    // ButtonHold, and a press travels from the button to the model.
    button->holdBinding = std::make_shared<Binding>("Hold", BindingUtility::ObjectValue(*button), "ButtonHold");
    button->holdBinding->Bind(Engine::Value(model));
    int presses = 0, releases = 0;
    auto s1 = button->onPress.Subscribe([&] { ++presses; });
    auto s2 = button->onPressRelease.Subscribe([&] { ++releases; });
    Frames();
    ASSERT_TRUE(UIDriver::Press("Gas"));
    Frames();
    EXPECT_TRUE(model->hold);
    // Another control forwards its own press while the finger is still down.
    Engine::PointerEventData forwarded;
    // Called directly with blank event data, so the button gets a second press without a second
    // finger.
    button->OnPointerDown(forwarded);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(model->Writes("Hold"), 1) << "the second press finds it held already";
    // The hold isn't counted per press. Two presses came in, yet this first release already clears
    // the model's flag.
    UIDriver::Release();
    Frames();
    EXPECT_FALSE(model->hold);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(model->Writes("Hold"), 2);
    // The surplus release still raises its event, but the value is false by now, so the model
    // isn't written a third time.
    button->OnPointerUp(forwarded);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(model->Writes("Hold"), 2);
}

TEST_F(ButtonsAndPanelsTest, ConductionButtonClicksItsTarget)
{
    auto target = Panel("Target", Vector2(50, 50), Vector2(300, 0))->AddComponent<Engine::Button>();
    // The two buttons sit 600 units apart and are 50 wide, so a tap on Owner can't land on Target
    // by itself.
    auto owner = Panel("Owner", Vector2(50, 50), Vector2(-300, 0));
    owner->AddComponent<Engine::Button>();
    auto conduction = owner->AddComponent<ConductionButton>();
    conduction->button = target;
    int clicks = 0;
    auto s = target->onClick.Subscribe([&] { ++clicks; });
    Frames();
    ASSERT_TRUE(UIDriver::Tap("Owner"));
    EXPECT_EQ(clicks, 1);
    // Immediate, so the handler has to be gone before the next tap. Owner keeps its own Button and
    // can still be tapped.
    Engine::Object::DestroyImmediate(conduction);
    ASSERT_TRUE(UIDriver::Tap("Owner"));
    EXPECT_EQ(clicks, 1) << "its handler goes with it";
}

TEST_F(ButtonsAndPanelsTest, ImageTweenColorFollowsItsButtonOnRealTime)
{
    auto button = Panel("Source", Vector2(100, 100))->AddComponent<Engine::Button>();
    Engine::ColorBlock colors;
    colors.normalColor = Engine::Color(1, 1, 1, 1);
    colors.pressedColor = Engine::Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Engine::Color(0.2f, 0.2f, 0.2f, 0.4f);
    // The 12-frame waits below outlast this fade while a single frame does not, and the mid-fade
    // check depends on both.
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    auto look = Panel("Look", Vector2(50, 50), Vector2(300, 0));
    auto image = look->GetComponent<Engine::Image>();
    // Inactive while the component is added and given its button, so that its first enable already
    // finds sourceButton set.
    look->SetActive(false);
    auto tween = look->AddComponent<ImageTweenColor>();
    tween->sourceButton = button;
    // Blue is none of the colours in the block, so reading normalColor afterwards proves that the
    // enable wrote it.
    image->canvasRenderer()->SetColor(Engine::Color(0, 0, 1, 1));
    look->SetActive(true);
    auto shown = [&] { return image->canvasRenderer()->GetColor(); };
    EXPECT_EQ(shown(), colors.normalColor) << "set at once when enabled";

    // With the time scale at 0 a fade on scaled time would never advance.
    Engine::Time::SetTimeScale(0.0f);
    tween->OnButtonPressed();
    Frames(12);
    EXPECT_EQ(shown(), colors.pressedColor) << "fades on real time";
    EXPECT_TRUE(tween->isPointerDown);

    // The tween isn't told of this change. One frame is enough for it to pick up the button's flag
    // and begin the fade.
    button->SetInteractable(false);
    Frames();
    EXPECT_FALSE(tween->interactable);
    EXPECT_NE(shown(), colors.disabledColor) << "a fade, not a jump";
    Frames(12);
    EXPECT_EQ(shown(), colors.disabledColor) << "alpha included";
    tween->OnButtonRelease();
    Frames(12);
    EXPECT_EQ(shown(), colors.disabledColor) << "a release on a non-interactable button does nothing";
    // The ignored release leaves the press remembered, so the tween still counts as pressed once
    // the button is interactable again.
    EXPECT_TRUE(tween->isPointerDown);

    // The look follows the button's own flag, not a canvas group that locks it.
    button->SetInteractable(true);
    Frames(12);
    // Clears the press left over from the disabled spell, so the canvas group part starts from the
    // normal look.
    tween->OnButtonRelease();
    Frames(12);
    auto group = button->gameObject().AddComponent<Engine::CanvasGroup>();
    group->SetInteractable(false);
    // Makes sure the group really locks the button. Otherwise the checks below would pass without
    // testing anything.
    ASSERT_FALSE(button->IsInteractable());
    Frames(12);
    EXPECT_TRUE(tween->interactable);
    EXPECT_EQ(shown(), colors.normalColor);
    tween->OnButtonPressed();
    Frames(12);
    EXPECT_EQ(shown(), colors.pressedColor) << "a press still shows";
    tween->OnButtonRelease();
    Frames(12);
    EXPECT_EQ(shown(), colors.normalColor);
    // Lifts the group's lock and clears the button's own flag instead, so the sprite part starts
    // in the disabled state.
    button->gameObject().GetComponent<Engine::CanvasGroup>()->SetInteractable(true);
    button->SetInteractable(false);
    Frames(12);

    // Sprite swap shows the state sprites as the override.
    auto pressed = std::make_shared<Engine::Sprite>("Pressed", nullptr, Engine::SpriteGeometry());
    auto disabled = std::make_shared<Engine::Sprite>("Disabled", nullptr, Engine::SpriteGeometry());
    tween->m_Transition = Engine::Selectable::Transition::SpriteSwap;
    tween->m_SpriteState.pressedSprite = pressed;
    tween->m_SpriteState.disabledSprite = disabled;
    // Going off and on again applies the new transition to the current state. The button is still
    // non-interactable, so the disabled sprite shows without a frame in between.
    look->SetActive(false);
    look->SetActive(true);
    EXPECT_EQ(image->overrideSprite(), disabled);
    button->SetInteractable(true);
    Frames();
    // The normal state has no sprite of its own and is shown by clearing the override.
    EXPECT_EQ(image->overrideSprite(), nullptr);
    tween->OnButtonPressed();
    EXPECT_EQ(image->overrideSprite(), pressed);
    // Leaving while pressed shows the normal look but doesn't forget the press, which is why the
    // enter below brings the pressed sprite back.
    tween->OnPointerExit();
    EXPECT_EQ(image->overrideSprite(), nullptr);
    tween->OnPointerEnter();
    EXPECT_EQ(image->overrideSprite(), pressed) << "still down: pressed again";
}

TEST_F(ButtonsAndPanelsTest, FocusPanelComesToTheFront)
{
    auto back = Panel("Back", Vector2(100, 100), Vector2(-200, 0));
    back->AddComponent<FocusPanel>();
    Panel("Front", Vector2(100, 100), Vector2(200, 0));
    Frames();
    // Rules out a false pass: Back must start behind Front for the move from index 0 to 1 to mean
    // anything.
    ASSERT_EQ(back->transform().GetSiblingIndex(), 0);
    ASSERT_TRUE(UIDriver::Tap("Back"));
    EXPECT_EQ(back->transform().GetSiblingIndex(), 1);
}

TEST_F(ButtonsAndPanelsTest, SwipePanelRunsItsActionsByDragAngle)
{
    auto swipe = Panel("Swipe", Vector2(400, 400))->AddComponent<SwipePanel>();
    int left = 0, right = 0, begins = 0, ends = 0;
    swipe->LeftRoteAction = [&] { ++left; };
    swipe->RightRoteAction = [&] { ++right; };
    swipe->BeginDragAction = [&] { ++begins; };
    swipe->EndDragAction = [&] { ++ends; };
    Frames();
    struct Case {
        Vector2 offset;
        bool left, right;
        float angle;
    };
    const float c30 = std::cos(30.0f * Engine::Mathf::Deg2Rad), s30 = std::sin(30.0f * Engine::Mathf::Deg2Rad);
    for (const Case& c : {Case{Vector2(c30, s30) * 120.0f, false, true, 30.0f},
                          Case{Vector2(0, 120), false, false, 90.0f}, Case{Vector2(-120, 0), true, false, 180.0f}}) {
        // Only the side counters restart with each case. The begin and end counters run on and
        // must total one per drag, 3 in all.
        left = right = 0;
        DragBy("Swipe", c.offset);
        // Compared as above zero, because the test leaves open how often an action runs within one
        // drag.
        EXPECT_EQ(left > 0, c.left) << c.angle;
        EXPECT_EQ(right > 0, c.right) << c.angle;
        EXPECT_NEAR(swipe->angle, c.angle, 0.01f);
    }
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(ends, 3);
    // Without actions a swipe is harmless.
    swipe->RightRoteAction = nullptr;
    // Straight to the right, the side whose action was just emptied. The angle must still be
    // recorded.
    DragBy("Swipe", Vector2(120, 0));
    EXPECT_NEAR(swipe->angle, 0.0f, 0.01f);
}

TEST_F(ButtonsAndPanelsTest, DragPanelFollowsThePointerClampedToTheCanvas)
{
    // The screen is 1000 x 500 and the canvas fills it, centred at (500, 250).
    auto panel = Panel("Window", Vector2(200, 100));
    auto grip = Panel("Grip", Vector2(40, 40), Vector2(50, 0), &panel->transform());
    auto drag = grip->AddComponent<DragPanel>();
    // A later sibling, so that bringing Window to the front has something to pass.
    Panel("Other", Vector2(10, 10), Vector2(-400, -200));
    Frames();
    // The test sets neither reference; the component has found both by the end of the first frame.
    ASSERT_TRUE(drag->panelRectTransform);
    ASSERT_TRUE(drag->canvasRectTransform);
    DragBy("Grip", Vector2(100, 50));
    EXPECT_EQ(drag->pointerOffset, Vector2(50, 0)) << "the grip's centre in the panel";
    EXPECT_EQ(panel->transform().GetSiblingIndex(), 1) << "brought to the front";
    // The pointer ends at (150, 50) in canvas coordinates, and taking off the grip offset of (50,
    // 0) leaves (100, 50).
    EXPECT_EQ(Vector2(panel->transform().localPosition().x, panel->transform().localPosition().y), Vector2(100, 50));
    DragBy("Grip", Vector2(2000, -1000));
    // It is the pointer that is clamped, not the panel's edges: the corner (500, -250) less the
    // offset (50, 0) gives (450, -250), so part of the panel hangs over the border.
    EXPECT_EQ(Vector2(panel->transform().localPosition().x, panel->transform().localPosition().y),
              Vector2(500 - 50, -250))
        << "the grip stops at the canvas's bottom-right corner";
}

TEST_F(ButtonsAndPanelsTest, ResizePanelStaysWithinItsSizes)
{
    auto panel = Panel("Window", Vector2(200, 100));
    auto corner = Panel("Corner", Vector2(20, 20), Vector2(90, -40), &panel->transform());
    auto resize = corner->AddComponent<ResizePanel>();
    resize->minSize = Vector2(100, 50);
    resize->maxSize = Vector2(300, 150);
    auto rect = panel->GetComponent<Engine::RectTransform>();
    Frames();
    struct Case {
        Vector2 drag, size;
    };
    // Width grows with x and height with downward movement: (40, -20) on 200 x 100 gives 240 x
    // 120. The second drag would give 1100 x 1000 and stops at maxSize; the third would go
    // negative and stops at minSize.
    for (const Case& c : {Case{Vector2(40, -20), Vector2(240, 120)}, Case{Vector2(900, -900), Vector2(300, 150)},
                          Case{Vector2(-900, 900), Vector2(100, 50)}}) {
        // Size and corner are both put back, so each case starts from the same 200 x 100 and the
        // same touch point.
        rect->SetSizeDelta(Vector2(200, 100));
        corner->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(Vector2(90, -40));
        Frames();
        DragBy("Corner", c.drag);
        EXPECT_EQ(rect->sizeDelta(), c.size) << c.drag.x << "," << c.drag.y;
        // Still the size from before the drag, so the new size is worked out from a fixed base and
        // not added up move by move.
        EXPECT_EQ(resize->sourceSize, Vector2(200, 100));
    }
}
