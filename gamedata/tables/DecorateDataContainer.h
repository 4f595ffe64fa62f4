#pragma once
// Table "Common/DecorateItems": paint colours and decals, each for one car (`SpecialCharacter`); the
// entry that stands for no colour has the name key "Color_UnEquip" and no car.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct DecorateItemData : ItemRecord {
    DecorateItemData() { itemType = Corvane::Zandrel::ItemType::Decorate; }

    DecorateCategory Category = DecorateCategory::Color;
    std::string IconName;
    std::string FrameName;
    std::string AssetName;
    std::string Name;
    std::string SpecialCharacter; // the only car that can wear it
    std::string InGameAssetName;
    bool DefaultDecorate = false;
    Corvane::Zandrel::UnlockType UnlockType = Corvane::Zandrel::UnlockType::None;
    Payment CurrencyUnlockConsume; // the price when UnlockType is Currency
};
ZANDREL_DERIVED_RECORD(
    DecorateItemData, ItemRecord,
    (Category)(IconName)(FrameName)(AssetName)(Name)(SpecialCharacter)(InGameAssetName)(DefaultDecorate)(UnlockType)(CurrencyUnlockConsume))

struct DecorateDataContainer {
    std::vector<DecorateItemData> DecorateItems;
};
ZANDREL_RECORD(DecorateDataContainer, (DecorateItems))

struct DecorateTable {
    using Container = DecorateDataContainer;
    static constexpr const char* Path = "Common/DecorateItems";
    std::shared_ptr<DecorateDataContainer> table;
    RecordIndex<std::string, DecorateItemData> decorateDataDictionary;

    bool Build(std::shared_ptr<DecorateDataContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
