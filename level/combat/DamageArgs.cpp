/*
 * Registers the record's fields and Clone by name for reflection. Clone goes through the copy
 * constructor, so a field added to the class is cloned unasked but must be registered here by
 * hand.
 */
#include "level/combat/DamageArgs.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(DamageArgs)
{
    setting("useFixedDamage", &DamageArgs::useFixedDamage);
    setting("damagePoint", &DamageArgs::damagePoint);
    setting("sender", &DamageArgs::sender);
    setting("owerObject", &DamageArgs::owerObject);
    setting("attackType", &DamageArgs::attackType);
    setting("additionalEffect", &DamageArgs::additionalEffect);
    prop("damageBoxPosition", &DamageArgs::damageBoxPosition);
    method("Clone", &DamageArgs::Clone);
}

std::shared_ptr<DamageArgs> DamageArgs::Clone() const
{
    return std::make_shared<DamageArgs>(*this);
}
