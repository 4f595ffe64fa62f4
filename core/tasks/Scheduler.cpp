/*
 * Runs stored methods at intervals, driven once per frame by Update through Tick. New tasks go to
 * addList and cancelled ones to removeList, and Tick merges both into mSchedulers before it runs
 * anything. Scheduled methods can therefore schedule or cancel freely without disturbing the loop
 * that is calling them. Pausing and interval changes act on the tasks directly.
 */
#include "core/tasks/Scheduler.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace {
Engine::Ref<Scheduler>& StoredInstance()
{
    static Engine::Ref<Scheduler> instance;
    return instance;
}
} // namespace

Engine::Ref<Scheduler> Scheduler::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    // Nothing is created here: if the search fails the result is empty, and the next call searches
    // again.
    stored = Engine::Object::FindObjectOfType<Scheduler>();
    if (!stored) Engine::Debug::Log("Can not find Scheduler instance");
    return stored;
}

void Scheduler::Awake()
{
    StoredInstance() = Engine::Ref<Scheduler>(this);
}

void Scheduler::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

void Scheduler::Update()
{
    Tick(Engine::Time::deltaTime());
}

// Covers addList too, so a task scheduled earlier in the same frame can already be paused or given
// a new interval.
template <typename F> void Scheduler::ForEachTask(F&& f)
{
    for (auto& task : mSchedulers) f(*task);
    for (auto& task : addList) f(*task);
}

// The returned handle can be given to UnscheduleTask to cancel the call before it is due.
Scheduler::TaskPtr Scheduler::CallMethodWithDelay(Target target, SchedulerAction selector, float delay)
{
    auto task = std::make_shared<SchedulerTask>(std::move(target), std::move(selector), delay, true);
    addList.push_back(task);
    return task;
}

void Scheduler::ScheduleMethod(Target target, SchedulerAction selector)
{
    // With interval zero the due check in Tick passes every time, so the method runs each frame.
    ScheduleMethod(std::move(target), std::move(selector), 0.0f);
}

void Scheduler::ScheduleMethod(Target target, SchedulerAction selector, float pInterval)
{
    bool found = false;
    ForEachTask([&](SchedulerTask& task) {
        if (!task.HasTarget(target) || !(task.Method == selector)) return;
        found = true;
        Engine::Debug::Log(fmt::format("Scheduler: update interval for mathod {} from: {} to: {}",
                                       task.Method.ToString(), task.Interval, pInterval));
        task.Interval = pInterval;
        // Time gathered under the old interval is discarded, so the next call comes a full
        // pInterval from now.
        task.Elapsed = 0.0f;
    });
    if (!found) addList.push_back(std::make_shared<SchedulerTask>(std::move(target), std::move(selector), pInterval));
}

void Scheduler::PauseMethod(const Target& target, const SchedulerAction& selector)
{
    ForEachTask([&](SchedulerTask& task) {
        // Tick skips a paused task before adding time, so Elapsed stands still and the wait
        // resumes where it stopped.
        if (task.HasTarget(target) && task.Method == selector) task.Paused = true;
    });
}

void Scheduler::UnpauseMethod(const Target& target, const SchedulerAction& selector)
{
    ForEachTask([&](SchedulerTask& task) {
        if (task.HasTarget(target) && task.Method == selector) task.Paused = false;
    });
}

void Scheduler::PauseAllMethodForTarget(const Target& target)
{
    ForEachTask([&](SchedulerTask& task) {
        if (task.HasTarget(target)) task.Paused = true;
    });
}

void Scheduler::UnpauseAllMethodForTarget(const Target& target)
{
    ForEachTask([&](SchedulerTask& task) {
        if (task.HasTarget(target)) task.Paused = false;
    });
}

void Scheduler::UnscheduleMethod(const Target& target, const SchedulerAction& selector)
{
    // Tasks are only queued for removal. One cancelled by another method during Tick can still run
    // in that frame if its turn comes later.
    for (auto* list : {&mSchedulers, &addList})
        for (auto& task : *list)
            if (task->HasTarget(target) && task->Method == selector) removeList.push_back(task);
}

void Scheduler::UnscheduleAllMethodForTarget(const Target& target)
{
    for (auto* list : {&mSchedulers, &addList})
        for (auto& task : *list)
            if (task->HasTarget(target)) removeList.push_back(task);
}

void Scheduler::UnscheduleTask(TaskPtr unTask)
{
    if (unTask) removeList.push_back(std::move(unTask));
}

void Scheduler::Tick(float deltaTime)
{
    // Additions come before removals so that a task scheduled and cancelled between two ticks is
    // found in mSchedulers and erased before it ever runs.
    if (!addList.empty()) {
        mSchedulers.insert(mSchedulers.end(), addList.begin(), addList.end());
        addList.clear();
    }
    if (!removeList.empty()) {
        for (auto& task : removeList) {
            auto it = std::find(mSchedulers.begin(), mSchedulers.end(), task);
            // A task queued for removal twice is simply not found the second time.
            if (it != mSchedulers.end()) mSchedulers.erase(it);
        }
        removeList.clear();
    }
    // Calls may add or remove tasks; the lists they touch are applied in the next frame.
    const size_t count = mSchedulers.size();
    for (size_t i = 0; i < count; ++i) {
        TaskPtr task = mSchedulers[i];
        if (!task->Target || !task->Method || task->Paused) continue;
        task->Elapsed += deltaTime;
        if (task->Interval <= task->Elapsed) {
            // The remainder carries over: with interval 1.0, Elapsed 0.75 and a step of 0.5 make
            // 1.25, the method runs and 0.25 stays. There is at most one call per tick, so after a
            // long frame the backlog is worked off one call per frame. Subtracting before the call
            // preserves the zero that ScheduleMethod sets if the method reschedules itself.
            task->Elapsed -= task->Interval;
            try {
                task->Method();
            } catch (const std::exception& e) {
                Engine::Debug::LogException(e, this);
            } catch (...) {
                Engine::Debug::LogError("Scheduler: a scheduled method failed", this);
            }
            // The removal is applied at the start of the next Tick, before the loop, so a one-time
            // task cannot run again. It is removed even if its method threw.
            if (task->Autoremove) UnscheduleTask(task);
        }
    }
}
