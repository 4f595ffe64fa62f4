// The home base, defence cannon and off-line income tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/HomeDefCannonContainer.h"
#include "gamedata/tables/PlayerOffLineContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/TableLoad.h"
#include "tests/gamedata/TableTestSupport.h"

namespace Corvane::Zandrel {
namespace {

using TableTest::LoadFrom;

// Every kind with one building and one or two level records.
const char* const kHome = R"({
  "HomeBuilddatas": [{"ItemID": "Home_Headquarters", "BuildType": "Headquarters", "InitLevel": 1, "MaxLevel": 2},
                     {"ItemID": "Home_Market", "BuildType": "Market", "InitLevel": 1, "MaxLevel": 2}],
  "HomeHeadquartersDatas": [{"ItemID": "Home_Headquarters"}, {"ItemID": "Ignored"}],
  "HomeHeadquartersLevelDatas": [
    {"Level": 1, "NeedReputation": 50, "NeedLevelUnlock": 1, "BaseProfitRatio": 1.0,
     "UpLevelPayment": {"Currency": "Gold", "Price": "1.5A"},
     "NeedHomeBuildLevelList": [{"Type": "Market", "Level": 2}]},
    {"Level": 2, "BaseProfitRatio": 1.25}],
  "HomeGarageDatas": [{"ItemID": "Home_Garage"}], "HomeGarageLevelDatas": [{"Level": 1}],
  "HomeUAVResearchDatas": [{"ItemID": "Home_UAVResearch"}], "HomeUAVResearchLevelDatas": [{"Level": 1}],
  "HomeDefBuildDatas": [{"ItemID": "Home_DefBuild"}], "HomeDefBuildLevelDatas": [{"Level": 1}],
  "HomeMarketDatas": [{"ItemID": "Home_Market", "RefreshGrids": [{"FromOwnItem": false}, {"FromOwnItem": true}],
                       "RefreshPayment": {"Currency": "Diamond", "Price": 10}, "InitItemCapacity": 4}],
  "HomeMarketLevelDatas": [{"Level": 1, "RefreshSecond": 3600, "UnlockValuableItems": ["V1", "V3"]}],
  "HomeWorkshopDatas": [{"ItemID": "Home_Workshop", "SpendMaterial": "ScrapMetal", "RewardType": "Currency",
                         "RewardID": "Gold_One", "RewardMinute": 1}],
  "HomeWorkshopLevelDatas": [{"Level": 1, "SpendMaterial": 1, "RewardAmount": 12.5, "RewardCapacity": "2B"}],
  "HomeRadarStationDatas": [{"ItemID": "Home_RadarStation",
                             "DispatchGridList": [{"SpendMaterial": "DispatchToken_One", "SpendAmount": 1, "MissionID": 1}]}],
  "HomeRadarStationLevelDatas": [{"Level": 1, "NeedWingmanLevel": 2, "OverriteMissionTime": 45}]
})";

// Only the first match is replaced. A missing pattern is reported and the text comes back
// unchanged, so a case that no longer fits kHome is named in the output. EXPECT is used because
// the fatal ASSERT macros cannot be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(HomeTablesTest, EachKindKeepsItsFirstBuildingAndItsLevels)
{
    HomeTable home;
    // The capture has to exist before the load, or messages logged while loading would be missed.
    Engine::LogCapture log;
    // The checks below dereference what was loaded, so a failed load must end the test here.
    ASSERT_TRUE(LoadFrom(home, kHome));
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(home.homeBuildDataDic.Get("Home_Market")->BuildType, HomeBuildType::Market);
    // The list holds a second record, "Ignored". It is dropped without a log line, as the empty
    // log above shows.
    EXPECT_EQ(home.homeHeadquartersData->ItemID, "Home_Headquarters");
    EXPECT_EQ(home.GetBuildData(HomeBuildType::Headquarters), home.homeHeadquartersData);
    // A kind with no building gives null instead of an error.
    EXPECT_EQ(home.GetBuildData(HomeBuildType::None), nullptr);

    // Level records are found by kind first and level second, so level 1 can occur once under each
    // kind.
    const auto hq = home.GetBuildLevelData(HomeBuildType::Headquarters, 1);
    ASSERT_NE(hq, nullptr);
    EXPECT_EQ(hq->NeedReputation, 50);
    EXPECT_EQ(hq->NeedLevelUnlock, 1);
    // The letter after a price scales it: "1.5A" is 1.5 times 1,000, which gives 1500.
    EXPECT_DOUBLE_EQ(hq->UpLevelPayment.Price.RealNumber(), 1500);
    // The size is asserted before indexing, since element 0 of an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(hq->NeedHomeBuildLevelList.size(), 1u);
    EXPECT_EQ(hq->NeedHomeBuildLevelList[0].Type, HomeBuildType::Market);
    EXPECT_EQ(hq->NeedHomeBuildLevelList[0].Level, 2);
    EXPECT_FLOAT_EQ(home.GetBuildLevelData(HomeBuildType::Headquarters, 2)->BaseProfitRatio, 1.25f);
    // kHome stops at level 2. A level past the end gives null and does not fall back to the last
    // record, so callers can tell that no further level exists.
    EXPECT_EQ(home.GetBuildLevelData(HomeBuildType::Headquarters, 3), nullptr);

    ASSERT_EQ(home.homeMarketData->RefreshGrids.size(), 2u);
    EXPECT_TRUE(home.homeMarketData->RefreshGrids[1].FromOwnItem);
    EXPECT_EQ(home.homeMarketData->RefreshPayment.Currency, CurrencyType::Diamond);
    const auto market = home.homeMarketLevelDataDictionary.Get(1);
    EXPECT_EQ(market->RefreshSecond, 3600);
    EXPECT_EQ(market->UnlockValuableItems, (std::vector<ValuableItemType>{ValuableItemType::V1, ValuableItemType::V3}));
    // The level record of a kind is its own record type.
    EXPECT_NE(dynamic_cast<const HomeMarketLevelData*>(home.GetBuildLevelData(HomeBuildType::Market, 1).get()),
              nullptr);

    const auto workshop = home.homeWorkshopLevelDataDictionary.Get(1);
    EXPECT_DOUBLE_EQ(workshop->RewardAmount.RealNumber(), 12.5);
    // "B" scales by a million, so "2B" reads as 2e6, while the plain JSON number 12.5 above is
    // taken as it stands.
    EXPECT_DOUBLE_EQ(workshop->RewardCapacity.RealNumber(), 2e6);
    EXPECT_EQ(home.homeWorkshopData->RewardType, ItemType::Currency);
    EXPECT_EQ(home.homeRadarStationData->DispatchGridList.at(0).MissionID, 1);
    EXPECT_EQ(home.homeRadarStationLevelDataDictionary.Get(1)->OverriteMissionTime, 45);
}

TEST(HomeTablesTest, RepeatedKeysAndEmptyBuildingListsAreRefused)
{
    // Each case makes one edit to the valid text, so the logged reason can only come from that
    // edit. For the market, workshop and radar lists, the replacement closes the list early and
    // moves the rest of the record into a member "X". That keeps the JSON well formed without
    // repeating the record, and since the reason is still the empty list, the unknown member is
    // not what gets reported. Indexes in a reason count from zero: "V99" is the second entry, so
    // it is reported as UnlockValuableItems[1].
    const struct {
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {
        {R"({"ItemID": "Home_Market", "BuildType": "Market")",
         R"({"ItemID": "Home_Headquarters", "BuildType": "Market")",
         "duplicate key Home_Headquarters in HomeBuilddatas"},
        {R"({"Level": 2, "BaseProfitRatio": 1.25})", R"({"Level": 1})",
         "duplicate key 1 in HomeHeadquartersLevelDatas"},
        {R"("HomeHeadquartersDatas": [{"ItemID": "Home_Headquarters"}, {"ItemID": "Ignored"}])",
         R"("HomeHeadquartersDatas": [])", "HomeHeadquartersDatas is empty"},
        {R"("HomeGarageDatas": [{"ItemID": "Home_Garage"}])", R"("HomeGarageDatas": [])", "HomeGarageDatas is empty"},
        {R"("HomeUAVResearchDatas": [{"ItemID": "Home_UAVResearch"}])", R"("HomeUAVResearchDatas": [])",
         "HomeUAVResearchDatas is empty"},
        {R"("HomeDefBuildDatas": [{"ItemID": "Home_DefBuild"}])", R"("HomeDefBuildDatas": [])",
         "HomeDefBuildDatas is empty"},
        {R"("HomeMarketDatas": [{"ItemID": "Home_Market", )", R"("HomeMarketDatas": [], "X": [{)",
         "HomeMarketDatas is empty"},
        {R"("HomeWorkshopDatas": [{"ItemID": "Home_Workshop", )", R"("HomeWorkshopDatas": [], "X": [{)",
         "HomeWorkshopDatas is empty"},
        {R"("HomeRadarStationDatas": [{"ItemID": "Home_RadarStation",)", R"("HomeRadarStationDatas": [], "X": [{)",
         "HomeRadarStationDatas is empty"},
        {R"("UnlockValuableItems": ["V1", "V3"])", R"("UnlockValuableItems": ["V1", "V99"])",
         "member HomeMarketLevelDatas[0].UnlockValuableItems[1]: expected a member name or number of ValuableItemType, "
         "found a text (\"V99\")"},
    };
    for (const auto& c : cases) {
        // A new table and a new capture per case keep one failure from leaking into the next.
        HomeTable home;
        Engine::LogCapture log;
        // Bad data makes the load return false; it does not throw.
        EXPECT_FALSE(LoadFrom(home, Replace(kHome, c.from, c.to))) << c.reason;
        // Exactly one message is expected, so a load has to stop at its first problem. The ASSERT
        // also protects front() below from an empty list.
        ASSERT_EQ(log.Messages().size(), 1u) << c.reason;
        // The whole line is compared, table name included, so rewording a load error means
        // changing these cases too.
        EXPECT_EQ(log.Messages().front(), std::string("Failed to load table Common/HomeData: ") + c.reason);
    }
}

TEST(HomeTablesTest, CannonsAndOffLineIncome)
{
    HomeDefCannonTable cannons;
    ASSERT_TRUE(LoadFrom(cannons, R"({"HomeDefCannonDatas": [{"ItemID": "Cannon_A", "Icon": "Icon_A"}]})"));
    // The JSON gives no ItemType for the cannon, so the table has to supply it.
    EXPECT_EQ(cannons.homeDefCannonDataDictionary.Get("Cannon_A")->ItemType, ItemType::HomeDefCannon);

    PlayerOffLineTable offLine;
    ASSERT_TRUE(LoadFrom(offLine, R"({"PlayerOffLineTimeDatas": [{"OffLineMaxMinute": 480}, {"OffLineMaxMinute": 5}],
        "PlayerOffLineLevelDatas": [{"LevelID": 101, "Rewards": [{"ItemType": "Currency", "ItemID": "Gold_One", "Amount": 2}]}]})"));
    // Two time records are given and the first one counts, which makes the limit 480 and not 5.
    EXPECT_FLOAT_EQ(offLine.playerOffLineTimeData->OffLineMaxMinute, 480.0f);
    // Levels are keyed by their LevelID, so 101 is the id in the record and not a position in the
    // list.
    EXPECT_EQ(offLine.playerOffLineLevelDatas.Get(101)->Rewards.at(0).Amount, 2);

    // In the first case both lists are empty, yet only the time list is named. In the second, an
    // empty time record {} is enough to get past that check, so the repeated LevelID is what stops
    // the load.
    const struct {
        const char* text;
        const char* reason;
    } refused[] = {
        {R"({"PlayerOffLineTimeDatas": [], "PlayerOffLineLevelDatas": []})",
         "Failed to load table Common/PlayerOffLineData: PlayerOffLineTimeDatas is empty"},
        {R"({"PlayerOffLineTimeDatas": [{}], "PlayerOffLineLevelDatas": [{"LevelID": 1}, {"LevelID": 1}]})",
         "Failed to load table Common/PlayerOffLineData: duplicate key 1 in PlayerOffLineLevelDatas"},
    };
    for (const auto& c : refused) {
        PlayerOffLineTable table;
        Engine::LogCapture log;
        // The same contract as for the home table: false as the result and a single log line with
        // the reason.
        EXPECT_FALSE(LoadFrom(table, c.text));
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages().front(), c.reason);
    }
}

} // namespace
} // namespace Corvane::Zandrel
