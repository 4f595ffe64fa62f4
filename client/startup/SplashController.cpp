/*
 * Plays a list of timed actions and then loads the next scene. ResetAction turns durations into
 * start times and fills the pending list; Advance drops the finished front entry and executes the
 * next one; Update calls Advance whenever the current action's time is up. The front of the list
 * is the running action, and `current` is a copy of it. With no actions the scene change comes at
 * once.
 */
#include "client/startup/SplashController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "ui/shell/ScreenManagerEx.h"

namespace Corvane::Zandrel {

namespace {
std::string FunctionName(SplashController::Function function)
{
    if (function == SplashController::Function::ChangeMenu) return "ChangeMenu";
    return std::to_string(static_cast<int32_t>(function));
}
} // namespace

void SplashController::Start()
{
    pendingActionList.clear();
    ResetAction();
}

void SplashController::ResetAction()
{
    pendingActionList.clear();
    totalTimer = 0.0f;
    // Works on copies, so the scene settings stay as they were and the list can be built again.
    // Durations 0.5 and 0.5 give start times 0 and 0.5, and the sequence ends at 1.0.
    for (Action action : actions) {
        action.time = totalTimer;
        totalTimer += action.duration;
        pendingActionList.push_back(action);
    }
    std::stable_sort(pendingActionList.begin(), pendingActionList.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    // Must be empty before Advance, which would otherwise take the first new entry for a finished
    // one and erase it.
    current.reset();
    Advance();
}

void SplashController::Advance()
{
    if (current && !pendingActionList.empty()) pendingActionList.erase(pendingActionList.begin());
    if (pendingActionList.empty()) {
        current.reset();
        End();
        return;
    }
    current = pendingActionList.front();
    Execute(*current);
}

void SplashController::Update()
{
    // One long frame can pass several ends, hence the loop: if the timer goes from 0.4 to 1.2 with
    // two actions of 0.5, the second is started and finished in the same Update, and End follows.
    timer.Update();
    while (current && timer.Elapsed() >= current->time + current->duration) Advance();
}

void SplashController::Execute(const Action& action)
{
    if (enableDebug)
        Engine::Debug::Log(fmt::format("Execute action={}, value={}, elapsed={}", FunctionName(action.function),
                                       action.stringValue, timer.Elapsed()),
                           this);
    if (action.function == Function::ChangeMenu) {
        // Without a screen manager the push is left out, but the action still takes its duration.
        if (auto screens = ScreenManagerEx::Instance()) screens->PushState(action.stringValue);
    } else {
        Engine::Debug::LogError(fmt::format("Unhandled function {}", FunctionName(action.function)), this);
    }
}

void SplashController::End()
{
    // The scene is requested once by the sequence itself; a later request goes through ResumeGame.
    if (end) return;
    if (enableDebug) Engine::Debug::Log(fmt::format("OnEnd, elapsed={}", timer.Elapsed()), this);
    end = true;
    Engine::SceneManager::LoadScene(NextScene);
}

void SplashController::ResumeGame()
{
    if (end) Engine::SceneManager::LoadScene(NextScene);
}

} // namespace Corvane::Zandrel
