/*
 * Publishes a task's progress and completion to reflection through getters.
 */
#include "core/tasks/ITask.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT_INTERFACE(ITask)
{
    prop("Progress", [](const ITask& t) { return t.Progress(); });
    prop("IsDone", [](const ITask& t) { return t.IsDone(); });
}
