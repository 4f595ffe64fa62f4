#pragma once
// DelayStartTask: a start-up step that waits `duration` seconds of scaled frame time.
#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"

namespace Corvane::Zandrel {

class DelayStartTask : public Engine::Cloneable<DelayStartTask, Engine::MonoBehaviour>, public ITask {
public:
    // Scene setting (seconds).
    float duration = 0.0f;

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;

protected:
    void Update() override;

private:
    bool started = false;
    bool done = false;
    float progress = 0.0f;
    float timer = 0.0f;
};

} // namespace Corvane::Zandrel
