#pragma once
// RoadHelper: the one mapping between a sideways position x and a lane index 0 to 4 (from the
// left), with the road's length unit. A lane is 10 road feet wide; the lane centres lie at
// (10 * lane - 20) road feet: x = -3.15, -1.575, 0, 1.575, 3.15 m. The lane boundaries lie 1 m
// left of 10 * i - 20 road feet (x = -2.575, -1, 0.575, 2.15); x beyond the edges maps to lane 0 or 4.
#include <cstdint>

#include "engine/reflection/Enum.h"

// A road is a lane, numbered from the left.
ZANDREL_ENUM(RoadNumberID, int32_t, (Road1, 0)(Road2, 1)(Road3, 2)(Road4, 3)(Road5, 4))

class RoadHelper {
public:
    // Metres per road foot.
    static constexpr float FeetToMeters = 0.1575f;

    static int32_t calculateLane(float x);
    // The centre x of a lane; lanes outside 0..4 are clamped.
    static float calcuateXFromLane(int32_t lane);
};
