#include "level/road/RoadHelper.h"

#include <algorithm>

int32_t RoadHelper::calculateLane(float x)
{
    const float v = ((x + 1.0f) / FeetToMeters + 20.0f) / 10.0f;
    // Truncation toward zero, clamped; the float is clamped first so that no x overflows.
    const float clamped = std::clamp(v, -1.0f, 5.0f);
    return std::clamp(static_cast<int32_t>(clamped), 0, 4);
}

float RoadHelper::calcuateXFromLane(int32_t lane)
{
    return static_cast<float>(std::clamp(lane, 0, 4) * 10 - 20) * FeetToMeters;
}
