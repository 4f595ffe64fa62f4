#pragma once
// ITask: one step of a start-up chain (a scene component). The chain calls StartTask() once, then
// reads IsDone every frame, showing Progress (0..1, the share of the step done) meanwhile. A step
// reports nothing else and is never cancelled.
#include "engine/reflection/IReflectable.h"

class ITask {
public:
    ZANDREL_TYPE(ITask)
    virtual ~ITask() = default;
    virtual float Progress() const = 0;
    virtual bool IsDone() const = 0;
    virtual void StartTask() = 0;
};
