// The shipped weapons: every equipment the level hands out is a launcher whose bullets are tagged
// "Bullet" or "Missile" and hit through boxes that list their targets; the stand turret; and the
// shipped player car firing its loadout on the road of a story level.
#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeType.h"
#include "level/player/IModifierController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "level/weapons/BulletLauncher.h"
#include "level/weapons/BulletLauncherManager.h"
#include "level/weapons/BulletLauncher_Fretsaw.h"
#include "level/weapons/BulletLauncher_Laser.h"
#include "level/weapons/BulletLauncher_Nomal.h"
#include "level/weapons/Bullet_Saw.h"
#include "level/weapons/IBulletLauncher.h"
#include "level/weapons/Landmine.h"
#include "level/weapons/LauncherStand.h"
#include "tests/level/StoryLevelFixture.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::AppearanceLocation;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::GameGlobalManager;

// Walks the shipped configurations and prefabs with shared checks, then runs the real scene to see
// that the same content mounts, fires and is pooled. The check helpers are static and work on
// templates, so they need no running level beyond the loaded content.
class WeaponContentTest : public StoryLevelFixture {
protected:
    // A bullet template: tagged "Bullet" or "Missile", hitting through a box that lists targets; a
    // mine layer's mines are such bullets.
    static void CheckBullet(const std::string& weapon, const Engine::Ref<Engine::GameObject>& bullet)
    {
        // Adds the weapon's name to any failure below. An ASSERT here leaves just this helper, so
        // the caller goes on with its next bullet.
        SCOPED_TRACE(weapon);
        ASSERT_TRUE(bullet);
        // A mine layer is not itself a damaging bullet: the check moves on to the mine it lays,
        // and the layer's own tag and box are not looked at.
        if (auto layer = bullet->GetComponent<LandMineSpawnSelector>())
            return CheckBullet(weapon, layer->landmineTemplate);
        EXPECT_TRUE(bullet->CompareTag(TagManager::Bullet) || bullet->CompareTag(TagManager::Missile))
            << bullet->name();
        auto base = bullet->GetComponent<BulletBase>();
        ASSERT_TRUE(base) << bullet->name();
        // The box must exist before its target list is read. An empty list would leave the bullet
        // with no tag to hit.
        ASSERT_TRUE(base->attackBox) << bullet->name();
        EXPECT_FALSE(base->attackBox->targetTags.empty()) << bullet->name();
    }
    static void CheckBox(const std::string& weapon, const Engine::Ref<AttackBox>& box)
    {
        SCOPED_TRACE(weapon);
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->targetTags.empty());
    }
    // Every equipment of a configuration is a launcher; its bullets and boxes as above.
    static int CheckConfig(CarEquipmentConfig& config)
    {
        int launchers = 0;
        for (const auto& entry : config.carAppearanceDatas) {
            SCOPED_TRACE(entry.equipmentID);
            const bool isLauncher = entry.templateObject && entry.templateObject->GetComponent<IBulletLauncher>();
            // EXPECT with a continue stands in for ASSERT, which cannot be used in a function that
            // returns a value. One bad entry is reported and the others are still checked.
            EXPECT_TRUE(isLauncher);
            if (!isLauncher) continue;
            ++launchers;
            auto launcher = entry.templateObject->GetComponent<BulletLauncher>();
            // A launcher that implements the interface without deriving from BulletLauncher has no
            // bullet lists to check. It is already counted by then, so the returned number covers
            // both kinds.
            if (!launcher) continue;
            for (const auto& pivot : launcher->bulletConfig) CheckBullet(entry.equipmentID, pivot.bulletTemplate);
            for (const auto& pivot : launcher->propEnhanceBulletConfig)
                CheckBullet(entry.equipmentID, pivot.bulletTemplate);
            // Grouped launchers keep further pivots in their groups, which the two lists above do
            // not reach.
            if (auto group = launcher.As<BulletLauncher_NomalGroup>())
                for (const auto& g : group->groupConfig)
                    for (const auto& pivot : g.pivotGroup) CheckBullet(entry.equipmentID, pivot.bulletTemplate);
            // Lasers and saws hit through a box of their own instead of a bullet's, so that box
            // gets the same target check.
            if (auto laser = launcher.As<BulletLauncher_Laser>()) CheckBox(entry.equipmentID, laser->laserAttackBox);
            if (auto saw = launcher.As<BulletLauncher_Fretsaw>()) {
                EXPECT_TRUE(saw->fretsaw);
                if (saw->fretsaw) CheckBox(entry.equipmentID, saw->fretsaw->attackBox);
            }
        }
        return launchers;
    }
};

TEST_F(WeaponContentTest, EveryShippedEquipmentIsALauncherWithTaggedBullets)
{
    LoadGameScene();
    auto level = LevelController::Instance();
    ASSERT_TRUE(level);
    std::shared_ptr<CarEquipmentConfig> player;
    // Picks the configuration of the centre slot; the other locations are not checked here. If two
    // entries named the centre, the last would win.
    for (const auto& entry : level->playerEquipmentConfigDatas)
        if (entry.location == AppearanceLocation::Center) player = entry.config;
    ASSERT_TRUE(player);
    // A lower bound, so that adding weapons does not break the test while losing a large part of
    // the list does.
    EXPECT_GT(CheckConfig(*player), 45);
    // Errors logged up to this point fail the test too, with their message, even if the checks
    // above passed.
    for (const auto& e : logs)
        if (e.type == Engine::LogType::Error) ADD_FAILURE() << e.message;
    // The wingmen's slot models are in the player's configuration.
    for (const auto& [id, wingman] : GameDataSet::Instance().wingmanDictionary)
        for (const auto& name : wingman->EquipAssetName) {
            auto object = player->GetAppearanceObjectInGame(name);
            // Stops the whole test at the first wingman asset name that is not found, since the
            // launcher is read from this object next.
            ASSERT_TRUE(object) << name;
            auto launcher = object->GetComponent<BulletLauncher>();
            ASSERT_TRUE(launcher) << name;
            // A duration of zero would mean a wingman with no working time.
            EXPECT_GT(launcher->Duration(), 0.0f) << name;
        }
    ASSERT_TRUE(level->bossEquipmentConfigData);
    // The boss has an exact count, so adding or removing a boss weapon means changing this number.
    EXPECT_EQ(CheckConfig(*level->bossEquipmentConfigData), 5);
    ASSERT_FALSE(level->kingEquipmentConfigDatas.empty());
    // Each king's configuration must hold at least one launcher; a sum over all of them would hide
    // an empty one.
    for (const auto& entry : level->kingEquipmentConfigDatas) EXPECT_GT(CheckConfig(*entry.config), 0);
}

TEST_F(WeaponContentTest, TheStandTurretMountsItsGunOnItself)
{
    LoadGameScene();
    Frames(2, 0.02f);
    auto turret = Engine::Resources::LoadPrefab("Road/Elements/StandTurret");
    // Checked before the prefab is asserted, so that a failed load shows its logged reason as
    // well.
    for (const auto& e : logs)
        if (e.type == Engine::LogType::Error) ADD_FAILURE() << e.message;
    ASSERT_TRUE(turret);
    auto copy = Engine::Object::Instantiate(turret);
    copy->transform().SetPosition(Engine::Vector3(0, 0, 60));
    // Gives the copy two frames to start up, as the gun's owner and damage arguments are read
    // right after.
    Frames(2, 0.02f);
    auto stand = copy->GetComponent<LauncherStand>();
    auto gun = copy->GetComponentInChildren<BulletLauncher>();
    ASSERT_TRUE(stand);
    ASSERT_TRUE(gun);
    ASSERT_TRUE(gun->Owner());
    // The turret counts as an enemy car, although it stands on the road as an element of its own.
    EXPECT_EQ(gun->Owner()->CarType(), Corvane::Zandrel::CarType::EnemyCar);
    // The sender is the root of the copy, not the template it was made from, so a hit is traced to
    // this very turret.
    EXPECT_EQ(gun->DamageArgs()->sender.Get(), copy.Get());
    // at() throws on an empty list, so a gun without bullets fails the test rather than reading
    // past the end.
    CheckBullet("StandTurret", gun->bulletConfig.at(0).bulletTemplate);
}

TEST_F(WeaponContentTest, TheShippedCarFiresItsLoadoutAndItsBulletsGoBackToThePool)
{
    LoadGameScene();
    Frames(2, 0.02f);
    StartRun();
    auto car = PlayerController::Instance();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->CustomModelConfig());
    auto slots = car->CustomModelConfig()->bulletLauncherController;
    ASSERT_TRUE(slots);
    // One frame after the run starts, before the slots are read.
    Frames(1, 0.02f);
    auto* center = slots->Slot(AppearanceLocation::Center);
    ASSERT_NE(center, nullptr);
    ASSERT_TRUE(center->ownerLauncher) << "the loadout's main weapon is mounted";
    EXPECT_TRUE(center->isDefaultLauncher);
    // Comparing optionals means that a car naming no default launcher fails here too, because an
    // empty optional never equals a name.
    EXPECT_EQ(std::optional<std::string>(center->launcherName), car->GetDefaultLauncher(AppearanceLocation::Center));
    EXPECT_TRUE(car->MainLauncher());

    auto level = LevelController::Instance();
    // Counts by object identity. "seen" holds each distinct bullet object once, while "fired"
    // grows whenever an object is active now but was not in the frame before. A bullet that flies,
    // returns to the pool and flies again adds 1 to "seen" and 2 to "fired".
    std::set<Engine::GameObject*> seen;
    int fired = 0;
    int maxActive = 0;
    std::set<Engine::GameObject*> active;
    for (int i = 0; i < 400; ++i) { // 8 s
        Frames(1, 0.02f);
        std::set<Engine::GameObject*> now;
        // Looks at active children with the "Bullet" tag; missiles and other objects in the group
        // are left out of the counts.
        for (auto* child : level->dynamicGroup->children())
            if (child->gameObject().activeSelf() && child->gameObject().CompareTag(TagManager::Bullet))
                now.insert(&child->gameObject());
        for (auto* b : now)
            if (!active.count(b)) ++fired;
        // Must follow the count above, which compares this frame with the previous one.
        active = now;
        seen.insert(now.begin(), now.end());
        maxActive = std::max(maxActive, static_cast<int>(now.size()));
    }
    EXPECT_TRUE(car->InMovingState()) << car->TargetState();
    EXPECT_GT(fired, 20) << "the car fires while it drives";
    // Equal numbers would mean that no object was ever used twice.
    EXPECT_GT(fired, static_cast<int>(seen.size())) << "bullets come back to the pool and go out again";
    // Without reuse "seen" would keep growing with each shot. It may exceed the busiest frame by 8
    // at most, which leaves a little room for objects made at different moments.
    EXPECT_LE(static_cast<int>(seen.size()), maxActive + 8) << "the pool stays at what is in flight";
}

// An owned car's guns carry the attack of its level: the body's launchers mount when the body
// starts, before the car's own start, and the car's per-weapon cap holds them to no less.
TEST_F(WeaponContentTest, AnOwnedCarsGunsCarryTheAttackOfItsLevel)
{
    auto& bag = Corvane::Zandrel::BagManager::Instance();
    bag.CreateInstance();
    // A destructor does the clean-up, so the bag is also cleared when an ASSERT below returns
    // early, and the owned car does not leak into later tests.
    struct ClearBag {
        ~ClearBag() { Corvane::Zandrel::BagManager::Instance().ClearInstance(); }
    } clearBag;
    auto owned = std::make_shared<Corvane::Zandrel::CharacterItem>();
    owned->SetItemID("C2");
    owned->SetLevel(3);
    // The car goes into the bag before the scene loads, because the guns take their damage while
    // the body starts.
    bag.InventoryMsg()->CharacterItems().Add("C2", owned);
    LoadGameScene();
    // No run is started: the guns must already have their damage when the car merely stands in the
    // scene.
    Frames(2, 0.02f);
    auto car = PlayerController::Instance();
    ASSERT_TRUE(car && car->CustomModelConfig() && car->CustomModelConfig()->bulletLauncherController);
    const auto attack = car->GetDefaultLauncherAbilityData(AppearanceLocation::Center);
    ASSERT_TRUE(attack);
    // The expected damage is the weapon's own value at the car's level plus the car's attribute
    // bonus, both read from the car, so the test holds no balance numbers.
    const float expected = attack->GetAbilityValue(Corvane::Zandrel::AttributeType::DamagePoint) +
                           car->AttributeModifier()->GetAttributeValue(Corvane::Zandrel::AttributeType::DamagePoint);
    // Keeps the comparison below from passing with zero on both sides.
    EXPECT_GT(expected, 0.0f);
    auto* center = car->CustomModelConfig()->bulletLauncherController->Slot(AppearanceLocation::Center);
    ASSERT_NE(center, nullptr);
    auto gun = center->ownerLauncher.As<BulletLauncher>();
    ASSERT_TRUE(gun && gun->DamageArgs());
    EXPECT_FLOAT_EQ(gun->DamageArgs()->damagePoint, expected);
}

// Loads each prefab, writes it back and compares the text with the file, so saving a prefab
// unchanged leaves its file as it was. A hand edit in another layout or order fails here.
TEST_F(WeaponContentTest, EveryWeaponFileIsInThePrefabWritersForm)
{
    namespace fs = std::filesystem;
    const fs::path root = TestSupport::ContentDir() / "Resources";
    std::vector<std::string> paths = {"Road/Elements/StandTurret"};
    // The search does not go into subfolders, and a path drops the extension because LoadPrefab
    // takes it without one. The turret is listed by hand since its folder is not searched.
    for (const char* folder : {"Weapons/Bullets", "Weapons/Boss", "Player/Equipment", "Player/Bodies"})
        for (const auto& e : fs::directory_iterator(root / folder))
            paths.push_back(std::string(folder) + "/" + e.path().stem().string());
    // Guards against a wrong content folder or a nearly empty one, where the loop would pass with
    // little compared.
    EXPECT_GT(paths.size(), 70u);
    for (const auto& path : paths) {
        auto prefab = Engine::Resources::LoadPrefab(path);
        ASSERT_TRUE(prefab) << path;
        // Binary mode keeps line endings as they are on disk; in text mode a platform could
        // translate them and hide a difference.
        std::ifstream in(root / (path + ".json"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Engine::PrefabJson::Write(*prefab), text) << path;
    }
}

} // namespace
