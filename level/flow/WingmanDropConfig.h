#pragma once
// One entry of the level's wingman drop list: the wingman's asset name and its weight. The level
// controller fills validWeight with the running sum of the valid entries' weights and draws a
// wingman by it.
#include "engine/reflection/IReflectable.h"

#include <string>

struct WingmanDropConfig {
    ZANDREL_TYPE(WingmanDropConfig)
    std::string wingmanName = "Wingman1";
    float weight = 1.0f;
    float validWeight = 0.0f;
};
