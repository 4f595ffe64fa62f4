#include "level/enemies/EnemyCar.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(EnemyCar, Engine::MonoBehaviour)
{
    setting("damageProtect", &EnemyCar::damageProtect);
}
