/*
 * Registers the interface's single Damage method by name for reflection.
 */
#include "level/combat/IDamageable.h"

#include "engine/reflection/Type.h"
#include "level/combat/DamageArgs.h"

ZANDREL_REFLECT_INTERFACE(IDamageable)
{
    method("Damage", &IDamageable::Damage);
}
