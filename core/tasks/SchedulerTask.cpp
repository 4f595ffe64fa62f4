/*
 * Derives the seconds a task still has to wait, never less than the overshoot-free zero.
 */
#include "core/tasks/SchedulerTask.h"

#include <algorithm>

float SchedulerTask::GetRemainingTime() const
{
    float remain = Interval - Elapsed;
    if (remain < 0.0f) remain = 0.0f;
    if (remain > Interval) remain = Interval;
    return remain;
}
