#pragma once
// EnemyCar: a rival car of the level. What others read of it so far: its damage protection, a set
// of flags while any of which is set the car takes no damage.
#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"

ZANDREL_FLAGS_ENUM(EnemyCarDamageProtect, int32_t, (None, 0)(TutorialProtect, 1)(NinjaProtect, 2))

class EnemyCar : public Engine::Cloneable<EnemyCar, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(EnemyCar)

    EnemyCarDamageProtect damageProtect = EnemyCarDamageProtect::None;

    bool IsProtected() const { return damageProtect != EnemyCarDamageProtect::None; }
};
