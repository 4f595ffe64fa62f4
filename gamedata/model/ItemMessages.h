#pragma once
// The owned items of the player as delta messages (DeltaMessage.h): cars, weapons, wingmen,
// power-ups, decorations, fragments and valuable items in the inventory, the weapon-upgrade totals in
// the player document, and three item messages nothing fills. Each entry is (type, property) in
// dirty-bit order; item ids are the ids of the configuration records of the same kind.
#include <cstdint>

#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

// One car the player can own; the inventory holds one per car of the configuration, keyed by its id.
// Color and Decal are ids of the decorations applied to the car (empty for none); Dispatch is true
// while the car fills a level's offline grid.
class CharacterItem : public DeltaMessage {
    ZANDREL_MESSAGE(CharacterItem,
                    (NullableString, ItemID)(bool, IsNewFlag)(NullableString, Color)(NullableString, Decal)(
                        ItemLockStatus, LockStatus)(int32_t, Level)(int32_t, BreakThroughTime)(bool, Dispatch))
};

// One weapon; the inventory holds one per weapon of the configuration.
class WeaponItem : public DeltaMessage {
    ZANDREL_MESSAGE(WeaponItem, (NullableString, ItemID)(int32_t, Level))
};

// One wingman; Dispatch is true while it is away on a dispatch mission.
class WingmanMessage : public DeltaMessage {
    ZANDREL_MESSAGE(WingmanMessage,
                    (NullableString, ItemID)(bool, IsNew)(int32_t, Level)(ItemLockStatus, LockStatus)(bool, Dispatch))
};

// One power-up (a prop collected in a run or chosen at its start).
class PowerupItem : public DeltaMessage {
    ZANDREL_MESSAGE(PowerupItem, (NullableString,
                                  ItemID)(int32_t, Level)(bool, IsUnlock)(bool, IsNew)(int32_t, Count)(bool, Selected))
};

// One decoration (a colour or a decal of one car).
class DecorateItem : public DeltaMessage {
    ZANDREL_MESSAGE(DecorateItem, (NullableString, ItemID)(ItemLockStatus, LockStatus)(bool, IsNew))
};

// The player's stock of one kind of fragment. Amount is kept masked and travels as its plain value.
class FragmentItem : public DeltaMessage {
    ZANDREL_MESSAGE(FragmentItem, (NullableString, ItemID)(Masked<int64_t>, Amount))
};

// One valuable item instance (collected in levels, sold on the home market); the inventory keys these
// by InstanceID, since the same item can be held several times.
class ValuableItem : public DeltaMessage {
    ZANDREL_MESSAGE(ValuableItem, (NullableString, ItemID)(int64_t, InstanceID)(ValuableItemState, State))
};

// The player's totals of weapon upgrades: every upgrade adds 1 to CharacterTotalLevel and 1 to the
// total of the weapon's category.
class CharacterTotalLevelMessage : public DeltaMessage {
    ZANDREL_MESSAGE(CharacterTotalLevelMessage, (int32_t, CharacterTotalLevel)(int32_t, MasterWeaponTotalLevel)(
                                                    int32_t, SecondlyWeaponTotalLevel)(int32_t, ArmorTotalLevel))
};

// A record of one unlocked car; nothing creates or holds it.
class UnlockedCharacterItem : public DeltaMessage {
    ZANDREL_MESSAGE(UnlockedCharacterItem, (NullableString, ItemID))
};

// The state of one master part; the screens create one empty and read Level and StarLevel (0).
class MasterPartialItem : public DeltaMessage {
    ZANDREL_MESSAGE(MasterPartialItem, (NullableString, ItemID)(int32_t, Level)(int32_t, StarLevel))
};

// A picked-up item with a level; nothing creates or holds it.
class PickUpItem : public DeltaMessage {
    ZANDREL_MESSAGE(PickUpItem, (NullableString, ItemID)(int32_t, Level))
};

} // namespace Corvane::Zandrel
