#pragma once
// ChangeMenuTaskController: a timed sequence of menu states served by ChangeMenuTask steps of a
// start-up chain. Each action ends `duration` seconds (game time) after the previous one; a step
// waits until the previous action's end, counted from the first step's start, then pushes the
// next action's state on ScreenManagerEx and is done. Steps beyond the last action finish at once.
#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class ChangeMenuTask;

class ChangeMenuTaskController : public Engine::Cloneable<ChangeMenuTaskController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ChangeMenuTaskController)
    struct Action {
        ZANDREL_TYPE(Action)
        float duration = 0.0f;
        std::string menuStateName;
        float time = 0.0f; // the action's scheduled end, computed when the controller is created
    };

    std::vector<Action> actions;
    bool enableDebug = false;
    Engine::Ref<Engine::GameObject> nimraLogo;

    bool IsShowNimraLogo() const { return true; }
    void ExecuteAction(ChangeMenuTask& task);

    int32_t StepIndex() const { return stepIndex; }
    const Timer& ElapsedTimer() const { return timer; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Routine RunStep(float wait);

    std::optional<Action> lastAction;
    Engine::Ref<ChangeMenuTask> currentTask;
    int32_t stepIndex = 0;
    bool updateTimer = false;
    Timer timer;
};
