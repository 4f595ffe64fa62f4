// The shipped new-player table "Local/NewUserData": it loads into the three documents and starts a
// player as the configuration tables describe one.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/TableLoad.h"
#include "server/save/DatabaseService.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;

namespace {

// Parses the starting data once per test and compares it with the game's configuration tables.
// Before each test, SetUp resets the engine state, loads the tables and splits the bundle into the
// player, inventory and state documents that the test bodies read. Most expectations are derived
// by walking table rows rather than written out, so a changed row needs a matching entry in the
// starting data. The checks generally run both ways: a lookup per row shows that nothing is
// absent, and a size comparison shows that nothing is left over.
class NewUserDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters from here on: the content folder has to be set before the tables and
        // the bundle text are read, because both come from shipped content.
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference the three documents and walk the tables without repeating these checks.
        ASSERT_TRUE(GameDataSet::Instance().Initialized());
        const auto text = Engine::Resources::LoadText(DatabaseService::NewUserDataTable);
        ASSERT_TRUE(text);
        bundle = nlohmann::json::parse(*text);
        // Each section is turned back into text because the document loader takes a JSON string,
        // not a parsed node. A section that is absent makes at() throw, which fails the test
        // instead of yielding an empty document.
        player = DocumentJson::Load<Player>(bundle.at("player").dump());
        inventory = DocumentJson::Load<Inventory>(bundle.at("inventory").dump());
        state = DocumentJson::Load<State>(bundle.at("state").dump());
    }

    // Kept after the split because the version section belongs to none of the three documents and
    // is read straight from here.
    nlohmann::json bundle;
    std::shared_ptr<Player> player;
    std::shared_ptr<Inventory> inventory;
    std::shared_ptr<State> state;
};

TEST_F(NewUserDataTest, TheBundleCarriesTheCurrentSaveVersion)
{
    EXPECT_EQ(bundle.at("version").at("saveVersion"), "1.0.6");
}

TEST_F(NewUserDataTest, ThePlayerStartsWithANameAnIconFullHeartsAndNoCurrency)
{
    EXPECT_EQ(player->Username(), std::optional<std::string>("Player"));
    EXPECT_EQ(player->UserIcon(), std::optional<std::string>("Head_11"));
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->ClaimedLevel(), 1);
    EXPECT_EQ(player->PlayerHeart()->Amount(), 10);
    EXPECT_EQ(player->PlayerHeart()->Capacity(), 10);
    EXPECT_EQ(int64_t(player->Gold()), 0);
    EXPECT_EQ(int64_t(player->Diamond()), 0);
    EXPECT_EQ(player->TotalLevel()->CharacterTotalLevel(), 1);
    EXPECT_EQ(player->TotalLevel()->MasterWeaponTotalLevel(), 4);
    EXPECT_NE(player->InstanceId(), 0);
    EXPECT_EQ(player->DailyDispatchOne()->itemID, "DispatchToken_One");
    EXPECT_EQ(player->DailyDispatchTwo()->itemID, "DispatchToken_Two");
    EXPECT_EQ(player->DailyDispatchThree()->itemID, "DispatchToken_Three");
}

TEST_F(NewUserDataTest, EveryCarWeaponWingmanAndFragmentOfTheTablesHasAnEntry)
{
    const GameDataSet& data = GameDataSet::Instance();
    // Stays empty until the loop meets a car whose table row starts unlocked, and is then never
    // overwritten. The expected selection therefore depends on the iteration order of the car
    // table: with rows locked, unlocked, unlocked, the second id is expected.
    std::optional<std::string> firstUnlocked;
    for (const auto& [id, car] : data.characterDataDictionary) {
        const auto entry = inventory->GetCharacterItem(id);
        // The fatal form leaves the test before a null entry is dereferenced on the next lines.
        ASSERT_TRUE(entry) << id;
        EXPECT_EQ(entry->LockStatus(), car->InitUnlockState) << id;
        EXPECT_EQ(entry->Level(), car->InitLevel) << id;
        if (car->InitUnlockState == ItemLockStatus::Unlock && !firstUnlocked) firstUnlocked = id;
    }
    // The loop has shown that every table car has an entry, so equal sizes mean the inventory
    // holds no car unknown to the table.
    EXPECT_EQ(inventory->CharacterItems().size(), data.characterDataDictionary.Count());
    EXPECT_EQ(player->SelectedCharacter(), firstUnlocked) << "the first car that starts unlocked is selected";

    for (const auto& [id, weapon] : data.weaponDataDictionary) {
        ASSERT_TRUE(inventory->GetWeaponItem(id)) << id;
        EXPECT_EQ(inventory->GetWeaponItem(id)->Level(), 1) << id;
    }
    for (const auto& [id, wingman] : data.wingmanDictionary) {
        const auto entry = inventory->GetWingmanItem(id);
        ASSERT_TRUE(entry) << id;
        EXPECT_EQ(entry->LockStatus(), ItemLockStatus::Lock) << id;
        EXPECT_FALSE(entry->Dispatch()) << id;
    }
    for (const auto& [id, fragment] : data.fragmentItemDataDictionary) {
        ASSERT_TRUE(inventory->GetFragmentItem(id)) << id;
        EXPECT_EQ(int64_t(inventory->GetFragmentItem(id)->Amount()), 0) << id;
    }
}

TEST_F(NewUserDataTest, OnlyTheFirstStartPowerUpAndEveryCollectedOneAreOwned)
{
    const GameDataSet& data = GameDataSet::Instance();
    bool startPropSeen = false;
    for (const auto& [id, powerup] : data.powerupItemDataDictionary) {
        const bool startProp = powerup->PowerUpType == PowerUpType::GameStartProp;
        // Computed before the flag is raised, otherwise the first start prop would count as
        // already seen. For rows start prop, other type, start prop, the expected ownership is
        // true, true, false.
        const bool expected = !startProp || !startPropSeen;
        if (startProp) startPropSeen = true;
        EXPECT_EQ(inventory->GetPowerupItem(id) != nullptr, expected) << id;
    }
}

TEST_F(NewUserDataTest, DefaultColoursAreUnlockedAndPaintTheirCars)
{
    const GameDataSet& data = GameDataSet::Instance();
    for (const auto& [id, decorate] : data.decorateDataDictionary) {
        const auto entry = inventory->GetDecorateItem(id);
        ASSERT_TRUE(entry) << id;
        // This entry is recognised by name and is expected to be unlocked even when its row is not
        // marked as default.
        const bool noColour = decorate->Name == "Color_UnEquip";
        EXPECT_EQ(entry->LockStatus(),
                  noColour || decorate->DefaultDecorate ? ItemLockStatus::Unlock : ItemLockStatus::Lock)
            << id;
        // The no-colour entry is left out because it paints no car. A car holds a single colour
        // id, so two default colours naming the same car could not both pass; the tables may give
        // each car at most one.
        if (decorate->DefaultDecorate && !noColour && decorate->Category == DecorateCategory::Color) {
            const auto car = inventory->GetCharacterItem(decorate->SpecialCharacter);
            ASSERT_TRUE(car) << id;
            EXPECT_EQ(car->Color(), std::optional<std::string>(id));
        }
    }
}

TEST_F(NewUserDataTest, TheFirstLevelIsOpenAndTheRivalsAreReady)
{
    const auto first = state->GetLevelState(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->UnlockState(), LevelUnlockState::Unlock);
    EXPECT_EQ(state->FakePlayerItems().size(), 25u);
    EXPECT_EQ(state->RankFakePlayerItems().size(), 100u);
    // The map key and the id stored inside the rival must agree, since either may be used to
    // identify it.
    for (const auto& [id, rival] : state->RankFakePlayerItems()) {
        EXPECT_EQ(rival->InstanceId, id);
        EXPECT_EQ(rival->Level, 1);
        EXPECT_EQ(rival->BestScore, 100);
    }
    EXPECT_EQ(state->TriggerTutorialState(), 0u);
    EXPECT_EQ(state->GameStorageFlagState(), 0u);
}

TEST_F(NewUserDataTest, EveryLevelSubLevelAndOffLineGridOfTheTableHasItsStartingState)
{
    LevelDataTable levels;
    ASSERT_TRUE(LoadTable(levels, DataManager::Instance()));
    // A reference into the local table object, so that object has to outlive every use of the
    // rows.
    const auto& rows = levels.table->LevelItems;
    ASSERT_FALSE(rows.empty());

    EXPECT_EQ(state->LevelStates().size(), rows.size());
    size_t subLevels = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelData& row = rows[i];
        const auto level = state->GetLevelState(row.LevelID);
        ASSERT_TRUE(level) << row.LevelID;
        // Decided by row position, not by level id. Row 0 with stages A and B expects the level
        // and A unlocked and B locked; for row 1 the level and all its stages are expected locked.
        const LevelUnlockState open = i == 0 ? LevelUnlockState::Unlock : LevelUnlockState::Lock;
        EXPECT_EQ(level->LevelID(), row.LevelID);
        EXPECT_EQ(level->UnlockState(), open) << "only the first level starts open: " << row.LevelID;
        EXPECT_EQ(level->BestStarLevel(), LevelStarNumber::None) << row.LevelID;
        EXPECT_EQ(level->LastStarLevel(), LevelStarNumber::None) << row.LevelID;
        EXPECT_EQ(level->BestScore(), 0) << row.LevelID;
        for (size_t j = 0; j < row.SubLevels.size(); ++j) {
            const int32_t id = row.SubLevels[j];
            const auto sub = state->GetSubLevelState(id);
            ASSERT_TRUE(sub) << id;
            EXPECT_EQ(sub->LevelID(), id);
            EXPECT_EQ(sub->UnlockState(), j == 0 ? open : LevelUnlockState::Lock)
                << "a level's first stage copies the level, the others are locked: " << id;
            EXPECT_EQ(sub->BestScore(), 0) << id;
            EXPECT_EQ(sub->LevelRewardState(), RewardState::NonReward) << id;
            ++subLevels;
        }
    }
    // The counter rises once per listing, so a stage listed under two levels would count twice and
    // the sizes would differ unless the state also held it twice.
    EXPECT_EQ(state->SubLevelStates().size(), subLevels) << "no stage outside the level table";

    EXPECT_EQ(state->LevelOffLineGridStates().size(), levels.table->LevelOffLineGridItems.size());
    for (const LevelOffLineGridData& grid : levels.table->LevelOffLineGridItems) {
        const auto it = state->LevelOffLineGridStates().find(grid.itemID);
        ASSERT_NE(it, state->LevelOffLineGridStates().end()) << grid.itemID;
        EXPECT_EQ(it->second->ItemID(), grid.itemID);
        EXPECT_FALSE(it->second->FillItemID()) << "no car is placed yet: " << grid.itemID;
    }
}

TEST_F(NewUserDataTest, EveryHomeBuildingAndRadarDispatchSlotOfTheTableHasItsStartingEntry)
{
    HomeTable home;
    ASSERT_TRUE(LoadTable(home, DataManager::Instance()));
    ASSERT_FALSE(home.table->HomeBuilddatas.empty());
    size_t plain = 0;
    for (const HomeBuildData& row : home.table->HomeBuilddatas) {
        // The lookup needs the building type as well as the id, because markets and workshops are
        // kept in maps of their own, apart from the other buildings.
        const auto entry = inventory->GetHomeBuildMessage(row.BuildType, row.ItemID);
        ASSERT_TRUE(entry) << row.ItemID;
        EXPECT_EQ(entry->ItemID(), std::optional<std::string>(row.ItemID));
        EXPECT_EQ(entry->Level(), row.InitLevel) << row.ItemID;
        if (row.BuildType == HomeBuildType::Market) {
            const auto market = inventory->HomeMarketItems().at(row.ItemID);
            // The capacity comes from the first market row, whichever market building is being
            // checked.
            EXPECT_EQ(market->CurItemCapacity(), home.table->HomeMarketDatas.at(0).InitItemCapacity);
            EXPECT_TRUE(market->HomeMarketOrders()) << "the market starts with an empty order record";
        } else if (row.BuildType == HomeBuildType::Workshop) {
            EXPECT_EQ(inventory->HomeWorkshopItems().at(row.ItemID)->AccumulateRewardAmount(), 100);
        } else {
            ++plain;
        }
    }
    // Ten rows with one market and one workshop leave plain at 8: this map must then hold 8
    // entries, and the sum below is 1 + 1 + 8 = 10.
    EXPECT_EQ(inventory->HomeBuildItems().size(), plain);
    EXPECT_EQ(inventory->HomeMarketItems().size() + inventory->HomeWorkshopItems().size() + plain,
              home.table->HomeBuilddatas.size())
        << "no building outside the home table";

    ASSERT_FALSE(home.table->HomeRadarStationDatas.empty());
    // Only the first radar station row supplies the slots, so the state must hold exactly one
    // mission for each of them, keyed by mission id.
    const auto& slots = home.table->HomeRadarStationDatas.front().DispatchGridList;
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(state->DispatchMissions().size(), slots.size());
    for (const HomeRadarDispatchGridData& slot : slots) {
        const auto it = state->DispatchMissions().find(slot.MissionID);
        ASSERT_NE(it, state->DispatchMissions().end()) << slot.MissionID;
        EXPECT_EQ(it->second->MissionID(), slot.MissionID);
        EXPECT_EQ(it->second->State(), MissionState::UnStart) << slot.MissionID;
        EXPECT_EQ(it->second->CurrentValue(), 0) << slot.MissionID;
        EXPECT_FALSE(it->second->DispatchItemID()) << slot.MissionID;
    }
}

} // namespace
