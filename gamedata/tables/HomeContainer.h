#pragma once
// Table "Common/HomeData": the buildings of the home base. One list names every building; then each
// building kind has a list holding its one building record and a list of its level records (a level
// record describes a level and what rising from it to the next costs).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct HomeBuildData {
    std::string ItemID;
    HomeBuildType BuildType = HomeBuildType::None;
    std::string BuildName;
    std::string BuildIcon;
    int32_t InitLevel = 0;
    int32_t MaxLevel = 0;
};
ZANDREL_RECORD(HomeBuildData, (ItemID)(BuildType)(BuildName)(BuildIcon)(InitLevel)(MaxLevel))

// ---- building records ----

struct HomeBuildOtherData {
    virtual ~HomeBuildOtherData() = default;
    std::string ItemID;
};
ZANDREL_RECORD(HomeBuildOtherData, (ItemID))

struct HomeHeadquartersData : HomeBuildOtherData {};
ZANDREL_DERIVED_RECORD(HomeHeadquartersData, HomeBuildOtherData, )
struct HomeGarageData : HomeBuildOtherData {};
ZANDREL_DERIVED_RECORD(HomeGarageData, HomeBuildOtherData, )
struct HomeUAVResearchData : HomeBuildOtherData {};
ZANDREL_DERIVED_RECORD(HomeUAVResearchData, HomeBuildOtherData, )
struct HomeDefBuildData : HomeBuildOtherData {};
ZANDREL_DERIVED_RECORD(HomeDefBuildData, HomeBuildOtherData, )

// One order slot of the market.
struct HomeMarketGridData {
    bool FromOwnItem = false; // the order asks for a valuable the player owns
};
ZANDREL_RECORD(HomeMarketGridData, (FromOwnItem))

struct HomeMarketData : HomeBuildOtherData {
    std::vector<HomeMarketGridData> RefreshGrids;
    Payment RefreshPayment; // price of a manual refresh
    int32_t InitItemCapacity = 0;
    int32_t ItemCapacitySum = 0;
    Payment ItemCapacityPayment; // price of opening a stock slot
};
ZANDREL_DERIVED_RECORD(HomeMarketData, HomeBuildOtherData,
                       (RefreshGrids)(RefreshPayment)(InitItemCapacity)(ItemCapacitySum)(ItemCapacityPayment))

struct HomeWorkshopData : HomeBuildOtherData {
    std::string SpendMaterial; // fragment id the workshop consumes
    ItemType RewardType = ItemType::None;
    std::string RewardID;
    int32_t RewardMinute = 0; // production period
};
ZANDREL_DERIVED_RECORD(HomeWorkshopData, HomeBuildOtherData, (SpendMaterial)(RewardType)(RewardID)(RewardMinute))

// One dispatch slot of the radar station.
struct HomeRadarDispatchGridData {
    std::string SpendMaterial; // item id spent to start
    int32_t SpendAmount = 0;
    int32_t MissionID = 0; // dispatch mission
};
ZANDREL_RECORD(HomeRadarDispatchGridData, (SpendMaterial)(SpendAmount)(MissionID))

struct HomeRadarStationData : HomeBuildOtherData {
    std::vector<HomeRadarDispatchGridData> DispatchGridList;
};
ZANDREL_DERIVED_RECORD(HomeRadarStationData, HomeBuildOtherData, (DispatchGridList))

// ---- level records ----

struct NeedHomeBuildLevelData {
    HomeBuildType Type = HomeBuildType::None;
    int32_t Level = 0;
};
ZANDREL_RECORD(NeedHomeBuildLevelData, (Type)(Level))

struct HomeBuildLevelData {
    virtual ~HomeBuildLevelData() = default;

    int32_t Level = 0;
    int32_t NeedReputation = 0;  // to rise to the next level
    int32_t NeedLevelUnlock = 0; // map level that must be unlocked for the next level
    std::vector<NeedHomeBuildLevelData> NeedHomeBuildLevelList;
    BigNumberPayment UpLevelPayment; // price of the next level
    float BaseProfitRatio = 0.0f;    // income ratio at this level
};
ZANDREL_RECORD(HomeBuildLevelData,
               (Level)(NeedReputation)(NeedLevelUnlock)(NeedHomeBuildLevelList)(UpLevelPayment)(BaseProfitRatio))

struct HomeHeadquartersLevelData : HomeBuildLevelData {};
ZANDREL_DERIVED_RECORD(HomeHeadquartersLevelData, HomeBuildLevelData, )
struct HomeGarageLevelData : HomeBuildLevelData {};
ZANDREL_DERIVED_RECORD(HomeGarageLevelData, HomeBuildLevelData, )
struct HomeUAVResearchLevelData : HomeBuildLevelData {};
ZANDREL_DERIVED_RECORD(HomeUAVResearchLevelData, HomeBuildLevelData, )
struct HomeDefBuildLevelData : HomeBuildLevelData {};
ZANDREL_DERIVED_RECORD(HomeDefBuildLevelData, HomeBuildLevelData, )

struct HomeMarketLevelData : HomeBuildLevelData {
    int32_t RefreshSecond = 0; // automatic order refresh interval
    std::vector<ValuableItemType> UnlockValuableItems;
};
ZANDREL_DERIVED_RECORD(HomeMarketLevelData, HomeBuildLevelData, (RefreshSecond)(UnlockValuableItems))

struct HomeWorkshopLevelData : HomeBuildLevelData {
    BigNumber SpendMaterialCapacity;
    BigNumber SpendMaterial; // material used per period
    BigNumber RewardCapacity;
    BigNumber RewardAmount; // output per period
};
ZANDREL_DERIVED_RECORD(HomeWorkshopLevelData, HomeBuildLevelData,
                       (SpendMaterialCapacity)(SpendMaterial)(RewardCapacity)(RewardAmount))

struct HomeRadarStationLevelData : HomeBuildLevelData {
    int32_t NeedWingmanLevel = 0;
    int32_t OverriteMissionTime = 0; // dispatch duration in minutes
};
ZANDREL_DERIVED_RECORD(HomeRadarStationLevelData, HomeBuildLevelData, (NeedWingmanLevel)(OverriteMissionTime))

struct HomeContainer {
    std::vector<HomeBuildData> HomeBuilddatas;
    std::vector<HomeHeadquartersData> HomeHeadquartersDatas;
    std::vector<HomeHeadquartersLevelData> HomeHeadquartersLevelDatas;
    std::vector<HomeGarageData> HomeGarageDatas;
    std::vector<HomeGarageLevelData> HomeGarageLevelDatas;
    std::vector<HomeUAVResearchData> HomeUAVResearchDatas;
    std::vector<HomeUAVResearchLevelData> HomeUAVResearchLevelDatas;
    std::vector<HomeDefBuildData> HomeDefBuildDatas;
    std::vector<HomeDefBuildLevelData> HomeDefBuildLevelDatas;
    std::vector<HomeMarketData> HomeMarketDatas;
    std::vector<HomeMarketLevelData> HomeMarketLevelDatas;
    std::vector<HomeWorkshopData> HomeWorkshopDatas;
    std::vector<HomeWorkshopLevelData> HomeWorkshopLevelDatas;
    std::vector<HomeRadarStationData> HomeRadarStationDatas;
    std::vector<HomeRadarStationLevelData> HomeRadarStationLevelDatas;
};
ZANDREL_RECORD(
    HomeContainer,
    (HomeBuilddatas)(HomeHeadquartersDatas)(HomeHeadquartersLevelDatas)(HomeGarageDatas)(HomeGarageLevelDatas)(HomeUAVResearchDatas)(HomeUAVResearchLevelDatas)(HomeDefBuildDatas)(HomeDefBuildLevelDatas)(HomeMarketDatas)(HomeMarketLevelDatas)(HomeWorkshopDatas)(HomeWorkshopLevelDatas)(HomeRadarStationDatas)(HomeRadarStationLevelDatas))

struct HomeTable {
    using Container = HomeContainer;
    static constexpr const char* Path = "Common/HomeData";
    std::shared_ptr<HomeContainer> table;
    RecordIndex<std::string, HomeBuildData> homeBuildDataDic;
    // Each kind's building record (the first of its list) and its level records by Level.
    std::shared_ptr<HomeHeadquartersData> homeHeadquartersData;
    RecordIndex<int32_t, HomeHeadquartersLevelData> homeHeadquartersLevelDataDictionary;
    std::shared_ptr<HomeGarageData> homeGarageData;
    RecordIndex<int32_t, HomeGarageLevelData> homeGarageLevelDataDictionary;
    std::shared_ptr<HomeUAVResearchData> homeUAVResearchData;
    RecordIndex<int32_t, HomeUAVResearchLevelData> homeUAVResearchLevelDataDictionary;
    std::shared_ptr<HomeMarketData> homeMarketData;
    RecordIndex<int32_t, HomeMarketLevelData> homeMarketLevelDataDictionary;
    std::shared_ptr<HomeDefBuildData> homeDefBuildData;
    RecordIndex<int32_t, HomeDefBuildLevelData> homeDefBuildLevelDataDictionary;
    std::shared_ptr<HomeWorkshopData> homeWorkshopData;
    RecordIndex<int32_t, HomeWorkshopLevelData> homeWorkshopLevelDataDictionary;
    std::shared_ptr<HomeRadarStationData> homeRadarStationData;
    RecordIndex<int32_t, HomeRadarStationLevelData> homeRadarStationLevelDataDictionary;

    // Refuses a repeated building id or level, and a kind whose building list is empty.
    bool Build(std::shared_ptr<HomeContainer> loaded, std::string& error);

    // The building record of a kind, and its level record (null for None, a missing kind or level).
    std::shared_ptr<HomeBuildOtherData> GetBuildData(HomeBuildType type) const;
    std::shared_ptr<HomeBuildLevelData> GetBuildLevelData(HomeBuildType type, int32_t level) const;
};

} // namespace Corvane::Zandrel
