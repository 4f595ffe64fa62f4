/*
 * Forwards both calls unchanged to the engine's random source and keeps no state here.
 */
#include "core/numbers/RandomUtility.h"

#include "engine/Random.h"

namespace Corvane {

float RandomUtility::Range(float min, float max)
{
    return Engine::Random::Range(min, max);
}
int32_t RandomUtility::Range(int32_t min, int32_t max)
{
    return Engine::Random::Range(min, max);
}

} // namespace Corvane
