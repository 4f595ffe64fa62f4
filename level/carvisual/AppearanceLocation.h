#pragma once
// AppearanceLocation: where a part sits on a car: the weapon mounts (centre, left, right), the two
// outer wingman mounts, the top and tank mounts, and the armour pieces.
#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {
ZANDREL_ENUM(AppearanceLocation, int32_t,
             (Center, 0)(Left, 1)(Right, 2)(ExternalLeft, 3)(ExternalRight, 4)(Top, 5)(ArmorFront, 6)(
                 ArmorLeftFront, 7)(ArmorRightFrount, 8)(ArmorLeftBack, 9)(ArmorRightBack, 10)(Tank, 11))
}
