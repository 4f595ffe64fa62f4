/*
 * Defines the attribute keys from a single macro list. The list is expanded twice inside
 * AttributeType, first into one string constant per name and then into the array All, so the
 * constants and the array cannot drift apart. The work is done at compile time, and the header
 * holds no state that changes at run time.
 */
#pragma once
// AttributeType: the keys of a car's attribute store (IModifierController). Each constant is its own
// name. Keys are free strings: configuration rows (a power-up's AttributeID, a fixed ability's
// AbilityID, an attribute row's AbilityAttribute) and component settings may name any key, so a key
// that no code reads is still a valid key.
//
// Counters: DoubleRubleEffect, DoubleScoreEffect, DoubleExperienceEffect and DoubleDamageEffect are
// raised by one when an effect starts and lowered by one when it ends; readers test for non-zero.
#include <array>
#include <string_view>

// To add a key, add one X(...) entry; the constant and its place in All follow from it. The entry
// must be a valid and unique C++ identifier, because it becomes a member name. It is also the text
// of the key, so renaming an entry changes the string that configuration rows and components have
// to use. Each line but the last needs its closing backslash, or the list ends early.
#define ZANDREL_ATTRIBUTE_TYPES(X)                                                                                     \
    X(HealthPoint)                                                                                                     \
    X(DamagePoint)                                                                                                     \
    X(CollisionDamage)                                                                                                 \
    X(InvincibleSprintSpeedRatio)                                                                                      \
    X(DoubleRubleEffect)                                                                                               \
    X(DoubleScoreEffect)                                                                                               \
    X(DoubleExperienceEffect)                                                                                          \
    X(DoubleDamageEffect)                                                                                              \
    X(Attribute_KillScoreAddValue)                                                                                     \
    X(Attribute_DropRubleAddValue)                                                                                     \
    X(DropRubleAddValueRatio)                                                                                          \
    X(Attribute_WeaponAddScoreRatio)                                                                                   \
    X(MovingScorePerMinute)                                                                                            \
    X(KillMasterDamageRatio)                                                                                           \
    X(LauncherMissileCount)                                                                                            \
    X(Prop_HpAddValue)                                                                                                 \
    X(HpAddValueRatio)                                                                                                 \
    X(WingmanTime)                                                                                                     \
    X(Show_Score)                                                                                                      \
    X(Show_Damage)                                                                                                     \
    X(Show_Defense)                                                                                                    \
    X(Show_Score_Target)                                                                                               \
    X(Show_Damage_Target)                                                                                              \
    X(Show_Defense_Target)                                                                                             \
    X(Prop_DamageDoubleDuration)                                                                                       \
    X(Prop_InvincibleSprintDuration)                                                                                   \
    X(Prop_MagnetDuration)                                                                                             \
    X(Prop_ShieldDuration)                                                                                             \
    X(Prop_ScoreDoubleDuration)                                                                                        \
    X(Prop_ExperienceAddValue)                                                                                         \
    X(GameStartProp_InvincibleSprint)                                                                                  \
    X(GameStartProp_DoubleRuble)                                                                                       \
    X(GameStartProp_ScoreDouble)                                                                                       \
    X(GameStartProp_ExperienceDouble)

namespace Corvane::Zandrel {

// Serves as a named scope for the constants: its members are static, so no object is needed to use
// them. The length of All is deduced from its initialiser and needs no count kept by hand.
class AttributeType {
public:
// The # operator turns the macro argument into a string literal, so X(HealthPoint) becomes a
// constant named HealthPoint whose value is "HealthPoint". The literal lives as long as the
// program, so a view of it can be kept without copying the text.
#define ZANDREL_DETAIL_ATTRIBUTE_KEY(Name) static constexpr std::string_view Name = #Name;
    // The helper macro is passed in as X and applied to each entry of the list. This expansion has
    // to come before All, because the initialiser of a static member sees just the names declared
    // above it. Both helpers are undefined after use so that they do not leak into the files that
    // include this header, while the list macro itself stays available to them.
    ZANDREL_ATTRIBUTE_TYPES(ZANDREL_DETAIL_ATTRIBUTE_KEY)
#undef ZANDREL_DETAIL_ATTRIBUTE_KEY

    // Every key above, in declaration order.
#define ZANDREL_DETAIL_ATTRIBUTE_ENTRY(Name) Name,
    static constexpr std::array All{ZANDREL_ATTRIBUTE_TYPES(ZANDREL_DETAIL_ATTRIBUTE_ENTRY)};
#undef ZANDREL_DETAIL_ATTRIBUTE_ENTRY
};

} // namespace Corvane::Zandrel
