#pragma once
// CarType: whose car (and so whose weapons) a thing belongs to. Only PlayerCar is friendly; every
// other value counts as hostile.
#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {
ZANDREL_ENUM(CarType, int32_t, (PlayerCar, 0)(EnemyCar, 1)(BossCar, 2)(KingCar, 3))
}
