#pragma once
// Table "Common/HeartItemData": heart grants (the stamina that starting a level costs) and the
// purchasable steps of the heart capacity.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Payment.h"
#include "gamedata/tables/ItemRecord.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct HeartItemData : ItemRecord {
    HeartItemData() { itemType = Corvane::Zandrel::ItemType::Heart; }

    int32_t Amount = 0;
    std::string Extra; // a further heart item granted with this one, or empty
    std::string IconName;
    std::string Name;
    std::string Description;
};
ZANDREL_DERIVED_RECORD(HeartItemData, ItemRecord, (Amount)(Extra)(IconName)(Name)(Description))

struct HeartCapacityData {
    int32_t ItemID = 0; // the step number
    int32_t Capacity = 0;
    Corvane::Zandrel::Payment Payment;
};
ZANDREL_RECORD(HeartCapacityData, (ItemID)(Capacity)(Payment))

struct HeartItemContainer {
    std::vector<HeartItemData> HeartItems;
    std::vector<HeartCapacityData> HeartCapacityItems;
};
ZANDREL_RECORD(HeartItemContainer, (HeartItems)(HeartCapacityItems))

struct HeartItemTable {
    using Container = HeartItemContainer;
    static constexpr const char* Path = "Common/HeartItemData";
    std::shared_ptr<HeartItemContainer> table;
    RecordIndex<std::string, HeartItemData> heartItemDataDictionary;
    RecordIndex<int32_t, HeartCapacityData> heartCapacityDataDictionary;

    bool Build(std::shared_ptr<HeartItemContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
