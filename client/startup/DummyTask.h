#pragma once
// DummyTask: a placeholder start-up step that advances in `stepNumber` equal steps over `duration`
// seconds of scaled time (progress i / stepNumber at each step), then is done.
#include <cstdint>

#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class DummyTask : public Engine::Cloneable<DummyTask, Engine::MonoBehaviour>, public ITask {
public:
    // Scene settings.
    int32_t stepNumber = 0;
    float duration = 0.0f;

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;

private:
    Engine::Routine Run();

    float progress = 0.0f;
    bool done = false;
};

} // namespace Corvane::Zandrel
