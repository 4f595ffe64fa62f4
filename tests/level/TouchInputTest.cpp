/*
 * Feeds simulated touches frame by frame into a TouchInput and checks which tap and swipe events
 * come out, and in what order. The fixture subscribes to the component's events and turns them
 * into words in one list, so a test compares a whole gesture's history with a single expected
 * list. OnTap fires per frame rather than per gesture and is therefore counted apart. Touch
 * changes take effect on the next stepped frame, so the tests step a frame after each begin, move,
 * end or cancel before they look at the result.
 */
#include "level/input/TouchInput.h"
#include "tests/level/InputFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Direction = TouchInput::SwipeDirection;

class TouchInputTest : public InputFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since Make below needs the scene it prepares.
        InputFixture::SetUp();
        touch = Make<TouchInput>("TouchInput");
        subs += touch->OnSwipe.Subscribe([this](Direction d) { calls.push_back("swipe " + Engine::EnumToString(d)); });
        subs += touch->OnSingleTap.Subscribe([this] { calls.push_back("single"); });
        subs += touch->OnDelayedSingleTap.Subscribe([this] { calls.push_back("delayed"); });
        subs += touch->OnDoubleTap.Subscribe([this] { calls.push_back("double"); });
        subs += touch->OnTap.Subscribe([this](Vector3) { ++taps; });
    }

    // A touch from `from` to `to` over one move frame, then lifted there; `gap` seconds of idle
    // frames first.
    void Stroke(Vector2 from, Vector2 to, float gap = 0.0f)
    {
        // The gap is one long frame, not many short ones.
        if (gap > 0.0f) Frames(1, gap);
        Engine::Input::BeginTouch(0, from);
        Frames();
        Engine::Input::MoveTouch(0, to);
        Frames();
        Engine::Input::EndTouch(0);
        Frames();
    }

    Engine::Ref<TouchInput> touch;
    // Members are destroyed in reverse order, so this set goes before the touch reference it was
    // filled from.
    Engine::SubscriptionSet subs;
    std::vector<std::string> calls;
    int taps = 0;
};

TEST_F(TouchInputTest, SwipeAnalysisPicksTheStrongestWeightedDirection)
{
    struct Case {
        Vector3 v; // pixels at 100 dpi
        float up, down, horizontal;
        Direction expected;
    };
    const Case cases[] = {
        {{0, 20, 0}, 0, 0, 0, Direction::Up},
        {{0, -20, 0}, 0, 0, 0, Direction::Down},
        {{-20, 0, 0}, 0, 0, 0, Direction::Left},
        {{20, 0, 0}, 0, 0, 0, Direction::Right},
        // Exactly 45 degrees up-right with equal weights: the tie goes to Up.
        {{20, 20, 0}, 0, 0, 0, Direction::Up},
        {{20, 20, 0}, 0, 0, 10, Direction::Right},
        {{-20, -20, 0}, 0, 0, 0, Direction::Down},
        {{-20, -19, 0}, 0, 10, 0, Direction::Down},
        {{-20, -19, 0}, 0, 0, 0, Direction::Left},
        // 0.09 inch is no swipe; 0.1 is.
        {{9, 0, 0}, 0, 0, 0, Direction::None},
        {{10, 0, 0}, 0, 0, 0, Direction::Right},
    };
    // The weights are set again for each row, so a row does not inherit those of the row before.
    // The stroke starts at (300, 300) and only the difference matters: 20 pixels at 100 dpi are
    // 0.2 inch.
    for (const auto& c : cases) {
        touch->swipeUpwardsWeight = c.up;
        touch->swipeDownwardsWeight = c.down;
        touch->swipeHorizontalWeight = c.horizontal;
        const Vector3 start(300, 300, 0);
        EXPECT_EQ(touch->AnalyzeSwipe(start, start + c.v), c.expected)
            << c.v.x << "," << c.v.y << " w " << c.up << "/" << c.down << "/" << c.horizontal;
    }
}

TEST_F(TouchInputTest, ASwipeIsRecognisedOnceWhileTheFingerMoves)
{
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    // The swipe under way must exist before its start is read through it.
    ASSERT_TRUE(touch->currentSwipe());
    EXPECT_EQ(touch->currentSwipe()->start, Vector3(100, 100, 0));
    // 30 pixels are 0.3 inch, past the 0.1 inch threshold, so the swipe is reported while the
    // finger is still down.
    Engine::Input::MoveTouch(0, {100, 130});
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"swipe Up"}));
    // Recognition ends the candidate swipe, which is why the further 70 pixels below report
    // nothing.
    EXPECT_FALSE(touch->currentSwipe());
    Engine::Input::MoveTouch(0, {100, 200});
    Frames();
    Engine::Input::EndTouch(0);
    Frames();
    // No second swipe and no tap for the same touch.
    EXPECT_EQ(calls, (std::vector<std::string>{"swipe Up"}));
    EXPECT_EQ(taps, 4); // OnTap: every frame with a touch, the release frame included
}

TEST_F(TouchInputTest, AShortStrokeIsATap)
{
    // 9 pixels are 0.09 inch, just short of a swipe, so the release counts as a tap although the
    // finger moved.
    Stroke({100, 100}, {109, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"single", "delayed"}));
    EXPECT_FALSE(touch->currentSwipe());
}

TEST_F(TouchInputTest, QuickTapsAlternateBetweenDoubleAndNeither)
{
    // Each stroke takes three frames (0.15 s) after the previous one's release.
    Stroke({100, 100}, {100, 100}, 1.0f);
    // The second tap pairs with the first and gives "double". That uses up the pair, so the third
    // tap gives "single" alone: neither a double nor a delayed one.
    Stroke({100, 100}, {100, 100});
    Stroke({100, 100}, {100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"single", "delayed", "single", "double", "single"}));
    // After a pause the next tap is a delayed single tap again.
    calls.clear();
    Stroke({100, 100}, {100, 100}, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"single", "delayed"}));
}

TEST_F(TouchInputTest, TheFirstTapAfterStartUpIsNeverADoubleTap)
{
    // No idle time is passed, so the tap comes within moments of start-up. A start time taken for
    // an earlier tap would show here as "double".
    Stroke({100, 100}, {100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"single", "delayed"}));
}

TEST_F(TouchInputTest, RefusedInputDropsTheSwipeAndTheDoubleTapMark)
{
    Stroke({100, 100}, {100, 100}, 1.0f);
    Stroke({100, 100}, {100, 100});
    ASSERT_TRUE(touch->wasDoubleTapped());
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    touch->AcceptInput = false;
    // 100 pixels upwards would be a swipe if input were accepted.
    Engine::Input::MoveTouch(0, {100, 200});
    Frames();
    EXPECT_FALSE(touch->currentSwipe());
    EXPECT_FALSE(touch->wasDoubleTapped());
    touch->AcceptInput = true;
    // Input is accepted again before the release, yet the touch has lost its swipe, so lifting the
    // finger adds no tap to the four calls of the two strokes.
    Engine::Input::EndTouch(0);
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"single", "delayed", "single", "double"}));
}

TEST_F(TouchInputTest, ACancelledTouchIsNoTap)
{
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    Engine::Input::CancelTouch(0);
    Frames();
    // The list leaves out OnTap, so this says nothing about the per-frame count.
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(touch->currentSwipe());
}

} // namespace
