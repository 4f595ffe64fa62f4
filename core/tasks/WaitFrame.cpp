#include "core/tasks/WaitFrame.h"

bool WaitFrame::MoveNext()
{
    if (frame < waitFrame) ++frame; // stops counting once done, so it never overflows
    return frame < waitFrame;
}
