#pragma once
// RandomUtility: the engine's seedable random numbers (engine/Random.h).
#include <cstdint>

namespace Corvane {

class RandomUtility {
public:
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max).
    static int32_t Range(int32_t min, int32_t max);
};

} // namespace Corvane
