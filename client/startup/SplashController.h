#pragma once
// SplashController: the splash scene's timed actions. Each action starts when the ones before it
// have taken their durations and, for ChangeMenu, pushes a screen state on ScreenManagerEx; after
// the last one the scene "Start" loads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"

namespace Corvane::Zandrel {

class SplashController : public Engine::Cloneable<SplashController, Engine::MonoBehaviour> {
public:
    enum class Function : int32_t { ChangeMenu = 0 };

    struct Action {
        float duration = 0.0f;
        std::string stringValue; // the screen-state name
        Function function = Function::ChangeMenu;
        float time = 0.0f; // start time, computed
    };

    static constexpr const char* NextScene = "Start";

    // Scene settings.
    std::vector<Action> actions;
    bool enableDebug = true;
    ::Timer timer;

    // Builds the pending list from `actions` (sorted by start time, equal times in array order)
    // and starts the first.
    void ResetAction();
    // Loads "Start" once the sequence has ended; otherwise nothing.
    void ResumeGame();
    bool Ended() const { return end; }
    const std::vector<Action>& PendingActions() const { return pendingActionList; }

protected:
    void Start() override;
    void Update() override;

private:
    void Advance();
    void Execute(const Action& action);
    void End();

    std::optional<Action> current;
    std::vector<Action> pendingActionList;
    float totalTimer = 0.0f;
    bool end = false;
};

} // namespace Corvane::Zandrel
