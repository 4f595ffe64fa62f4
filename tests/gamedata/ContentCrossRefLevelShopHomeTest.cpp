// Loads every shipped level, shop, package, payment, advertisement, home base and off-line table with
// the item tables they name, and checks the references between them and that a new save can play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/HomeDefCannonContainer.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/PlayerOffLineContainer.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/tables/TableLoad.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "gamedata/tables/WingmanContainer.h"
#include "tests/support/TestSupport.h"

namespace Corvane::Zandrel {
namespace {

// Holds one copy of the tables for the whole suite. They are static, filled once before the first
// test, and the tests only look things up in them, so tests can run alone or in any order. A test
// that changed a table would change what the later ones see.
class ContentCrossRefLevelShopHomeTest : public ::testing::Test {
protected:
    // googletest calls this once for the suite, not once per test, so the cost of reading the
    // content is paid a single time.
    static void SetUpTestSuite()
    {
        // The tables come through the data manager from the shipped content, as in the game.
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        // The manager is one shared instance. The loader is replaced by an empty one and the
        // contents are cleared before loading, so that nothing set up by another suite in the same
        // process stands in for the shipped files.
        DataManager& files = DataManager::Instance();
        files.SetResourceLoader({});
        files.Clear();
        // The capture has to exist before the first table loads, or lines logged by that load
        // would be missed. It ends with this function, which is why its messages are copied to
        // logLines below.
        Engine::LogCapture log;
        // Each load runs even when an earlier one fails, since the results are array elements and
        // not a chain of && that stops at the first false. One run therefore collects the log
        // lines of all the tables. A new table needs its load here and a static member below.
        const bool results[] = {LoadTable(currencies, files),  LoadTable(hearts, files),    LoadTable(powerups, files),
                                LoadTable(specials, files),    LoadTable(fragments, files), LoadTable(valuables, files),
                                LoadTable(decorations, files), LoadTable(cars, files),      LoadTable(wingmen, files),
                                LoadTable(missions, files),    LoadTable(levels, files),    LoadTable(shop, files),
                                LoadTable(packages, files),    LoadTable(payments, files),  LoadTable(ads, files),
                                LoadTable(home, files),        LoadTable(cannons, files),   LoadTable(offLine, files)};
        loaded = std::all_of(std::begin(results), std::end(results), [](bool ok) { return ok; });
        logLines = log.Messages();
    }

    // Whether a reward names an item that its table has, of a type the server grants.
    static bool ItemExists(ItemType type, const std::string& id)
    {
        // A type with no case here, such as Payment or HomeDefCannon, counts as missing even if
        // its own table has the row. A reward of such a type fails the checks until a case is
        // added.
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
        case ItemType::Package:
            return packages.packageItemDataDictionary.Contains(id);
        case ItemType::Reputation:
            return !id.empty(); // granted by amount; the id names no row
        default:
            return false;
        }
    }
    static void ExpectReward(const Reward& r, const std::string& where)
    {
        // Both checks are EXPECT, so a reward with a bad id and a bad amount reports both and the
        // caller's loop goes on. The text in where names the row that holds the reward.
        EXPECT_TRUE(ItemExists(r.ItemType, r.ItemID)) << where << " names " << KeyText(r.ItemType) << " " << r.ItemID;
        EXPECT_GT(r.Amount, 0) << where << " " << r.ItemID;
    }
    static void ExpectRewards(const std::vector<Reward>& rewards, const std::string& where)
    {
        // An empty list passes. Callers that need at least one reward check for that themselves.
        for (const Reward& r : rewards) ExpectReward(r, where);
    }
    // Gold and reputation that a list of rewards grants.
    static void Tally(const Reward& r, int64_t& gold, int64_t& reputation)
    {
        // Adds to the caller's totals instead of setting them, so several rewards can be summed
        // into the same two variables, which must start at zero.
        if (r.ItemType == ItemType::Reputation) reputation += r.Amount;
        if (r.ItemType == ItemType::Currency) {
            // A currency row has an amount of its own, which the reward multiplies: a row worth
            // 100 gold granted 3 times adds 300. The cast comes first so that the product is
            // formed in 64 bits. Other currencies and unknown ids add nothing.
            const auto c = currencies.currencyItemDataDictionary.Get(r.ItemID);
            if (c && c->CurrencyType == CurrencyType::Gold) gold += int64_t(c->Amount) * r.Amount;
        }
    }

    // Stays false unless setup gets through all the loads and each one reports success.
    static inline bool loaded = false;
    static inline std::vector<std::string> logLines;
    static inline CurrencyItemTable currencies;
    static inline HeartItemTable hearts;
    static inline PowerupItemTable powerups;
    static inline SpecialItemTable specials;
    static inline FragmentItemTable fragments;
    static inline ValuableItemTable valuables;
    static inline DecorateTable decorations;
    static inline CharacterTable cars;
    static inline WingmanTable wingmen;
    static inline MissionTable missions;
    static inline LevelDataTable levels;
    static inline ShopItemTable shop;
    static inline PackageItemTable packages;
    static inline PaymentTable payments;
    static inline AdvertisementTable ads;
    static inline HomeTable home;
    static inline HomeDefCannonTable cannons;
    static inline PlayerOffLineTable offLine;
};

// Look at this test first when several fail: the others read the same tables, and a table that did
// not load makes their references fail too.
TEST_F(ContentCrossRefLevelShopHomeTest, EveryTableLoadsWithoutALogLine)
{
    EXPECT_TRUE(loaded);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

// Follows the references down from the main levels to their stages, then from each stage to its
// road, pools and model groups, and last checks the bosses, masters and groups as rows of their
// own.
TEST_F(ContentCrossRefLevelShopHomeTest, StoryLevelsNameTheirSubLevelsBossesMastersAndRoads)
{
    // A minimum count keeps the loops below from passing just because there is nothing to walk.
    ASSERT_GE(levels.levelDataDictionary.Count(), 3u);
    for (const auto& [id, level] : levels.levelDataDictionary) {
        const std::string where = "level " + std::to_string(id);
        EXPECT_GE(level->SubLevels.size(), 2u) << where;
        EXPECT_TRUE(levels.levelBossDataDictionary.Contains(level->LevelBossID)) << where;
        ASSERT_TRUE(levels.levelMasterDataDictionary.Contains(level->LevelMasterID)) << where;
        for (const std::string& car : level->LevelOffLineItemRange)
            EXPECT_TRUE(cars.characterDataDictionary.Contains(car)) << where << " " << car;
        EXPECT_GT(level->LevelOffLineMinute, 0) << where;
        ExpectRewards(level->LevelRewards, where);
        // The two scores bound a span that must not be empty: 100 to 200 passes, 100 to 100 fails.
        EXPECT_GT(level->CurLevelNodeScore, level->LastLevelNodeScore) << where;
        int grids = 0;
        // Grids are keyed by their own id and point at their level, so finding a level's grids
        // means scanning them all. Each match adds 1. The opposite direction, that a grid's level
        // exists, is checked after the stages.
        for (const auto& [gridID, grid] : levels.levelOffLineGridDataDic) grids += grid->OwnLevelID == id;
        EXPECT_GE(grids, 1) << where << " has no idle grid";
        for (const int32_t subID : level->SubLevels) EXPECT_TRUE(levels.subLevelDataDic.Contains(subID)) << where;
        // The stage with the master is the last one.
        const auto last = levels.subLevelDataDic.Get(level->SubLevels.back());
        EXPECT_TRUE(last->HasMaster) << where;
    }
    // Challenge scores must rise strictly in the order the table is walked. Starting from 0 also
    // makes the first one positive: 10, 20, 30 passes, while 10, 20, 20 fails at the third.
    int32_t score = 0;
    for (const auto& [id, sub] : levels.subLevelDataDic) {
        const std::string where = "sub-level " + std::to_string(id);
        // Stage orders count from above zero; zero is read as a stage that no main level lists.
        EXPECT_GT(sub->OrderInMainLevel, 0) << where << " belongs to no level";
        EXPECT_GT(sub->ChallengeScore, score) << where;
        score = sub->ChallengeScore;
        EXPECT_GT(sub->HeartCost, 0) << where;
        EXPECT_FALSE(sub->BossModelPool.empty()) << where;
        EXPECT_FALSE(sub->BossGroupPool.empty()) << where;
        // Equal ends are allowed and give a single enemy level.
        EXPECT_LE(sub->EnemyLevelRange.MinValue, sub->EnemyLevelRange.MaxValue) << where;
        ExpectReward(sub->LevelReward, where);
        EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(sub->LevelFragDropRatio.FragID)) << where;
        // Its road: every pool and model group exists.
        const auto chunk = levels.levelChunkDataDictionary.Get(id);
        // Road rows share the id of their sub-level. The check is an ASSERT because the lines
        // below read through the pointer.
        ASSERT_NE(chunk, nullptr) << where << " has no road";
        // This is a copy, so adding the three special pools below leaves the shared table as it
        // was.
        std::vector<std::string> poolIDs = chunk->NomalChunkPools;
        // The normal pools must be checked before the insert; afterwards the list holds at least
        // three ids and could not be empty.
        EXPECT_FALSE(poolIDs.empty()) << where;
        poolIDs.insert(poolIDs.end(), {chunk->AddtiveChunkPool, chunk->BossChunkPool, chunk->MasterChunkPool});
        for (const std::string& poolID : poolIDs) {
            const auto pool = levels.chunkPoolDictionary.Get(poolID);
            ASSERT_NE(pool, nullptr) << where << " names pool " << poolID;
            EXPECT_FALSE(pool->ElementStyles.empty()) << poolID;
            EXPECT_FALSE(pool->ModelGroups.empty()) << poolID;
            for (const std::string& groupID : pool->ModelGroups)
                EXPECT_TRUE(levels.chunkModelGroupDic.Contains(groupID)) << poolID << " names group " << groupID;
        }
        // Its off-line income.
        const auto income = offLine.playerOffLineLevelDatas.Get(id);
        // Off-line income is also keyed by the sub-level id, so a new stage needs a row in that
        // table as well as a road.
        ASSERT_NE(income, nullptr) << where << " has no off-line income";
        EXPECT_FALSE(income->Rewards.empty()) << where;
        ExpectRewards(income->Rewards, where + " off-line");
    }
    // The other half of the grid check: together they show that a level has a grid and that no
    // grid belongs to an unknown level.
    for (const auto& [id, grid] : levels.levelOffLineGridDataDic)
        EXPECT_TRUE(levels.levelDataDictionary.Contains(grid->OwnLevelID)) << "grid " << id;
    for (const auto& [id, boss] : levels.levelBossDataDictionary) ExpectRewards(boss->RewardItems, "boss " + id);
    for (const auto& [id, master] : levels.levelMasterDataDictionary) {
        EXPECT_GT(master->Duration.Ticks(), 0) << id;
        ASSERT_FALSE(master->UpdateConfig.empty()) << id;
        for (const std::string& config : master->UpdateConfig)
            EXPECT_TRUE(levels.masterUpdateConfigDic.Contains(config)) << id << " names " << config;
        ExpectRewards(master->RewardItems, "master " + id);
        ExpectRewards(master->RobRewardItems, "master " + id);
    }
    for (const auto& [id, group] : levels.chunkModelGroupDic) {
        EXPECT_FALSE(group->ModelStyles.empty()) << id;
        // The two lists run in parallel, one weight for each style, so a style added without its
        // weight fails here.
        EXPECT_EQ(group->ModelStyles.size(), group->StyleRandomWeight.size()) << id;
        EXPECT_GT(group->ValidWeightList.back(), 0.0f) << id;
        EXPECT_FALSE(group->GameScene.empty()) << id;
    }
    EXPECT_GT(offLine.playerOffLineTimeData->OffLineMaxMinute, 0.0f);
}

// Endless mode has lists of its own but borrows the boss rows and model groups of the story
// tables, so a change to those can break it.
TEST_F(ContentCrossRefLevelShopHomeTest, EndlessModeNamesItsBossesGroupsAndRewards)
{
    const auto& endless = *levels.endlessPlayData;
    EXPECT_GT(endless.DailyTime, 0);
    EXPECT_GT(endless.SpendHeart, 0);
    ASSERT_FALSE(endless.BossData.empty());
    // One element group entry is expected for each boss, so the two lists have to grow together.
    EXPECT_EQ(endless.ElementGroupData.size(), endless.BossData.size());
    // Distances must rise strictly in the order of the BossData list, not in the order of the boss
    // table, and the first must be above 0.
    float distance = 0.0f;
    for (const std::string& id : endless.BossData) {
        const auto boss = levels.endlessBossDataDic.Get(id);
        ASSERT_NE(boss, nullptr) << id;
        // The reference takes two steps: the list names an endless boss row, and that row names a
        // boss in the table the story levels use.
        EXPECT_TRUE(levels.levelBossDataDictionary.Contains(boss->BossDataID)) << id;
        EXPECT_GT(boss->Distance, distance) << id;
        distance = boss->Distance;
        EXPECT_FALSE(boss->BossModelPool.empty()) << id;
    }
    for (const std::string& group : endless.ModelGroupData) EXPECT_TRUE(levels.chunkModelGroupDic.Contains(group));
    ASSERT_GE(levels.endlessRewardDataDic.Count(), 3u);
    int32_t score = 0;
    // The key is the reward's order, and an order equal to MaxOrder still passes. Scores must rise
    // strictly from one reward to the next, so no two rewards share a threshold.
    for (const auto& [order, reward] : levels.endlessRewardDataDic) {
        EXPECT_LE(order, EndlessRewardData::MaxOrder);
        EXPECT_GT(reward->Score, score) << order;
        score = reward->Score;
        ExpectReward(reward->Reward, "endless reward " + std::to_string(order));
    }
}

TEST_F(ContentCrossRefLevelShopHomeTest, ANewSaveCanStartTheFirstStage)
{
    // The first stage costs no more hearts than the smallest heart capacity holds.
    const auto first = levels.subLevelDataDic.Get(levels.minGameLevel);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(hearts.heartCapacityDataDictionary.Empty());
    // The first capacity row is taken as the smallest. If it holds 5 hearts, a first stage that
    // costs 5 passes and one that costs 6 fails.
    EXPECT_LE(first->HeartCost, hearts.heartCapacityDataDictionary.First()->second->Capacity);
    // The starting stage is given twice, as minGameLevel and as the first stage of the first main
    // level, and the two have to agree.
    EXPECT_EQ(levels.levelDataDictionary.First()->second->SubLevels.front(), levels.minGameLevel);
}

// Compares the home tables with what early play pays out, so a change to stage rewards can fail
// this test as easily as a change to building prices.
TEST_F(ContentCrossRefLevelShopHomeTest, HomeBuildingsHaveEveryLevelAndRiseWithEarlyRewards)
{
    // What clearing the first main level grants.
    int64_t gold = 0, reputation = 0;
    const auto firstLevel = levels.levelDataDictionary.First()->second;
    for (const int32_t subID : firstLevel->SubLevels)
        Tally(levels.subLevelDataDic.Get(subID)->LevelReward, gold, reputation);
    for (const Reward& r : firstLevel->LevelRewards) Tally(r, gold, reputation);

    // Indexes the buildings by kind, because requirements name a kind and not an id. emplace
    // reports false for a kind already present, which fails the check and keeps the first row.
    std::map<HomeBuildType, std::shared_ptr<HomeBuildData>> byType;
    for (const auto& [id, build] : home.homeBuildDataDic) {
        EXPECT_NE(build->BuildType, HomeBuildType::None) << id;
        EXPECT_TRUE(byType.emplace(build->BuildType, build).second) << id << " repeats a kind";
    }
    // With repeats ruled out above, this means seven different kinds, so adding a kind of building
    // means raising this number.
    EXPECT_EQ(byType.size(), 7u);
    for (const auto& [type, build] : byType) {
        const std::string where = build->ItemID;
        ASSERT_NE(home.GetBuildData(type), nullptr) << where;
        // The table's own lookup by kind must lead to the same building as the walk over its rows;
        // ids are compared, not pointers.
        EXPECT_EQ(home.GetBuildData(type)->ItemID, build->ItemID) << where;
        EXPECT_LE(build->InitLevel, build->MaxLevel) << where;
        // Both ends are included: a building that starts at 1 and ends at 3 needs records for 1, 2
        // and 3.
        for (int32_t level = build->InitLevel; level <= build->MaxLevel; ++level) {
            const auto record = home.GetBuildLevelData(type, level);
            ASSERT_NE(record, nullptr) << where << " level " << level;
            EXPECT_GT(record->BaseProfitRatio, 0.0f) << where;
            // The top level has no further rise, so its price and requirements are not looked at.
            if (level == build->MaxLevel) continue;
            EXPECT_GT(record->UpLevelPayment.Price.RealNumber(), 0) << where << " level " << level;
            for (const NeedHomeBuildLevelData& need : record->NeedHomeBuildLevelList) {
                // The kind must be known before at() is used, since at() throws for a missing key.
                ASSERT_TRUE(byType.count(need.Type)) << where;
                // A requirement above the other building's top level could never be met, and the
                // rise would be blocked for good.
                EXPECT_LE(need.Level, byType.at(need.Type)->MaxLevel) << where;
            }
        }
        // The first rise needs no more than the first main level grants, and no other building's rise.
        const auto firstRise = home.GetBuildLevelData(type, build->InitLevel);
        // With stages granting 300 and 200 gold and the level 500, a first rise may cost up to
        // 1000. Each building is held against the whole budget by itself, so this does not say
        // that they can all rise at once.
        EXPECT_EQ(firstRise->UpLevelPayment.Currency, CurrencyType::Gold) << where;
        EXPECT_LE(firstRise->UpLevelPayment.Price.RealNumber(), double(gold)) << where;
        EXPECT_LE(firstRise->NeedReputation, reputation) << where;
        // A needed level no higher than the other building's starting level is met from the
        // beginning.
        for (const NeedHomeBuildLevelData& need : firstRise->NeedHomeBuildLevelList)
            EXPECT_LE(need.Level, byType.at(need.Type)->InitLevel) << where;
    }

    const auto& market = *home.homeMarketData;
    EXPECT_FALSE(market.RefreshGrids.empty());
    EXPECT_GT(market.RefreshPayment.Price, 0);
    EXPECT_LE(market.InitItemCapacity, market.ItemCapacitySum);
    for (const auto& [level, record] : home.homeMarketLevelDataDictionary) {
        EXPECT_GT(record->RefreshSecond, 0);
        ASSERT_FALSE(record->UnlockValuableItems.empty()) << level;
        for (const ValuableItemType kind : record->UnlockValuableItems) {
            // An unlocked kind is useful only if some valuable is of that kind; one match is
            // enough.
            bool sold = false;
            for (const auto& [id, v] : valuables.valuableItemDatas) sold |= v->ValuableItemType == kind;
            EXPECT_TRUE(sold) << "market level " << level << " unlocks " << KeyText(kind);
        }
        // Every grid can draw a different valuable from the unlocked kinds alone, so a new player, who
        // owns none, gets a full set of orders.
        std::set<std::string> candidates;
        for (const auto& [id, v] : valuables.valuableItemDatas)
            if (std::find(record->UnlockValuableItems.begin(), record->UnlockValuableItems.end(),
                          v->ValuableItemType) != record->UnlockValuableItems.end())
                candidates.insert(id);
        // With six grids, five valuables among the unlocked kinds would fail, as one grid would
        // have to repeat or stay empty. Adding a grid can therefore call for more valuables at the
        // lowest market level.
        EXPECT_GE(candidates.size(), market.RefreshGrids.size()) << "market level " << level;
    }
    const auto& workshop = *home.homeWorkshopData;
    // An ASSERT, because the next line reads the row through the pointer that the lookup returns.
    ASSERT_TRUE(fragments.fragmentItemDataDictionary.Contains(workshop.SpendMaterial));
    EXPECT_EQ(fragments.fragmentItemDataDictionary.Get(workshop.SpendMaterial)->Catgory, FragmentCatgory::ScrapMetal);
    EXPECT_TRUE(ItemExists(workshop.RewardType, workshop.RewardID));
    EXPECT_GT(workshop.RewardMinute, 0);
    for (const auto& [level, record] : home.homeWorkshopLevelDataDictionary)
        EXPECT_GT(record->RewardAmount.RealNumber(), 0) << level;
    const auto& radar = *home.homeRadarStationData;
    // There are as many grids as dispatch missions, so a new mission needs a grid and a new grid
    // needs a mission.
    EXPECT_EQ(radar.DispatchGridList.size(), missions.dispatchMissionDic.Count());
    for (const HomeRadarDispatchGridData& grid : radar.DispatchGridList) {
        EXPECT_TRUE(missions.dispatchMissionDic.Contains(grid.MissionID)) << grid.MissionID;
        EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(grid.SpendMaterial)) << grid.SpendMaterial;
        EXPECT_GT(grid.SpendAmount, 0);
    }
    for (const auto& [level, record] : home.homeRadarStationLevelDataDictionary)
        EXPECT_GT(record->OverriteMissionTime, 0) << level;
    EXPECT_FALSE(cannons.homeDefCannonDataDictionary.Empty());
    for (const auto& [id, cannon] : cannons.homeDefCannonDataDictionary)
        EXPECT_EQ(cannon->ItemType, ItemType::HomeDefCannon) << id;
}

TEST_F(ContentCrossRefLevelShopHomeTest, ShopEntriesNameExistingGoods)
{
    std::set<ShopShelf> shelves;
    // Filled while walking the shop, from payment id to the shop entry that sells it, and read
    // when the payments are checked below. The shop loop must come first.
    std::map<std::string, std::string> shopOfPayment;
    for (const auto& [id, entry] : shop.shopItemDataDictionary) {
        shelves.insert(entry->ShopShelf);
        const ItemReferenceData& ref = entry->ItemRef;
        // The entry states its category beside the item reference, and the two must match.
        EXPECT_EQ(entry->Category, ref.ItemType()) << id;
        // Zero is allowed at this point because advertisement and payment entries may carry no
        // price of their own; the default case below asks for more than zero.
        EXPECT_GE(entry->DefaultPrice, 0) << id;
        switch (ref.ItemType()) {
        case ItemType::Advertisement:
            EXPECT_TRUE(ads.advertisementItemDictionary.Contains(ref.ItemID())) << id;
            break;
        case ItemType::Payment:
            EXPECT_TRUE(payments.paymentItemDataDictionary.Contains(ref.ItemID())) << id;
            EXPECT_EQ(entry->Currency, CurrencyType::Ticket) << id;
            // emplace refuses a second entry for the same payment, which keeps the way back from
            // payment to shop entry unambiguous.
            EXPECT_TRUE(shopOfPayment.emplace(ref.ItemID(), id).second) << ref.ItemID() << " sold twice";
            break;
        default:
            EXPECT_TRUE(ItemExists(ref.ItemType(), ref.ItemID())) << id << " names " << ref.ItemID();
            EXPECT_GT(entry->DefaultPrice, 0) << id;
        }
    }
    // All four shelves must have something on them; a shelf added or emptied changes this number.
    EXPECT_EQ(shelves.size(), 4u);

    // Each payment row is sold by one entry, and its ticket row points back at that entry.
    const auto checkTicket = [&](const TicketShopItemData* row, const std::string& paymentID) {
        // Takes a pointer to the common row type so that the three ticket tables can share it. A
        // failed ASSERT leaves only this lambda, and the loop goes on to the next payment.
        ASSERT_NE(row, nullptr) << paymentID;
        ASSERT_TRUE(shopOfPayment.count(paymentID)) << paymentID << " is sold by no shop entry";
        EXPECT_EQ(row->ShopItemID, shopOfPayment.at(paymentID)) << row->ItemID;
        EXPECT_GT(row->Weight, 0) << row->ItemID;
    };
    for (const auto& [id, payment] : payments.paymentItemDataDictionary) {
        EXPECT_EQ(payment->ItemType(), ItemType::Payment) << id;
        // The category decides which ticket table TargetItemID points into. A category without a
        // case would pass unchecked, so a new one needs its own.
        switch (payment->TargetCategory) {
        case PaymentItemCategory::TicketFragOwnShopItem:
            checkTicket(payments.ticketOwnFragShopItemDataDic.Get(payment->TargetItemID).get(), id);
            break;
        case PaymentItemCategory::TicketFragOwnNotShopItem:
            checkTicket(payments.ticketOwnNotFragShopItemDataDic.Get(payment->TargetItemID).get(), id);
            break;
        case PaymentItemCategory::TicketCurrencyShopItem:
            checkTicket(payments.ticketCurrencyShopItemDataDic.Get(payment->TargetItemID).get(), id);
            break;
        }
    }
    // Every ticket list can be drawn from, with a price and fragments to give.
    EXPECT_FALSE(payments.ticketOwnFragShopItemDataDic.Empty());
    EXPECT_FALSE(payments.ticketOwnNotFragShopItemDataDic.Empty());
    EXPECT_FALSE(payments.ticketCurrencyShopItemDataDic.Empty());
    for (const auto& [id, row] : payments.ticketOwnFragShopItemDataDic) {
        EXPECT_GT(row->FragAmount, 0) << id;
        for (const TicketFragCategoryWeightData& w : row->CategoryWeightDataList) {
            EXPECT_GT(w.Payment.Price, 0) << id;
            EXPECT_EQ(w.Payment.Currency, CurrencyType::Ticket) << id;
            // A category with no weight is treated as not drawn and may be without fragments,
            // though its price has been checked all the same.
            if (w.Weight <= 0) continue;
            // One fragment has to match both the row's kind and the drawn category. Two fragments
            // that match one each do not count.
            bool any = false;
            for (const auto& [fragID, frag] : fragments.fragmentItemDataDictionary)
                any |= frag->Catgory == row->FragCatgory && frag->TicketFragCategory() == w.Category;
            EXPECT_TRUE(any) << id << " draws category " << KeyText(w.Category) << " that holds no fragment";
        }
    }
    for (const auto& [id, row] : payments.ticketOwnNotFragShopItemDataDic) {
        EXPECT_GT(row->FragAmount, 0) << id;
        for (const TicketFragIDWeightData& w : row->IDWeightDataList) {
            // These rows name fragments directly by id, so a plain lookup replaces the search by
            // category used above.
            EXPECT_TRUE(fragments.fragmentItemDataDictionary.Contains(w.FragID)) << id << " " << w.FragID;
            EXPECT_GT(w.Payment.Price, 0) << id;
            EXPECT_EQ(w.Payment.Currency, CurrencyType::Ticket) << id;
        }
    }
    for (const auto& [id, row] : payments.ticketCurrencyShopItemDataDic) {
        EXPECT_GT(row->Payment.Price, 0) << id;
        // ExpectReward would accept other item types, so the type is fixed to Currency separately.
        EXPECT_EQ(row->Reward.ItemType, ItemType::Currency) << id;
        ExpectReward(row->Reward, id);
    }
}

TEST_F(ContentCrossRefLevelShopHomeTest, PackagesGiveExistingItemsInTheirPeriod)
{
    ASSERT_FALSE(packages.packageItemDataDictionary.Empty());
    for (const auto& [id, p] : packages.packageItemDataDictionary) {
        EXPECT_EQ(p->ItemType(), ItemType::Package) << id;
        EXPECT_FALSE(p->Data.empty()) << id;
        // ItemExists accepts packages, so nesting one in another has to be ruled out here.
        for (const Reward& r : p->Data) EXPECT_NE(r.ItemType, ItemType::Package) << id << " holds a package";
        ExpectRewards(p->Data, id);
        // A one-time package needs a category flag to remember that it was bought.
        if (!p->IsRepeatBuy) {
            EXPECT_NE(p->ItemCategory, PackageCategoryFlag::None) << id;
        }
        // Periods are wall-clock times (no zone).
        EXPECT_EQ(p->Period.StartDate.Kind(), Engine::DateTimeKind::Unspecified) << id;
        EXPECT_EQ(p->Period.EndDate.Kind(), Engine::DateTimeKind::Unspecified) << id;
        // Dates are compared only when the period is in use, and the end must then be later than
        // the start, not equal to it.
        if (p->EnablePeriod) {
            EXPECT_GT(p->Period.EndDate, p->Period.StartDate) << id;
        }
        // IntID is read as a sub-level id only for this unlock type.
        if (p->PackageUnlock.UnlockType == PackageUnlockType::SubLevel) {
            EXPECT_TRUE(levels.subLevelDataDic.Contains(p->PackageUnlock.IntID)) << id;
        }
    }
}

TEST_F(ContentCrossRefLevelShopHomeTest, OneAdvertisementPerCategory)
{
    // Walks the members of the enum itself and not the table, so a category added to the enum
    // without an advertisement fails here.
    for (const Engine::EnumMember& member : Engine::EnumMembers<AdCategory>()) {
        const auto category = static_cast<AdCategory>(member.value);
        if (category == AdCategory::None) {
            // None stands for no category, so a row filed under it is an error.
            EXPECT_FALSE(ads.advertisementItemCategoryDictionary.Contains(category));
            continue;
        }
        const auto ad = ads.advertisementItemCategoryDictionary.Get(category);
        ASSERT_NE(ad, nullptr) << member.name;
        EXPECT_FALSE(ad->AdSceneID.empty()) << member.name;
        EXPECT_NE(ad->ItemAdsType, AdsType::None) << member.name;
        // The countdown and the daily count need a positive value only when their switch is on.
        if (ad->EnableCountdown) {
            EXPECT_GT(ad->CountDown.Ticks(), 0) << member.name;
        }
        if (ad->EnableDailyCount) {
            EXPECT_GT(ad->DailyCount, 0) << member.name;
        }
        ExpectRewards(ad->RewardItems, ad->ItemID);
    }
    EXPECT_EQ(ads.advertisementItemCategoryDictionary.Get(AdCategory::Banner)->ItemAdsType, AdsType::BannerAds);
}

} // namespace
} // namespace Corvane::Zandrel
