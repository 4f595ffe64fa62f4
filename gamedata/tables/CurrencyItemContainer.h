#pragma once
// Table "Common/CurrencyItems": grants of a currency. `Extra` names a further currency item granted
// together with this one (a chain that ends at an item without `Extra`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct CurrencyItemData : ItemRecord {
    CurrencyItemData() { itemType = Corvane::Zandrel::ItemType::Currency; }

    Corvane::Zandrel::CurrencyType CurrencyType = Corvane::Zandrel::CurrencyType::Gold;
    bool UseWorkshopReward = false; // Amount counts minutes of the home workshop's output
    int32_t Amount = 0;
    std::string Extra;
    std::string IconName;
    std::string Name;
    std::string Description;
    bool UseExtraEarning = false; // lookups scale Amount by the extra earning of the last finished level
};
ZANDREL_DERIVED_RECORD(CurrencyItemData, ItemRecord,
                       (CurrencyType)(UseWorkshopReward)(Amount)(Extra)(IconName)(Name)(Description)(UseExtraEarning))

struct CurrencyItemContainer {
    std::vector<CurrencyItemData> CurrencyItems;
};
ZANDREL_RECORD(CurrencyItemContainer, (CurrencyItems))

struct CurrencyItemTable {
    using Container = CurrencyItemContainer;
    static constexpr const char* Path = "Common/CurrencyItems";
    std::shared_ptr<CurrencyItemContainer> table;
    RecordIndex<std::string, CurrencyItemData> currencyItemDataDictionary;

    bool Build(std::shared_ptr<CurrencyItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
