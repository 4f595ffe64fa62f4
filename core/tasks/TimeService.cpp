/*
 * Runs routines on a scene component and keeps handles of the running ones, so that a caller can
 * stop one by the pointer it started. The factories only build a routine; its wait begins once
 * StartTask gets it. StartTask and StopTask share the table tasks_, while Instance and OnDisable
 * share one stored reference.
 */
#include "core/tasks/TimeService.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/tasks/WaitForRealSeconds.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Corvane::Zandrel {

namespace {
Engine::Ref<TimeService>& StoredInstance()
{
    static Engine::Ref<TimeService> instance;
    return instance;
}

Engine::Routine ScheduledAction(TimeService::Action action, Engine::TimeSpan delay)
{
    // The wait object reads the clock when it is built, which is here in the first step, so time
    // between creating and starting the routine does not count.
    if (delay > Engine::TimeSpan())
        co_yield std::make_shared<WaitForRealSeconds>(static_cast<float>(delay.TotalSeconds()));
    else
        co_yield nullptr;
    if (action) action();
}

Engine::Routine ScheduledFrameAction(TimeService::Action action, int32_t waitFrame)
{
    // With waitFrame 2 it yields at i = 0 and i = 1, then calls the action at i = 2.
    for (int32_t i = 0;; ++i) {
        if (i >= waitFrame) {
            if (action) action();
            co_return;
        }
        co_yield nullptr;
    }
}
} // namespace

Engine::Ref<TimeService> TimeService::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<TimeService>();
    if (!stored) Engine::Debug::Log("Can not find TimeService instance");
    return stored;
}

Engine::Coroutine TimeService::StartTask(std::shared_ptr<Engine::IEnumerator> routine)
{
    // Entries of ended or released routines are dropped here, which keeps the table from growing
    // with each start.
    std::erase_if(tasks_, [](const auto& task) { return task.first.expired() || !task.second.IsRunning(); });
    // Taken before routine is moved from; being weak, it does not keep the routine alive.
    std::weak_ptr<Engine::IEnumerator> key = routine;
    Engine::Coroutine handle = StartCoroutine(std::move(routine));
    // The first step has already run, so a routine that ended in it is not recorded.
    if (handle.IsRunning()) tasks_.emplace_back(std::move(key), handle);
    return handle;
}

void TimeService::StopTask(const std::shared_ptr<Engine::IEnumerator>& routine)
{
    if (!routine) return;
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->first.lock() == routine) {
            // Copied out because erase invalidates the iterator.
            Engine::Coroutine handle = it->second;
            tasks_.erase(it);
            StopCoroutine(handle);
            return;
        }
    }
}

std::shared_ptr<Engine::IEnumerator> TimeService::CreateScheduledAction(Action action, Engine::TimeSpan delay)
{
    return std::make_shared<Engine::Routine>(ScheduledAction(std::move(action), delay));
}

bool TimeService::RepeatPeriodAllowed(std::string_view task, Engine::TimeSpan period)
{
    if (period > Engine::TimeSpan()) return true;
    Engine::Debug::LogError(fmt::format("{}: a repeating period of {:g} s is refused, the task is not scheduled", task,
                                        period.TotalSeconds()));
    return false;
}

std::shared_ptr<Engine::IEnumerator> TimeService::CreateScheduledFramAction(Action action, int32_t waitFrame)
{
    return std::make_shared<Engine::Routine>(ScheduledFrameAction(std::move(action), waitFrame));
}

void TimeService::OnDisable()
{
    auto& stored = StoredInstance();
    // Another component being disabled must not clear the stored one.
    if (stored.Get() == this) stored = nullptr;
}

} // namespace Corvane::Zandrel
