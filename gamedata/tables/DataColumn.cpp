#include "gamedata/tables/DataColumn.h"

#include <cmath>
#include <limits>

namespace Corvane {

int32_t IntDataColumn::GetInterpolatedValue(int32_t start, int32_t end, float t) const
{
    const float v = (1.0f - t) * static_cast<float>(start) + static_cast<float>(end) * t;
    // Round half to even (std::nearbyint under the default rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(v));
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

float FloatDataColumn::GetInterpolatedValue(float start, float end, float t) const
{
    return (1.0f - t) * start + end * t;
}

} // namespace Corvane
