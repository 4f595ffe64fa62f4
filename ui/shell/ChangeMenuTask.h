#pragma once
// ChangeMenuTask: a start-up step that hands itself to its ChangeMenuTaskController, which pushes
// the next menu state of its sequence and marks the step done.
#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class ChangeMenuTaskController;

class ChangeMenuTask : public Engine::Cloneable<ChangeMenuTask, Engine::MonoBehaviour>, public ITask {
public:
    ZANDREL_OBJECT(ChangeMenuTask)
    Engine::Ref<ChangeMenuTaskController> owner;
    bool done = false;
    float progress = 0.0f;

    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }
    void StartTask() override;
};
