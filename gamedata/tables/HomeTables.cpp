// JSON hooks and index building of the home base, defence cannon and off-line income tables.
#include <utility>

#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/HomeDefCannonContainer.h"
#include "gamedata/tables/PlayerOffLineContainer.h"
#include "gamedata/tables/RecordReader.h"

namespace Corvane::Zandrel {

// Base records, nested records and containers each have their own hook here, so a record type
// added to one of these tables gets its line in this list too.
ZANDREL_RECORD_JSON(HomeBuildData)
ZANDREL_RECORD_JSON(HomeBuildOtherData)
ZANDREL_RECORD_JSON(HomeHeadquartersData)
ZANDREL_RECORD_JSON(HomeGarageData)
ZANDREL_RECORD_JSON(HomeUAVResearchData)
ZANDREL_RECORD_JSON(HomeDefBuildData)
ZANDREL_RECORD_JSON(HomeMarketGridData)
ZANDREL_RECORD_JSON(HomeMarketData)
ZANDREL_RECORD_JSON(HomeWorkshopData)
ZANDREL_RECORD_JSON(HomeRadarDispatchGridData)
ZANDREL_RECORD_JSON(HomeRadarStationData)
ZANDREL_RECORD_JSON(NeedHomeBuildLevelData)
ZANDREL_RECORD_JSON(HomeBuildLevelData)
ZANDREL_RECORD_JSON(HomeHeadquartersLevelData)
ZANDREL_RECORD_JSON(HomeGarageLevelData)
ZANDREL_RECORD_JSON(HomeUAVResearchLevelData)
ZANDREL_RECORD_JSON(HomeDefBuildLevelData)
ZANDREL_RECORD_JSON(HomeMarketLevelData)
ZANDREL_RECORD_JSON(HomeWorkshopLevelData)
ZANDREL_RECORD_JSON(HomeRadarStationLevelData)
ZANDREL_RECORD_JSON(HomeContainer)
ZANDREL_RECORD_JSON(HomeDefCannonData)
ZANDREL_RECORD_JSON(HomeDefCannonContainer)
ZANDREL_RECORD_JSON(PlayerOffLineTimeData)
ZANDREL_RECORD_JSON(PlayerOffLineLevelData)
ZANDREL_RECORD_JSON(PlayerOffLineContainer)

namespace {

// A kind's building record (the first of its list) and its level records by Level.
template <class BuildRecord, class LevelRecord>
bool IndexKind(const std::shared_ptr<HomeContainer>& table, std::vector<BuildRecord>& builds, const char* buildsName,
               std::vector<LevelRecord>& levels, const char* levelsName, std::shared_ptr<BuildRecord>& build,
               RecordIndex<int32_t, LevelRecord>& levelIndex, std::string& error)
{
    // Both outputs are emptied before the first check, so a kind that fails on an empty list keeps
    // no record of an earlier load.
    levelIndex.Clear();
    build.reset();
    // front() on an empty vector is undefined, so this test has to come before the building record
    // is taken. The list name goes into the error because the same template serves seven kinds.
    if (builds.empty()) {
        error = std::string(buildsName) + " is empty";
        return false;
    }
    // Aliasing pointer: it points at the first element inside the container's vector but shares
    // ownership of the whole container, so nothing is copied and the container lives as long as
    // someone holds the record. The vector must not grow or be reordered afterwards, or the
    // pointer would dangle. With two entries in the list, the second is simply not used.
    build = std::shared_ptr<BuildRecord>(table, &builds.front());
    // Level is inherited from HomeBuildLevelData, which is why one template can key the level list
    // of each kind.
    return IndexRecords(levelIndex, table, levels, &LevelRecord::Level, levelsName, error);
}

// Turns a record pointer into a pointer to its base while sharing ownership. A null pointer stays
// null, so a failed lookup passes through unchanged. T is named by the caller and U is deduced.
template <class T, class U> std::shared_ptr<T> Up(const std::shared_ptr<U>& p)
{
    return std::static_pointer_cast<T>(p);
}

} // namespace

// Takes over the container, then indexes the building list and the seven kinds in turn. Use the
// lookups only after it has returned true, since a failure ends the work part way.
bool HomeTable::Build(std::shared_ptr<HomeContainer> loaded, std::string& error)
{
    // Has to succeed first: the code below dereferences table and hands it on as the owner of the
    // records.
    if (!KeepTable(table, std::move(loaded), error)) return false;
    HomeContainer& t = *table;
    homeBuildDataDic.Clear();
    // The && chain stops at the first failure, so error describes that list and no later step
    // overwrites it. For example, an empty HomeGarageDatas gives "HomeGarageDatas is empty" and
    // the UAV research step and those after it do not run. A new kind needs its own IndexKind link
    // here.
    return IndexRecords(homeBuildDataDic, table, t.HomeBuilddatas, &HomeBuildData::ItemID, "HomeBuilddatas", error) &&
           IndexKind(table, t.HomeHeadquartersDatas, "HomeHeadquartersDatas", t.HomeHeadquartersLevelDatas,
                     "HomeHeadquartersLevelDatas", homeHeadquartersData, homeHeadquartersLevelDataDictionary, error) &&
           IndexKind(table, t.HomeGarageDatas, "HomeGarageDatas", t.HomeGarageLevelDatas, "HomeGarageLevelDatas",
                     homeGarageData, homeGarageLevelDataDictionary, error) &&
           IndexKind(table, t.HomeUAVResearchDatas, "HomeUAVResearchDatas", t.HomeUAVResearchLevelDatas,
                     "HomeUAVResearchLevelDatas", homeUAVResearchData, homeUAVResearchLevelDataDictionary, error) &&
           IndexKind(table, t.HomeMarketDatas, "HomeMarketDatas", t.HomeMarketLevelDatas, "HomeMarketLevelDatas",
                     homeMarketData, homeMarketLevelDataDictionary, error) &&
           IndexKind(table, t.HomeDefBuildDatas, "HomeDefBuildDatas", t.HomeDefBuildLevelDatas,
                     "HomeDefBuildLevelDatas", homeDefBuildData, homeDefBuildLevelDataDictionary, error) &&
           IndexKind(table, t.HomeWorkshopDatas, "HomeWorkshopDatas", t.HomeWorkshopLevelDatas,
                     "HomeWorkshopLevelDatas", homeWorkshopData, homeWorkshopLevelDataDictionary, error) &&
           IndexKind(table, t.HomeRadarStationDatas, "HomeRadarStationDatas", t.HomeRadarStationLevelDatas,
                     "HomeRadarStationLevelDatas", homeRadarStationData, homeRadarStationLevelDataDictionary, error);
}

// Each case converts the kind's pointer to the base type and shares its ownership. The result is
// also null for a valid kind before a Build has set its record.
std::shared_ptr<HomeBuildOtherData> HomeTable::GetBuildData(HomeBuildType type) const
{
    switch (type) {
    case HomeBuildType::Headquarters:
        return homeHeadquartersData;
    case HomeBuildType::Garage:
        return homeGarageData;
    case HomeBuildType::UAVResearch:
        return homeUAVResearchData;
    case HomeBuildType::DefBuild:
        return homeDefBuildData;
    case HomeBuildType::Market:
        return homeMarketData;
    case HomeBuildType::Workshop:
        return homeWorkshopData;
    case HomeBuildType::RadarStation:
        return homeRadarStationData;
    // Covers None and kinds without a case; a new kind has to be added to this switch and to the
    // one in GetBuildLevelData.
    default:
        return nullptr;
    }
}

// Picks the kind's own index, then looks the level up in it: Garage with level 3 reads key 3 of
// homeGarageLevelDataDictionary, whatever level 3 means for other kinds. The caller gets the base
// part; fields such as RefreshSecond need a cast to the derived record, which the virtual
// destructor makes possible with a dynamic cast.
std::shared_ptr<HomeBuildLevelData> HomeTable::GetBuildLevelData(HomeBuildType type, int32_t level) const
{
    switch (type) {
    case HomeBuildType::Headquarters:
        return Up<HomeBuildLevelData>(homeHeadquartersLevelDataDictionary.Get(level));
    case HomeBuildType::Garage:
        return Up<HomeBuildLevelData>(homeGarageLevelDataDictionary.Get(level));
    case HomeBuildType::UAVResearch:
        return Up<HomeBuildLevelData>(homeUAVResearchLevelDataDictionary.Get(level));
    case HomeBuildType::DefBuild:
        return Up<HomeBuildLevelData>(homeDefBuildLevelDataDictionary.Get(level));
    case HomeBuildType::Market:
        return Up<HomeBuildLevelData>(homeMarketLevelDataDictionary.Get(level));
    case HomeBuildType::Workshop:
        return Up<HomeBuildLevelData>(homeWorkshopLevelDataDictionary.Get(level));
    case HomeBuildType::RadarStation:
        return Up<HomeBuildLevelData>(homeRadarStationLevelDataDictionary.Get(level));
    default:
        return nullptr;
    }
}

bool HomeDefCannonTable::Build(std::shared_ptr<HomeDefCannonContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // Empties the index before refilling it, so a second Build does not mix the cannons of two
    // containers.
    homeDefCannonDataDictionary.Clear();
    return IndexRecords(homeDefCannonDataDictionary, table, table->HomeDefCannonDatas, &HomeDefCannonData::ItemID,
                        "HomeDefCannonDatas", error);
}

bool PlayerOffLineTable::Build(std::shared_ptr<PlayerOffLineContainer> loaded, std::string& error)
{
    if (!KeepTable(table, std::move(loaded), error)) return false;
    // Both results are dropped before the empty check, so a refused table leaves neither the time
    // record nor the levels of an earlier load.
    playerOffLineTimeData.reset();
    playerOffLineLevelDatas.Clear();
    if (table->PlayerOffLineTimeDatas.empty()) {
        error = "PlayerOffLineTimeDatas is empty";
        return false;
    }
    // Only the first time record is used. The pointer refers into the vector and shares ownership
    // of the container, as in IndexKind, so the list must keep its storage.
    playerOffLineTimeData = std::shared_ptr<PlayerOffLineTimeData>(table, &table->PlayerOffLineTimeDatas.front());
    // Runs last and decides the result; if it fails, playerOffLineTimeData is already set, so
    // callers must go by the return value.
    return IndexRecords(playerOffLineLevelDatas, table, table->PlayerOffLineLevelDatas,
                        &PlayerOffLineLevelData::LevelID, "PlayerOffLineLevelDatas", error);
}

} // namespace Corvane::Zandrel
