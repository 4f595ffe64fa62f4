#include "level/combat/DamageArgs.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(DamageArgs)
{
    prop("useFixedDamage", &DamageArgs::useFixedDamage);
    prop("damagePoint", &DamageArgs::damagePoint);
    prop("sender", &DamageArgs::sender);
    prop("owerObject", &DamageArgs::owerObject);
    prop("attackType", &DamageArgs::attackType);
    prop("additionalEffect", &DamageArgs::additionalEffect);
    prop("damageBoxPosition", &DamageArgs::damageBoxPosition);
    method("Clone", &DamageArgs::Clone);
}

std::shared_ptr<DamageArgs> DamageArgs::Clone() const
{
    return std::make_shared<DamageArgs>(*this);
}
