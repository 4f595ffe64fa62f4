#pragma once
// StartLogin: the local-play log-in step, one step a frame: the network client (whose creation
// brings up the server host), the global object with the client mirrors, the inventory, player and
// state requests, then the start of play on the local host and the tutorial-state request. The
// step is done then; the tutorial-state reply (a later server update) stores the tutorial bits and
// names "MainMenu" as the loading step's scene.
#include "core/tasks/ITask.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class SceneLoadingTask;

class StartLogin : public Engine::Cloneable<StartLogin, Engine::MonoBehaviour>, public ITask {
public:
    ZANDREL_OBJECT(StartLogin)
    static constexpr const char* NextScene = "MainMenu";

    // Scene setting.
    Engine::Ref<SceneLoadingTask> loadingTask;

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;

    // Starts play on the server host when it is the local one; otherwise logs why not.
    static void BeginGameOnLocalHost();

private:
    Engine::Routine Run();
    void OnTutorialState(uint32_t triggerState);

    bool done = false;
    float progress = 0.0f;
    Engine::Subscription tutorialReply;
};

} // namespace Corvane::Zandrel
