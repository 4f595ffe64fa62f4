#pragma once
// CarVisualBaseConfig: the body settings of one form of a car (the owner keeps one for the normal
// car and one for its variant form and hands the current one to CarVisualDynamicController).
#include "engine/reflection/IReflectable.h"

struct CarVisualBaseConfig {
    ZANDREL_TYPE(CarVisualBaseConfig)
    // Spacing of the side ground rays.
    float carWidth = 0.9f;
    // Forward offset of the slope ray.
    float frontWheelOffset = 0.4f;
    // Per-frame blend towards the steering tilt.
    float m_steeringVisRotSmoother = 0.25f;
    // Degrees of yaw per unit of heading.
    float m_steeringVisMagnitude = 6.0f;
    // Degrees about the x axis per unit of heading.
    float m_steeringVisRollMag = 5.0f;
    // Whether slopes are entered at all.
    bool canSlop = true;
};
