#include "core/tasks/WaitForRealSeconds.h"

#include "engine/Time.h"

namespace Corvane::Zandrel {

WaitForRealSeconds::WaitForRealSeconds(float seconds) : end(Engine::Time::realtimeSinceStartupAsDouble() + seconds) {}

bool WaitForRealSeconds::keepWaiting()
{
    // The length arrives in single precision: a microsecond of slack keeps frames that add up to it
    // (three of 0.1 s for 0.3 s) from waiting one frame more.
    return Engine::Time::realtimeSinceStartupAsDouble() + 1e-6 < end;
}

} // namespace Corvane::Zandrel
