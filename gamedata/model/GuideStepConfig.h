#pragma once
// GuideStepConfig: the triggers that run a tutorial step (None: the step follows the one before it).
#include <cstdint>

#include "engine/reflection/Enum.h"

ZANDREL_ENUM(GuideStepConfig, int32_t,
             (None, 0)(EnterHomeMenu, 1)(EndStoryLevelSuccess, 2)(ExitMarketOrEnterHomeMenu, 3)(EnterGarage,
                                                                                                4)(EnterWingmanMenu, 5))
