/*
 * Fakes progress by waiting in a coroutine.
 */
#include "client/startup/DummyTask.h"

namespace Corvane::Zandrel {

void DummyTask::StartTask()
{
    StartCoroutine(Run());
}

Engine::Routine DummyTask::Run()
{
    if (stepNumber > 0) {
        // Four steps over 2 seconds wait 0.5 each. A stepNumber of 0 or less skips this division
        // and finishes at once.
        const float step = duration / static_cast<float>(stepNumber);
        for (int32_t i = 0; i < stepNumber; ++i) {
            progress = static_cast<float>(i) / static_cast<float>(stepNumber);
            co_yield Engine::WaitForSeconds(step);
        }
    }
    progress = 1.0f;
    done = true;
}

} // namespace Corvane::Zandrel
