// Suites named Tsan* also run under ThreadSanitizer (make tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/tasks/WorkerThread.h"
#include "engine/Log.h"

using Corvane::Zandrel::WorkerThread;
using namespace std::chrono_literals;

namespace {

// Polls once per millisecond and returns false when the limit has passed. The condition is tested
// before the clock, so one that already holds succeeds without a sleep. The steady clock keeps the
// limit independent of changes to the system time.
template <typename Pred> bool WaitFor(Pred pred, std::chrono::milliseconds limit = 5000ms)
{
    auto until = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Holds the action on its first run until Open() is called.
class Gate {
public:
    // Called by the action on the worker thread. It reports its arrival first and then waits,
    // which releases the mutex so that the test thread can get in. The gate never closes again, so
    // later runs pass straight through.
    void WaitOpen()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        entered_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return open_; });
    }
    // Returns at once if the action has already arrived, so a notification sent earlier is not
    // missed.
    void WaitEntered()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return entered_; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    // Serves both conditions. With notify_one the wake-up could go to a thread waiting for the
    // other flag.
    std::condition_variable cv_;
    bool entered_ = false;
    bool open_ = false;
};

TEST(TsanWorkerThread, SignalsBeforeTheWakeUpRunAtLeastOnceNeverConcurrently)
{
    // Declared before the worker, here and in the other tests, so that they are destroyed after
    // it.
    std::atomic<int> runs{0}, inside{0}, maxInside{0};
    // Not atomic: the test reads it only after StopAndJoin has returned true, when the worker no
    // longer writes.
    std::string threadName;
    WorkerThread worker([&] {
        int now = ++inside;
        int seen = maxInside.load();
        // Raises maxInside to the highest number of simultaneous runs. A failed exchange loads the
        // current value into seen and the comparison is made again.
        while (now > seen && !maxInside.compare_exchange_weak(seen, now)) {
        }
        if (runs.load() == 0) {
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            threadName = name;
        }
        std::this_thread::sleep_for(2ms);
        --inside;
        // Counted last, so a count of 1 means that a run has finished and not merely begun.
        ++runs;
    });
    worker.Start();
    worker.DoWork();
    worker.DoWork();
    worker.DoWork();
    ASSERT_TRUE(WaitFor([&] { return runs.load() >= 1; }));
    ASSERT_TRUE(worker.StopAndJoin(5000ms));
    EXPECT_GE(runs.load(), 1);
    // Signals that arrive before the worker wakes may merge, so three of them give one to three
    // runs.
    EXPECT_LE(runs.load(), 3);
    EXPECT_EQ(maxInside.load(), 1);
    EXPECT_EQ(threadName, "Worker");
    EXPECT_FALSE(worker.IsAlive());
}

TEST(TsanWorkerThread, ThrowingActionIsLoggedAndTheNextSignalRunsItAgain)
{
    Engine::LogCapture log;
    std::atomic<int> runs{0};
    WorkerThread worker([&] {
        if (++runs == 1) throw std::runtime_error("disk full");
    });
    worker.Start();
    worker.DoWork();
    // Waits for the log entry and not for runs, which is already 1 before the exception is thrown.
    ASSERT_TRUE(WaitFor([&] { return log.Contains("disk full"); }));
    EXPECT_EQ(log.CountOf(Engine::LogType::Exception), 1u);
    worker.DoWork();
    ASSERT_TRUE(WaitFor([&] { return runs.load() == 2; }));
    EXPECT_TRUE(worker.IsAlive());
    EXPECT_TRUE(worker.StopAndJoin(5000ms));
}

TEST(TsanWorkerThread, StopAndJoinStillRunsASignalMadeBeforeTheStop)
{
    // Signal and stop at once, many times over, so the stop lands before and after the wake-up.
    for (int i = 0; i < 50; ++i) {
        std::atomic<int> runs{0};
        WorkerThread worker([&] { ++runs; });
        worker.Start();
        worker.DoWork();
        ASSERT_TRUE(worker.StopAndJoin(5000ms));
        // Exactly one: the signal is neither lost to the stop nor run twice.
        ASSERT_EQ(runs.load(), 1) << "iteration " << i;
    }
}

TEST(TsanWorkerThread, SignalWhileTheActionRunsIsKeptByStopAndJoinOnly)
{
    struct Case {
        bool join;
        int expectRuns;
    };
    for (Case c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.join);
        Gate gate;
        std::atomic<int> runs{0};
        WorkerThread worker([&] {
            if (runs.load() == 0) gate.WaitOpen();
            ++runs;
        });
        worker.Start();
        worker.DoWork();
        // The first signal must have been taken up by now, or the second could merge with it and
        // nothing would be pending.
        gate.WaitEntered();
        worker.DoWork(); // pending while the first run is held
        if (c.join) {
            // StopAndJoin blocks until the action ends, and the action waits for the gate, so it
            // needs a thread of its own while this one opens the gate.
            auto stopped = std::async(std::launch::async, [&] { return worker.StopAndJoin(5000ms); });
            // Gives the stop time to be requested before the first run is released.
            std::this_thread::sleep_for(5ms);
            gate.Open();
            EXPECT_TRUE(stopped.get());
        } else {
            worker.Stop(); // plain stop: the pending run is skipped
            gate.Open();
            ASSERT_TRUE(WaitFor([&] { return !worker.IsAlive(); }));
        }
        EXPECT_EQ(runs.load(), c.expectRuns);
    }
}

TEST(TsanWorkerThread, StopAndJoinTimesOutWhileTheActionIsHeld)
{
    Gate gate;
    std::atomic<int> runs{0};
    WorkerThread worker([&] {
        gate.WaitOpen();
        ++runs;
    });
    worker.Start();
    worker.DoWork();
    gate.WaitEntered();
    // A timeout leaves the thread running, and StopAndJoin may be called again once the action can
    // finish.
    EXPECT_FALSE(worker.StopAndJoin(20ms));
    EXPECT_TRUE(worker.IsAlive());
    gate.Open();
    EXPECT_TRUE(worker.StopAndJoin(5000ms));
    EXPECT_EQ(runs.load(), 1);
}

TEST(TsanWorkerThread, NeverStartedOrStoppedWhileIdle)
{
    std::atomic<int> runs{0};
    {
        // The inner scope destroys a worker that never had a thread; stopping it succeeds at once.
        WorkerThread idle([&] { ++runs; });
        EXPECT_FALSE(idle.IsAlive());
        EXPECT_TRUE(idle.StopAndJoin(10ms));
    }
    WorkerThread worker([&] { ++runs; });
    worker.Start();
    worker.Start(); // second start does nothing
    worker.Stop();
    ASSERT_TRUE(WaitFor([&] { return !worker.IsAlive(); }));
    worker.DoWork();
    // Leaves time for an unwanted run to show up before the count is checked.
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(runs.load(), 0);
}

} // namespace
