/*
 * Describes the valuable items for the record reader and declares the table that looks them up by
 * a text key. The container owns the records in file order, and the index holds pointers that
 * share ownership of it.
 */
#pragma once
// Table "Common/ValuableItemData": luxury goods sold at the home market.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct ValuableItemData {
    std::string ItemID;
    // The member has the same name as its enum and hides it inside the struct, so the type must be
    // written with its namespace here and on the next field.
    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::ValuableItem;
    Corvane::Zandrel::ValuableItemType ValuableItemType = Corvane::Zandrel::ValuableItemType::V1;
    std::string IconName;
    std::string Name;
    std::string Description;
    BigNumberReward Price; // what selling one gives
};
ZANDREL_RECORD(ValuableItemData, (ItemID)(ItemType)(ValuableItemType)(IconName)(Name)(Description)(Price))

struct ValuableItemContainer {
    std::vector<ValuableItemData> ValuableItemDatas;
};
ZANDREL_RECORD(ValuableItemContainer, (ValuableItemDatas))

struct ValuableItemTable {
    using Container = ValuableItemContainer;
    static constexpr const char* Path = "Common/ValuableItemData";
    std::shared_ptr<ValuableItemContainer> table;
    RecordIndex<std::string, ValuableItemData> valuableItemDatas;

    bool Build(std::shared_ptr<ValuableItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
