#pragma once
// StartupController (binding source "Startup"): runs the scene's start-up steps one after another
// under one progress bar. A step's share of the bar is its weight over the sum of all weights; a
// step is started in the frame after its predecessor reports done. When all are done the bar hides
// and the start button shows; the button's command releases the loading step's held scene.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "databinding/BindableComponent.h"
#include "engine/Ref.h"

class ITask;

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {
class RelayCommand;
}

namespace Corvane::Zandrel {

class SceneLoadingTask;

class StartupController : public Engine::Cloneable<StartupController, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(StartupController)

    static constexpr const char* BindingName = "Startup";

    struct TaskConfig {
        Engine::Ref<Engine::GameObject> worker; // the object that carries the step
        float weight = 1.0f;
        float percentage = 0.0f; // computed
    };

    // Scene settings.
    std::vector<TaskConfig> configs;
    Engine::Ref<SceneLoadingTask> loadingTask;
    bool enableDebug = true;

    StartupController() = default;
    StartupController(const StartupController& other);

    float Progress() const { return progress; }
    void SetProgress(float v) { SetProperty(progress, v, "Progress"); }
    bool ShowLoading() const { return showLoading; }
    void SetShowLoading(bool v) { SetProperty(showLoading, v, "ShowLoading"); }
    bool ShowStartGameButton() const { return showStartGameButton; }
    void SetShowStartGameButton(bool v) { SetProperty(showStartGameButton, v, "ShowStartGameButton"); }
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& StartGame() const { return startGame; }

    bool AllDone() const { return done; }
    void StartNextTask();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        Engine::Ref<ITask> task;
        TaskConfig config;
    };
    std::optional<Pending> currentTask;
    std::deque<Pending> pendingList;
    float progress = 0.0f;
    float doneProgress = 0.0f;
    bool done = false;
    bool showLoading = true;
    bool showStartGameButton = false;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> startGame;
};

} // namespace Corvane::Zandrel
