/*
 * Holds the fragment record, the field list that ties it to its JSON names, and the table type
 * that names the data path. The JSON list lands in the container; Build takes that container, and
 * the table offers the records through an index keyed by string.
 */
#pragma once
// Table "Common/FragmentItems": collectibles that unlock cars and wingmen, feed the workshop and pay
// for dispatches.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/ItemReferenceData.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct FragmentItemData : ItemRecord, ITicketFragCategory {
    // Sets the inherited itemType at construction, so a record made in code already counts as a
    // Fragment before a field is assigned.
    FragmentItemData() { itemType = Corvane::Zandrel::ItemType::Fragment; }
    TicketFragCategoryEnum TicketFragCategory() const override { return ticketFragCategory; }
    void SetTicketFragCategory(TicketFragCategoryEnum value) { ticketFragCategory = value; }

    // Backs the ITicketFragCategory getter. A data member cannot share its name with the method
    // TicketFragCategory, so the JSON name is given by hand in the field list.
    TicketFragCategoryEnum ticketFragCategory = TicketFragCategoryEnum::A; // JSON "TicketFragCategory"
    FragmentCatgory Catgory = FragmentCatgory::Other;
    std::string IconName;
    std::string Name;
    std::string Description;
    std::string UnlockDesc;
};
// The strings are the keys in the data, so "Catgory" must keep this spelling as long as the data
// uses it.
ZANDREL_RECORD_FIELDS(FragmentItemData, Field("ItemType", &FragmentItemData::itemType),
                      Field("ItemID", &FragmentItemData::itemID),
                      Field("TicketFragCategory", &FragmentItemData::ticketFragCategory),
                      Field("Catgory", &FragmentItemData::Catgory), Field("IconName", &FragmentItemData::IconName),
                      Field("Name", &FragmentItemData::Name), Field("Description", &FragmentItemData::Description),
                      Field("UnlockDesc", &FragmentItemData::UnlockDesc))

struct FragmentItemContainer {
    std::vector<FragmentItemData> FragmentItems;
};
ZANDREL_RECORD(FragmentItemContainer, (FragmentItems))

struct FragmentItemTable {
    using Container = FragmentItemContainer;
    static constexpr const char* Path = "Common/FragmentItems";
    std::shared_ptr<FragmentItemContainer> table;
    RecordIndex<std::string, FragmentItemData> fragmentItemDataDictionary;

    bool Build(std::shared_ptr<FragmentItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
