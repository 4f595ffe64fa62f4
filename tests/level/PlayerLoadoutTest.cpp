/*
 * Builds a player's loadout from the shipped tables and checks what comes out: equipment names and
 * weapon abilities in the result, attribute values in the store, and HP in the model. The tables
 * are loaded once and shared by all tests, while the player, inventory and car are new for each.
 * Expected values are read from the same tables, so most checks hold when the game's numbers are
 * changed. A test fills the inventory or selection first and then calls Build; one that builds
 * twice with changing attributes clears the store in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/log/ConsoleLogger.h"
#include "engine/EngineLoop.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"
#include "level/player/PlayerLoadout.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using Location = AppearanceLocation;

// The loadout against the shipped tables, with the player's selection and inventory made by the test.
class PlayerLoadoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must come before Init, which reads the tables from this folder.
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        data = new GameDataSet();
        data->Init();
    }
    static void TearDownTestSuite()
    {
        delete data;
        data = nullptr;
    }
    void SetUp() override
    {
        // Stops the test here if the tables did not load, since the tests dereference rows without
        // checking them.
        ASSERT_TRUE(data->Initialized());
        Engine::EngineLoop::Reset();
        car = Engine::GameObject::Create("PlayerCar");
        // The store and the model sit on the same car, and Build gets both: attribute values go to
        // the first, HP to the second.
        store = car->AddComponent<AttributeModifierController>();
        model = car->AddComponent<AttributeModel_Player>();
        player.SetSelectedCharacter(std::string("C2"));
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }

    std::shared_ptr<CharacterItem> Own(const std::string& carID, int32_t level, int32_t breakThroughTime)
    {
        // The item is returned after it is added. The inventory shares it, so a test can still
        // change it, as the first one does with the colour.
        auto item = std::make_shared<CharacterItem>();
        item->SetItemID(carID);
        item->SetLevel(level);
        item->SetBreakThroughTime(breakThroughTime);
        inventory.CharacterItems().Add(carID, item);
        return item;
    }
    PlayerLoadout::Result Build(const InventoryMessage* inv, const PlayerLoadout::LevelTestSettings& test = {})
    {
        // The inventory is a pointer because null is a case of its own, a player without one. The
        // settings stay at their defaults unless a test asks for test mode.
        return PlayerLoadout::Build(&player, inv, test, *data, store.Get(), model.Get());
    }
    float Get(std::string_view key) const { return store->GetAttributeValue(key); }
    // The car's fixed ability value of a key (0 when it has none).
    static float Fixed(const std::string& carID, std::string_view key)
    {
        // Adds up all entries with the key, as a car's list may name an ability more than once.
        float sum = 0.0f;
        for (const auto& ability : data->GetCharacterItemData(carID)->FixedAbilitys)
            if (ability.AbilityID == key) sum += ability.AbilityValue;
        return sum;
    }
    static std::optional<std::string> RunName(const std::string& weaponID, int32_t row)
    {
        // The row is the car's break-through time, and 0 for a car that is not owned.
        return data->GetWeaponItemUpgradeData(weaponID)->InGameAssetNames.GetValue(row);
    }

    static GameDataSet* data;
    PlayerMessage player;
    InventoryMessage inventory;
    Engine::Ref<Engine::GameObject> car;
    Engine::Ref<AttributeModifierController> store;
    Engine::Ref<AttributeModel_Player> model;
};
GameDataSet* PlayerLoadoutTest::data = nullptr;

// An owned car adds its level value and its break-through bonus into one attack for the three
// weapons and one life value for the car, and the break-through time also picks the equipment row.
TEST_F(PlayerLoadoutTest, OwnedCarTakesLevelAndBreakThroughIntoLifeAndWeaponAttack)
{
    const int32_t level = 5, breakThrough = 2;
    Own("C2", level, breakThrough)->SetColor(std::string("D3"));
    Engine::LogCapture log;
    const PlayerLoadout::Result result = Build(&inventory);

    const auto levelData = data->GetCharacterLevelData("C2");
    const auto bonus = data->GetCharacterBreakThroughData("C2")->GetBreakThroughAttributes(breakThrough);
    // With a bonus of 0 the test could not tell whether the bonus was added at all.
    ASSERT_GT(bonus.atk, 0);
    const float attack = static_cast<float>(levelData->CharacterATKColumn.GetValue(level).ToInt32() + bonus.atk);
    const float life = static_cast<float>(levelData->CharacterLifeColumn.GetValue(level).ToInt32() + bonus.life);
    // Hides the fixture's car inside this test: from here on the name means the table row, not the
    // game object.
    const auto car = data->GetCharacterItemData("C2");

    // The colour "D3" comes back with "Run_" in front of it.
    EXPECT_EQ(result.bodyMaterial, std::optional<std::string>("Run_D3"));
    for (Location location : {Location::Center, Location::Left, Location::Right}) {
        SCOPED_TRACE(Engine::EnumName(location));
        // The centre mount carries the master weapon, and both sides carry the same secondary one.
        const std::string& weapon = location == Location::Center ? car->MasterWeapon : car->SecondlyWeapon;
        EXPECT_EQ(result.playerEquipedWeaponDic.at(location), RunName(weapon, breakThrough));
        const auto& ability = result.playerDefaultWeaponAbilityDic.at(location);
        EXPECT_EQ(ability->GetAbilityValue(AttributeType::DamagePoint), attack);
        // The attack is the only entry, so the car's life must not slip into a weapon's abilities.
        EXPECT_EQ(ability->abilityDic.size(), 1u);
    }
    for (Location location : {Location::ArmorFront, Location::ArmorLeftBack, Location::ArmorLeftFront,
                              Location::ArmorRightBack, Location::ArmorRightFrount}) {
        EXPECT_EQ(result.playerEquipedWeaponDic.at(location), RunName(car->Armor, breakThrough));
        EXPECT_TRUE(result.playerDefaultWeaponAbilityDic.at(location)->abilityDic.empty()) << "armour has no attack";
    }
    // Three weapons and five pieces of armour. A wingman would add the two outer mounts.
    EXPECT_EQ(result.playerEquipedWeaponDic.size(), 8u) << "no wingman equipped";

    EXPECT_EQ(Get(AttributeType::HealthPoint), life + Fixed("C2", AttributeType::HealthPoint));
    EXPECT_EQ(Get(AttributeType::InvincibleSprintSpeedRatio), Fixed("C2", AttributeType::InvincibleSprintSpeedRatio));
    // The model starts from 100 and adds the attribute with its fraction cut off. The maximum is
    // the same number, so the run starts at full HP.
    EXPECT_EQ(model->HP(), 100 + static_cast<int32_t>(Get(AttributeType::HealthPoint)));
    EXPECT_EQ(model->MaxHp(), static_cast<float>(model->HP()));

    // Formatted as the log formats it, so that the text matches for a whole number as well as for
    // a fraction.
    const std::string attackText = Engine::Format::CompositeIn("", "{0}", attack);
    EXPECT_EQ(log.Count("playerCenter:abilityConfig:DamagePoint" + attackText), 1u);
    EXPECT_EQ(log.Count("playerRight:abilityConfig:DamagePoint" + attackText), 1u);
    EXPECT_EQ(log.Count("PlayerHp:" + std::to_string(model->HP())), 1u);
}

TEST_F(PlayerLoadoutTest, CarNotOwnedOrNoInventoryGivesRowZeroAndOnlyFixedAbilities)
{
    auto powerup = std::make_shared<PowerupItem>();
    powerup->SetLevel(3);
    inventory.PowerupItemDataDic().Add("P_Magnet", powerup);
    // A high level and break-through time on another car, which would show in the checks if Build
    // took the wrong item.
    Own("C1", 9, 3); // another car
    for (const InventoryMessage* inv :
         {static_cast<const InventoryMessage*>(&inventory), static_cast<const InventoryMessage*>(nullptr)}) {
        SCOPED_TRACE(inv ? "not in the inventory" : "no inventory");
        // Both rounds use the same store, and values left from the first would add to the second.
        store->ClearAttributeValue();
        const PlayerLoadout::Result result = Build(inv);
        const auto car = data->GetCharacterItemData("C2");
        EXPECT_FALSE(result.bodyMaterial);
        EXPECT_EQ(result.playerEquipedWeaponDic.at(Location::Center), RunName(car->MasterWeapon, 0));
        // The weapon itself is still mounted, from row 0, but without a level it has no attack.
        EXPECT_TRUE(result.playerDefaultWeaponAbilityDic.at(Location::Center)->abilityDic.empty());
        EXPECT_EQ(Get(AttributeType::HealthPoint), Fixed("C2", AttributeType::HealthPoint));
        EXPECT_EQ(model->HP(), 100 + static_cast<int32_t>(Fixed("C2", AttributeType::HealthPoint)));
        // The power-up counts whenever the inventory is there.
        EXPECT_EQ(Get(AttributeType::Prop_MagnetDuration),
                  inv ? data->GetPowerupItemData("P_Magnet")->perLevelEffect.GetValue(3) : 0.0f);
    }
}

// Each power-up looks up its effect by its own level, so three different levels show that none is
// mixed up with another.
TEST_F(PlayerLoadoutTest, CollectedPowerUpsAddTheirLevelValueStartPropsNothing)
{
    const std::pair<const char*, int32_t> powerups[] = {{"P_Magnet", 2}, {"P_Shield", 4}, {"P_Sprint", 3}};
    for (const auto& [id, level] : powerups) {
        auto item = std::make_shared<PowerupItem>();
        item->SetItemID(std::string(id));
        item->SetLevel(level);
        inventory.PowerupItemDataDic().Add(id, item);
    }
    Build(&inventory);
    EXPECT_EQ(Get(AttributeType::Prop_MagnetDuration),
              data->GetPowerupItemData("P_Magnet")->perLevelEffect.GetValue(2));
    EXPECT_EQ(Get(AttributeType::Prop_ShieldDuration),
              data->GetPowerupItemData("P_Shield")->perLevelEffect.GetValue(4));
    // A precondition on the table: the last check means something only while this row is a start
    // prop.
    ASSERT_EQ(data->GetPowerupItemData("P_Sprint")->PowerUpType, PowerUpType::GameStartProp);
    EXPECT_EQ(Get(AttributeType::GameStartProp_InvincibleSprint), 0.0f);
}

TEST_F(PlayerLoadoutTest, WingmanSitsOnBothOuterMountsWithTheSameLevelAndRows)
{
    player.SetEquipedWingman(std::string("W1"));
    const auto wingman = data->GetWingmanData("W1");
    const auto upgrade = data->GetWingmanUpgradeData("W1");
    // Two abilities at least, so the loop below compares more than a single value.
    ASSERT_GE(upgrade->WeaponAbility.size(), 2u);
    for (std::optional<int32_t> owned : {std::optional<int32_t>(4), std::optional<int32_t>()}) {
        SCOPED_TRACE(owned ? "owned at level 4" : "not owned: level 1");
        // Emptied in each round, or the item from the owned round would still be there in the
        // second.
        inventory.WingmanItems().Clear();
        if (owned) {
            auto item = std::make_shared<WingmanMessage>();
            item->SetLevel(*owned);
            inventory.WingmanItems().Add("W1", item);
        }
        const PlayerLoadout::Result result = Build(&inventory);
        // The two asset names go by position: the first to the left mount, the second to the
        // right.
        EXPECT_EQ(result.playerEquipedWeaponDic.at(Location::ExternalLeft), wingman->EquipAssetName[0]);
        EXPECT_EQ(result.playerEquipedWeaponDic.at(Location::ExternalRight), wingman->EquipAssetName[1]);
        const auto& left = result.playerDefaultWeaponAbilityDic.at(Location::ExternalLeft);
        const auto& right = result.playerDefaultWeaponAbilityDic.at(Location::ExternalRight);
        // Compares the pointers, while the next line compares the contents: equal values, but
        // changing one mount's abilities must not change the other's.
        EXPECT_NE(left, right) << "one bag per mount";
        EXPECT_EQ(left->abilityDic, right->abilityDic);
        for (const std::string& attributeID : upgrade->WeaponAbility) {
            const auto row = data->GetWingmanAttributeData(attributeID);
            // Level 4 reads row 4, and a wingman that is not owned reads row 1.
            EXPECT_EQ(left->GetAbilityValue(row->AbilityAttribute),
                      static_cast<float>(row->AbilityValues.GetValue(owned.value_or(1)).ToInt32()))
                << attributeID;
        }
    }
}

TEST_F(PlayerLoadoutTest, TestModeUsesTheLevelControllersCarAndWingman)
{
    player.SetEquipedWingman(std::string("W1"));
    // The log level is shared by the whole program, so it is kept here and put back at the end.
    // The checks in between are all EXPECT, which do not leave the function early.
    const Corvane::LogLevel threshold = Corvane::ConsoleLogger::GetLogLevel();
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Warn);
    Engine::LogCapture log;
    // Test mode on, car "C3" and no wingman. These win over the player's own "C2" and "W1".
    const PlayerLoadout::Result result = Build(&inventory, {true, "C3", ""});
    EXPECT_EQ(result.characterID, "C3");
    EXPECT_EQ(result.playerEquipedWeaponDic.count(Location::ExternalLeft), 0u) << "the test setting has no wingman";
    // The inventory is empty here, so only the car's fixed abilities count.
    EXPECT_EQ(Get(AttributeType::HealthPoint), Fixed("C3", AttributeType::HealthPoint));

    // An unknown selection: the database's warning, no weapons, nothing from the car.
    store->ClearAttributeValue();
    const PlayerLoadout::Result unknown = Build(&inventory, {true, "NoSuchCar", "NoSuchWingman"});
    EXPECT_FALSE(unknown.characterData);
    EXPECT_TRUE(unknown.playerEquipedWeaponDic.empty());
    EXPECT_EQ(Get(AttributeType::HealthPoint), 0.0f);
    // Nothing is added to the base of 100, yet the model still gets its HP.
    EXPECT_EQ(model->HP(), 100);
    EXPECT_TRUE(log.Contains("Invalid character item Id NoSuchCar"));
    Corvane::ConsoleLogger::SetLogLevel(threshold);
}

} // namespace
