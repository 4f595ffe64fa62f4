/*
 * Makes Damage reachable by name through reflection on the interface.
 */
#include "game/combat/IDamageable.h"

#include "engine/reflection/Type.h"
#include "game/combat/DamageArgs.h"

ZANDREL_REFLECT_INTERFACE(IDamageable)
{
    method("Damage", &IDamageable::Damage);
}
