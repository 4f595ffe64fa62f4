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
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/save/DatabaseService.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;

namespace {

class NewUserDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        ASSERT_TRUE(GameDataSet::Instance().Initialized());
        const auto text = Engine::Resources::LoadText(DatabaseService::NewUserDataTable);
        ASSERT_TRUE(text);
        bundle = nlohmann::json::parse(*text);
        player = DocumentJson::Load<Player>(bundle.at("player").dump());
        inventory = DocumentJson::Load<Inventory>(bundle.at("inventory").dump());
        state = DocumentJson::Load<State>(bundle.at("state").dump());
    }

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
    EXPECT_EQ(player->UserIcon(), std::optional<std::string>("ICON_wanjia_touxiang_11"));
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
    std::optional<std::string> firstUnlocked;
    for (const auto& [id, car] : data.characterDataDictionary) {
        const auto entry = inventory->GetCharacterItem(id);
        ASSERT_TRUE(entry) << id;
        EXPECT_EQ(entry->LockStatus(), car->InitUnlockState) << id;
        EXPECT_EQ(entry->Level(), car->InitLevel) << id;
        if (car->InitUnlockState == ItemLockStatus::Unlock && !firstUnlocked) firstUnlocked = id;
    }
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
        const bool noColour = decorate->Name == "Color_UnEquip";
        EXPECT_EQ(entry->LockStatus(),
                  noColour || decorate->DefaultDecorate ? ItemLockStatus::Unlock : ItemLockStatus::Lock)
            << id;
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
    for (const auto& [id, rival] : state->RankFakePlayerItems()) {
        EXPECT_EQ(rival->InstanceId, id);
        EXPECT_EQ(rival->Level, 1);
        EXPECT_EQ(rival->BestScore, 100);
    }
    EXPECT_EQ(state->TriggerTutorialState(), 0u);
    EXPECT_EQ(state->GameStorageFlagState(), 0u);
}

} // namespace
