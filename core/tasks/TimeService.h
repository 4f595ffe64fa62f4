#pragma once
// Scene component that runs routines waiting across frames, and the two factories of the timed
// actions the game server and some screens use: an action after a real-time delay (unaffected by
// the time scale) and an action after a number of frames.
//
//   auto task = TimeService::CreateScheduledAction([] { ... }, TimeSpan::FromSeconds(5));
//   TimeService::Instance()->StartTask(task);   // the wait starts here
//   ...
//   TimeService::Instance()->StopTask(task);    // not called if stopped before
//
// A started routine ends when it has called its action, when StopTask stops it, or when the
// component's object goes away. The factories' routines cannot be reset.
//
// A delayed action never runs inside StartTask: with a delay of zero or less it runs at the next
// update, so an action that schedules itself again (a repeating timer) waits a frame each round
// instead of calling itself without end. A timer that repeats at a period from the tables checks the
// period first with RepeatPeriodAllowed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"

namespace Corvane::Zandrel {

class TimeService : public Engine::MonoBehaviour {
public:
    using Action = std::function<void()>;

    // The stored component, else the first one in the loaded scenes (then stored); when there is
    // none, logs "Can not find TimeService instance" and returns an empty Ref.
    static Engine::Ref<TimeService> Instance();

    // Starts the routine on this component; its first step runs inside the call.
    Engine::Coroutine StartTask(std::shared_ptr<Engine::IEnumerator> routine);
    // Stops a routine started with StartTask (nothing when it already ended).
    void StopTask(const std::shared_ptr<Engine::IEnumerator>& routine);

    // A routine, not yet started, that waits `delay` of real time from its start, then calls action
    // once; a delay of zero or less waits for the next update.
    static std::shared_ptr<Engine::IEnumerator> CreateScheduledAction(Action action, Engine::TimeSpan delay);
    // Whether a repeating timer may run at this period: a period of zero or less is refused with the
    // error "<task>: a repeating period of <seconds> s is refused, the task is not scheduled".
    static bool RepeatPeriodAllowed(std::string_view task, Engine::TimeSpan period);
    // A routine, not yet started, that waits waitFrame frames, then calls action once; with 0 or
    // less the action runs when the routine is started.
    static std::shared_ptr<Engine::IEnumerator> CreateScheduledFramAction(Action action, int32_t waitFrame);

protected:
    void OnDisable() override;

private:
    std::vector<std::pair<std::weak_ptr<Engine::IEnumerator>, Engine::Coroutine>> tasks_;
};

} // namespace Corvane::Zandrel
