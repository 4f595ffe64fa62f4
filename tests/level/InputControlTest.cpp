/*
 * Feeds simulated touches and mouse presses to an InputControl, steps frames and compares what its
 * events report with expected values in inches. The control picks up input while a frame runs, so
 * each change is followed by a Frames() call before anything is checked. SetUp subscribes
 * recorders that append to the shared lists read by the cases. The tutorial cases install a fake
 * step director instead and check how its callbacks set and lift the input block.
 */
#include "level/input/InputControl.h"
#include "level/input/TutorialStepDirector.h"
#include "tests/level/InputFixture.h"

#include <utility>

namespace {

using Engine::Vector2;

class InputControlTest : public InputFixture {
protected:
    // The base fixture runs first because it sets the 100 dpi on which the expected inches depend.
    void SetUp() override
    {
        InputFixture::SetUp();
        control = Make<InputControl>("InputControl");
        subs += control->HorizontalDragAction.Subscribe([this](float d) { horizontal.push_back(d); });
        subs += control->VerticalDragAction.Subscribe([this](float d) { vertical.push_back(d); });
        subs += control->OnTouchedDown.Subscribe([this] { calls.push_back("down"); });
        subs += control->OnTouchedUp.Subscribe([this] { calls.push_back("up"); });
    }

    // A press at `from`, one frame per point of `path`, then a release at the last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path)
    {
        // The release comes without a new position, so its frame measures a zero step. A path
        // whose drag has passed the dead zone therefore yields one value more than its reported
        // moves.
        Engine::Input::BeginTouch(0, from);
        Frames();
        for (Vector2 p : path) {
            Engine::Input::MoveTouch(0, p);
            Frames();
        }
        Engine::Input::EndTouch(0);
        Frames();
    }

    Engine::Ref<InputControl> control;
    Engine::SubscriptionSet subs;
    std::vector<float> horizontal, vertical;
    std::vector<std::string> calls;
};

// ASSERT_EQ leaves only this helper when the sizes differ, which keeps the loop inside both
// vectors; the calling case goes on. The tolerance equals 0.001 pixel at 100 dpi.
void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

TEST_F(InputControlTest, DragsAreReportedInInchesOncePastTheDeadZone)
{
    struct Case {
        const char* name;
        std::vector<Vector2> path;               // pixels, 100 dpi
        std::vector<float> horizontal, vertical; // the release frame reports a last (zero) step
    };
    // Steps held back by the dead zone are lost, not added to the first report: 100 to 103 to 106
    // reports 0.03, not 0.06. Each axis is judged alone, so a forward drag leaves the horizontal
    // list empty, even without a release step. Back and forth sums 0.04 + 0.04 = 0.08 and passes
    // although the net movement is zero.
    const Case cases[] = {
        // 0.03 + 0.03 passes the 0.05 dead zone only with the second step.
        {"two small sideways steps", {{103, 100}, {106, 100}}, {0.03f, 0.0f}, {}},
        // Once past, every later step is reported, however small.
        {"small steps after the dead zone", {{110, 100}, {111, 100}, {111, 100}}, {0.10f, 0.01f, 0.0f, 0.0f}, {}},
        {"forward only", {{100, 110}, {100, 130}}, {}, {0.10f, 0.20f, 0.0f}},
        // The summed absolute movement counts, not the net one.
        {"back and forth", {{104, 100}, {100, 100}}, {-0.04f, 0.0f}, {}},
        {"diagonal", {{100, 100}, {106, 94}}, {0.06f, 0.0f}, {-0.06f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The control lives through all rows, so the recorded values must be dropped here; its own
        // totals start over with the next press.
        horizontal.clear();
        vertical.clear();
        Drag({100, 100}, c.path);
        ExpectValues(horizontal, c.horizontal);
        ExpectValues(vertical, c.vertical);
    }
}

TEST_F(InputControlTest, ReleaseReportsItsLastStepThenTouchedUp)
{
    subs += control->HorizontalDragAction.Subscribe([this](float) { calls.push_back("drag"); });
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
    EXPECT_EQ(control->PreviousPosition0(), Vector2(100, 100));
    // The finger moves and lifts in the same frame: 20 pixels become a 0.2 inch step that must
    // still arrive before the touched-up event.
    Engine::Input::EndTouch(0, {120, 100});
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "drag", "up"}));
    // The totals stay readable after the release and are reset only by the next press.
    EXPECT_EQ(control->TotalTouch0Delta(), Vector2(0.2f, 0));
    // The next press starts the totals over.
    Engine::Input::BeginTouch(0, {0, 0});
    Frames();
    EXPECT_EQ(control->TotalTouch0Delta(), Vector2::zero());
    EXPECT_EQ(control->TotalTouch0AbsDelta(), Vector2::zero());
}

TEST_F(InputControlTest, TheMouseIsThePointerWhileNoFingerIsDown)
{
    Engine::Input::SetMousePosition({100, 100, 0});
    Engine::Input::PressMouseButton(0);
    Frames();
    Engine::Input::SetMousePosition({110, 100, 0});
    Frames();
    Engine::Input::ReleaseMouseButton(0);
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
    ExpectValues(horizontal, {0.10f, 0.0f});
}

TEST_F(InputControlTest, BlockedInputReportsNothingButAPressKeepsItsPosition)
{
    control->SetInputBlockState(InputBlock::PauseGame);
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    // This move is swallowed and does not advance the previous position. After unblocking, the
    // step to 120 counts from 100 and gives 0.20, not 0.10.
    Engine::Input::MoveTouch(0, {110, 100});
    Frames();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(horizontal.empty());
    EXPECT_EQ(control->PreviousPosition0(), Vector2(100, 100));
    // Unblocked mid-touch: the first step measures from the press.
    control->RemoveInputBlockState(InputBlock::PauseGame);
    Engine::Input::MoveTouch(0, {120, 100});
    Frames();
    ExpectValues(horizontal, {0.20f});
    EXPECT_TRUE(calls.empty()); // the press itself was not reported
}

TEST_F(InputControlTest, BlockFlagsAreSetAndClearedAsAWhole)
{
    using B = InputBlock;
    struct Case {
        B before;
        bool set;
        B type;
        B after;
    };
    const Case cases[] = {
        {B{}, true, B::Dead, B::Dead},
        {B::Dead, true, B::Revive, B::Dead | B::Revive},
        // Any bit of the type already set: nothing changes.
        {B::Dead, true, B::Dead | B::Revive, B::Dead},
        {B::Dead | B::Revive, false, B::Dead, B::Revive},
        // Any bit set: every bit of the type is cleared.
        {B::Dead | B::Settlement, false, B::Dead | B::Revive, B::Settlement},
        {B::Settlement, false, B::Dead, B::Settlement},
    };
    for (const auto& c : cases) {
        // Removal clears all given bits as soon as one of them is set, so a full mask empties
        // whatever the previous row left.
        control->RemoveInputBlockState(static_cast<B>(0xFFFFFFFFu));
        control->SetInputBlockState(c.before);
        if (c.set)
            control->SetInputBlockState(c.type);
        else
            control->RemoveInputBlockState(c.type);
        EXPECT_EQ(control->InputBlockState(), c.after)
            << Engine::EnumToString(c.before) << " " << Engine::EnumToString(c.type);
    }
}

TEST_F(InputControlTest, ToInchesUsesTheScreenDpiOr96)
{
    // 50 pixels give 50 / 100 = 0.5 and 50 / 400 = 0.125 inch. A dpi of 0 or 1 is taken as
    // unusable and replaced by 96, which also avoids dividing by zero.
    const std::pair<float, float> cases[] = {
        {100.0f, 0.5f}, {400.0f, 0.125f}, {1.0f, 50.0f / 96.0f}, {0.0f, 50.0f / 96.0f}};
    for (auto [dpi, inches] : cases) {
        Engine::Screen::SetDpi(dpi);
        EXPECT_FLOAT_EQ(InputControl::ToInches(Vector2(50, -50)).x, inches) << dpi;
        EXPECT_FLOAT_EQ(InputControl::ToInches(Vector2(50, -50)).y, -inches) << dpi;
    }
}

TEST_F(InputControlTest, InstanceIsStoredFoundAndLoggedWhenMissing)
{
    EXPECT_EQ(InputControl::Instance().Get(), control.Get());
    Engine::Object::DestroyImmediate(&control->gameObject());
    EXPECT_FALSE(InputControl::Instance());
    // Exactly one log also shows that the successful lookup above logged nothing.
    EXPECT_EQ(CountLogs("Can not find InputControl instance"), 1u);
}

class FakeDirector : public ITutorialStepDirector {
public:
    Engine::Event<bool>& InTutorialStepCallBack() override { return callback; }
    bool InTutorialStep() const override { return inStep; }
    void Step(bool value)
    {
        // The state changes before the event is raised, so a handler that asks InTutorialStep()
        // sees the same value it was passed.
        inStep = value;
        callback.Raise(value);
    }
    Engine::Event<bool> callback;
    bool inStep = false;
};

class TutorialHookTest : public InputControlTest {
protected:
    void SetUp() override
    {
        // Skips InputControlTest::SetUp on purpose of order: the lookup has to be in place before
        // the control starts and subscribes. The recorders of the base class stay unconnected.
        InputFixture::SetUp();
        TutorialStepDirectorLookup() = [this]() -> ITutorialStepDirector* { return present ? &director : nullptr; };
        control = Make<InputControl>("InputControl");
        Frames(); // Start subscribes
    }
    void TearDown() override
    {
        // The stored lambda captures this fixture, so it must not outlive the case.
        TutorialStepDirectorLookup() = nullptr;
        InputFixture::TearDown();
    }
    bool Blocked() const { return Engine::HasFlag(control->InputBlockState(), InputBlock::InTutorial); }

    FakeDirector director;
    bool present = true;
};

TEST_F(TutorialHookTest, AStepBlocksTheInputUntilItsEnd)
{
    director.Step(true);
    EXPECT_TRUE(Blocked());
    director.Step(false);
    EXPECT_TRUE(Blocked()); // cleared only at the end of the frame
    Frames();
    EXPECT_FALSE(Blocked());
}

// The end of the second step asks for a clear at the end of the frame, but by then a third call
// has begun a new step, and the block must survive.
TEST_F(TutorialHookTest, ANextStepInTheSameFrameKeepsTheBlock)
{
    director.Step(true);
    director.Step(false);
    director.Step(true);
    Frames();
    EXPECT_TRUE(Blocked());
}

TEST_F(TutorialHookTest, ADirectorGoneBeforeTheEndOfTheFrameLeavesTheBlock)
{
    director.Step(true);
    director.Step(false);
    // The lookup now returns null while the fake itself still exists. Without a director to ask at
    // the end of the frame, the block is not lifted, although the last step has ended.
    present = false;
    Frames();
    EXPECT_TRUE(Blocked());
}

TEST_F(TutorialHookTest, DestroyedControlUnsubscribes)
{
    Engine::Object::DestroyImmediate(&control->gameObject());
    EXPECT_FALSE(director.callback.HasSubscribers());
}

} // namespace
