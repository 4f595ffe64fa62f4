#pragma once
// Table "Common/ShopItems": the entries of the shop screens. `ShopItems` is a JSON object whose member
// names are the entry ids; the index enumerates the entries in id order (the order of the members as
// the reader keeps them).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gamedata/model/Enums.h"
#include "gamedata/model/ItemReferenceData.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"
#include "gamedata/tables/TableValueForms.h"

namespace Corvane::Zandrel {

struct ShopItemData {
    ItemType Category = ItemType::None; // goods category
    ShopType Type = ShopType::NormalShop;
    CurrencyType Currency = CurrencyType::Gold;
    Decimal DefaultPrice = 0;
    Corvane::Zandrel::ShopShelf ShopShelf = Corvane::Zandrel::ShopShelf::Gift;
    ItemReferenceData ItemRef; // what the entry gives; JSON {"itemType": ..., "itemID": ...}

    // DefaultPrice truncated toward zero (saturated to the 32-bit range).
    int32_t IntPrice() const;
    // The price as the shop shows it in the current culture: two decimals for CNY ("6.00"), else a
    // whole number ("7" for 6.99), and "" for a price of 0 in a currency other than CNY.
    std::string PriceDesc() const;
};
ZANDREL_RECORD(ShopItemData, (Category)(Type)(Currency)(DefaultPrice)(ShopShelf)(ItemRef))

struct ShopItemContainer {
    std::map<std::string, ShopItemData> ShopItems;
};
ZANDREL_RECORD(ShopItemContainer, (ShopItems))

struct ShopItemTable {
    using Container = ShopItemContainer;
    static constexpr const char* Path = "Common/ShopItems";
    std::shared_ptr<ShopItemContainer> table;
    RecordIndex<std::string, ShopItemData> shopItemDataDictionary; // the table's own map

    bool Build(std::shared_ptr<ShopItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
