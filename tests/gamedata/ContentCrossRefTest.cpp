// Loads every shipped item, car, weapon, wingman, enemy, KPI, mission, sign-in and luck-spin table and
// checks the references between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "gamedata/tables/EnemyContainer.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/NameContainer.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/tables/TableLoad.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "gamedata/tables/WingmanContainer.h"
#include "tests/support/TestSupport.h"

namespace Corvane::Zandrel {
namespace {

// Loads sixteen tables from the shipped content once for the whole suite, keeps them in static
// members and then follows the ids in their rows from table to table. SetUpTestSuite fills the
// tables and records whether they loaded and what was logged; the tests only read them, so they
// can run in any order. ItemExists and ExpectRewardsExist are the shared lookups for rows that
// name an item by type and id. Where a later step dereferences a row, many checks use ASSERT,
// which ends that test; the EXPECT checks go on, so one run can report several bad rows.
class ContentCrossRefTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tables have to be static because gtest
    // builds a new fixture object for each test. A failed load does not stop the suite: it is only
    // recorded in loaded, which the first test checks, and the other tests still run on whatever
    // the tables hold.
    static void SetUpTestSuite()
    {
        // The tables come through the data manager from the shipped content, as in the game.
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        // ContentTextKeysTest works through this same instance and resets it in the same way. The
        // content folder, the loader and the clearing come before the first load, so that state
        // set by another suite plays no part here.
        DataManager& files = DataManager::Instance();
        files.SetResourceLoader({});
        files.Clear();
        Engine::LogCapture log;
        // Each table loads on its own, so that one broken table does not hide the others.
        const bool results[] = {
            LoadTable(names, files),     LoadTable(currencies, files),  LoadTable(hearts, files),
            LoadTable(powerups, files),  LoadTable(specials, files),    LoadTable(fragments, files),
            LoadTable(valuables, files), LoadTable(decorations, files), LoadTable(cars, files),
            LoadTable(weapons, files),   LoadTable(wingmen, files),     LoadTable(enemies, files),
            LoadTable(kpis, files),      LoadTable(missions, files),    LoadTable(dailyRewards, files),
            LoadTable(luckSpin, files)};
        // Building the array has already run every load, in the order written. A chain of && would
        // stop at the first false and leave the later tables empty. Only the overall outcome is
        // kept, not which table failed.
        loaded = std::all_of(std::begin(results), std::end(results), [](bool ok) { return ok; });
        // Copied out because the capture is a local that ends with this method, while the first
        // test reads the lines later.
        logLines = log.Messages();
    }

    // Whether a reward or box entry names an item that its table has, of a type the server grants
    // (cars and wingmen are unlocked with fragments, hearts come as energy items).
    static bool ItemExists(ItemType type, const std::string& id)
    {
        // The id is looked up only in the table of its own type, so a fragment id given with the
        // type Currency does not count as existing. Types without a case answer false, so a reward
        // of such a type fails the calling test even when some table holds the id.
        switch (type) {
        case ItemType::Currency:
            return currencies.currencyItemDataDictionary.Contains(id);
        case ItemType::PowerupItem:
            return powerups.powerupItemDataDictionary.Contains(id);
        case ItemType::SpecialItem:
            return specials.specialItemDataDictionary.Contains(id);
        case ItemType::Fragment:
            return fragments.fragmentItemDataDictionary.Contains(id);
        case ItemType::Decorate:
            return decorations.decorateDataDictionary.Contains(id);
        case ItemType::ValuableItem:
            return valuables.valuableItemDatas.Contains(id);
        default:
            return false;
        }
    }
    // An empty reward list passes without a check; callers that need at least one reward must test
    // for that themselves.
    static void ExpectRewardsExist(const std::vector<Reward>& rewards, const std::string& where)
    {
        for (const Reward& r : rewards) {
            EXPECT_TRUE(ItemExists(r.ItemType, r.ItemID)) << where << " names " << r.ItemID;
            EXPECT_GT(r.Amount, 0) << where << " " << r.ItemID;
        }
    }

    static inline bool loaded = false;
    static inline std::vector<std::string> logLines;
    static inline NameTable names;
    static inline CurrencyItemTable currencies;
    static inline HeartItemTable hearts;
    static inline PowerupItemTable powerups;
    static inline SpecialItemTable specials;
    static inline FragmentItemTable fragments;
    static inline ValuableItemTable valuables;
    static inline DecorateTable decorations;
    static inline CharacterTable cars;
    static inline WeaponTable weapons;
    static inline WingmanTable wingmen;
    static inline EnemyTable enemies;
    static inline KPITable kpis;
    static inline MissionTable missions;
    static inline DailyRewardTable dailyRewards;
    static inline LuckSpinTable luckSpin;
};

TEST_F(ContentCrossRefTest, EveryTableLoadsWithoutALogLine)
{
    EXPECT_TRUE(loaded);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // No other test here looks at the names, so this lower bound is what notices an emptied name
    // table.
    EXPECT_GE(names.nameDataList.size(), 10u);
}

TEST_F(ContentCrossRefTest, FixedIdsExist)
{
    for (const char* id : {"Gold_One", "Diamond_One"}) EXPECT_TRUE(currencies.currencyItemDataDictionary.Contains(id));
    EXPECT_EQ(currencies.currencyItemDataDictionary.Get("Gold_One")->CurrencyType, CurrencyType::Gold);
    EXPECT_EQ(currencies.currencyItemDataDictionary.Get("Gold_One")->Amount, 1);
    EXPECT_EQ(currencies.currencyItemDataDictionary.Get("Diamond_One")->CurrencyType, CurrencyType::Diamond);
    EXPECT_EQ(currencies.currencyItemDataDictionary.Get("Diamond_One")->Amount, 1);
    for (const char* id : {"C2_Fragment", "W1_Fragment", "W2_Fragment"})
        EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(id)) << id;
    for (const char* id : {"DispatchToken_One", "DispatchToken_Two", "DispatchToken_Three"}) {
        // ASSERT, since the next line dereferences the row.
        ASSERT_TRUE(fragments.fragmentItemDataDictionary.Contains(id)) << id;
        EXPECT_EQ(fragments.fragmentItemDataDictionary.Get(id)->Catgory, FragmentCatgory::DispatchToken);
    }
    EXPECT_TRUE(cars.characterDataDictionary.Contains("C2")); // the tutorial car
    // D9 (the tutorial's decoration) is the entry that means no colour: it fits every car.
    ASSERT_TRUE(decorations.decorateDataDictionary.Contains("D9"));
    EXPECT_EQ(decorations.decorateDataDictionary.Get("D9")->Name, "Color_UnEquip");
    EXPECT_EQ(decorations.decorateDataDictionary.Get("D9")->SpecialCharacter, "");
    int noColour = 0;
    // The comparison adds 0 or 1 per row. D9 already accounts for one, so a second row with this
    // name fails. That matters to DecorationsBelongToCars, which skips rows by this name and would
    // leave such a row without its car check.
    for (const auto& [id, d] : decorations.decorateDataDictionary) noColour += d->Name == "Color_UnEquip";
    EXPECT_EQ(noColour, 1);
}

TEST_F(ContentCrossRefTest, CurrencyAndHeartChainsEnd)
{
    for (const auto& [id, item] : currencies.currencyItemDataDictionary) {
        // The set starts with the item itself, so a row whose Extra names itself fails at the
        // first step. For A -> B -> A, B is inserted, then A is refused and the loop is reported.
        // As the table is finite, the walk either reaches an empty Extra or stops at an ASSERT.
        std::set<std::string> seen{id};
        for (auto next = item; !next->Extra.empty();) {
            next = currencies.currencyItemDataDictionary.Get(next->Extra);
            ASSERT_NE(next, nullptr) << id;
            ASSERT_TRUE(seen.insert(next->ItemID()).second) << "chain of " << id << " loops";
        }
        EXPECT_EQ(item->ItemType(), ItemType::Currency);
    }
    // One link per row is enough here: every row is visited, so no link in a chain can point to a
    // missing heart item.
    for (const auto& [id, item] : hearts.heartItemDataDictionary)
        if (!item->Extra.empty()) {
            EXPECT_TRUE(hearts.heartItemDataDictionary.Contains(item->Extra)) << id;
        }
    // Starts at 0, so the first capacity must be positive and each later one greater than the one
    // before, in the dictionary's order. Capacities 5, 6, 6 fail at the third step.
    int32_t capacity = 0;
    for (const auto& [step, data] : hearts.heartCapacityDataDictionary) {
        EXPECT_GT(data->Capacity, capacity) << step;
        capacity = data->Capacity;
    }
}

TEST_F(ContentCrossRefTest, CarsOwnTheirWeaponsAndCoverEveryQuality)
{
    std::set<CharacterQualityStatus> qualities;
    for (const auto& [id, car] : cars.characterDataDictionary) {
        qualities.insert(car->Quality);
        EXPECT_TRUE(cars.characterQualityDataDic.Contains(car->Quality)) << id;
        EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(car->FragID)) << id;
        EXPECT_EQ(fragments.fragmentItemDataDictionary.Get(car->FragID)->Catgory, FragmentCatgory::Car);
        // Pairs each of the car's three slots with the category its weapon must have. The ids are
        // references into the car's row, which outlives this array.
        const struct {
            const std::string& weapon;
            WeaponCategory category;
        } parts[] = {{car->MasterWeapon, WeaponCategory::Master},
                     {car->SecondlyWeapon, WeaponCategory::Secondly},
                     {car->Armor, WeaponCategory::Armor}};
        for (const auto& part : parts) {
            ASSERT_TRUE(weapons.weaponDataDictionary.Contains(part.weapon)) << id << " " << part.weapon;
            EXPECT_EQ(weapons.weaponDataDictionary.Get(part.weapon)->Category, part.category) << part.weapon;
            // The reverse index must lead back to this car. It holds one car per weapon, so if two
            // cars named the same weapon, the check would fail for one of them.
            EXPECT_EQ(cars.weaponRequireCharacterDictionary.Get(part.weapon), id);
        }
        ASSERT_TRUE(cars.characterLevelDataDictionary.Contains(id)) << id;
        const auto& level = *cars.characterLevelDataDictionary.Get(id);
        // Both ends are included: life and attack are needed at the last level as well.
        for (int32_t l = car->InitLevel; l <= car->MaxLevel; ++l) {
            EXPECT_GT(level.CharacterLifeColumn.GetValue(l).RealNumber(), 0) << id << " level " << l;
            EXPECT_GT(level.CharacterATKColumn.GetValue(l).RealNumber(), 0) << id << " level " << l;
            // An upgrade cost belongs to the level being left, so the last level needs none. With
            // levels 1 to 5, costs must exist for 1 to 4, and the loop below then compares 2 with
            // 1, 3 with 2 and 4 with 3.
            if (l < car->MaxLevel) {
                EXPECT_NE(level.UpgradeCostCurrencyColumn.GetValue(l), nullptr) << id << l;
            }
        }
        // Prices rise with the level.
        for (int32_t l = car->InitLevel + 1; l < car->MaxLevel; ++l)
            EXPECT_GT(level.UpgradeCostCurrencyColumn.GetValue(l)->Price.RealNumber(),
                      level.UpgradeCostCurrencyColumn.GetValue(l - 1)->Price.RealNumber())
                << id << " level " << l;
    }
    // Lower bounds rather than exact counts, so that adding a car does not break the test.
    EXPECT_GE(cars.characterDataDictionary.Count(), 4u);
    EXPECT_GE(qualities.size(), 4u);
    int unlocked = 0;
    for (const auto& [id, car] : cars.characterDataDictionary)
        unlocked += car->InitUnlockState == ItemLockStatus::Unlock;
    EXPECT_GE(unlocked, 1);
    // Every weapon belongs to exactly one car.
    EXPECT_EQ(cars.weaponRequireCharacterDictionary.Count(), weapons.weaponDataDictionary.Count());
    for (const auto& [id, weapon] : weapons.weaponDataDictionary) {
        EXPECT_TRUE(cars.weaponRequireCharacterDictionary.Contains(id)) << id << " has no car";
        ASSERT_TRUE(weapons.weaponUpgradeDataDictionary.Contains(id)) << id;
        for (const std::string& ability : weapons.weaponUpgradeDataDictionary.Get(id)->WeaponAbility)
            EXPECT_TRUE(weapons.weaponAttributeDataDictionary.Contains(ability)) << id << " " << ability;
    }
}

TEST_F(ContentCrossRefTest, BreakThroughListsHaveOneEntryPerCount)
{
    for (const auto& [id, car] : cars.characterDataDictionary) {
        ASSERT_TRUE(cars.characterBreakThroughDataDictionary.Contains(id)) << id;
        const auto& b = *cars.characterBreakThroughDataDictionary.Get(id);
        // Count 0, before the first break-through, has an entry of its own. A maximum of 5
        // therefore needs 6 entries, at index 0 to 5.
        const size_t n = static_cast<size_t>(b.MaxBreakThroughTime) + 1;
        EXPECT_EQ(b.CharacterBreakThroughCostFrags.size(), n) << id;
        EXPECT_EQ(b.CharacterBreakThroughPayments.size(), n) << id;
        EXPECT_EQ(b.CharacterBreakThroughLevels.size(), n) << id;
        EXPECT_EQ(b.CharacterBreakThroughAtks.size(), n) << id;
        EXPECT_EQ(b.CharacterBreakThroughLifes.size(), n) << id;
        EXPECT_EQ(b.CharacterBreakThroughOffLines.size(), n) << id;
        EXPECT_EQ(b.CharacterBreakThroughEnergy.size(), n) << id;
        EXPECT_LE(b.InitBreakThroughTime, b.MaxBreakThroughTime);
        // The entry for the last break-through must allow exactly the car's top level: a lower one
        // would leave levels out of reach, a higher one would go past the car's own limit.
        EXPECT_EQ(b.CharacterBreakThroughLevels.back(), car->MaxLevel) << id;
        // Each break-through must raise the level limit. Limits 10, 20, 20 fail at k = 2.
        for (size_t k = 1; k < n; ++k)
            EXPECT_GT(b.CharacterBreakThroughLevels[k], b.CharacterBreakThroughLevels[k - 1]) << id;
    }
}

// The loadout reads a weapon's run model at the car's break-through count, from 0: the column has one
// row per count of the car that carries the weapon, and a break-through changes the model.
TEST_F(ContentCrossRefTest, RunModelsFollowTheBreakThroughCountFromZero)
{
    for (const auto& [weaponID, carID] : cars.weaponRequireCharacterDictionary) {
        // Adds the weapon id to every failure in this round of the loop, which is why the checks
        // below do not print it.
        SCOPED_TRACE(weaponID);
        ASSERT_TRUE(weapons.weaponUpgradeDataDictionary.Contains(weaponID));
        ASSERT_TRUE(cars.characterBreakThroughDataDictionary.Contains(carID));
        const auto& column = weapons.weaponUpgradeDataDictionary.Get(weaponID)->InGameAssetNames;
        const int32_t maxBreakThrough = cars.characterBreakThroughDataDictionary.Get(carID)->MaxBreakThroughTime;
        // The break-through count is used directly as the row number, so a column starting at 1
        // would have no row for a car without a break-through.
        EXPECT_EQ(column.rowStart, 0);
        EXPECT_EQ(column.valueList.size(), static_cast<size_t>(maxBreakThrough) + 1);
        for (int32_t row = 0; row <= maxBreakThrough; ++row) EXPECT_TRUE(column.GetValue(row).has_value()) << row;
        EXPECT_NE(column.GetValue(0), column.GetValue(1)) << "the first break-through shows a new model";
        // With a maximum of 0 this would compare row 0 with itself and fail, so each car that
        // carries a weapon needs at least one break-through.
        EXPECT_NE(column.GetValue(0), column.GetValue(maxBreakThrough));
    }
}

// A car on an offline grid earns at every level, also alone on a chapter whose other grids are empty
// (the full-chapter bonus then adds nothing).
TEST_F(ContentCrossRefTest, EveryCarLevelEarnsOfflineRewards)
{
    for (const auto& [id, car] : cars.characterDataDictionary) {
        ASSERT_TRUE(cars.characterLevelDataDictionary.Contains(id)) << id;
        const auto& column = cars.characterLevelDataDictionary.Get(id)->CharacterOffLineRatioColumn;
        // The lower bound is 1, not just above 0: a ratio of 0.9 at a single level fails.
        for (int32_t level = car->InitLevel; level <= car->MaxLevel; ++level)
            EXPECT_GE(column.GetValue(level), 1.0f) << id << " level " << level;
    }
}

TEST_F(ContentCrossRefTest, WingmenAndEnemiesReferToTheirRows)
{
    EXPECT_GE(wingmen.wingmanDictionary.Count(), 3u);
    for (const auto& [id, w] : wingmen.wingmanDictionary) {
        EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(w->UpgradeCostFrag)) << id;
        ASSERT_TRUE(wingmen.wingmanUpgradeDictionary.Contains(id)) << id;
        const auto& up = *wingmen.wingmanUpgradeDictionary.Get(id);
        for (const std::string& a : up.WeaponAbility) EXPECT_TRUE(wingmen.wingmanAttributeDictionary.Contains(a)) << a;
        // The top level comes from the upgrade row here, not from the wingman's own row as it does
        // for cars. The cost at MaxLevel is not checked, since nothing follows it.
        for (int32_t l = w->InitLevel; l < up.MaxLevel; ++l) EXPECT_GT(up.UpgradeCostFragColumn.GetValue(l), 0) << id;
    }
    // A loop over an empty table would pass without checking anything, so emptiness is tested
    // first.
    EXPECT_FALSE(enemies.enemyDataDic.Empty());
    for (const auto& [name, e] : enemies.enemyDataDic)
        for (const std::string& a : e->AttributeItemIDs)
            EXPECT_TRUE(enemies.enemyAttributeUpgradeDic.Contains(a)) << name << " " << a;
}

TEST_F(ContentCrossRefTest, ResearchBoxesDrawExistingFragments)
{
    for (const auto* boxes : {&cars.carGacahboxDictionary, &wingmen.wingmanGacahboxDictionary}) {
        // Exactly one box per dictionary; ASSERT because First() is dereferenced next.
        ASSERT_EQ(boxes->Count(), 1u);
        const auto& box = *boxes->First()->second;
        ASSERT_NE(box.Config(), nullptr);
        EXPECT_EQ(box.Config()->Type, boxes->First()->first);
        EXPECT_GT(box.TotalWeight(), 0);
        for (const GachaboxEntry& e : box.EntryList()) {
            // A single entry may have weight 0, while the total above must be positive so that the
            // box can be drawn from.
            EXPECT_GE(e.Weight, 0);
            EXPECT_EQ(e.ItemType, ItemType::Fragment);
            EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(e.ItemID)) << e.ItemID;
        }
    }
    // A dynamic_cast of a pointer gives null for any other class, so this checks which concrete
    // config the car box holds, not just that it has one.
    EXPECT_NE(dynamic_cast<const CarGachaboxConfig*>(cars.carGacahboxDictionary.First()->second->Config()), nullptr);
}

TEST_F(ContentCrossRefTest, DecorationsBelongToCars)
{
    std::set<std::string> carsWithDefault;
    for (const auto& [id, d] : decorations.decorateDataDictionary) {
        // This row names no car, so the lookup below would fail for it.
        if (d->Name == "Color_UnEquip") continue;
        ASSERT_TRUE(cars.characterDataDictionary.Contains(d->SpecialCharacter)) << id;
        if (d->DefaultDecorate) {
            // insert reports false when the car is already in the set, which limits each car to
            // one default. The size check after the loop supplies the other half: with 4 cars the
            // set must hold 4, so none lacks a default.
            EXPECT_TRUE(carsWithDefault.insert(d->SpecialCharacter).second) << id;
        }
        if (d->UnlockType == UnlockType::Currency) {
            EXPECT_GT(d->CurrencyUnlockConsume.Price, 0) << id;
        }
    }
    EXPECT_EQ(carsWithDefault.size(), cars.characterDataDictionary.Count());
}

TEST_F(ContentCrossRefTest, MissionsCountConfiguredKpisAndPayExistingItems)
{
    // Shared by the daily point, daily, weekly and dispatch missions. The list name and mission id
    // form the label, so a failure can be traced to its row.
    const auto check = [&](const MissionData& m, const std::string& list) {
        const std::string where = list + " " + std::to_string(m.MissionID);
        EXPECT_TRUE(kpis.kpiConfigDictionary.Contains(m.Type)) << where;
        // A target at or below the initial value would be met before the player does anything.
        EXPECT_GT(m.TargetValue, m.InitialValue) << where;
        ExpectRewardsExist(m.Rewards, where);
    };
    ASSERT_FALSE(missions.dailyPointMissionDic.Empty());
    for (const auto& [id, m] : missions.dailyPointMissionDic) {
        check(*m, "daily point");
        // The dots must rise strictly from above 0 and the last must equal the target. Dots 20,
        // 40, 60 with a target of 60 pass; 20, 20 fail at the second. Without dots, point stays 0
        // and a positive target fails the check after the loop.
        int32_t point = 0;
        for (const auto& dot : m->DailyPointDotRewardDatas) {
            EXPECT_GT(dot.Point, point);
            point = dot.Point;
            ExpectRewardsExist(dot.Rewards, "daily point dot");
        }
        EXPECT_EQ(point, m->TargetValue);
    }
    for (const auto* list : {&missions.dailyMissionDic, &missions.weeklyMissionDic}) {
        ASSERT_FALSE(list->Empty());
        for (const auto& [id, m] : *list) check(*m, "mission");
    }
    ASSERT_FALSE(missions.dispatchMissionDic.Empty());
    for (const auto& [id, m] : missions.dispatchMissionDic) check(*m, "dispatch");
    // Every in-level KPI with a count over all runs names that twin: the server adds a run's post to
    // it, and a mission on the twin follows the in-level posts of its base.
    for (const auto& [type, config] : kpis.kpiConfigDictionary)
        if (config->RelatedType != KPIType::None) {
            EXPECT_TRUE(kpis.kpiConfigDictionary.Contains(config->RelatedType)) << KeyText(type);
        }
    // One known pair for each direction: from the base type to its accumulative twin, then from a
    // twin back to its base through the reverse dictionary.
    EXPECT_EQ(kpis.kpiConfigDictionary.Get(KPIType::KillAnyCar)->RelatedType, KPIType::KillAnyCar_Accumulative);
    EXPECT_EQ(kpis.KpiAccumulativeTypeToKpiTypeDictionary.Get(KPIType::KillPoliceCarr_Accumulative),
              KPIType::KillPoliceCar);
}

TEST_F(ContentCrossRefTest, SevenSignInDaysPayExistingItems)
{
    for (int32_t day = 1; day <= 7; ++day) {
        const auto reward = dailyRewards.Find(day, 1);
        ASSERT_NE(reward, nullptr) << day;
        ExpectRewardsExist(reward->Rewards, "day " + std::to_string(day));
    }
    // Day 8 must not be found: the lookup may neither wrap round to day 1 nor fall back to another
    // row.
    EXPECT_EQ(dailyRewards.Find(8, 1), nullptr);
    EXPECT_GE(dailyRewards.MaxDailyRewardRoundIndex, 1);
}

TEST_F(ContentCrossRefTest, LuckSpinSlotsHaveBoxesOfExistingItems)
{
    ASSERT_NE(luckSpin.luckSpinConfig, nullptr);
    EXPECT_GT(luckSpin.luckSpinConfig->Payment.Price, 0);
    EXPECT_GT(luckSpin.luckSpinTotalWeight, 0);
    EXPECT_GT(luckSpin.freeSpinTotalWeight, 0);
    for (const int32_t index : luckSpin.luckSpinSlot) {
        const auto slot = luckSpin.luckSpinSlotDic.Get(index);
        const auto paid = luckSpin.luckDictionary.Get(index);
        const auto free = luckSpin.freeGachaDictionary.Get(index);
        // All three rows must be present, since each is dereferenced below.
        ASSERT_TRUE(slot && paid && free) << index;
        EXPECT_GT(paid->TotalWeight(), 0) << "paid slot " << index << " has no draw";
        // A slot with a free weight of 0 is not meant to come up in a free spin, so its free box
        // may be empty.
        if (slot->FreeWeight > 0) {
            EXPECT_GT(free->TotalWeight(), 0) << "free slot " << index << " has no draw";
        }
        // The raw pointers let both boxes share one loop; paid and free keep them alive until it
        // ends.
        for (const auto* box : {paid.get(), free.get()})
            for (const LuckSpinEntry& e : box->EntryList()) EXPECT_TRUE(ItemExists(e.ItemType, e.ItemID)) << e.ItemID;
    }
    // TotalWeight on a slot is a running sum: slot weights 10, 20, 30 give 10, 30, 60, and the
    // last must match the table's total. This relies on Entries() keeping the slots in summing
    // order.
    EXPECT_EQ(luckSpin.luckSpinSlotDic.Entries().back().second->TotalWeight, luckSpin.luckSpinTotalWeight);
}

TEST_F(ContentCrossRefTest, ValuablesUseOneBitEach)
{
    int32_t bits = 0;
    for (const auto& [id, v] : valuables.valuableItemDatas) {
        const auto bit = static_cast<int32_t>(v->ValuableItemType);
        // Clearing the lowest set bit must leave nothing. For 4, 4 & 3 is 0 and passes; for 6, 6 &
        // 5 is 4 and fails.
        EXPECT_EQ(bit & (bit - 1), 0) << id;
        // bits gathers the kinds seen so far, so this must come before the line that adds the
        // current one. After kinds 1 and 2 it is 3, and another 1 gives 3 & 1 = 1 and fails.
        EXPECT_EQ(bits & bit, 0) << id << " repeats a kind";
        bits |= bit;
        // The price is itself an item reference, so its type must be one that ItemExists knows.
        EXPECT_TRUE(ItemExists(v->Price.ItemType, v->Price.ItemID)) << id;
    }
}

} // namespace
} // namespace Corvane::Zandrel
