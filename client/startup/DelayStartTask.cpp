/*
 * StartTask resets the step and arms it; Update then adds up frame time.
 */
#include "client/startup/DelayStartTask.h"

#include "engine/Time.h"

namespace Corvane::Zandrel {

void DelayStartTask::StartTask()
{
    started = true;
    done = false;
    progress = 0.0f;
    timer = 0.0f;
}

void DelayStartTask::Update()
{
    if (!started || done) return;
    timer += Engine::Time::deltaTime();
    // Progress jumps from 0 to 1 here; a zero duration finishes on the first Update.
    if (timer >= duration) {
        done = true;
        progress = 1.0f;
    }
}

} // namespace Corvane::Zandrel
