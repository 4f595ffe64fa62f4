// JSON hooks and index building of the item and currency tables.
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/NameContainer.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/tables/ValuableItemContainer.h"

namespace Corvane::Zandrel {

// ItemRecord has a hook of its own beside the item records, as it is the shared base that supplies
// "ItemType" and "ItemID", for instance to HeartItemData.
ZANDREL_RECORD_JSON(ItemRecord)
ZANDREL_RECORD_JSON(NameContainer)
ZANDREL_RECORD_JSON(CurrencyItemData)
ZANDREL_RECORD_JSON(CurrencyItemContainer)
ZANDREL_RECORD_JSON(HeartItemData)
ZANDREL_RECORD_JSON(HeartCapacityData)
ZANDREL_RECORD_JSON(HeartItemContainer)
ZANDREL_RECORD_JSON(PowerupItemData)
ZANDREL_RECORD_JSON(PowerupItemContainer)
ZANDREL_RECORD_JSON(ExtraValue)
ZANDREL_RECORD_JSON(SpecialItemData)
ZANDREL_RECORD_JSON(SpecialItemContainer)
ZANDREL_RECORD_JSON(FragmentItemData)
ZANDREL_RECORD_JSON(FragmentItemContainer)
ZANDREL_RECORD_JSON(ValuableItemData)
ZANDREL_RECORD_JSON(ValuableItemContainer)
ZANDREL_RECORD_JSON(DecorateItemData)
ZANDREL_RECORD_JSON(DecorateDataContainer)

bool NameTable::Build(std::shared_ptr<NameContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // The names are kept as a list, without a key, so repeated names are not refused here. The
    // assignment replaces the earlier list, which is why no Clear comes before it.
    nameDataList = table->NameDataItems;
    return true;
}

// The pattern of the keyed tables below: keep the container, empty the index, then index the list
// by ItemID. The container has to be kept first because the index is built from table and from a
// list inside it.
bool CurrencyItemTable::Build(std::shared_ptr<CurrencyItemContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    currencyItemDataDictionary.Clear();
    return IndexRecords(currencyItemDataDictionary, table, table->CurrencyItems, &CurrencyItemData::ItemID,
                        "CurrencyItems", error);
}

bool HeartItemTable::Build(std::shared_ptr<HeartItemContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // Both indexes are emptied before either is filled. If HeartItems fails, the && skips the
    // capacity steps, and their index is then empty instead of holding steps of an earlier load.
    heartItemDataDictionary.Clear();
    heartCapacityDataDictionary.Clear();
    // The two keys differ in kind: HeartItemData::ItemID is the getter inherited from ItemRecord
    // and gives a string, while HeartCapacityData::ItemID is a plain int32_t field with the step
    // number. Each has its own index, so step 1 cannot clash with a heart item whose id is "1".
    return IndexRecords(heartItemDataDictionary, table, table->HeartItems, &HeartItemData::ItemID, "HeartItems",
                        error) &&
           IndexRecords(heartCapacityDataDictionary, table, table->HeartCapacityItems, &HeartCapacityData::ItemID,
                        "HeartCapacityItems", error);
}

bool PowerupItemTable::Build(std::shared_ptr<PowerupItemContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    powerupItemDataDictionary.Clear();
    // The owner and the list passed here must belong to the same container.
    return IndexRecords(powerupItemDataDictionary, table, table->PowerupItems, &PowerupItemData::ItemID, "PowerupItems",
                        error);
}

bool SpecialItemTable::Build(std::shared_ptr<SpecialItemContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // Without this, a rebuild would start from the special items of the earlier container.
    specialItemDataDictionary.Clear();
    return IndexRecords(specialItemDataDictionary, table, table->SpecialItems, &SpecialItemData::ItemID, "SpecialItems",
                        error);
}

bool FragmentItemTable::Build(std::shared_ptr<FragmentItemContainer> loaded, std::string& error)
{
    // A refusal here returns before Clear, so this method leaves the fragment index as it was.
    if (!KeepTable(table, std::move(loaded), error)) return false;
    fragmentItemDataDictionary.Clear();
    return IndexRecords(fragmentItemDataDictionary, table, table->FragmentItems, &FragmentItemData::ItemID,
                        "FragmentItems", error);
}

bool ValuableItemTable::Build(std::shared_ptr<ValuableItemContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    valuableItemDatas.Clear();
    // Two names differ only in their first letter: valuableItemDatas is the lookup being filled,
    // ValuableItemDatas the container's list it is filled from.
    return IndexRecords(valuableItemDatas, table, table->ValuableItemDatas, &ValuableItemData::ItemID,
                        "ValuableItemDatas", error);
}

// Here the names do not follow the other tables: the records are DecorateItemData, their list is
// DecorateItems and the lookup is decorateDataDictionary.
bool DecorateTable::Build(std::shared_ptr<DecorateDataContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    decorateDataDictionary.Clear();
    return IndexRecords(decorateDataDictionary, table, table->DecorateItems, &DecorateItemData::ItemID, "DecorateItems",
                        error);
}

} // namespace Corvane::Zandrel
