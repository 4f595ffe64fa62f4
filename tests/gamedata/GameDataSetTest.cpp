// GameDataSet: loading the shipped tables (and broken variants of them), every lookup kind with its
// miss warning, and the derived answers.
#include "gamedata/tables/GameDataSet.h"

#include "core/log/ConsoleLogger.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/tables/DataManager.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Corvane::Zandrel;

namespace {

// Returns the file's text, or std::nullopt when it can't be opened, which the loader below turns
// into a missing resource. The path has no extension; ".json" is added here.
std::optional<std::string> ShippedText(const std::string& resourcePath)
{
    // Binary mode keeps the bytes as they are on disk, without newline translation.
    std::ifstream in(TestSupport::ContentDir() / "Resources" / (resourcePath + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts a loader into the shared DataManager that serves shipped files unless a test has replaced
// them. A test calls Override or Patch first and Init after it, because the tables are read during
// Init. To load changed text later in the same test, it also has to clear the DataManager.
class GameDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        // Lets warnings through, since the lookup tests count them; TearDown sets the level to
        // Error.
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Warn);
        auto& dm = DataManager::Instance();
        // The DataManager is a single instance that outlives each test, so tables loaded by an
        // earlier test must go before this one starts.
        dm.Clear();
        dm.SetResourceLoader([this](const std::string& path) -> std::shared_ptr<Engine::TextAsset> {
            // Counts requests, including those that find nothing, so a test can prove that a call
            // did not touch the resources at all.
            ++reads;
            std::optional<std::string> text;
            // An override with an empty optional counts as found: text stays empty and the table
            // is reported missing instead of falling back to the shipped file.
            if (const auto it = overrides.find(path); it != overrides.end())
                text = it->second;
            else
                text = ShippedText(path);
            if (!text) return nullptr;
            return std::make_shared<Engine::TextAsset>(path, std::vector<uint8_t>(text->begin(), text->end()));
        });
    }
    void TearDown() override
    {
        auto& dm = DataManager::Instance();
        dm.Clear();
        // The loader captured this fixture, which is destroyed after the test, so it must not stay
        // in the longer-lived DataManager.
        dm.SetResourceLoader({});
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Error);
    }

    // Replaces a shipped table ("Common/CurrencyItems") with the text; std::nullopt removes it.
    void Override(const std::string& table, std::optional<std::string> text) { overrides["Data/" + table] = text; }
    // The shipped table with one text replaced once.
    void Patch(const std::string& table, const std::string& from, const std::string& to)
    {
        // Starts from the shipped file and not from an earlier override, so a second Patch of one
        // table would drop the first. The table has to exist, as the optional is dereferenced
        // directly.
        std::string text = *ShippedText("Data/" + table);
        const size_t at = text.find(from);
        // Fails the test when the shipped content no longer has the text, so a patch can't
        // silently do nothing.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Override(table, text);
    }
    // Builds a message with its category in front and the closing tag behind. The closing tag
    // makes a search match the message to its end: a search for "Invalid level ID 77" would not
    // accept "Invalid level ID 770".
    static std::string Line(const std::string& message)
    {
        return "|Corvane.Zandrel.GameDataSet|" + message + "</color>";
    }

    // Keyed by the full resource path, such as "Data/Common/CurrencyItems"; Override adds the
    // "Data/" part.
    std::map<std::string, std::optional<std::string>> overrides;
    int reads = 0;
};

// Loads the real content with a log capture open, then checks that the tables are filled, that the
// links between them hold, and that a repeated Init does nothing.
TEST_F(GameDataSetTest, ShippedContentLoadsEveryTableWithoutAWarningAndOnlyOnce)
{
    GameDataSet data;
    Engine::LogCapture log;
    data.Init();
    ASSERT_TRUE(data.Initialized());
    // Prints the captured messages on failure, so the log names the table that caused the warning.
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 0u) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u) << ::testing::PrintToString(log.Messages());

    EXPECT_FALSE(data.nameDataList.empty());
    EXPECT_EQ(data.headNameList.front(), "Head_01"); // no scene component: the content list
    // One count per dictionary. An empty one would mean that its table was read but its records
    // went nowhere, which the missing warnings alone would not show.
    for (size_t count : {data.currencyItemDataDictionary.Count(),
                         data.heartItemDataDictionary.Count(),
                         data.heartCapacityDataDictionary.Count(),
                         data.enemyDataDic.Count(),
                         data.enemyAttributeUpgradeDic.Count(),
                         data.kpiConfigDictionary.Count(),
                         data.KpiAccumulativeTypeToKpiTypeDictionary.Count(),
                         data.dailyPointMissionDic.Count(),
                         data.dailyMissionDic.Count(),
                         data.weeklyMissionDic.Count(),
                         data.dispatchMissionDic.Count(),
                         data.powerupItemDataDictionary.Count(),
                         data.characterQualityDataDic.Count(),
                         data.characterDataDictionary.Count(),
                         data.characterLevelDataDictionary.Count(),
                         data.characterBreakThroughDataDictionary.Count(),
                         data.weaponRequireCharacterDictionary.Count(),
                         data.carGacahboxDictionary.Count(),
                         data.weaponDataDictionary.Count(),
                         data.weaponUpgradeDataDictionary.Count(),
                         data.weaponAttributeDataDictionary.Count(),
                         data.decorateDataDictionary.Count(),
                         data.specialItemDataDictionary.Count(),
                         data.luckDictionary.Count(),
                         data.freeGachaDictionary.Count(),
                         data.luckSpinSlotDic.Count(),
                         data.wingmanDictionary.Count(),
                         data.wingmanUpgradeDictionary.Count(),
                         data.wingmanAttributeDictionary.Count(),
                         data.wingmanGacahboxDictionary.Count(),
                         data.fragmentItemDataDictionary.Count(),
                         data.valuableItemDatas.Count(),
                         data.shopItemDataDictionary.Count(),
                         data.packageItemDataDictionary.Count(),
                         data.advertisementItemDictionary.Count(),
                         data.advertisementItemCategoryDictionary.Count(),
                         data.masterUpdateConfigDic.Count(),
                         data.levelDataDictionary.Count(),
                         data.levelOffLineGridDataDic.Count(),
                         data.subLevelDataDic.Count(),
                         data.subRequireLevelDataDic.Count(),
                         data.levelBossDataDictionary.Count(),
                         data.levelMasterDataDictionary.Count(),
                         data.endlessRewardDataDic.Count(),
                         data.endlessBossDataDic.Count(),
                         data.levelChunkDataDictionary.Count(),
                         data.chunkPoolDictionary.Count(),
                         data.chunkModelGroupDic.Count(),
                         data.paymentItemDataDictionary.Count(),
                         data.ticketOwnFragShopItemDataDic.Count(),
                         data.ticketOwnNotFragShopItemDataDic.Count(),
                         data.ticketCurrencyShopItemDataDic.Count(),
                         data.homeBuildDataDic.Count(),
                         data.homeHeadquartersLevelDataDictionary.Count(),
                         data.homeGarageLevelDataDictionary.Count(),
                         data.homeUAVResearchLevelDataDictionary.Count(),
                         data.homeMarketLevelDataDictionary.Count(),
                         data.homeDefBuildLevelDataDictionary.Count(),
                         data.homeWorkshopLevelDataDictionary.Count(),
                         data.homeRadarStationLevelDataDictionary.Count(),
                         data.homeDefCannonDataDictionary.Count(),
                         data.playerOffLineLevelDatas.Count()})
        EXPECT_GT(count, 0u);
    // Single records and not dictionaries, so they are checked for presence instead of a count.
    EXPECT_TRUE(data.endlessPlayData && data.playerOffLineTimeData);
    EXPECT_TRUE(data.homeHeadquartersData && data.homeGarageData && data.homeUAVResearchData && data.homeMarketData &&
                data.homeDefBuildData && data.homeWorkshopData && data.homeRadarStationData);
    // The range of game levels is the first and last key of the sub-level dictionary, so it
    // depends on the order of its entries.
    EXPECT_EQ(data.minGameLevel, data.subLevelDataDic.Entries().front().first);
    EXPECT_EQ(data.maxGameLevel, data.subLevelDataDic.Entries().back().first);
    // Every sub-level a main level lists leads back to it.
    for (const auto& [id, level] : data.levelDataDictionary)
        for (int32_t sub : level->SubLevels) EXPECT_EQ(data.GetSubRequireLevelData(sub), level);
    // Three parts per car, each naming its car.
    EXPECT_EQ(data.weaponRequireCharacterDictionary.Count(), 3 * data.characterDataDictionary.Count());
    // The first part has to lead to the first car, which shows that the parts are entered car by
    // car in the order of the car dictionary.
    EXPECT_EQ(data.weaponRequireCharacterDictionary.Entries().front().second,
              data.characterDataDictionary.Entries().front().first);
    EXPECT_TRUE(data.luckSpinConfig);
    EXPECT_GT(data.luckSpinTotalWeight, 0);

    // A second call reads nothing and keeps the same records.
    const auto car = data.GetCharacterItemData("C1");
    // Without this, zero reads could also come from tables the DataManager still holds. With it
    // emptied, a second load would have to go through the loader and be counted.
    DataManager::Instance().Clear();
    reads = 0;
    data.Init();
    EXPECT_EQ(reads, 0);
    // Compares the pointers, so the record itself has to be the same one and not an equal copy
    // made by a reload.
    EXPECT_EQ(data.GetCharacterItemData("C1"), car);
}

// Runs a table of lookups, each with a key the shipped content has and one it lacks. A hit has to
// be silent and a miss has to return nothing and log one warning. Lookups that stay silent on a
// miss are checked separately at the end.
TEST_F(GameDataSetTest, EveryLookupAnswersAKnownKeyAndWarnsOnAnUnknownOne)
{
    GameDataSet data;
    data.Init();
    ASSERT_TRUE(data.Initialized());

    struct Case {
        const char* name;
        // One function serves both keys, so the hit and the miss go through the same lookup. The
        // !! in the lambdas turns a returned pointer into the bool that is expected here.
        std::function<bool(bool known)> found; // looks up a known or an unknown key; true when not null
        const char* warning;                   // the warning of the unknown key
    };
    // A const reference, so the cases compile only as long as the lookups are const members.
    const auto& d = data;
    // Unknown keys differ even between lookups with the same wording, such as 901 to 904, so a
    // warning can be traced to its case. The two box cases use each other's known type as their
    // unknown key, which shows that car and drone boxes are kept apart. An enum value without a
    // name, such as 999, appears in the warning as its number.
    const std::vector<Case> cases = {
        {"kpi", [&](bool k) { return !!d.GetKPIConfig(k ? KPIType::PlayerLevelTo : KPIType::None); },
         "Invalid kpi type None"},
        {"powerup", [&](bool k) { return !!d.GetPowerupItemData(k ? "P_Magnet" : "P_x"); },
         "Invalid powerupItem ID P_x"},
        {"car", [&](bool k) { return !!d.GetCharacterItemData(k ? "C1" : "C_x"); }, "Invalid character item Id C_x"},
        {"car level", [&](bool k) { return !!d.GetCharacterLevelData(k ? "C2" : "C_y"); },
         "Invalid character item Id C_y"},
        {"car break-through", [&](bool k) { return !!d.GetCharacterBreakThroughData(k ? "C3" : "C_z"); },
         "Invalid character item Id C_z"},
        {"car of weapon", [&](bool k) { return d.GetCharacterIDByWeapon(k ? "C1_Armor" : "W_x").has_value(); },
         "Invalid character item Id W_x"},
        {"weapon", [&](bool k) { return !!d.GetWeaponItemData(k ? "C1_Master" : "W_a"); },
         "Invalid weapon item Id W_a"},
        {"weapon upgrade", [&](bool k) { return !!d.GetWeaponItemUpgradeData(k ? "C1_Master" : "W_b"); },
         "Invalid weapon item upgrade Id W_b"},
        {"weapon attribute",
         [&](bool k) { return !!d.GetWeaponAttributeUpgradeData(k ? "C1_Master_DamagePoint" : "W_c"); },
         "Invalid weapon attribute upgrade Id W_c"},
        {"decorate", [&](bool k) { return !!d.GetDecorateItemData(k ? "D1" : "D_x"); }, "Invalid decorate item Id D_x"},
        {"special", [&](bool k) { return !!d.GetSpecialItemData(k ? "Exp_One" : "S_x"); }, "Invalid itemID S_x"},
        {"daily point mission", [&](bool k) { return !!d.GetDailyPointMissionData(k ? 1 : 901); }, "Invalid ID 901"},
        {"daily mission", [&](bool k) { return !!d.GetDailyMissionData(k ? 1 : 902); }, "Invalid ID 902"},
        {"weekly mission", [&](bool k) { return !!d.GetWeeklyMissionData(k ? 1 : 903); }, "Invalid ID 903"},
        {"dispatch mission", [&](bool k) { return !!d.GetDispatchMissionData(k ? 1 : 904); }, "Invalid ID 904"},
        {"heart", [&](bool k) { return !!d.GetHeartItemData(k ? "Heart_One" : "H_x"); }, "Invalid HeartItem ID H_x"},
        {"heart capacity", [&](bool k) { return !!d.GetHeartCapacityData(k ? 1 : -7); },
         "Invalid heart capacity ID -7"},
        {"wingman", [&](bool k) { return !!d.GetWingmanData(k ? "W1" : "W_d"); }, "Invalid itemID W_d"},
        {"wingman upgrade", [&](bool k) { return !!d.GetWingmanUpgradeData(k ? "W1" : "W_e"); }, "Invalid itemID W_e"},
        {"wingman attribute", [&](bool k) { return !!d.GetWingmanAttributeData(k ? "W1_DamagePoint" : "W_f"); },
         "Invalid itemID W_f"},
        {"drone box",
         [&](bool k) { return !!d.GetWingmanGacahbox(k ? GachaboxType::UAVResearchA : GachaboxType::CarResearchA); },
         "Invalid GachaboxType CarResearchA"},
        {"car box",
         [&](bool k) { return !!d.GetCarGacahbox(k ? GachaboxType::CarResearchA : GachaboxType::UAVResearchA); },
         "Invalid GachaboxType UAVResearchA"},
        {"fragment", [&](bool k) { return !!d.GetFragmentItemData(k ? "C1_Fragment" : "F_x"); }, "Invalid itemID F_x"},
        {"valuable", [&](bool k) { return !!d.GetValuableItemData(k ? "Valuable_Watch" : "V_x"); },
         "Invalid itemID V_x"},
        {"valuable by type",
         [&](bool k) {
             // V2 alone is found but V1 | V2 is not, so the lookup compares the whole value and a
             // shared bit is not enough. The warning lists both names.
             return !!d.GetValuableItemData(k ? ValuableItemType::V2 : ValuableItemType::V1 | ValuableItemType::V2);
         },
         "Invalid itemType V1, V2"},
        {"currency", [&](bool k) { return !!d.GetCurrencyItemData(k ? "Gold_One" : "G_x"); }, "Invalid itemID G_x"},
        {"ad by category",
         [&](bool k) { return !!d.GetAdvertisementItemData(k ? AdCategory::Banner : static_cast<AdCategory>(999)); },
         "Invalid AdCategory 999"},
        {"ad", [&](bool k) { return !!d.GetAdvertisementItemData(k ? "Ad_Banner" : "Ad_x"); }, "Invalid itemID Ad_x"},
        {"level", [&](bool k) { return !!d.GetLevelData(k ? 1 : 77); }, "Invalid level ID 77"},
        {"grid", [&](bool k) { return !!d.GetLevelOffLineGridData(k ? 1 : 78); }, "Invalid itemID 78"},
        {"main level of sub-level", [&](bool k) { return !!d.GetSubRequireLevelData(k ? 101 : 79); },
         "Invalid sub level ID 79"},
        {"sub-level", [&](bool k) { return !!d.GetSubLevelData(k ? 101 : 80); }, "Invalid sub level ID 80"},
        {"level boss", [&](bool k) { return !!d.GetLevelBossData(k ? "Boss1" : "B_x"); }, "Invalid level boss ID B_x"},
        {"level master", [&](bool k) { return !!d.GetLevelMasterData(k ? "Master1" : "M_x"); },
         "Invalid level master ID M_x"},
        {"endless reward", [&](bool k) { return !!d.GetEndlessRewardData(k ? 1 : 81); }, "Invalid level index 81"},
        {"endless boss", [&](bool k) { return !!d.GetEndlessBossData(k ? "EndlessBoss1" : "E_x"); },
         "Invalid ItemID E_x"},
        {"master update", [&](bool k) { return !!d.GetMasterUpdateConfig(k ? "Update_Short" : "U_x"); },
         "Invalid level MasterUpdateConfig ID U_x"},
        {"chunk", [&](bool k) { return !!d.GetLevelChunkData(k ? 101 : 82); }, "Invalid level Chunk ID 82"},
        {"chunk pool", [&](bool k) { return !!d.GetChunkPoolData(k ? "Pool_City_A" : "P_y"); },
         "Invalid level Chunk Pool ID P_y"},
        {"chunk group", [&](bool k) { return !!d.GetChunkGroupData(k ? "Group_City" : "G_y"); },
         "Invalid level Chunk Group ID G_y"},
        {"package", [&](bool k) { return !!d.GetPackageItemData(k ? "Package_Starter" : "Pk_x"); },
         "Invalid itemID Pk_x"},
        {"package by category",
         [&](bool k) {
             // GiftA is found alone but not combined with ExemptAD, so flags are matched as a
             // whole here too. The warning prints the names in an order of its own, not in that of
             // this expression.
             return !!d.GetPackageItemData(k ? PackageCategoryFlag::GiftA
                                             : PackageCategoryFlag::GiftA | PackageCategoryFlag::ExemptAD);
         },
         "Invalid PackageCategoryFlag ExemptAD, GiftA"},
        {"shop", [&](bool k) { return !!d.GetShopItemData(k ? "Shop01_Gold_A" : "Sh_x"); }, "Invalid ShopItem ID Sh_x"},
        {"payment", [&](bool k) { return !!d.GetPaymentItemData(k ? "Payment_TicketFrag_Car" : "Pay_x"); },
         "Invalid itemID Pay_x"},
        {"ticket frag shop", [&](bool k) { return !!d.GetTicketOwnFragShopItemData(k ? "TicketFrag_Car" : "T_a"); },
         "Invalid itemID T_a"},
        {"ticket id shop", [&](bool k) { return !!d.GetTicketOwnNotFragShopItemData(k ? "TicketFragID_Cars" : "T_b"); },
         "Invalid itemID T_b"},
        {"ticket currency shop",
         [&](bool k) { return !!d.GetTicketCurrencyShopItemData(k ? "TicketCurrency_Gold" : "T_c"); },
         "Invalid itemID T_c"},
        {"building", [&](bool k) { return !!d.GetHomeBuildData(k ? "Home_Garage" : "Hb_x"); }, "Invalid itemID Hb_x"},
        {"building by kind",
         [&](bool k) { return !!d.GetHomeBuildData(k ? HomeBuildType::Market : HomeBuildType::None); },
         "Invalid itemType None"},
        {"headquarters level", [&](bool k) { return !!d.GetHeadquartersLevelData(k ? 1 : 41); }, "Invalid level 41"},
        {"garage level", [&](bool k) { return !!d.GetHomeGarageLevelData(k ? 1 : 42); }, "Invalid level 42"},
        {"research level", [&](bool k) { return !!d.GetHomeUAVResearchLevelData(k ? 1 : 43); }, "Invalid level 43"},
        {"defence level", [&](bool k) { return !!d.GetHomeDefBuildLevelData(k ? 1 : 44); }, "Invalid level 44"},
        {"market level", [&](bool k) { return !!d.GetHomeMarketLevelData(k ? 1 : 45); }, "Invalid level 45"},
        {"workshop level", [&](bool k) { return !!d.GetHomeWorkshopLevelData(k ? 1 : 46); }, "Invalid level 46"},
        {"radar level", [&](bool k) { return !!d.GetHomeRadarStationLevelData(k ? 1 : 47); }, "Invalid level 47"},
        {"level by kind", [&](bool k) { return !!d.GetHomeBuildLevelData(HomeBuildType::RadarStation, k ? 2 : 48); },
         "Invalid level 48"},
        {"cannon", [&](bool k) { return !!d.GetHomeDefCannonData(k ? "Cannon_Light" : "Cn_x"); },
         "Invalid itemID Cn_x"},
        {"off-line level", [&](bool k) { return !!d.GetPlayerOffLineLevelData(k ? 101 : 83); }, "Invalid itemID 83"},
        {"daily reward", [&](bool k) { return !!d.GetDailyRewardData(k ? 1 : 99, 1); }, "Invalid daily reward day 99"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message; the lines below are the same for the whole
        // list and would not tell which lookup failed.
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so the counts below belong to this lookup alone.
        Engine::LogCapture log;
        EXPECT_TRUE(c.found(true));
        // Has to stand between the two lookups: after the miss the count could no longer show that
        // the hit was silent.
        EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 0u);
        EXPECT_FALSE(c.found(false));
        // Together with the next check this means that the warning is the only message; an extra
        // error or info line would fail here.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 1u);
        EXPECT_TRUE(log.Contains(">Warn" + Line(c.warning))) << ::testing::PrintToString(log.Messages());
    }

    // The silent lookups.
    Engine::LogCapture log;
    EXPECT_TRUE(d.GetEnemyAttributeUpgradeData("Enemy_Normal_HealthPoint"));
    // A missing upgrade row gives null without a warning, and the check at the end of this test
    // relies on that.
    EXPECT_FALSE(d.GetEnemyAttributeUpgradeData("nope"));
    EXPECT_TRUE(d.GetCharacterItemQualityData(CharacterQualityStatus::Normal));
    // A type that nothing accumulates for gives None, which is a normal answer here and not a
    // failed lookup.
    EXPECT_EQ(d.GetAccumulativeKpiRequireType(KPIType::PlayerLevelTo), KPIType::None);
    // Takes the pair from the loaded table, so the check does not depend on which types the
    // content relates to each other.
    const auto& [related, accumulating] = d.KpiAccumulativeTypeToKpiTypeDictionary.Entries().front();
    EXPECT_EQ(d.GetAccumulativeKpiRequireType(related), accumulating);
    EXPECT_TRUE(d.GetEnemyAttributeData("nope", 1).empty());
    // Kind None has no level table and gives null silently, while GetHomeBuildData warns about the
    // same kind.
    EXPECT_FALSE(d.GetHomeBuildLevelData(HomeBuildType::None, 1));
    // The lookup by kind has to hand out the very record of the building's own lookup.
    EXPECT_EQ(d.GetHomeBuildLevelData(HomeBuildType::Market, 1), d.GetHomeMarketLevelData(1));
    const auto grids = d.GetLevelOffLineGridsData(1);
    // Stops here when the list is empty, because the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(grids.empty());
    for (const auto& grid : grids) EXPECT_EQ(grid->OwnLevelID, 1);
    EXPECT_TRUE(d.GetLevelOffLineGridsData(-1).empty());
    // One check for the whole group: hits and misses since the capture opened must have logged
    // nothing.
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Breaks one table at a time and expects the whole load to fail with nothing left visible. The
// same GameDataSet then loads the intact content, so a failed Init must not count as done.
TEST_F(GameDataSetTest, ARefusedKeyOrAMissingTableFailsTheWholeLoadAndALaterInitRetries)
{
    // The error is a part of the expected message, so a case can fix the full text or only the
    // table that has to be named.
    struct Breakage {
        const char* name;
        std::function<void()> apply;
        const char* error;
    };
    // The breakages cover a key used twice, a part claimed by two cars, a link to a sub-level that
    // is not there, a value out of range, an absent table and JSON cut off in the middle. The
    // functions run inside the loop, after the previous breakage has been removed.
    const std::vector<Breakage> breakages = {
        {"duplicate currency",
         [&] { Patch("Common/CurrencyItems", "\"ItemID\": \"Gold_Small\"", "\"ItemID\": \"Gold_One\""); },
         "Failed to load table Common/CurrencyItems: duplicate key Gold_One in CurrencyItems"},
        {"armour of two cars",
         [&] { Patch("Common/CharacterItems", "\"Armor\": \"C2_Armor\"", "\"Armor\": \"C1_Armor\""); },
         "Failed to load table Common/CharacterItems: weapon C1_Armor of car C2 already belongs to car C1"},
        {"main level naming a missing sub-level", [&] { Patch("Common/LevelData", "101,", "999,"); },
         "Failed to load table Common/LevelData"},
        {"a negative price (a paid spin that pays)",
         [&] { Patch("Common/LuckSpinData", "\"Price\": 30", "\"Price\": -30"); },
         "Failed to load table Common/LuckSpinData: member Configs[0].Payment.Price: a price can not be negative, "
         "found -30"},
        {"missing table", [&] { Override("Common/WingmanData", std::nullopt); },
         "File Data/Common/WingmanData is not found."},
        {"malformed table", [&] { Override("Common/KPIConfig", "{\"Configs\": [ {\"Type\": 7"); }, "Common/KPIConfig"},
    };
    for (const Breakage& b : breakages) {
        SCOPED_TRACE(b.name);
        overrides.clear();
        // Tables loaded in the previous round have to go, or the breakage applied next might not
        // be read.
        DataManager::Instance().Clear();
        b.apply();
        GameDataSet data;
        {
            // The capture covers only the failing attempt and closes before the retry.
            Engine::LogCapture log;
            data.Init();
            EXPECT_FALSE(data.Initialized());
            EXPECT_TRUE(log.Contains(b.error)) << ::testing::PrintToString(log.Messages());
            // The summary line has to follow the specific error. Its end is left open because the
            // place of the failure differs from case to case.
            EXPECT_TRUE(log.Contains("|Corvane.Zandrel.GameDataSet|Configuration tables not loaded, failed at "));
        }
        // Nothing of the failed attempt is visible.
        EXPECT_EQ(data.currencyItemDataDictionary.Count(), 0u);
        EXPECT_TRUE(data.nameDataList.empty());
        // Lookups can be called on a set that failed to load; they find nothing.
        EXPECT_FALSE(data.GetCharacterItemData("C1"));

        // Brings the shipped text back, and the Clear after it makes the retry read it.
        overrides.clear();
        DataManager::Instance().Clear();
        // Called on the same object on purpose: a new one would not show that the failed attempt
        // left it able to load again.
        data.Init();
        EXPECT_TRUE(data.Initialized());
        EXPECT_TRUE(data.GetCharacterItemData("C1"));
    }
}

// Goes through the three outcomes in turn: names from the scene, names from the content list when
// the scene has no component, and an empty list with a warning when the table is missing as well.
TEST_F(GameDataSetTest, HeadNamesComeFromTheSceneWhenItHasThemElseFromTheContentList)
{
    {
        GameDataSet data;
        // Has to be set before Init, which is when the names are taken. The scene's list replaces
        // the content list and is not added to it.
        data.SetHeadNameSource([] { return std::optional<std::vector<std::string>>({"Scene_A", "Scene_B"}); });
        data.Init();
        EXPECT_EQ(data.headNameList, (std::vector<std::string>{"Scene_A", "Scene_B"}));
    }
    {
        GameDataSet data;
        // An empty optional means that there is no component, which is different from a component
        // with an empty list.
        data.SetHeadNameSource([] { return std::optional<std::vector<std::string>>(); }); // no component
        data.Init();
        // The size of the shipped content list, which is used because the source gave nothing.
        EXPECT_EQ(data.headNameList.size(), 12u);
    }
    {
        Override("Client/HeadNames", std::nullopt);
        // The two loads above have already read this table, so without the Clear the override
        // might go unseen.
        DataManager::Instance().Clear();
        GameDataSet data;
        Engine::LogCapture log;
        data.Init();
        EXPECT_TRUE(data.Initialized()); // the names are not worth failing the load for
        EXPECT_TRUE(data.headNameList.empty());
        EXPECT_TRUE(log.Contains(Line("No avatar names, table Client/HeadNames missing")));
    }
}

// A day and round without a record of their own get the record of that day's highest round. Only
// an unknown day is a miss, as the lookup cases above show.
TEST_F(GameDataSetTest, DailyRewardsFallBackToTheDaysHighestRound)
{
    Override("Common/DailyRewardData", R"({"DailyRewards": [
        {"ItemID": 1, "Day": 1, "RoundIndex": 0},
        {"ItemID": 2, "Day": 2, "RoundIndex": 1},
        {"ItemID": 3, "Day": 2, "RoundIndex": 3}]})");
    GameDataSet data;
    data.Init();
    ASSERT_TRUE(data.Initialized());
    // The highest round over all days, here round 3 of day 2.
    EXPECT_EQ(data.MaxDailyRewardRoundIndex, 3);
    // Day 2 has rounds 1 and 3; round 9 is not among them, so the record of round 3 answers. Round
    // 1 below exists and is returned as it is.
    EXPECT_EQ(data.GetDailyRewardData(2, 9)->ItemID, 3);
    EXPECT_EQ(data.GetDailyRewardData(2, 1)->ItemID, 2);
    // Day 1 has only round 0, so the fallback stays within the day and does not take the higher
    // rounds of day 2.
    EXPECT_EQ(data.GetDailyRewardData(1, 5)->ItemID, 1);

    Override("Common/DailyRewardData", R"({"DailyRewards": [{"ItemID": 1, "Day": 1, "RoundIndex": 0}]})");
    // The first table has been loaded by now; emptying the DataManager lets the second override
    // take effect.
    DataManager::Instance().Clear();
    GameDataSet onlyRoundZero;
    onlyRoundZero.Init();
    // The only round in this table is 0, yet the maximum is 1: it does not drop to 0.
    EXPECT_EQ(onlyRoundZero.MaxDailyRewardRoundIndex, 1);
}

// Collects the attributes an enemy names, reads each at the given level and cuts off the fraction.
// IDs without a row are passed over.
TEST_F(GameDataSetTest, EnemyAttributesAreTruncatedValuesOfTheNamedRows)
{
    // Tank lists four IDs: one has no row, one has only a default value, and two give the same
    // attribute. That puts each special case into a single call.
    Override("Client/Enemy", R"({
        "EnemyItems": [{"Name": "Tank", "AttributeItemIDs": ["Tank_HP", "Tank_Missing", "Tank_Speed", "Tank_HP2"]}],
        "EnemyAttributeItems": [
            {"ItemID": "Tank_HP", "AbilityAttribute": "HealthPoint", "AbilityValues": {"rowStart": 1, "valueList": [10.5, 12.9]}},
            {"ItemID": "Tank_Speed", "AbilityAttribute": "Speed", "AbilityValues": {"defaultValue": -3.7}},
            {"ItemID": "Tank_HP2", "AbilityAttribute": "HealthPoint", "AbilityValues": {"defaultValue": 99}}]})");
    GameDataSet data;
    data.Init();
    ASSERT_TRUE(data.Initialized());
    Engine::LogCapture log;
    const auto attributes = data.GetEnemyAttributeData("Tank", 2);
    // At level 2 Tank_HP gives its second value, 12.9, cut to 12. Tank_Speed has no rows, so its
    // default of -3.7 applies and becomes -3; rounding down would give -4.
    EXPECT_EQ(attributes, (std::map<std::string, float>{{"HealthPoint", 12.0f}, {"Speed", -3.0f}}));
    // Tank_HP2 comes later and would give 99, but the first value of 12 stays and the clash is
    // only logged.
    EXPECT_TRUE(log.Contains(Line("Enemy Tank names attribute HealthPoint twice")));
}

// A currency record marked UseExtraEarning grants Amount * (1 + ExtraEarning of the last finished
// level), rounded down. The level comes from a source that is passed in or installed, and when no
// level can be found the table record itself is returned.
TEST_F(GameDataSetTest, ScaledCurrencyGrantsFollowTheLastFinishedLevelOfTheInstalledSource)
{
    Override("Common/CurrencyItems", R"({"CurrencyItems": [
        {"ItemType": "Currency", "ItemID": "Hundred", "Amount": 100, "UseExtraEarning": true},
        {"ItemType": "Currency", "ItemID": "Three", "Amount": 3, "UseExtraEarning": true},
        {"ItemType": "Currency", "ItemID": "Plain", "Amount": 7}]})");
    // Edited by hand because two texts change in one table, and Patch starts again from the
    // shipped file each time.
    std::string levels = *ShippedText("Data/Common/LevelData");
    // 0.5 and 0.25 are exact in binary floating point, so the products 150, 3.75 and 125 carry no
    // rounding error that could tip the result when it is rounded down. Each replacement changes
    // only the first place found.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"ExtraEarning\": 0.1", "\"ExtraEarning\": 0.5"},
          {"\"ExtraEarning\": 0.2", "\"ExtraEarning\": 0.25"}})
        levels.replace(levels.find(from), from.size(), to);
    Override("Common/LevelData", levels);
    GameDataSet data;
    data.Init();
    ASSERT_TRUE(data.Initialized());
    // Kept so that later checks can compare pointers and tell the table's own record from a scaled
    // one.
    const auto hundred = data.currencyItemDataDictionary.Get("Hundred");
    // Makes a source that reports a fixed level; std::nullopt stands for a player who has finished
    // none.
    auto finished = [](std::optional<int32_t> level) { return [level] { return level; }; };

    Engine::LogCapture log;
    const auto scaled = data.GetCurrencyItemData("Hundred", finished(1)); // ExtraEarning 0.5
    EXPECT_EQ(scaled->Amount, 150);
    // Scaling has to produce a separate record. Writing into the shared one would scale it again
    // with the next call.
    EXPECT_NE(scaled, hundred);
    EXPECT_EQ(hundred->Amount, 100);                                                 // the table record stays
    EXPECT_EQ(data.GetCurrencyItemData("Three", finished(2))->Amount, 3);            // 3.75 rounded down
    EXPECT_EQ(data.GetCurrencyItemData("Hundred", finished(std::nullopt)), hundred); // nothing finished
    EXPECT_EQ(log.Entries().size(), 0u);

    // The installed source serves the one-argument form; an unknown level leaves the grant unscaled.
    data.SetLevelProgressSource(finished(2));
    // Level 2 now has 0.25, so 100 becomes 125 through the installed source.
    EXPECT_EQ(data.GetCurrencyItemData("Hundred")->Amount, 125);
    // The source passed in wins over the installed one, whose level 2 would have given 125 instead
    // of the table record.
    EXPECT_EQ(data.GetCurrencyItemData("Hundred", finished(55)), hundred);
    EXPECT_TRUE(log.Contains(Line("Invalid level ID 55")));
    // An unscaled record never asks the source.
    EXPECT_EQ(data.GetCurrencyItemData("Plain",
                                       [] {
                                           // Fails the test if the source is called at all; the
                                           // return value is there only to give the lambda its
                                           // type.
                                           ADD_FAILURE();
                                           return std::optional<int32_t>(1);
                                       }),
              data.currencyItemDataDictionary.Get("Plain"));

    // With no source installed: the table record, and a warning.
    data.SetLevelProgressSource({});
    log.Clear();
    // Returning the table record keeps the grant at 100, so a missing source costs the extra
    // amount but not the item.
    EXPECT_EQ(data.GetCurrencyItemData("Hundred"), hundred);
    EXPECT_TRUE(log.Contains(Line("No level progress source, currency item Hundred is not scaled")));
}

// When two records share a category, the lookup has to give the earlier one, so the answer depends
// on the order of the rows in the table.
TEST_F(GameDataSetTest, PropertyLookupsTakeTheFirstMatchInTableOrder)
{
    // Turns the ExemptAD package into a second GiftA one. Without this only one record would match
    // and the order could not be seen.
    Patch("Common/PackageItemData", "\"ItemCategory\": \"ExemptAD\"", "\"ItemCategory\": \"GiftA\"");
    GameDataSet data;
    data.Init();
    ASSERT_TRUE(data.Initialized());
    EXPECT_EQ(data.GetPackageItemData(PackageCategoryFlag::GiftA)->ItemID(), "Package_Starter");
    // Lookup by category and lookup by ID lead to the same record, not to a copy.
    EXPECT_EQ(data.GetPackageItemData(PackageCategoryFlag::GiftA), data.GetPackageItemData("Package_Starter"));
}

// Recomputes a box's running totals for one player. A decoration counts as weight 0 unless its car
// is owned and unlocked, and the entries themselves stay in the list, so a later rebuild can count
// them again.
TEST_F(GameDataSetTest, RebuildingAResearchBoxDropsDecorationsOfCarsThePlayerCannotUse)
{
    GameDataSet data;
    data.Init();
    ASSERT_TRUE(data.Initialized());
    auto entry = [](ItemType type, const char* id, int32_t weight) {
        GachaboxEntry e;
        e.ItemType = type;
        e.ItemID = id;
        e.Weight = weight;
        return e;
    };
    // Each decoration has a weight of its own, so the total alone tells which ones were counted.
    Gachabox<GachaboxEntry> box({entry(ItemType::Fragment, "C1_Fragment", 10), entry(ItemType::Decorate, "D3", 20),
                                 entry(ItemType::Decorate, "D1", 30), entry(ItemType::Decorate, "D5", 7),
                                 entry(ItemType::Decorate, "D_unknown", 5),
                                 entry(ItemType::Fragment, "C2_Fragment", 40)});
    // 10 + 20 + 30 + 7 + 5 + 40: before the rebuild every entry counts, including the unknown
    // decoration.
    ASSERT_EQ(box.TotalWeight(), 112);

    // C1 unlocked, C2 locked, C3 not owned: only D1 (of C1) keeps its weight among the decorations.
    Inventory inventory;
    auto car = [](ItemLockStatus status) {
        auto item = std::make_shared<CharacterItem>();
        item->SetLockStatus(status);
        return item;
    };
    // C3 gets no entry at all, because not owning a car and owning a locked one are separate cases
    // with the same result.
    inventory.CharacterItems()["C1"] = car(ItemLockStatus::Unlock);
    inventory.CharacterItems()["C2"] = car(ItemLockStatus::Lock);
    data.RebuildGachaBox(box, inventory);
    std::vector<int32_t> totals;
    for (const auto& e : box.EntryList()) totals.push_back(e.TotalWeight);
    // A total equal to the one before it marks a dropped entry: D3, D5 and D_unknown add nothing,
    // while D1 lifts 10 to 40. C2_Fragment still adds its 40 although C2 is locked, since the rule
    // applies to decorations only.
    EXPECT_EQ(totals, (std::vector<int32_t>{10, 10, 40, 40, 40, 80}));
    EXPECT_EQ(box.TotalWeight(), 80);
    // Only the totals change. If the rebuild set the weight to 0, the decoration could not come
    // back after its car is unlocked.
    EXPECT_EQ(box.EntryList()[1].Weight, 20); // the table weight stays
    // 10 is the first number past C1_Fragment. D3 also ends at 10 and is skipped, so the draw
    // lands on D1.
    EXPECT_EQ(box.DrawNormalItem(10)->ItemID, "D1");

    // Unlocking the car brings its decoration back.
    inventory.CharacterItems()["C2"]->SetLockStatus(ItemLockStatus::Unlock);
    // The box does not follow the inventory by itself; the new lock status counts only after
    // another rebuild.
    data.RebuildGachaBox(box, inventory);
    // 80 plus the 20 of D3, which belongs to C2. D5 and D_unknown stay out, or the total would be
    // higher.
    EXPECT_EQ(box.TotalWeight(), 100);
}

} // namespace
