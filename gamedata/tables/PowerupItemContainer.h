/*
 * Declares the power-up record, its container and the table that indexes power-ups by string id.
 * One record covers all levels of a power-up, with price and effect held as per-level columns.
 * Build receives the loaded container and reports failure through its result and the error text.
 */
#pragma once
// Table "Common/PowerupItems": power-ups bought before a run (GameStartProp) or collected and upgraded
// level by level (CollectProp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableColumns.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct PowerupItemData : ItemRecord {
    PowerupItemData() { itemType = Corvane::Zandrel::ItemType::PowerupItem; }

    std::string ItemName;
    std::string IconName;
    std::string ShopIconName;
    std::string Descript;
    int32_t UnlockPlayerLevel = 0;
    // A newly constructed record counts as CollectProp until another type is set.
    Corvane::Zandrel::PowerUpType PowerUpType = Corvane::Zandrel::PowerUpType::CollectProp;
    int32_t InitItemLevel = 0;
    int32_t MaxItemLevel = 0;
    // One currency applies to every level, since perLevelCost holds plain amounts.
    CurrencyType Currency = CurrencyType::Gold;
    ListDataColumn<int32_t> perLevelCost; // upgrade price by level
    std::string AttributeID;
    // Each level changes only the amount; the attribute named by AttributeID is the same for all
    // of them.
    ListDataColumn<float> perLevelEffect; // effect value by level
};
ZANDREL_DERIVED_RECORD(
    PowerupItemData, ItemRecord,
    (ItemName)(IconName)(ShopIconName)(Descript)(UnlockPlayerLevel)(PowerUpType)(InitItemLevel)(MaxItemLevel)(Currency)(perLevelCost)(AttributeID)(perLevelEffect))

struct PowerupItemContainer {
    std::vector<PowerupItemData> PowerupItems;
};
ZANDREL_RECORD(PowerupItemContainer, (PowerupItems))

struct PowerupItemTable {
    using Container = PowerupItemContainer;
    static constexpr const char* Path = "Common/PowerupItems";
    std::shared_ptr<PowerupItemContainer> table;
    RecordIndex<std::string, PowerupItemData> powerupItemDataDictionary;

    bool Build(std::shared_ptr<PowerupItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
