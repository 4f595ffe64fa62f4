// JSON hooks and index building of the shop, package, payment and advertisement tables.
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Format.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/ShopItemContainer.h"

namespace Corvane::Zandrel {

ZANDREL_RECORD_JSON(ShopItemData)
ZANDREL_RECORD_JSON(ShopItemContainer)
ZANDREL_RECORD_JSON(PackageUnlock)
ZANDREL_RECORD_JSON(PackageItemData::ValidityPeriod)
ZANDREL_RECORD_JSON(PackageItemData)
ZANDREL_RECORD_JSON(PackageItemContainer)
ZANDREL_RECORD_JSON(PaymentItemData)
ZANDREL_RECORD_JSON(TicketFragCategoryWeightData)
ZANDREL_RECORD_JSON(TicketFragIDWeightData)
ZANDREL_RECORD_JSON(TicketShopItemData)
ZANDREL_RECORD_JSON(TicketOwnFragShopItemData)
ZANDREL_RECORD_JSON(TicketOwnNotFragShopItemData)
ZANDREL_RECORD_JSON(TicketCurrencyShopItemData)
ZANDREL_RECORD_JSON(PaymentContainer)
ZANDREL_RECORD_JSON(AdvertisementItem)
ZANDREL_RECORD_JSON(AdvertisementContainer)

int32_t ShopItemData::IntPrice() const
{
    // Truncation drops the fraction toward zero, so 6.99 gives 6 and -6.99 gives -6. PriceDesc
    // rounds instead, so the two can differ by one for the same price.
    const double price = std::trunc(DefaultPrice);
    // NaN compares false with both limits below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(price)) return 0;
    // The limits are tested before the cast because converting a double outside the int32_t range
    // is undefined. Both limits are exact in a double, so 3000000000.0 gives 2147483647.
    if (price >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (price <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(price);
}

std::string ShopItemData::PriceDesc() const
{
    // The currency alone picks the pattern: 6 becomes "6.00" in CNY and "6" elsewhere. "#" has no
    // mandatory digit, which is why a zero price gives an empty text.
    return Engine::Format::Number(static_cast<double>(DefaultPrice), Currency == CurrencyType::CNY ? "0.00" : "#");
}

bool ShopItemTable::Build(std::shared_ptr<ShopItemContainer> loaded, std::string& error)
{
    // KeepTable has to come first: the loop below walks the stored table, and the record pointers
    // share its ownership. With a null table it sets the error, and the index is left untouched.
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // TryAdd refuses keys that are present, so without this a second Build would keep the records
    // of the earlier table.
    shopItemDataDictionary.Clear();
    // Each index entry points at the map's own element and shares the table's reference count, so
    // nothing is copied and a held record keeps the whole table alive. The loop binds by reference
    // for that reason; a copy's address would dangle.
    for (auto& [id, item] : table->ShopItems)
        shopItemDataDictionary.TryAdd(id, std::shared_ptr<ShopItemData>(table, &item)); // map keys are unique
    return true;
}

bool PackageItemTable::Build(std::shared_ptr<PackageItemContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    packageItemDataDictionary.Clear();
    // The key is read from each record's ItemID, and the first repeated one stops the indexing
    // with an error that names the list. The entries before it stay in the index.
    return IndexRecords(packageItemDataDictionary, table, table->PackageItems, &PackageItemData::ItemID, "PackageItems",
                        error);
}

bool PaymentTable::Build(std::shared_ptr<PaymentContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // All four indexes are emptied before any is filled, so a failure part way leaves the later
    // ones empty rather than holding records of an earlier table.
    paymentItemDataDictionary.Clear();
    ticketOwnFragShopItemDataDic.Clear();
    ticketOwnNotFragShopItemDataDic.Clear();
    ticketCurrencyShopItemDataDic.Clear();
    // The && chain stops at the first list with a duplicate, so error describes that list alone.
    // Ids need to be unique within one list only, since each list has its own index.
    return IndexRecords(paymentItemDataDictionary, table, table->PaymentItemDatas, &PaymentItemData::ItemID,
                        "PaymentItemDatas", error) &&
           IndexRecords(ticketOwnFragShopItemDataDic, table, table->TicketOwnFragShopItemDatas,
                        &TicketOwnFragShopItemData::ItemID, "TicketOwnFragShopItemDatas", error) &&
           IndexRecords(ticketOwnNotFragShopItemDataDic, table, table->TicketOwnNotFragShopItemDatas,
                        &TicketOwnNotFragShopItemData::ItemID, "TicketOwnNotFragShopItemDatas", error) &&
           IndexRecords(ticketCurrencyShopItemDataDic, table, table->TicketCurrencyShopItemDatas,
                        &TicketCurrencyShopItemData::ItemID, "TicketCurrencyShopItemDatas", error);
}

bool AdvertisementTable::Build(std::shared_ptr<AdvertisementContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    advertisementItemDictionary.Clear();
    advertisementItemCategoryDictionary.Clear();
    for (AdvertisementItem& item : table->AdvertisementItems) {
        // One pointer serves both indexes, so a lookup by id and one by category reach the same
        // object.
        const std::shared_ptr<AdvertisementItem> shared(table, &item);
        if (!advertisementItemDictionary.TryAdd(item.ItemID, shared)) {
            error = "duplicate key " + item.ItemID + " in AdvertisementItems";
            return false;
        }
        // A category can hold one item only. If "a" and "b" share a category, "b" is already in
        // the id index when it is refused here, so a failed Build leaves the two indexes with
        // different counts.
        if (!advertisementItemCategoryDictionary.TryAdd(item.Category, shared)) {
            error = "duplicate category " + KeyText(item.Category) + " in AdvertisementItems (again at " + item.ItemID +
                    ")";
            return false;
        }
    }
    return true;
}

} // namespace Corvane::Zandrel
