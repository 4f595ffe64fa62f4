#pragma once
// One background thread that runs a fixed action each time it is signalled.
//
// DoWork() signals a run; several signals before the worker wakes give one run. The action never
// runs concurrently with itself. An exception thrown by the action is logged and the worker goes
// on. Stop() asks the thread to end at its next wake-up without waiting for it; a run that was
// signalled but has not started yet is then skipped. StopAndJoin() is the owner's shut-down: it
// still runs a signalled run, then ends the thread and joins it.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Corvane::Zandrel {

class WorkerThread {
public:
    using Action = std::function<void()>;

    explicit WorkerThread(Action action);
    // Stops the thread; joins it when it ends within a short grace period, otherwise leaves it to
    // finish on its own (it keeps its own copy of the action).
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread, named "Worker". Does nothing when the thread was already started.
    void Start();
    // Signals one run of the action.
    void DoWork();
    // Asks the thread to end at its next wake-up; does not wait.
    void Stop();
    // Runs the action once more when a run is signalled (pending, or signalled while the action is
    // running), then ends the thread. Waits up to timeout; true when the thread has ended and was
    // joined (also when it was never started).
    bool StopAndJoin(std::chrono::milliseconds timeout);
    // True from Start until the thread has left its loop.
    bool IsAlive() const;

private:
    struct Shared;
    static void Proc(std::shared_ptr<Shared> shared);
    bool WaitFinished(std::chrono::milliseconds timeout);

    std::shared_ptr<Shared> shared_;
    std::thread workThread;
};

} // namespace Corvane::Zandrel
