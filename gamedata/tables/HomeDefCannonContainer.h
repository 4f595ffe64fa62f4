/*
 * Pairs the defence cannon records with a lookup by ItemID: Build takes the loaded container and
 * indexes its single list.
 */
#pragma once
// Table "Common/HomeDefCanonData": the defence cannons of the home base.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct HomeDefCannonData {
    std::string ItemID;
    // Starting value for a record built in code; ItemType is also a listed field, so it is data
    // and not a constant.
    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::HomeDefCannon;
    std::string Icon;
};
ZANDREL_RECORD(HomeDefCannonData, (ItemID)(ItemType)(Icon))

struct HomeDefCannonContainer {
    std::vector<HomeDefCannonData> HomeDefCannonDatas;
};
ZANDREL_RECORD(HomeDefCannonContainer, (HomeDefCannonDatas))

struct HomeDefCannonTable {
    using Container = HomeDefCannonContainer;
    // Spelled "Canon", unlike the types here; correcting it alone would name a different table.
    static constexpr const char* Path = "Common/HomeDefCanonData";
    std::shared_ptr<HomeDefCannonContainer> table;
    RecordIndex<std::string, HomeDefCannonData> homeDefCannonDataDictionary;

    bool Build(std::shared_ptr<HomeDefCannonContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
