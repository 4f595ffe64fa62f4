#include <gtest/gtest.h>

#include <stdexcept>

#include "core/tasks/Scheduler.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

struct Counter {
    int ticks = 0;
    int pings = 0;
    void Tick() { ++ticks; }
    void Ping() { ++pings; }
    SchedulerAction TickAction() { return SchedulerAction(this, &Counter::Tick, "Tick"); }
    SchedulerAction PingAction() { return SchedulerAction(this, &Counter::Ping, "Ping"); }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        host = Engine::GameObject::Create("Scheduler");
        scheduler = host->AddComponent<Scheduler>();
        target = Engine::GameObject::Create("Target");
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }

    Engine::Ref<Engine::GameObject> host, target;
    Engine::Ref<Scheduler> scheduler;
    Counter counter;
};

TEST_F(SchedulerTest, RepeatingTasksCallAtMostOncePerFrame)
{
    struct Case {
        float interval;
        float dt;
        float timeScale;
        std::vector<int> ticksAfterEachFrame;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 1.0f, {0, 1, 1, 2, 2, 3}}, {0.0f, 0.25f, 1.0f, {1, 2, 3, 4}},
        {0.25f, 1.0f, 1.0f, {1, 2, 3}}, // several intervals in one frame: still one call
        {0.5f, 0.25f, 2.0f, {1, 2, 3}}, // game time
        {0.5f, 0.25f, 0.0f, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " every " << c.dt << " x" << c.timeScale);
        Counter local;
        Engine::Time::SetTimeScale(c.timeScale);
        scheduler->ScheduleMethod(target, local.TickAction(), c.interval);
        EXPECT_EQ(scheduler->Added().size(), 1u); // waits for the next frame
        std::vector<int> seen;
        for (size_t i = 0; i < c.ticksAfterEachFrame.size(); ++i) {
            Engine::Step(c.dt);
            seen.push_back(local.ticks);
        }
        EXPECT_EQ(seen, c.ticksAfterEachFrame);
        scheduler->UnscheduleAllMethodForTarget(target);
        Engine::Step(c.dt);
        EXPECT_TRUE(scheduler->Running().empty());
    }
}

TEST_F(SchedulerTest, SchedulingAgainUpdatesTheIntervalAndRestartsTheCount)
{
    scheduler->ScheduleMethod(target, counter.TickAction(), 1.0f);
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    Engine::LogCapture log;
    scheduler->ScheduleMethod(target, counter.TickAction(), 0.75f);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Scheduler: update interval for mathod Tick from: 1 to: 0.75"}));
    EXPECT_EQ(scheduler->Running().size(), 1u);
    EXPECT_TRUE(scheduler->Added().empty());
    EXPECT_FLOAT_EQ(scheduler->Running()[0]->Elapsed, 0.0f);
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    EXPECT_EQ(counter.ticks, 0);
    Engine::Step(0.25f);
    EXPECT_EQ(counter.ticks, 1);

    // Another callback of the same target, or the same callback of another target, is a new task.
    scheduler->ScheduleMethod(target, counter.PingAction(), 1.0f);
    scheduler->ScheduleMethod(host, counter.TickAction(), 1.0f);
    EXPECT_EQ(scheduler->Added().size(), 2u);
}

TEST_F(SchedulerTest, OneShotTaskCallsOnceAndIsGoneAfterTheNextFrame)
{
    auto task = scheduler->CallMethodWithDelay(target, counter.TickAction(), 0.5f);
    ASSERT_TRUE(task->Autoremove);
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 0.5f);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(task->GetRemainingTime(), 0.25f);
    Engine::Step(0.25f);
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_EQ(scheduler->Running().size(), 1u); // removed at the start of the next frame
    EXPECT_EQ(scheduler->Removed().size(), 1u);
    Engine::Step(0.25f);
    EXPECT_TRUE(scheduler->Running().empty());
    for (int i = 0; i < 4; ++i) Engine::Step(0.25f);
    EXPECT_EQ(counter.ticks, 1);
}

TEST_F(SchedulerTest, PauseUnscheduleAndDeadTargets)
{
    scheduler->ScheduleMethod(target, counter.TickAction(), 0.0f);
    scheduler->ScheduleMethod(target, counter.PingAction(), 0.0f);
    scheduler->PauseMethod(target, counter.TickAction());
    Engine::Step(0.1f);
    EXPECT_EQ(counter.ticks, 0);
    EXPECT_EQ(counter.pings, 1);
    scheduler->PauseAllMethodForTarget(target);
    Engine::Step(0.1f);
    EXPECT_EQ(counter.pings, 1);
    scheduler->UnpauseMethod(target, counter.TickAction());
    Engine::Step(0.1f);
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_EQ(counter.pings, 1);
    scheduler->UnpauseAllMethodForTarget(target);
    scheduler->UnscheduleMethod(target, counter.TickAction());
    Engine::Step(0.1f); // removal first, then the calls
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_EQ(counter.pings, 2);

    // A destroyed target's task stays but is skipped (the target goes at the end of the frame).
    Engine::Object::Destroy(target);
    Engine::Step(0.1f);
    EXPECT_EQ(counter.pings, 3);
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(counter.pings, 3);
    EXPECT_EQ(scheduler->Running().size(), 1u);
    scheduler->UnscheduleTask(scheduler->Running()[0]);
    Engine::Step(0.1f);
    EXPECT_TRUE(scheduler->Running().empty());
}

TEST_F(SchedulerTest, ThrowingCallbackIsLoggedAndOthersStillRun)
{
    static int freeCalls = 0;
    freeCalls = 0;
    scheduler->ScheduleMethod(target, SchedulerAction(
                                          +[] { throw std::runtime_error("bad tick"); }, "Bad"));
    scheduler->ScheduleMethod(target, SchedulerAction(
                                          +[] { ++freeCalls; }, "Good"));
    Engine::LogCapture log;
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(log.Count("bad tick"), 2u);
    EXPECT_EQ(freeCalls, 2);
}

TEST_F(SchedulerTest, InstanceIsSetOnCreationAndClearedWhenDisabled)
{
    EXPECT_EQ(Scheduler::Instance(), scheduler);
    Engine::Object::Destroy(host);
    Engine::Step(0.1f);
    Engine::LogCapture log;
    EXPECT_FALSE(Scheduler::Instance());
    EXPECT_TRUE(log.Contains("Can not find Scheduler instance"));
}

} // namespace
