#include "ui/shell/ChangeMenuTask.h"

#include "ui/shell/ChangeMenuTaskController.h"

void ChangeMenuTask::StartTask()
{
    if (owner) owner->ExecuteAction(*this);
}
