/*
 * Drives a JoystickBinder by hand and checks what comes out on the knob, on the HoldClickButton
 * and, through a DataContext, on GameInput. SetUp builds a small UI tree and runs frames so that
 * the binder starts with its fields filled in; the tests then call its pointer handlers directly.
 * Some results are there as soon as a handler returns, while the axis on GameInput is checked
 * after a frame. DragTo and Release read the joystick's current position, so the order of calls
 * within a test matters.
 */
#include "level/input/JoystickBinder.h"

#include "databinding/BindingUtility.h"
#include "databinding/DataContext.h"
#include "databinding/widgets/HoldClickButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/input/GameInput.h"
#include "tests/level/InputFixture.h"

namespace {

using Engine::Vector2;

class JoystickBinderTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        gameInput = Make<GameInput>("GameInput");
        // A press made while input is off is ignored, so the tests need it on from the start.
        gameInput->SetEnableInput(true);
        auto screen = Engine::GameObject::Create("Screen");
        root = screen->AddComponent<Engine::RectTransform>();
        screen->AddComponent<Engine::Canvas>();
        // The context sits on the screen, above the joystick's object in the tree. The path
        // strings given to the joystick below name properties of the GameInput that this context
        // holds.
        context = screen->AddComponent<Corvane::DataBinding::DataContext>();
        context->SetSource(Corvane::DataBinding::BindingUtility::ObjectValue(*gameInput));

        bg = Child("Base", root.Get());
        // Corner anchors on purpose: starting must move them to 0.5, and a base already centred
        // would let that check pass with no work done.
        bg->SetAnchorMin({0, 0});
        bg->SetAnchorMax({0, 0});
        knob = Child("Knob", bg.Get());
        normalArea = Child("Normal", root.Get())->gameObject().AddComponent<Engine::Image>();
        fixedArea = Child("Fixed", root.Get())->gameObject().AddComponent<Engine::Image>();
        // Starts with raycasts off so that the swap of the two areas at start shows up as a
        // change.
        fixedArea->SetRaycastTarget(false);
        auto area = Child("Area", root.Get());
        button = area->gameObject().AddComponent<HoldClickButton>();
        joystick = area->gameObject().AddComponent<JoystickBinder>();
        joystick->inputAxisPath = "JoystickInput";
        joystick->pointerDownFlagPath = "IsJoyinput";
        joystick->pointDownPositionPath = "JoystickStartPosition";
        joystick->currentPositionPath = "JoystickCurrentPosition";
        joystick->moveDeltaPath = "JoystickMoveDelta";
        // With these limits the axis length is (drag - 2) / (12 - 2), held between 0 and 1.
        // maxMoveDistance limits the knob alone, so the knob can travel on to 50 px after the axis
        // is full at 12.
        joystick->minMovement = 2.0f;
        joystick->maxMovement = 12.0f;
        joystick->maxMoveDistance = 50.0f;
        joystick->resumeTime = 0.2f;
        joystick->moveItem = knob;
        joystick->bgItem = bg;
        joystick->clickButton = button;
        joystick->normalInputArea = normalArea;
        joystick->fixedInputArea = fixedArea;
        // Has to follow the assignments above: starting takes the timer's duration from resumeTime
        // and works on the base and both input areas.
        Frames(); // Start
    }

    static Engine::Ref<Engine::RectTransform> Child(const std::string& name, Engine::Transform* parent)
    {
        auto go = Engine::GameObject::Create(name);
        auto rt = go->AddComponent<Engine::RectTransform>();
        rt->SetParent(parent, false);
        rt->SetSizeDelta({100, 100});
        return rt;
    }

    Engine::PointerEventData Pointer(Vector2 position, Vector2 delta = {}, int32_t id = 0)
    {
        Engine::PointerEventData data;
        data.pointerId = id;
        data.position = position;
        data.delta = delta;
        return data;
    }
    void Press(Vector2 p)
    {
        auto d = Pointer(p);
        joystick->OnPointerDown(d);
    }
    void DragTo(Vector2 p, int32_t id = 0)
    {
        // The delta runs from the joystick's last position, not from the press point, so
        // consecutive drags depend on one another. After a press at (500, 500), going to (501,
        // 500) and then (501, 507) gives deltas (1, 0) and (0, 7).
        auto d = Pointer(p, p - joystick->CurrentPosition(), id);
        joystick->OnDrag(d);
    }
    void Release(int32_t id = 0)
    {
        // Lifts the finger where it last was, with no movement. The default id 0 is also the one
        // Press uses; another id stands for a second finger.
        auto d = Pointer(joystick->CurrentPosition(), {}, id);
        joystick->OnPointerUp(d);
    }

    Engine::Ref<GameInput> gameInput;
    Engine::Ref<Engine::RectTransform> root, bg, knob;
    Engine::Ref<Corvane::DataBinding::DataContext> context;
    Engine::Ref<Engine::Image> normalArea, fixedArea;
    Engine::Ref<HoldClickButton> button;
    Engine::Ref<JoystickBinder> joystick;
};

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(JoystickBinderTest, StartCentresTheBaseAnchorsAndSwitchesTheInputAreas)
{
    EXPECT_TRUE(joystick->init);
    EXPECT_EQ(bg->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(bg->anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(joystick->bgOriginalPosition, bg->anchoredPosition());
    EXPECT_EQ(joystick->bgPosition, bg->anchoredPosition());
    EXPECT_TRUE(fixedArea->raycastTarget());
    EXPECT_FALSE(normalArea->raycastTarget());
    EXPECT_EQ(joystick->timer.Duration(), 0.2f);
}

TEST_F(JoystickBinderTest, DragWritesTheAxisThroughItsBindings)
{
    Press({500, 500});
    EXPECT_TRUE(gameInput->IsJoyinput());
    EXPECT_TRUE(button->ButtonHold());
    EXPECT_EQ(gameInput->JoystickStartPosition(), Vector2(500, 500));

    struct Step {
        Vector2 to;
        Vector2 knob, axis;
    };
    // Knob and axis follow the delta of the latest drag, not the distance from the press. The
    // second step moves 7 px up, so the knob is at (0, 7) and the axis is (7 - 2) / 10 = 0.5; the
    // third moves 60 px left, which is cut to 50 for the knob.
    const Step steps[] = {
        // Shorter than minMovement: the knob moves, the axis stays zero.
        {{501, 500}, {1, 0}, {0, 0}},
        // Halfway between min and max.
        {{501, 507}, {0, 7}, {0, 0.5f}},
        // Past maxMovement the axis is full; the knob stops at maxMoveDistance.
        {{441, 507}, {-50, 0}, {-1, 0}},
    };
    for (const auto& s : steps) {
        DragTo(s.to);
        ExpectNear(knob->anchoredPosition(), s.knob);
        ExpectNear(joystick->InputAxis(), s.axis);
        Frames();
        ExpectNear(gameInput->JoystickInput(), s.axis); // pushed in the frame
    }
    EXPECT_EQ(gameInput->JoystickCurrentPosition(), Vector2(441, 507));
    // The bound delta keeps the full 60 px; the limit of 50 applies to the knob's position only.
    EXPECT_EQ(gameInput->JoystickMoveDelta(), Vector2(-60, 0));
}

TEST_F(JoystickBinderTest, AxisOptionKeepsOneAxis)
{
    joystick->axisOption = JoystickBinder::AxisOption::Horizontal;
    Press({500, 500});
    DragTo({506, 508});
    // (6, 8) is 10 px: 0.8 of the range along (0.6, 0.8), then y dropped.
    ExpectNear(joystick->InputAxis(), {0.48f, 0});
    // The knob loses y as well but keeps its x in pixels, without the scaling applied to the axis.
    ExpectNear(knob->anchoredPosition(), {6, 0});
}

TEST_F(JoystickBinderTest, ReleaseGlidesTheKnobHomeAndLiftsThePointerLater)
{
    Press({500, 500});
    DragTo({530, 500});
    Release();
    EXPECT_TRUE(joystick->enableResume);
    EXPECT_FALSE(button->ButtonHold());
    // The axis drops to zero at once, while the knob and the pointer flag take several frames to
    // follow.
    EXPECT_EQ(joystick->InputAxis(), Vector2::zero());
    Frames(1); // 0.05 s
    EXPECT_TRUE(joystick->PointerDown());
    EXPECT_GT(knob->anchoredPosition().x, 0.0f);
    EXPECT_EQ(gameInput->JoystickInput(), Vector2::zero());
    Frames(2); // 0.15 s: the pointer is up
    EXPECT_FALSE(gameInput->IsJoyinput());
    EXPECT_EQ(gameInput->JoystickStartPosition(), Vector2::zero());
    EXPECT_EQ(gameInput->JoystickCurrentPosition(), Vector2::zero());
    // Five frames of 0.05 s make 0.25 s, beyond the 0.2 s glide, so the knob must have arrived and
    // the glide switched itself off.
    Frames(2); // past resumeTime
    EXPECT_FALSE(joystick->enableResume);
    ExpectNear(knob->anchoredPosition(), Vector2::zero());
}

TEST_F(JoystickBinderTest, OtherFingersAreIgnored)
{
    Press({500, 500});
    // Finger 3 never pressed; the drag belongs to finger 0. If the id were not compared, this
    // would fill the axis and the release below would start the glide.
    DragTo({520, 500}, 3);
    EXPECT_EQ(joystick->InputAxis(), Vector2::zero());
    Release(3);
    EXPECT_FALSE(joystick->enableResume);
    EXPECT_TRUE(button->ButtonHold());
}

TEST_F(JoystickBinderTest, DisabledInputKeepsTheAxisZero)
{
    gameInput->SetEnableInput(false);
    Press({500, 500});
    EXPECT_FALSE(joystick->PointerDown());
    EXPECT_FALSE(button->ButtonHold());

    // The second half switches input off in the middle of a drag: the next drag event must clear
    // an axis that was already non-zero, (10 - 2) / 10 = 0.8 along x.
    gameInput->SetEnableInput(true);
    Press({500, 500});
    DragTo({510, 500});
    gameInput->SetEnableInput(false);
    DragTo({530, 500});
    EXPECT_EQ(joystick->InputAxis(), Vector2::zero());
    Release();
    EXPECT_FALSE(joystick->enableResume); // no glide, but the pointer still lifts
    EXPECT_FALSE(button->ButtonHold());
    Frames(3);
    EXPECT_FALSE(gameInput->IsJoyinput());
}

TEST_F(JoystickBinderTest, CancellingTheJoysticksDropsTheDrag)
{
    Press({500, 500});
    DragTo({520, 500});
    // Hides and displaces the base first, so that cancelling has both its active state and its
    // position to restore. No frame runs before the checks: the reset has to be complete when the
    // call returns.
    bg->gameObject().SetActive(false);
    bg->SetAnchoredPosition({40, 40});
    gameInput->CancelAllJoystickerInput();
    EXPECT_FALSE(gameInput->IsJoyinput());
    EXPECT_EQ(joystick->InputAxis(), Vector2::zero());
    EXPECT_TRUE(bg->gameObject().activeSelf());
    EXPECT_EQ(bg->anchoredPosition(), joystick->bgOriginalPosition);
    EXPECT_EQ(knob->anchoredPosition(), Vector2::zero());
    EXPECT_EQ(gameInput->JoystickStartPosition(), Vector2::zero());
}

TEST_F(JoystickBinderTest, ClicksReachTheButtonOnlyWhileInputIsOn)
{
    int clicks = 0;
    // The callback refers to clicks, which is declared first and so outlives the subscription.
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    auto d = Pointer({500, 500});
    joystick->OnPointerClick(d);
    gameInput->SetEnableInput(false);
    joystick->OnPointerClick(d);
    EXPECT_EQ(clicks, 1);
}

} // namespace
