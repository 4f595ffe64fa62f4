#pragma once
// WeaponInternalAbility: the named ability values a weapon receives when it is mounted. The ids
// are attribute names ("DamagePoint", "WingmanTime", "LauncherMissileCount", "Prop_HpAddValue").
#include <map>
#include <string>

class WeaponInternalAbility {
public:
    std::map<std::string, float, std::less<>> abilityDic;

    // Adds value to the stored value of the id (a missing id starts at 0): repeated adds sum.
    void AddAbilityValue(const std::string& abilityID, float value);
    // The stored value, or 0 for an id that was never added.
    float GetAbilityValue(std::string_view abilityID) const;
};
