/*
 * Runs a queue of steps and turns their progress into one bar value. Awake computes the shares and
 * queues the steps, Start launches the first and publishes the binding source, and Update either
 * reports the running step's progress or, once it is done, moves on through StartNextTask. An
 * empty queue at that point sets `done`, which switches the bar for the start button.
 */
#include "client/startup/StartupController.h"

#include "client/startup/SceneLoadingTask.h"
#include "core/tasks/ITask.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

// These names are what bindings look up, and the setters in the header announce changes under the
// same strings, so both have to be renamed together. StartGame has no setter.
ZANDREL_REFLECT(Corvane::Zandrel::StartupController, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::StartupController;
    prop("Progress", &C::Progress, &C::SetProgress);
    prop("ShowLoading", &C::ShowLoading, &C::SetShowLoading);
    prop("ShowStartGameButton", &C::ShowStartGameButton, &C::SetShowStartGameButton);
    prop("StartGame", &C::StartGame);
}

namespace Corvane::Zandrel {

// Copies the scene settings only. The queue, the progress and the command start afresh: the
// command captures `this`, so a shared one would act on the source object's loading task.
StartupController::StartupController(const StartupController& other)
    : Cloneable(other), configs(other.configs), loadingTask(other.loadingTask), enableDebug(other.enableDebug)
{
}

void StartupController::Awake()
{
    startGame = std::make_shared<Corvane::DataBinding::RelayCommand>([this] {
        if (loadingTask) loadingTask->ActiveTheSceneLoadedJustNow();
    });
    float sum = 0.0f;
    for (const auto& config : configs) sum += config.weight;
    // Weights 1, 1, 2, 1 sum to 5 and give shares 0.2, 0.2, 0.4, 0.2. With a sum of zero the
    // shares are all 0, and the bar stays empty until the end sets it to 1.
    for (auto& config : configs) config.percentage = sum > 0.0f ? config.weight / sum : 0.0f;
    for (const auto& config : configs) {
        Engine::Ref<ITask> task = config.worker ? config.worker->GetComponent<ITask>() : Engine::Ref<ITask>();
        if (!task) {
            Engine::Debug::LogError("Invalid worker " + (config.worker ? config.worker->name() : std::string("null")),
                                    this);
            continue;
        }
        // The config is copied into the queue, so its percentage must be computed before this
        // loop. An entry left out above has still counted in the sum.
        pendingList.push_back({task, config});
    }
}

void StartupController::Start()
{
    StartNextTask();
    // Published after Awake has made the command, so a binding to "StartGame" finds it.
    Corvane::DataBinding::BindingManager::Instance().AddSource(Corvane::DataBinding::BindingUtility::ObjectValue(*this),
                                                               BindingName);
}

void StartupController::OnDestroy()
{
    Corvane::DataBinding::BindingManager::Instance().RemoveSource(
        Corvane::DataBinding::BindingUtility::ObjectValue(*this));
}

void StartupController::Update()
{
    if (currentTask && currentTask->task) {
        // With shares 0.2, 0.2, 0.4, 0.2, a third step that reports 0.5 shows 0.4 + 0.5 * 0.4 =
        // 0.6. At most one step is started per Update.
        if (currentTask->task->IsDone())
            StartNextTask();
        else
            SetProgress(doneProgress + currentTask->task->Progress() * currentTask->config.percentage);
    }
    // Checked after the step handling, so the button appears in the same Update that finds the
    // last step done.
    if (done) {
        SetShowLoading(false);
        SetShowStartGameButton(true);
    }
}

void StartupController::StartNextTask()
{
    if (!pendingList.empty()) {
        // The first call has no finished step behind it and adds nothing to the bar.
        if (currentTask) {
            doneProgress += currentTask->config.percentage;
            SetProgress(doneProgress);
        }
        currentTask = pendingList.front();
        pendingList.pop_front();
        if (enableDebug)
            Engine::Debug::Log("Start next task " +
                                   (currentTask->config.worker ? currentTask->config.worker->name() : std::string()),
                               this);
        // A step whose object went away in the meantime is skipped: nothing could finish it.
        if (currentTask->task) currentTask->task->StartTask();
        return;
    }
    if (enableDebug) Engine::Debug::Log("All done", this);
    currentTask.reset();
    // Set outright rather than summed, so the bar is full despite rounding or entries that were
    // left out.
    SetProgress(1.0f);
    done = true;
}

} // namespace Corvane::Zandrel
