/*
 * Runs an action on a background thread that sleeps on a condition variable until a run or a quit
 * is flagged. The owner's methods set flags under the mutex and then notify; Proc reads them under
 * the same mutex. Both sides hold the shared state, so it survives whichever of them ends first.
 */
#include "core/tasks/WorkerThread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <pthread.h>

#include "engine/Log.h"

namespace Corvane::Zandrel {

// Guarded by mutex, except action, which is set before the thread starts and not changed
// afterwards.
struct WorkerThread::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    bool runEvent = false;  // auto-reset: cleared by the wake-up that takes it
    bool quitEvent = false; // manual-reset: stays set
    bool drain = false;     // with quitEvent: still take a pending run before ending
    bool started = false;
    bool finished = false;
    Action action;
};

WorkerThread::WorkerThread(Action action) : shared_(std::make_shared<Shared>())
{
    shared_->action = std::move(action);
}

WorkerThread::~WorkerThread()
{
    // Not joinable means never started or already joined by StopAndJoin.
    if (!workThread.joinable()) return;
    Stop();
    if (WaitFinished(std::chrono::milliseconds(2000))) {
        workThread.join();
    } else {
        Engine::Debug::LogWarning("Worker thread is still running its action; leaving it to finish");
        // A joinable std::thread must not be destroyed, as that terminates the process. The
        // detached thread still owns Shared.
        workThread.detach();
    }
}

void WorkerThread::Start()
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // The flag is tested and set under one lock, so two simultaneous calls cannot both create
        // a thread.
        if (shared_->started) return;
        shared_->started = true;
    }
    workThread = std::thread(&WorkerThread::Proc, shared_);
}

void WorkerThread::DoWork()
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->runEvent = true;
    }
    shared_->wake.notify_one();
}

void WorkerThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->quitEvent = true;
    }
    shared_->wake.notify_one();
}

bool WorkerThread::StopAndJoin(std::chrono::milliseconds timeout)
{
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->drain = true;
        shared_->quitEvent = true;
    }
    shared_->wake.notify_one();
    if (!workThread.joinable()) return true;
    // On a timeout the thread stays joinable, so a later call or the destructor can still finish
    // the shut-down.
    if (!WaitFinished(timeout)) return false;
    workThread.join();
    return true;
}

bool WorkerThread::IsAlive() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->started && !shared_->finished;
}

bool WorkerThread::WaitFinished(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // The predicate is tested before waiting, so a thread that finished earlier is noticed at
    // once.
    return shared_->done.wait_for(lock, timeout, [this] { return shared_->finished; });
}

void WorkerThread::Proc(std::shared_ptr<Shared> shared)
{
    pthread_setname_np(pthread_self(), "Worker");
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        shared->wake.wait(lock, [&] { return shared->runEvent || shared->quitEvent; });
        // With quitEvent set, a pending run is taken only if drain is set too; the next pass then
        // finds runEvent cleared and leaves the loop.
        if (shared->quitEvent && !(shared->drain && shared->runEvent)) break;
        // Cleared before the action starts, so a DoWork during the action leads to another run.
        shared->runEvent = false;
        // Unlocked during the action so that DoWork, Stop and IsAlive do not block on it.
        lock.unlock();
        try {
            if (shared->action) shared->action();
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        } catch (...) {
            Engine::Debug::LogError("Worker action failed with an unknown exception");
        }
        lock.lock();
    }
    shared->finished = true;
    lock.unlock();
    shared->done.notify_all();
}

} // namespace Corvane::Zandrel
