#include "core/tasks/WaitForRealSeconds.h"

#include "engine/Time.h"

namespace Corvane::Zandrel {

WaitForRealSeconds::WaitForRealSeconds(float seconds) : end(Engine::Time::realtimeSinceStartup() + seconds) {}

bool WaitForRealSeconds::keepWaiting()
{
    return Engine::Time::realtimeSinceStartup() < end;
}

} // namespace Corvane::Zandrel
