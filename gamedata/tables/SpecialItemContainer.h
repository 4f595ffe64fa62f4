/*
 * Describes special items for the record reader and declares the table that indexes them. Each
 * record extends ItemRecord, sets its item type on construction and carries a category plus an
 * ExtraValue with the amount. Build takes the container read from Path, and the index then hands
 * out records by their text key.
 */
#pragma once
// Table "Common/SpecialItemData": experience, energy and mission points as items.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

// A free parameter of a special item (how much one item is worth).
struct ExtraValue {
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
};
ZANDREL_RECORD(ExtraValue, (IntValue)(FloatValue))

struct SpecialItemData : ItemRecord {
    // The enum is nested, so the plain name Category inside this struct means this one; the field
    // is therefore called ItemCategory.
    ZANDREL_NESTED_ENUM(Category, int32_t, (None, 0)(Experience, 1)(Energy, 2)(DailyPoint, 3)(WeeklyPoint, 4))

    SpecialItemData() { itemType = Corvane::Zandrel::ItemType::SpecialItem; }

    Category ItemCategory = Category::None;
    std::string IconName;
    std::string Name;
    std::string BagDescription;
    std::string Description;
    ExtraValue ExtraInfo;
};
// Only the fields added here are listed; those of ItemRecord come in through the base named in the
// macro.
ZANDREL_DERIVED_RECORD(SpecialItemData, ItemRecord,
                       (ItemCategory)(IconName)(Name)(BagDescription)(Description)(ExtraInfo))

struct SpecialItemContainer {
    std::vector<SpecialItemData> SpecialItems;
};
ZANDREL_RECORD(SpecialItemContainer, (SpecialItems))

struct SpecialItemTable {
    using Container = SpecialItemContainer;
    static constexpr const char* Path = "Common/SpecialItemData";
    std::shared_ptr<SpecialItemContainer> table;
    RecordIndex<std::string, SpecialItemData> specialItemDataDictionary;

    bool Build(std::shared_ptr<SpecialItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
