#pragma once
// DownloadConfigTask: a start-up step that downloads the remote configuration from
// "<MasterServer.cdnUrl>/<configUri>" into MasterServer.currentConfig. Whatever happens the step
// finishes; a failed or unusable download keeps the configuration it had.
#include <string>

#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class DownloadConfigTask : public Engine::Cloneable<DownloadConfigTask, Engine::MonoBehaviour>, public ITask {
public:
    // Scene setting.
    std::string configUri = "config/serverConfig.json";

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;

private:
    Engine::Routine Download();

    float progress = 0.0f;
    bool done = false;
};

} // namespace Corvane::Zandrel
