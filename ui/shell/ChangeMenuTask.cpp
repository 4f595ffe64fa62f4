/*
 * Passes the start on to the owner; without one, done stays unchanged.
 */
#include "ui/shell/ChangeMenuTask.h"
#include "engine/reflection/Type.h"

#include "ui/shell/ChangeMenuTaskController.h"

void ChangeMenuTask::StartTask()
{
    if (owner) owner->ExecuteAction(*this);
}

ZANDREL_REFLECT(ChangeMenuTask, Engine::MonoBehaviour) {}
