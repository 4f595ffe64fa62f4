// The shipped enemy templates: one per enemy table row and a car bomb, in the prefab writer's form,
// preloaded in "GameScene"'s pool, driving, shooting and blasting there.
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/combat/KnockOutController.h"
#include "level/enemies/BlastManager.h"
#include "level/enemies/NinjaEnemyControl.h"
#include "level/player/AttributeType.h"
#include "level/weapons/BulletLauncher.h"
#include "tests/level/EnemyFixture.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Corvane::Zandrel::GameDataSet;

namespace {

// Lists the enemy templates by scanning the folder, so a template added there is covered by both
// tests without an edit here. A file Enemy_Oil.json becomes "Enemies/Enemy_Oil", the form
// LoadPrefab takes below. Directory order is unspecified, so callers must not rely on it.
std::vector<std::string> EnemyPrefabs()
{
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(TestSupport::ContentDir() / "Resources" / "Enemies"))
        if (e.path().stem() != "EnemyPool") paths.push_back("Enemies/" + e.path().stem().string());
    return paths;
}

} // namespace

class EnemyContentTest : public EnemyFixture {};

// Checks the link between templates and table rows in both directions: the loop takes each
// template to its level 1 attribute data and collects its ID, then a fixed list of IDs is looked
// up among those collected. A failed ASSERT ends the whole test, so later templates go unchecked
// in that run.
TEST_F(EnemyContentTest, EveryEnemyRowHasATemplateInThePrefabWritersForm)
{
    const auto paths = EnemyPrefabs();
    const GameDataSet& data = GameDataSet::Instance();
    std::vector<std::string> rows;
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        auto prefab = Engine::Resources::LoadPrefab(path);
        ASSERT_TRUE(prefab);
        // Binary mode keeps line endings as stored, so the comparison is byte for byte: a hand
        // edit that loads to the same prefab but is laid out differently still fails. The extra
        // parentheses in the next line keep it from being parsed as a function declaration.
        std::ifstream in(TestSupport::ContentDir() / "Resources" / (path + ".json"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Engine::PrefabJson::Write(*prefab), text);
        EXPECT_TRUE(prefab->CompareTag("Enemy"));
        EXPECT_EQ(prefab->layer(), Engine::LayerMask::NameToLayer("Enemy"));
        auto car = prefab->GetComponent<EnemyCar>();
        ASSERT_TRUE(car);
        ASSERT_TRUE(car->enemySetting);
        EXPECT_TRUE(car->attributeModel);
        EXPECT_FALSE(data.GetEnemyAttributeData(car->requireEnemyID, 1).empty()) << car->requireEnemyID;
        EXPECT_TRUE(prefab->GetComponent<KnockOutController>());
        rows.push_back(car->requireEnemyID);
        // Every car but the king steers with a lane brain of its own.
        if (car->enemySetting->carType != Corvane::Zandrel::CarType::KingCar) {
            ASSERT_TRUE(car->aiNavBrain);
            EXPECT_EQ(&car->aiNavBrain->gameObject(), prefab.Get());
        }
        // Two fields classify a car and must agree. A template marked Boss whose setting still has
        // EnemyCar as its carType compares false with true and fails.
        const bool boss = car->enemyCarType == EnemyCarType::Boss || car->enemyCarType == EnemyCarType::King;
        EXPECT_EQ(car->enemySetting->carType != Corvane::Zandrel::CarType::EnemyCar, boss);
    }
    for (const char* row : {"Enemy_Normal", "Enemy_Shoot", "Enemy_Oil", "Enemy_Ruble", "Enemy_Ambulance",
                            "Enemy_Police", "Enemy_Fever", "Enemy_Rival", "King_1", "Boss_1", "Boss_2", "Boss_3"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
    // The ninja car: a traffic car that dashes and heals.
    auto ninja = Engine::Resources::LoadPrefab("Enemies/Enemy_Ninja");
    ASSERT_TRUE(ninja);
    EXPECT_TRUE(ninja->GetComponent<NinjaEnemyControl>());
}

TEST_F(EnemyContentTest, TheShippedCarsDriveShootAndBlastInGameScene)
{
    for (const auto& e : logs)
        if (e.type == Engine::LogType::Error) ADD_FAILURE() << e.message;
    ASSERT_TRUE(BlastManager::Instance());
    auto spawner = GameElementController::Instance();
    for (const auto& path : EnemyPrefabs())
        EXPECT_TRUE(spawner->pool->CheckTemplateInPool(Engine::Resources::LoadPrefab(path))) << path;

    // The neighbour stands 2 units from the bomb and the shooter 20, so the range list checked
    // below should hold one car.
    auto shooter = Spawn(Engine::Resources::LoadPrefab("Enemies/Enemy_Shoot"), 20.0f);
    auto bomb = Spawn(Engine::Resources::LoadPrefab("Enemies/Enemy_Bomb"), 40.0f);
    auto neighbour = Spawn(Engine::Resources::LoadPrefab("Enemies/Enemy_Normal"), 42.0f);
    ASSERT_TRUE(shooter);
    ASSERT_TRUE(bomb);
    ASSERT_TRUE(neighbour);
    // 0.1 s of simulation before the launcher's owner, the states and the blast range are read.
    Frames(5, Dt);
    auto gun = shooter->gameObject().GetComponentInChildren<BulletLauncher>();
    ASSERT_TRUE(gun);
    ASSERT_TRUE(gun->Owner());
    EXPECT_EQ(gun->Owner()->OwnerObj().Get(), shooter->OwnerObj().Get());
    EXPECT_EQ(shooter->CurrentStateName(), EnemyCar::EnemyState::ChaseState);
    EXPECT_GT(neighbour->validMoveSpeed, 0.0f);
    EXPECT_EQ(bomb->gameObject().GetComponent<BlastCarBombControl>()->InBlastRangeList().size(), 1u)
        << "its neighbour in the area";

    // Posts from before the hit are dropped, so the two counted below come from this blast: one
    // for the bomb, one for the neighbour.
    posts.added.clear();
    EXPECT_TRUE(bomb->Damage(Hit(GenericAttackType::MissileAttack, 1, PlayerObject())));
    Frames(1, Dt);
    EXPECT_TRUE(neighbour->IsDead()) << "blown up by the bomb";
    EXPECT_EQ(posts.added.size(), 2u) << "two kills";
}
