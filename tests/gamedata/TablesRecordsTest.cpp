/*
 * Builds the game tables from short JSON texts and checks the rules they add to plain decoding,
 * such as unique keys, reversed lookups, fallbacks and exact error texts. Tests of those rules go
 * through BuildFrom, which decodes a container and hands it to the table's Build. Others stop at
 * the decoded container, or run LoadTable against a source to see how failures are logged. Several
 * tests build the same table object repeatedly, so they also rely on a new build replacing the old
 * contents. The last test uses the shared DataManager and has to leave it empty again.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/JsonExtension.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/tables/TableLoad.h"

namespace Corvane::Zandrel {
namespace {

// The table type supplies both the container to decode and the path. A false result has two
// sources: "unreadable" means that decoding failed and the details went to the log, and any other
// text comes from Build itself.
template <class Table> bool BuildFrom(Table& t, const char* json, std::string& error)
{
    // The path serves here only as the table's name in messages; the content comes from the json
    // argument.
    auto container = ReadTable<typename Table::Container>(Table::Path, json);
    if (!container) {
        error = "unreadable";
        return false;
    }
    return t.Build(container, error);
}

// A sample with a maximum of 2, and therefore three entries in each list: index 0 is the state
// before the first break-through, and index 2 is the last.
CharacterBreakThroughData BreakThrough()
{
    CharacterBreakThroughData b;
    b.MaxBreakThroughTime = 2;
    // The last cost is 0, so a query at the maximum and one beyond it both give 0.
    b.CharacterBreakThroughCostFrags = {5, 10, 0};
    b.CharacterBreakThroughPayments.resize(3);
    // Only the middle payment gets a price, so the test can tell that index 1 was picked and not a
    // neighbour.
    b.CharacterBreakThroughPayments[1].Price = BigNumber(900);
    b.CharacterBreakThroughLevels = {10, 20, 30};
    b.CharacterBreakThroughAtks = {0, 7, 9};
    b.CharacterBreakThroughLifes = {0, 70, 90};
    b.CharacterBreakThroughOffLines = {0.0f, 0.1f, 0.2f};
    b.CharacterBreakThroughEnergy = {0.0f, 5.0f, 8.0f};
    return b;
}

TEST(TablesRecordsTest, BreakThroughQueriesStayInsideTheCounts)
{
    const CharacterBreakThroughData b = BreakThrough();
    EXPECT_EQ(b.GetBreakThroughNeedFrag(0), 5);
    EXPECT_EQ(b.GetBreakThroughNeedFrag(2), 0); // the last element
    // 3 is above the maximum of 2. Outside the range a cost is 0 and a payment is null, so callers
    // need no range check of their own but must test the pointer.
    EXPECT_EQ(b.GetBreakThroughNeedFrag(3), 0);
    EXPECT_EQ(b.GetBreakThroughNeedFrag(-1), 0);
    ASSERT_NE(b.GetBreakThroughNeedPayment(1), nullptr);
    EXPECT_DOUBLE_EQ(b.GetBreakThroughNeedPayment(1)->Price.RealNumber(), 900);
    EXPECT_EQ(b.GetBreakThroughNeedPayment(3), nullptr);
    const auto a = b.GetBreakThroughAttributes(1);
    EXPECT_EQ(a.time, 1);
    EXPECT_EQ(a.maxLevel, 20);
    EXPECT_EQ(a.atk, 7);
    EXPECT_EQ(a.life, 70);
    EXPECT_FLOAT_EQ(a.offLine, 0.1f);
    EXPECT_FLOAT_EQ(a.energy, 5.0f);
    // Outside the range the whole answer is zeroed, including the time, which is 0 and not the -1
    // that was asked for.
    const auto none = b.GetBreakThroughAttributes(-1);
    EXPECT_EQ(none.time, 0);
    EXPECT_EQ(none.maxLevel, 0);
    EXPECT_FLOAT_EQ(none.energy, 0.0f);
    // A list shorter than the count promises answers as outside, never past its end.
    CharacterBreakThroughData shortLists = b;
    // The maximum still says 2 while this list now ends at index 0, so a check against the maximum
    // alone would read past the end.
    shortLists.CharacterBreakThroughCostFrags.resize(1);
    shortLists.CharacterBreakThroughEnergy.resize(1);
    EXPECT_EQ(shortLists.GetBreakThroughNeedFrag(2), 0);
    // The level list still holds 30 at index 2, yet the answer is 0: a short list empties the
    // whole answer and not only its own value.
    EXPECT_EQ(shortLists.GetBreakThroughAttributes(2).maxLevel, 0);
}

TEST(TablesRecordsTest, CarTableRefusesAPartOfTwoCarsAndBuildsItsBox)
{
    // Both cars name A1 as their armor. Each part may belong to one car only, and the message
    // blames the later row, C2, and names the earlier owner, C1.
    const char* shared = R"({"CharacterItems": [
        {"ItemID": "C1", "MasterWeapon": "M1", "SecondlyWeapon": "S1", "Armor": "A1"},
        {"ItemID": "C2", "MasterWeapon": "M2", "SecondlyWeapon": "S2", "Armor": "A1"}]})";
    CharacterTable cars;
    std::string error;
    EXPECT_FALSE(BuildFrom(cars, shared, error));
    EXPECT_EQ(error, "weapon A1 of car C2 already belongs to car C1");

    // The only config is for Normal, so the CarResearchA box has to be built without one.
    const char* noConfig = R"({"CharacterItems": [
        {"ItemID": "C1", "ItemType": "Character", "MasterWeapon": "M1", "SecondlyWeapon": "S1", "Armor": "A1",
         "Quality": "Rare", "InitUnlockState": "Unlock"}],
        "Configs": [{"Type": "Normal", "NeedHomeGarageLevel": 4}],
        "CarAGachabox": [{"Weight": 3, "ItemType": "Fragment", "ItemID": "C1_Fragment", "Amount": 2}]})";
    // Reuses the table whose build was just refused. The three parts listed below show that
    // nothing of C2, such as M2 or S2, is left over.
    ASSERT_TRUE(BuildFrom(cars, noConfig, error)) << error;
    EXPECT_EQ(cars.weaponRequireCharacterDictionary.Get("S1"), "C1");
    std::vector<std::string> order;
    for (const auto& [part, car] : cars.weaponRequireCharacterDictionary) order.push_back(part);
    // The row names its parts as M1, S1, A1, but the walk gives A1 first, so code that goes
    // through this lookup must not count on the row's order.
    EXPECT_EQ(order, (std::vector<std::string>{"A1", "M1", "S1"}));
    const auto box = cars.carGacahboxDictionary.Get(GachaboxType::CarResearchA);
    ASSERT_NE(box, nullptr);
    // A box without a config is still usable for its weights, but users of Config() must expect
    // null.
    EXPECT_EQ(box->Config(), nullptr);
    EXPECT_EQ(box->TotalWeight(), 3);
    EXPECT_EQ(cars.table->CarAGachabox->front().TotalWeight, 3); // written into the table's list
    EXPECT_EQ(cars.characterDataDictionary.Get("C1")->Quality, CharacterQualityStatus::Rare);
}

TEST(TablesRecordsTest, KpiRelatedTypesIndexOnceAndSkipNone)
{
    KPITable kpis;
    std::string error;
    // The second row names KillBoss as its related type, and the lookup turns this around: the key
    // is KillBoss and the value is KillBoss_Accumulative. The first row says None and the third
    // says nothing; neither adds an entry.
    ASSERT_TRUE(BuildFrom(kpis, R"({"Configs": [
        {"Type": "KillBoss", "RelatedType": "None"},
        {"Type": "KillBoss_Accumulative", "RelatedType": "KillBoss", "Operation": "Add", "Function": "GreaterEqual"},
        {"Type": "ComplateGameCount"}]})",
                          error))
        << error;
    EXPECT_EQ(kpis.KpiAccumulativeTypeToKpiTypeDictionary.Count(), 1u);
    EXPECT_EQ(kpis.KpiAccumulativeTypeToKpiTypeDictionary.Get(KPIType::KillBoss), KPIType::KillBoss_Accumulative);
    EXPECT_EQ(kpis.kpiConfigDictionary.Get(KPIType::KillBoss_Accumulative)->Function,
              KPICompleteFunction::GreaterEqual);

    // Two rows name KillBoss as related type. As that is the key of the reversed lookup, only one
    // of them could be found, so the build is refused.
    EXPECT_FALSE(BuildFrom(kpis, R"({"Configs": [
        {"Type": "KillBoss_Accumulative", "RelatedType": "KillBoss"},
        {"Type": "KillBoss1", "RelatedType": "KillBoss"}]})",
                           error));
    EXPECT_EQ(error, "related type KillBoss of KillBoss1 is already named by KillBoss_Accumulative");
    // The row's own Type is a key as well, and it is checked separately from the related types.
    EXPECT_FALSE(BuildFrom(kpis, R"({"Configs": [{"Type": "KillBoss"}, {"Type": "KillBoss"}]})", error));
    EXPECT_EQ(error, "duplicate key KillBoss in Configs");
}

TEST(TablesRecordsTest, MissionIdsAreUniqueWithinEachList)
{
    MissionTable missions;
    std::string error;
    // The ID 1 appears once in each of the four lists and is accepted, since every list has its
    // own lookup.
    ASSERT_TRUE(BuildFrom(missions, R"({
        "DailyPointMissionItems": [{"MissionID": 1, "DailyPointDotRewardDatas": [
            {"Point": 20, "Rewards": [{"ItemType": "Currency", "ItemID": "Gold_One", "Amount": 5}]}]}],
        "DailyMissionItems": [{"MissionID": 1, "Type": "KillAnyCar_Accumulative"}],
        "WeeklyMissionItems": [{"MissionID": 1}], "DispatchMissionItems": [{"MissionID": 1}]})",
                          error))
        << error;
    // Uses at() so that an unread nested list ends in an exception and not in a read past its end.
    EXPECT_EQ(missions.dailyPointMissionDic.Get(1)->DailyPointDotRewardDatas.at(0).Rewards.at(0).Amount, 5);
    EXPECT_EQ(missions.dailyMissionDic.Get(1)->Type, KPIType::KillAnyCar_Accumulative);
    EXPECT_FALSE(BuildFrom(missions, R"({"WeeklyMissionItems": [{"MissionID": 2}, {"MissionID": 2}]})", error));
    // The message names the list, which matters because the same ID is allowed in the others.
    EXPECT_EQ(error, "duplicate key 2 in WeeklyMissionItems");
}

TEST(TablesRecordsTest, DailyRewardsFallBackToTheHighestRound)
{
    DailyRewardTable rewards;
    std::string error;
    // A reward is found by day and round together. Day 3 has rounds 1 and 2, while day 4 has only
    // round 1.
    ASSERT_TRUE(BuildFrom(rewards, R"({"DailyRewards": [
        {"ItemID": 1, "Day": 3, "RoundIndex": 1}, {"ItemID": 2, "Day": 3, "RoundIndex": 2},
        {"ItemID": 3, "Day": 4, "RoundIndex": 1}]})",
                          error))
        << error;
    EXPECT_EQ(rewards.MaxDailyRewardRoundIndex, 2);
    // Day 3 has no round 5, so the search is repeated with the highest round of the table, 2, and
    // finds item 2.
    EXPECT_EQ(rewards.FindOrHighestRound(3, 5)->ItemID, 2);
    EXPECT_EQ(rewards.FindOrHighestRound(3, 1)->ItemID, 1);
    EXPECT_EQ(rewards.Find(3, 5), nullptr);
    // The fallback replaces the round but not the day. Day 9 has no rows, so the result is null
    // and callers must check it.
    EXPECT_EQ(rewards.FindOrHighestRound(9, 1), nullptr);

    // The maximum never drops below 1, as the row with round 0 shows, and it is the largest round
    // and not the last one read: 3 followed by 2 gives 3.
    const struct {
        const char* json;
        int32_t max;
    } maxima[] = {{R"({"DailyRewards": [{"Day": 1, "RoundIndex": 1}, {"Day": 2, "RoundIndex": 1}]})", 1},
                  {R"({"DailyRewards": [{"Day": 1, "RoundIndex": 0}]})", 1},
                  {R"({"DailyRewards": [{"Day": 1, "RoundIndex": 3}, {"Day": 1, "RoundIndex": 2}]})", 3}};
    for (const auto& m : maxima) {
        // The table still held a maximum of 2 from the build above, so the first case, which
        // expects 1, also shows that each build works the maximum out anew.
        ASSERT_TRUE(BuildFrom(rewards, m.json, error)) << error;
        EXPECT_EQ(rewards.MaxDailyRewardRoundIndex, m.max) << m.json;
    }
    EXPECT_FALSE(
        BuildFrom(rewards, R"({"DailyRewards": [{"Day": 1, "RoundIndex": 2}, {"Day": 1, "RoundIndex": 2}]})", error));
    EXPECT_EQ(error, "duplicate key (day 1, round 2) in DailyRewards");
}

TEST(TablesRecordsTest, ItemRecordsReadTheirPropertiesAndMisspelledMembers)
{
    // The data manager decodes tables through the records' nlohmann hooks, with enums by name.
    JsonConverters names;
    names.stringEnums = true;
    const auto currencies = JsonExtension::FromJson<CurrencyItemContainer>(R"({"CurrencyItems": [
        {"ItemType": "Currency", "ItemID": "Gold_One", "CurrencyType": "Gold", "Amount": 1, "Extra": "Gold_Two"},
        {"ItemID": "Diamond_One", "CurrencyType": "Diamond", "UseExtraEarning": true}]})",
                                                                           names);
    ASSERT_EQ(currencies.CurrencyItems.size(), 2u);
    // Read through the interface to show that the JSON members fill what its accessors return.
    const IItemData& gold = currencies.CurrencyItems[0];
    EXPECT_EQ(gold.ItemType(), ItemType::Currency);
    EXPECT_EQ(gold.ItemID(), "Gold_One");
    EXPECT_EQ(currencies.CurrencyItems[0].Extra, "Gold_Two");
    EXPECT_EQ(currencies.CurrencyItems[1].ItemType(), ItemType::Currency); // absent: the record's own type
    EXPECT_TRUE(currencies.CurrencyItems[1].UseExtraEarning);

    // Catgory has to be spelled alike in the record and in the data. The reader skips unknown
    // names silently, so changing one side alone would leave the default in place without an
    // error.
    const auto fragments = ReadTable<FragmentItemContainer>("Common/FragmentItems", R"({"FragmentItems": [
        {"ItemID": "W1_Fragment", "Catgory": "Wingman", "TicketFragCategory": "C"}]})");
    ASSERT_NE(fragments, nullptr);
    const ITicketFragCategory& frag = fragments->FragmentItems.at(0);
    EXPECT_EQ(frag.TicketFragCategory(), TicketFragCategoryEnum::C);
    EXPECT_EQ(fragments->FragmentItems[0].Catgory, FragmentCatgory::Wingman);

    const auto specials = ReadTable<SpecialItemContainer>("Common/SpecialItemData", R"({"SpecialItems": [
        {"ItemID": "DailyPoint_10", "ItemCategory": "DailyPoint", "ExtraInfo": {"IntValue": 10}}]})");
    ASSERT_NE(specials, nullptr);
    EXPECT_EQ(specials->SpecialItems.at(0).ItemCategory, SpecialItemData::Category::DailyPoint);
    EXPECT_EQ(specials->SpecialItems[0].ExtraInfo.IntValue, 10);

    // Opened only now, just before the read that should fail. The path in the message gives an
    // index for both nested lists.
    Engine::LogCapture log;
    EXPECT_EQ(ReadTable<CharacterDataContainer>("Common/CharacterItems",
                                                R"({"CharacterItems": [{"ItemID": "C1", "FixedAbilitys": [
                                                    {"AbilityID": "HealthPoint", "AbilityValue": "lots"}]}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains("Failed to load table Common/CharacterItems: member "
                             "CharacterItems[0].FixedAbilitys[0].AbilityValue: expected a number"));
}

// Has the same Load template that LoadTable calls on a source, but throws, which stands for an
// error inside the decoder.
struct FailingSource {
    template <class C> std::shared_ptr<C> Load(const std::string&) { throw std::runtime_error("decoder broke"); }
};

TEST(TablesRecordsTest, LoadTableLogsAndNeverThrows)
{
    Engine::LogCapture log;
    FailingSource failing;
    CurrencyItemTable currencies;
    // The exception is caught inside LoadTable: the caller sees false, and the exception's text
    // follows the table path in the log.
    EXPECT_FALSE(LoadTable(currencies, failing));
    EXPECT_TRUE(log.Contains("Failed to load table Common/CurrencyItems: decoder broke"));
}

TEST(TablesRecordsTest, DataManagerLoadsNameTheBrokenMember)
{
    auto& dm = DataManager::Instance();
    // The manager is a single instance for the whole process, so anything an earlier test left in
    // it is dropped first.
    dm.Clear();
    // The manager puts "Data/" in front of a table's path, so the loader compares with the longer
    // form. It answers null for other paths, which makes the KPI table below a missing file.
    dm.SetResourceLoader([](const std::string& path) -> std::shared_ptr<Engine::TextAsset> {
        if (path != "Data/Common/CurrencyItems") return nullptr;
        // The first row is good and the second is broken, so the message has to point at index 1.
        const std::string text = R"({"CurrencyItems": [{"ItemID": "Gold_One"}, {"ItemID": "X", "Amount": "many"}]})";
        // The asset gets a byte vector of its own, because text ends with this call.
        return std::make_shared<Engine::TextAsset>(path, std::vector<uint8_t>(text.begin(), text.end()));
    });
    Engine::LogCapture log;
    CurrencyItemTable currencies;
    // One unreadable row refuses the whole table; the good first row is not kept on its own.
    EXPECT_FALSE(LoadTable(currencies, dm));
    EXPECT_TRUE(log.Contains("Failed to load table Common/CurrencyItems: member CurrencyItems[1].Amount: expected a "
                             "32-bit integer, found a text (\"many\")"));
    KPITable kpis;
    EXPECT_FALSE(LoadTable(kpis, dm)); // missing: the data manager logs it
    EXPECT_TRUE(log.Contains("File Data/Common/KPIConfig is not found."));
    // Without this, later tests in the same process would still ask this loader for their tables.
    dm.SetResourceLoader({});
    dm.Clear();
}

} // namespace
} // namespace Corvane::Zandrel
