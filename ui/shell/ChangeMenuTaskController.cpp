/*
 * Pushes a sequence of menu states, one per started task, each shown for at least its duration.
 * Awake turns the durations into end times, ExecuteAction works out how long the previous action
 * still has to run, and RunStep waits, pushes the state and marks the task done.
 */
#include "ui/shell/ChangeMenuTaskController.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/shell/ChangeMenuTask.h"
#include "ui/shell/ScreenManagerEx.h"

#include <fmt/format.h>

void ChangeMenuTaskController::Awake()
{
    float sum = 0.0f;
    for (auto& action : actions) {
        // Times are running totals: durations 2, 3 and 1 give 2, 5 and 6.
        sum += action.duration;
        action.time = sum;
    }
    if (nimraLogo) nimraLogo->SetActive(true);
}

void ChangeMenuTaskController::Update()
{
    if (updateTimer) timer.Update();
}

void ChangeMenuTaskController::ExecuteAction(ChangeMenuTask& task)
{
    updateTimer = true;
    currentTask = Engine::Ref<ChangeMenuTask>(&task);
    task.done = false;
    // Tasks beyond the last action finish at once without pushing a state.
    if (stepIndex >= static_cast<int32_t>(actions.size())) {
        if (enableDebug) Engine::Debug::Log("All done", this);
        task.done = true;
        return;
    }
    float wait = 0.0f;
    // With the last action ending at 5 and 4.2 elapsed, the wait is 0.8; the first step has no
    // predecessor and does not wait.
    if (lastAction && timer.Elapsed() < lastAction->time) wait = lastAction->time - timer.Elapsed();
    StartCoroutine(RunStep(wait));
}

Engine::Routine ChangeMenuTaskController::RunStep(float wait)
{
    if (wait > 0.0f) {
        if (enableDebug) Engine::Debug::Log(fmt::format("Wait for last action for {}s", wait), this);
        co_yield Engine::WaitForSeconds(wait);
    }
    if (enableDebug) Engine::Debug::Log(fmt::format("Execute action step {}, t={}", stepIndex, timer.Elapsed()), this);
    const Action action = actions[static_cast<size_t>(stepIndex)];
    if (const auto manager = ScreenManagerEx::Instance()) manager->PushState(action.menuStateName);
    lastAction = action;
    // The index moves on only after the wait, so the next task must start once this one is done,
    // or it would read the same step.
    stepIndex += 1;
    // Also reached when there is no screen manager, so the start-up sequence does not stall.
    if (currentTask) currentTask->done = true;
    currentTask = nullptr;
}

ZANDREL_REFLECT_STRUCT(ChangeMenuTaskController::Action)
{
    setting("duration", &ChangeMenuTaskController::Action::duration);
    setting("menuStateName", &ChangeMenuTaskController::Action::menuStateName);
}

ZANDREL_REFLECT(ChangeMenuTaskController, Engine::MonoBehaviour)
{
    setting("actions", &ChangeMenuTaskController::actions);
    setting("enableDebug", &ChangeMenuTaskController::enableDebug);
    setting("nimraLogo", &ChangeMenuTaskController::nimraLogo);
}
