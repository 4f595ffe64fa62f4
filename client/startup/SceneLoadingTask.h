#pragma once
// SceneLoadingTask: the last start-up step: sets advertising up and loads the scene `sceneName`
// (which the local log-in step may have replaced). The start button's command releases a held
// asynchronous load; this step loads synchronously, so there is none to release.
#include <memory>
#include <string>

#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"

namespace Engine {
class AsyncOperation;
}

namespace Corvane::Zandrel {

class SceneLoadingTask : public Engine::Cloneable<SceneLoadingTask, Engine::MonoBehaviour>, public ITask {
public:
    // Scene settings.
    bool enableDebug = false;
    std::string sceneName;

    float Progress() const override;
    bool IsDone() const override { return done; }
    void StartTask() override;
    void ActiveTheSceneLoadedJustNow();

private:
    bool done = false;
    std::shared_ptr<Engine::AsyncOperation> async;
};

} // namespace Corvane::Zandrel
