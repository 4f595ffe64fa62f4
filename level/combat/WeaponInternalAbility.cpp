/*
 * Keeps one sum per id; reading uses find, so asking for an unknown id adds no entry.
 */
#include "level/combat/WeaponInternalAbility.h"

void WeaponInternalAbility::AddAbilityValue(const std::string& abilityID, float value)
{
    abilityDic[abilityID] += value;
}

float WeaponInternalAbility::GetAbilityValue(std::string_view abilityID) const
{
    auto it = abilityDic.find(abilityID);
    return it == abilityDic.end() ? 0.0f : it->second;
}
