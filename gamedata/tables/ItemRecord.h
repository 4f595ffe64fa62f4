#pragma once
// ItemRecord: the common part of the item records that are seen as IItemData: the JSON members
// "ItemType" and "ItemID", read and written as the properties ItemType() / SetItemType() and
// ItemID() / SetItemID().
#include <string>

#include "gamedata/model/ItemReferenceData.h"
#include "gamedata/tables/RecordFields.h"

namespace Corvane::Zandrel {

struct ItemRecord : IItemData {
    Corvane::Zandrel::ItemType ItemType() const override { return itemType; }
    void SetItemType(Corvane::Zandrel::ItemType value) { itemType = value; }
    const std::string& ItemID() const override { return itemID; }
    void SetItemID(std::string value) { itemID = std::move(value); }

    Corvane::Zandrel::ItemType itemType = Corvane::Zandrel::ItemType::None;
    std::string itemID;
};
ZANDREL_RECORD_FIELDS(ItemRecord, Field("ItemType", &ItemRecord::itemType), Field("ItemID", &ItemRecord::itemID))

} // namespace Corvane::Zandrel
