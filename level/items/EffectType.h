#pragma once
// EffectType: the item effects that pickups start, by name. A member's name is the name of the
// effect template it starts; Random is replaced by a pickup before it starts anything.
#include "engine/reflection/Enum.h"

#include <cstdint>

ZANDREL_ENUM(EffectType, int32_t,
             (MagnetEffect, 0)(InvincibleSpeedUp, 1)(DoubleScoreEffect, 2)(DoubleDamageEffect, 3)(DoubleCoinEffect, 4)(
                 ShieldEffect, 5)(ReviveInvincibleEffect, 6)(Random, 7)(DoubleRubleEffect, 8)(DoubleExperienceEffect, 9))
