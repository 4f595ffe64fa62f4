/*
 * Hands out one process-wide context by reference. Begin resets it in place, so a reference or
 * event subscription taken before a new level still points at the live object.
 */
#include "level/flow/LevelContext.h"

#include "engine/Transform.h"
#include "level/flow/LevelController.h"

namespace Corvane::Zandrel {

LevelContext& LevelContext::Current()
{
    static LevelContext context;
    return context;
}

LevelContext& LevelContext::Begin()
{
    auto& context = Current();
    context.run = RunState();
    context.levelController = nullptr;
    context.hudCanvas = nullptr;
    return context;
}

RunState* LevelContext::OpenRun()
{
    auto& run = Current().run;
    return run.IsOpen() ? &run : nullptr;
}

} // namespace Corvane::Zandrel
