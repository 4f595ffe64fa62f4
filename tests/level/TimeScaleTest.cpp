/*
 * Checks how named factors combine into the engine's time scale and how a slow-motion run drives
 * one of them. TimeController holds the factors by name and writes their product to Engine::Time
 * when one is set or removed. TimeScaleController feeds it the value of a curve under the name
 * "TimeScale" while it runs, and 1 when it stops. A default frame here lasts a quarter of a second
 * of real time, so expected curve values follow from the number of frames.
 */
#include "level/flow/TimeController.h"
#include "level/flow/TimeScaleController.h"
#include "tests/level/LevelFixture.h"

#include <cmath>

namespace {

class TimeScaleTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        controller = Make<TimeController>("TimeController");
    }

    // A slow-motion component with a straight curve from `from` (start) to `to` (end).
    Engine::Ref<TimeScaleController> MakeSlowMotion(float duration, float from = 0.2f, float to = 0.6f)
    {
        auto slow = Make<TimeScaleController>("SlowMotion", [&](TimeScaleController& c) {
            c.duration = duration;
            // The curve is read at the elapsed share of the duration. With the default ends, a
            // quarter of the run gives 0.2 + 0.4 * 0.25 = 0.3.
            c.scaleCurve = Engine::AnimationCurve::Linear(0.0f, from, 1.0f, to);
            c.ScaleEnd = [this] { ++ends; };
        });
        Frames(1); // starts it
        return slow;
    }
    float Factor(const std::string& name) const
    {
        for (const auto& [key, value] : controller->TimeScaleDictionary())
            if (key == name) return value;
        // NaN marks a name that is not set. It fails any numeric comparison, so a missing factor
        // cannot pass for a value.
        return NAN;
    }

    Engine::Ref<TimeController> controller;
    int ends = 0;
};

TEST_F(TimeScaleTest, EngineScaleIsTheProductOfTheNamedFactors)
{
    struct Case {
        const char* name;
        float factor;
        float expected;
    };
    // Applied one after another on the same controller.
    const Case cases[] = {
        {"LevelStateMachine", 0.0f, 0.0f},
        {"TimeScale", 0.3f, 0.0f},
        {"LevelStateMachine", 1.0f, 0.3f},
        {"TimeScale", 0.5f, 0.5f}, // a name set again replaces its value
        {"Other", 2.0f, 1.0f},
    };
    // A zero factor hides the others without losing them: 0 * 0.3 is 0, and once the zero becomes
    // 1 the 0.3 shows again. The last row is 1 * 0.5 * 2 = 1.
    for (const auto& c : cases) {
        controller->SetTimeScale(c.name, c.factor);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.expected) << c.name << " " << c.factor;
        EXPECT_FLOAT_EQ(controller->TimeScale(), c.expected);
    }
    // Five calls leave three entries, because two of them reused a name.
    EXPECT_EQ(controller->TimeScaleDictionary().size(), 3u);

    controller->RemoveTimeScale("Other");
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    controller->RemoveTimeScale("TimeScale");
    controller->RemoveTimeScale("LevelStateMachine");
    EXPECT_TRUE(controller->TimeScaleDictionary().empty());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f); // no factor at all
}

TEST_F(TimeScaleTest, DirectWritesHoldUntilTheNextChangeAndUnknownNamesChangeNothing)
{
    controller->SetTimeScale("TimeScale", 0.5f);
    Engine::Time::SetTimeScale(0.0f); // the tutorial holding the game
    // Removing an unknown name must not recompute the product, or the 0 written directly would
    // jump back to 0.5.
    controller->RemoveTimeScale("Missing");
    EXPECT_EQ(CountLogs("Unknown time scale name: Missing", Engine::LogType::Warning), 1u);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(controller->TimeScaleDictionary().size(), 1u);

    // Setting any factor recomputes from the table, 0.5 * 1, and so replaces the direct write.
    controller->SetTimeScale("LevelStateMachine", 1.0f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleTest, DebugSwitchLogsEachRecomputationWithTheObject)
{
    controller->SetTimeScale("TimeScale", 0.5f);
    EXPECT_EQ(CountLogs("TimeScale changed: 0.5", Engine::LogType::Log), 0u);
    controller->enableDebug = true;
    controller->SetTimeScale("TimeScale", 0.25f);
    ASSERT_EQ(CountLogs("TimeScale changed: 0.25", Engine::LogType::Log), 1u);
    for (const auto& e : logs) {
        if (e.message == "TimeScale changed: 0.25") {
            EXPECT_EQ(e.context, "TimeController");
        }
    }
}

TEST_F(TimeScaleTest, InstanceIsRegisteredFoundAgainAndMissedWithALogLine)
{
    EXPECT_EQ(TimeController::GetInstance().Get(), controller.Get());

    controller->SetEnabled(false); // clears the registration
    controller->SetEnabled(true);
    EXPECT_EQ(TimeController::GetInstance().Get(), controller.Get()); // found in the scene again

    Engine::Object::DestroyImmediate(&controller->gameObject());
    EXPECT_FALSE(TimeController::GetInstance());
    // Counted before the slow-motion part, which may look for the controller again and add more
    // such lines.
    EXPECT_EQ(CountLogs("Can not find TimeController instance", Engine::LogType::Log), 1u);

    // Without a controller a slow-motion run goes on and ends, writing nothing.
    auto slow = MakeSlowMotion(0.5f);
    slow->EnableTimeScale(true);
    Frames(2);
    EXPECT_FALSE(slow->IsEnabled());
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, RunFollowsTheCurveOnRealTimeThenReturnsToOne)
{
    auto slow = MakeSlowMotion(1.0f);
    EXPECT_FALSE(slow->IsEnabled());
    EXPECT_TRUE(std::isnan(Factor("TimeScale"))); // idle: nothing set yet

    slow->EnableTimeScale(true);
    Frames(1);
    EXPECT_NEAR(Factor("TimeScale"), 0.3f, 1e-5f); // curve at 0.25
    EXPECT_NEAR(Engine::Time::timeScale(), 0.3f, 1e-5f);
    // If the run used scaled time, it would slow itself down at a factor of 0.3 and be far short
    // of 0.75 by now.
    Frames(2);
    EXPECT_NEAR(Factor("TimeScale"), 0.5f, 1e-5f); // at 0.75: the run's pace ignores the slow motion
    EXPECT_EQ(ends, 0);
    Frames(1); // 1 s of real time
    // The end sets 1, not the curve's last value of 0.6, and the entry stays in the table.
    EXPECT_FLOAT_EQ(Factor("TimeScale"), 1.0f);
    EXPECT_FALSE(slow->IsEnabled());
    EXPECT_EQ(ends, 1);
    // Further frames show that the end callback fires once per run.
    Frames(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimeScaleTest, RunAdvancesWhileTheGameIsPaused)
{
    auto slow = MakeSlowMotion(1.0f);
    controller->SetTimeScale("LevelStateMachine", 0.0f);
    slow->EnableTimeScale(true);
    Frames(2);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f); // the pause keeps the game stopped
    // Two frames are half the run: 0.2 + 0.4 * 0.5. The curve's factor moves on although the
    // product stays 0.
    EXPECT_NEAR(Factor("TimeScale"), 0.4f, 1e-5f);

    controller->SetTimeScale("LevelStateMachine", 1.0f);
    EXPECT_NEAR(Engine::Time::timeScale(), 0.4f, 1e-5f); // play resumes where the curve is now
    Frames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleTest, ZeroDurationEndsOnTheFirstFrame)
{
    // A run of no length has no share to read from the curve, so the first frame must go directly
    // to 1 and report the end.
    auto slow = MakeSlowMotion(0.0f);
    slow->EnableTimeScale(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Factor("TimeScale"), 1.0f);
    EXPECT_FALSE(slow->IsEnabled());
    EXPECT_EQ(ends, 1);
}

TEST_F(TimeScaleTest, EnablingAndDisablingDuringARun)
{
    // Restart goes back to the beginning, so the next frame gives 0.3 again and two more reach
    // only 0.75 of the run. Ignoring re-entry lets the run continue to 0.4 and finish two frames
    // later. Switching off sets the factor to 1 but does not call ScaleEnd, hence no ends.
    struct Case {
        const char* what;
        void (TimeScaleController::*call)(bool);
        bool flag;
        bool enabledAfter;
        float factorAfterNextFrame; // the run was one frame in (at 0.3) when the call came
        int endsAfterTwoMoreFrames;
    };
    const Case cases[] = {
        {"restart", &TimeScaleController::EnableTimeScale, true, true, 0.3f, 0},
        {"ignored re-enter", &TimeScaleController::EnableTimeScaleIgnoreReEnter, true, true, 0.4f, 1},
        {"switched off", &TimeScaleController::EnableTimeScale, false, false, 1.0f, 0},
        {"switched off, ignoring re-enter", &TimeScaleController::EnableTimeScaleIgnoreReEnter, false, false, 1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter belongs to the fixture and is shared by all rows, so each one starts it from
        // zero.
        ends = 0;
        auto slow = MakeSlowMotion(1.0f);
        slow->EnableTimeScale(true);
        Frames(1);
        ((*slow).*c.call)(c.flag);
        EXPECT_EQ(slow->IsEnabled(), c.enabledAfter);
        if (!c.flag) {
            EXPECT_FLOAT_EQ(Factor("TimeScale"), 1.0f); // at once
        }
        Frames(1);
        EXPECT_NEAR(Factor("TimeScale"), c.factorAfterNextFrame, 1e-5f);
        Frames(2);
        EXPECT_EQ(ends, c.endsAfterTwoMoreFrames);
        // The restarted run is still active here; left alive, it would keep writing "TimeScale"
        // into the controller that the next row uses.
        Engine::Object::DestroyImmediate(&slow->gameObject());
    }
}

TEST_F(TimeScaleTest, DurationSetsTheRunLength)
{
    auto slow = MakeSlowMotion(4.0f);
    // Changing the duration before the start also updates the run's timer: two frames finish it,
    // where the original 4 s would need sixteen.
    slow->SetDuration(0.5f);
    EXPECT_FLOAT_EQ(slow->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(slow->RunTimer().Duration(), 0.5f);
    slow->EnableTimeScale(true);
    Frames(2);
    EXPECT_EQ(ends, 1);
}

} // namespace
