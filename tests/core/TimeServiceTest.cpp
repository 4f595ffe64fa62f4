/*
 * Steps a simulated engine loop by hand and checks on which frame a waiting task finishes. Each
 * test runs on a fresh loop with one game object that carries the service. A test builds a wait or
 * a scheduled action, hands it to StartTask, and then advances frames until the task sets a flag.
 * The flags and counters are locals that the tasks reach by pointer or reference, so a task must
 * be finished or stopped before they go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tasks/TimeService.h"
#include "core/tasks/WaitForRealSeconds.h"
#include "core/tasks/WaitFrame.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"

using Corvane::Zandrel::TimeService;
using Corvane::Zandrel::WaitForRealSeconds;

namespace {

class TimeServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        go = Engine::GameObject::Create("Services");
        service = go->AddComponent<TimeService>();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }

    // Steps frames of dt until flag is set; returns the number of frames it took (-1: never).
    static int FramesUntil(const bool& flag, float dt, int limit = 50)
    {
        for (int frame = 0; frame <= limit; ++frame) {
            if (flag) return frame;
            Engine::Step(dt);
        }
        return -1;
    }

    // Kept beside the service so that a test can destroy the object while a task is still pending.
    Engine::Ref<Engine::GameObject> go;
    Engine::Ref<TimeService> service;
};

// The code after the co_yield runs only once the wait has ended, so the flag marks the frame on
// which the routine was resumed. The wait is taken by value and lives in the coroutine frame, but
// done is a raw pointer and must outlive the task.
Engine::Routine WaitThenSet(std::shared_ptr<Engine::IEnumerator> wait, bool* done)
{
    co_yield wait;
    *done = true;
}

TEST_F(TimeServiceTest, WaitFrameHoldsItsRoutineOneFrameLessThanItsCount)
{
    struct Case {
        int waitFrame;
        int heldFrames;
    };
    // The routine is held for waitFrame - 1 frames and never for fewer than none: 6 gives 5, while
    // 1, 0 and -2 finish inside StartTask.
    for (Case c : {Case{-2, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{6, 5}}) {
        SCOPED_TRACE(c.waitFrame);
        bool done = false;
        auto wait = std::make_shared<WaitFrame>(c.waitFrame);
        service->StartTask(std::make_shared<Engine::Routine>(WaitThenSet(wait, &done)));
        EXPECT_EQ(FramesUntil(done, 0.1f), c.heldFrames);
    }
    // The same count without the service: a count of 3 answers true twice, then false. A finished
    // wait stays finished until Reset sets its frame back to 0.
    WaitFrame w(3);
    EXPECT_TRUE(w.MoveNext());
    EXPECT_TRUE(w.MoveNext());
    EXPECT_FALSE(w.MoveNext());
    EXPECT_FALSE(w.MoveNext());
    w.Reset();
    EXPECT_EQ(w.Frame(), 0);
    EXPECT_TRUE(w.MoveNext());
}

TEST_F(TimeServiceTest, WaitForRealSecondsIgnoresTheTimeScale)
{
    // At scale 0 the scaled time stands still, so only a wait on real time can end: 1.0 s in
    // frames of 0.25 s takes 4.
    Engine::Time::SetTimeScale(0.0f);
    bool done = false;
    service->StartTask(
        std::make_shared<Engine::Routine>(WaitThenSet(std::make_shared<WaitForRealSeconds>(1.0f), &done)));
    EXPECT_EQ(FramesUntil(done, 0.25f), 4);
}

TEST_F(TimeServiceTest, AShortWaitAfterHoursOfRealTimeStillWaits)
{
    // Ten hours in: a few milliseconds are below what single precision tells apart there.
    for (int i = 0; i < 12; ++i) Engine::Step(3000.0f);
    // Twelve steps of 3000 s make 36000 s, where neighbouring floats are about 0.004 s apart. A
    // deadline kept as a float could not place a wait of 0.002 s.
    bool done = false;
    service->StartTask(
        std::make_shared<Engine::Routine>(WaitThenSet(std::make_shared<WaitForRealSeconds>(0.002f), &done)));
    EXPECT_FALSE(done) << "not inside StartTask";
    // 0.002 s in frames of 0.001 s is 2 frames. A third is allowed because neither number is exact
    // in binary.
    const int frames = FramesUntil(done, 0.001f);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 3);
}

TEST_F(TimeServiceTest, ScheduledActionWaitsItsDelayInRealTimeFromItsStart)
{
    struct Case {
        double delaySeconds;
        float timeScale;
        // Frames stepped between creating the task and starting it; they must not count towards
        // the delay.
        int framesBeforeStart;
        int frames; // after StartTask, with frames of 0.25 s
    };
    // The expected count is the delay divided by 0.25 at any scale. In the fourth row 3 frames
    // pass before the start, and a delay measured from creation would leave 1 frame instead of 4.
    const Case cases[] = {
        {1.0, 1.0f, 0, 4},
        {1.0, 0.0f, 0, 4},
        {1.0, 3.0f, 0, 4},
        {1.0, 1.0f, 3, 4},
        {0.5, 0.0f, 2, 2},
        // No delay: the next update, never inside StartTask.
        {0.0, 1.0f, 0, 1},
        {-3.0, 1.0f, 0, 1},
        {0.0, 0.0f, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delaySeconds << " s at scale " << c.timeScale);
        Engine::Time::SetTimeScale(c.timeScale);
        int calls = 0;
        bool done = false;
        auto task = TimeService::CreateScheduledAction(
            [&] {
                ++calls;
                done = true;
            },
            Engine::TimeSpan::FromSeconds(c.delaySeconds));
        for (int i = 0; i < c.framesBeforeStart; ++i) Engine::Step(0.25f);
        EXPECT_EQ(calls, 0); // not started yet
        service->StartTask(task);
        EXPECT_EQ(FramesUntil(done, 0.25f), c.frames);
        // Five more frames show that the action runs once and does not repeat.
        for (int i = 0; i < 5; ++i) Engine::Step(0.25f);
        EXPECT_EQ(calls, 1);
    }
}

// A timer that schedules itself again from its action, at a period of zero: one round per update.
TEST_F(TimeServiceTest, AZeroDelayTimerThatRestartsItselfRunsOncePerUpdate)
{
    int calls = 0;
    std::shared_ptr<Engine::IEnumerator> task;
    // A std::function, so that the inner action can call it by name. Everything is captured by
    // reference, so the chain must be stopped before the test returns.
    std::function<void()> restart = [&] {
        task = TimeService::CreateScheduledAction(
            [&] {
                ++calls;
                restart();
            },
            Engine::TimeSpan());
        service->StartTask(task);
    };
    restart();
    EXPECT_EQ(calls, 0) << "nothing runs inside StartTask";
    // A task started from inside an update has to wait for the next one. If it ran in the same
    // update, calls would get ahead of frame, or the update would never end.
    for (int frame = 1; frame <= 4; ++frame) {
        Engine::Step(0.1f);
        EXPECT_EQ(calls, frame);
    }
    // Each round stores its new task in task, so this stops the one now pending and not the first
    // one.
    service->StopTask(task);
    Engine::Step(0.1f);
    EXPECT_EQ(calls, 4);
}

TEST_F(TimeServiceTest, ARepeatingPeriodOfZeroOrLessIsRefused)
{
    // Set up before the calls, so it also shows that the accepted period of 1 ms logs nothing.
    Engine::LogCapture log;
    EXPECT_TRUE(TimeService::RepeatPeriodAllowed("Tick", Engine::TimeSpan::FromMilliseconds(1)));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_FALSE(TimeService::RepeatPeriodAllowed("Market order refresh", Engine::TimeSpan()));
    EXPECT_FALSE(TimeService::RepeatPeriodAllowed("Tock", Engine::TimeSpan::FromSeconds(-90)));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "Market order refresh: a repeating period of 0 s is refused, the task is not scheduled",
                  "Tock: a repeating period of -90 s is refused, the task is not scheduled"}));
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 2u);
}

TEST_F(TimeServiceTest, FrameActionRunsAfterItsFrameCount)
{
    struct Case {
        int waitFrame;
        int frames;
    };
    // Here a count of 3 takes 3 frames, one more than a WaitFrame of 3. Zero or less runs the
    // action inside StartTask.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.waitFrame);
        int calls = 0;
        bool done = false;
        auto task = TimeService::CreateScheduledFramAction(
            [&] {
                ++calls;
                done = true;
            },
            c.waitFrame);
        // A step before StartTask shows that creating the task does not schedule it.
        Engine::Step(0.1f);
        EXPECT_EQ(calls, 0);
        service->StartTask(task);
        EXPECT_EQ(FramesUntil(done, 0.1f), c.frames);
        for (int i = 0; i < 5; ++i) Engine::Step(0.1f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TimeServiceTest, StoppedOrOrphanedTasksNeverRun)
{
    int calls = 0;
    auto stopped = TimeService::CreateScheduledFramAction([&] { ++calls; }, 3);
    service->StartTask(stopped);
    // One of the three frames passes first, so the stop hits a task that is already under way.
    Engine::Step(0.1f);
    service->StopTask(stopped);
    service->StopTask(stopped); // a second stop does nothing
    for (int i = 0; i < 5; ++i) Engine::Step(0.1f);
    EXPECT_EQ(calls, 0);

    // Due after 2 frames of 0.25 s, well within the 10 that are stepped once its object is
    // destroyed.
    auto orphan = TimeService::CreateScheduledAction([&] { ++calls; }, Engine::TimeSpan::FromSeconds(0.5));
    service->StartTask(orphan);
    Engine::Object::Destroy(go);
    for (int i = 0; i < 10; ++i) Engine::Step(0.25f);
    EXPECT_EQ(calls, 0);

    // Unlike WaitFrame, a scheduled action cannot be rewound.
    EXPECT_THROW(orphan->Reset(), std::logic_error);
}

TEST_F(TimeServiceTest, InstanceIsFoundInTheSceneAndClearedWhenDisabled)
{
    EXPECT_EQ(TimeService::Instance(), service);
    service->SetEnabled(false);
    Engine::Object::Destroy(go);
    Engine::Step(0.1f);
    // The capture begins after the service is gone, so the message comes from the lookup below.
    Engine::LogCapture log;
    EXPECT_FALSE(TimeService::Instance());
    EXPECT_TRUE(log.Contains("Can not find TimeService instance"));
}

} // namespace
