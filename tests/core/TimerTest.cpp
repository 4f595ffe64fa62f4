/*
 * Checks a timer that adds up time and compares it with a duration. The first two tests pass the
 * amounts in directly and need no engine. The last one steps the engine loop and lets the timer
 * read the frame time itself, so it has to reset that shared loop on its own.
 */
#include <gtest/gtest.h>

#include "core/tasks/Timer.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"

namespace {

TEST(Timer, EndRemainAndNormalizedTime)
{
    struct Case {
        float duration;
        float advance;
        bool end;
        float remain;
        float normalized;
    };
    // The remaining time is duration minus elapsed and may go below zero, while the normalized
    // time stays within 0 and 1: 0.5 of 2 gives 0.25, and 3 of 2 gives 1. A duration of zero or
    // less has ended from the start.
    const Case cases[] = {
        {2.0f, 0.0f, false, 2.0f, 0.0f},  {2.0f, 0.5f, false, 1.5f, 0.25f}, {2.0f, 2.0f, true, 0.0f, 1.0f},
        {2.0f, 3.0f, true, -1.0f, 1.0f},  {2.0f, -1.0f, false, 3.0f, 0.0f}, // clamped below
        {0.0f, 0.0f, true, 0.0f, 1.0f},   {0.0f, 0.1f, true, -0.1f, 1.0f},  // no 0/0
        {-1.0f, 0.0f, true, -1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " / " << c.advance);
        Timer t(c.duration, false);
        t.Update(c.advance);
        EXPECT_EQ(t.IsEnd(), c.end);
        EXPECT_FLOAT_EQ(t.RemainTime(), c.remain);
        EXPECT_FLOAT_EQ(t.NormalizedTime(), c.normalized);
        // The normalized time stops at 1 and the comparison is strict, so this is false even 3 s
        // into a timer of 2 s.
        EXPECT_FALSE(t.NormalizedExceed(1.0f));
    }
}

TEST(Timer, ExceedResetAndCopies)
{
    Timer t(4.0f, true);
    t.IncreaseTimer(1.0f);
    t.Update(1.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 2.0f);
    // Exceed accepts equality, unlike NormalizedExceed below, where 2 of 4 is exactly 0.5.
    EXPECT_TRUE(t.Exceed(2.0f));
    EXPECT_FALSE(t.Exceed(2.5f));
    EXPECT_TRUE(t.NormalizedExceed(0.49f));
    EXPECT_FALSE(t.NormalizedExceed(0.5f)); // strictly greater
    Timer copy = t;
    t.Reset();
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 4.0f);
    EXPECT_FLOAT_EQ(copy.Elapsed(), 2.0f); // a value: the copy kept its count
    t.SetDuration(1.0f);
    t.Update(1.0f);
    EXPECT_TRUE(t.IsEnd());
    // Reset clears only the elapsed time; the duration and this flag survive it.
    EXPECT_TRUE(t.IgnoreTimeScale());
}

TEST(Timer, UpdateFollowsTheFrameTimeScaledOrNot)
{
    struct Case {
        float timeScale;
        bool ignoreScale;
        float elapsedAfterFourFrames; // frames of 0.25 s
    };
    const Case cases[] = {
        {1.0f, false, 1.0f}, {0.5f, false, 0.5f}, {0.0f, false, 0.0f}, {0.0f, true, 1.0f}, {2.0f, true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeScale << (c.ignoreScale ? " unscaled" : " scaled"));
        Engine::EngineLoop::Reset();
        Engine::Time::SetTimeScale(c.timeScale);
        Timer t(1.0f, c.ignoreScale);
        for (int i = 0; i < 4; ++i) {
            Engine::Step(0.25f);
            // Takes the time of the current frame, so it is called once after each step.
            t.Update();
        }
        EXPECT_FLOAT_EQ(t.Elapsed(), c.elapsedAfterFourFrames);
        EXPECT_EQ(t.IsEnd(), c.elapsedAfterFourFrames >= 1.0f);
    }
    Engine::EngineLoop::Reset();
}

} // namespace
