#include "core/tasks/WaitForRealSeconds.h"

#include "engine/Time.h"

namespace Corvane::Zandrel {

WaitForRealSeconds::WaitForRealSeconds(float seconds) : end(Engine::Time::realtimeSinceStartupAsDouble() + seconds) {}

bool WaitForRealSeconds::keepWaiting()
{
    return Engine::Time::realtimeSinceStartupAsDouble() < end;
}

} // namespace Corvane::Zandrel
