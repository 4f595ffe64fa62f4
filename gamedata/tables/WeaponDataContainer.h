/*
 * Describes weapon data in three lists and declares the table with one index for each. An item
 * record says what the weapon is, and an upgrade record with the weapon's id holds its models,
 * colours and prices. That upgrade record in turn names attribute rows by id, so going from a
 * weapon to its ability values takes three lookups. The pointers in the indexes share ownership of
 * the one container.
 */
#pragma once
// Table "Common/WeaponItems": the weapons and armours mounted on the cars, their upgrades and their
// attribute rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableColumns.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct WeaponItemData : ItemRecord {
    // itemType belongs to ItemRecord, so it is assigned in the body; a derived constructor cannot
    // name a base member in its initialiser list.
    WeaponItemData() { itemType = Corvane::Zandrel::ItemType::Weapon; }

    WeaponCategory Category = WeaponCategory::Master;
    std::string Name;
    std::string IconName;
    std::string Description;
};
ZANDREL_DERIVED_RECORD(WeaponItemData, ItemRecord, (Category)(Name)(IconName)(Description))

struct WeaponItemUpgradeData {
    std::string ItemID; // the weapon
    int32_t MaxLevel = 0;
    std::vector<std::string> AssetName;                 // menu model per break-through stage
    ObjectListDataColumn<std::string> InGameAssetNames; // run model by level
    std::vector<std::string> ColorName;                 // colour name per stage
    ObjectListDataColumn<Payment> CurrencyColumn;       // upgrade price by level
    std::vector<std::string> WeaponAbility;             // ids of its WeaponAttributeUpgradeData rows
};
ZANDREL_RECORD(WeaponItemUpgradeData,
               (ItemID)(MaxLevel)(AssetName)(InGameAssetNames)(ColorName)(CurrencyColumn)(WeaponAbility))

struct WeaponAttributeUpgradeData {
    std::string ItemID;
    std::string AbilityAttribute;
    ListDataColumn<float> AbilityValues;
    bool GlobalAttribute = false;
};
ZANDREL_RECORD(WeaponAttributeUpgradeData, (ItemID)(AbilityAttribute)(AbilityValues)(GlobalAttribute))

struct WeaponDataContainer {
    std::vector<WeaponItemData> WeaponItems;
    std::vector<WeaponItemUpgradeData> WeaponItemUpgrade;
    // Holds the attribute rows themselves, while the field of the same name in
    // WeaponItemUpgradeData holds only their ids.
    std::vector<WeaponAttributeUpgradeData> WeaponAbility;
};
ZANDREL_RECORD(WeaponDataContainer, (WeaponItems)(WeaponItemUpgrade)(WeaponAbility))

struct WeaponTable {
    using Container = WeaponDataContainer;
    static constexpr const char* Path = "Common/WeaponItems";
    std::shared_ptr<WeaponDataContainer> table;
    RecordIndex<std::string, WeaponItemData> weaponDataDictionary;
    // Kept apart from the item index because both use the weapon's id as key, and a single index
    // would refuse the second record.
    RecordIndex<std::string, WeaponItemUpgradeData> weaponUpgradeDataDictionary;
    // An id from WeaponItemUpgradeData::WeaponAbility that has no row here gives a null record
    // from Get, so check the result before use.
    RecordIndex<std::string, WeaponAttributeUpgradeData> weaponAttributeDataDictionary;

    bool Build(std::shared_ptr<WeaponDataContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
