// The enemy spawner on the level scene of 101: difficulty configs, traffic counts and places, fever
// rows, rivals, table attributes scaled by difficulty or endless distance, and traffic going on
// after cars left the road without dying.
#include "EnemyFixture.h"

#include "engine/Random.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/AiNavTemplate.h"
#include "level/enemies/BossConfigs.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameCarInfoItemModel.h"
#include "level/player/AttributeType.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::CarType;
using Corvane::Zandrel::GameDataSet;
using Engine::GameObject;
using Engine::Ref;

// Puts the level's spawner under test control: Configure swaps the shipped traffic for a single
// template with certain rolls, and the tests then run frames or call the spawner directly and look
// at aliveAIs. Newly spawned cars are appended to that list, which is why the tests look for the
// latest car at its back.
class AISpawnerTest : public EnemyFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the spawner asked for next belongs to the level
        // scene.
        EnemyFixture::SetUp();
        spawner = AISpawnerManager::Instance();
        ASSERT_TRUE(spawner);
        // Both ends of the speed range are 0, which keeps a random speed out of the position
        // checks.
        traffic = Template([](EnemyCar&, EnemyCarCommonProperty& s) { s.defaultSpeed = {0.0f, 0.0f}; });
        // The traffic weights refer to templates by name, so this must match the "Traffic" entry
        // in Configure.
        traffic->SetName("Traffic");
    }
    // One config per level; each spawns `count` cars at once with no wait, up to maxCount.
    void Configure(std::vector<int32_t> levels, int32_t maxCount, int32_t count)
    {
        // Leaves one template to draw from, so that each traffic car is known to come from it.
        spawner->aiTemplates = {traffic};
        spawner->navAIConfig.clear();
        for (int32_t level : levels) {
            AISpawnerManager::DifficultyAIConfig c;
            c.difficultyLevel = level;
            c.maxCount = maxCount;
            // A range of 0 to 0 leaves no waiting time, so one frame is enough for a roll.
            c.spawnTimeRange = {0.0f, 0.0f};
            // With a single entry the weighted draw has only one outcome, which makes the number
            // of cars in a roll certain.
            c.countWeightConfig = {{count, 1.0f}};
            c.aiWeightConfig = {{"Traffic", 1.0f}};
            spawner->navAIConfig.push_back(c);
        }
        // Prepares the spawner for the new configs. Tests that edit navAIConfig afterwards call it
        // again before they go on.
        spawner->SetUpTraffic();
    }
    size_t ActiveTraffic() const
    {
        size_t n = 0;
        // The list can hold empty references and switched-off cars, so its size alone does not
        // tell what is on the road. The condition covers both tests: (car && active) ? 1 : 0.
        for (const auto& car : spawner->aliveAIs) n += car && car->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    // The name of the body template a car was copied from.
    static std::string BodyName(const EnemyCar& car)
    {
        // A copy's name carries a suffix: "Boss1_Model(Clone)" gives "Boss1_Model". A name without
        // the suffix is returned unchanged.
        std::string name = car.gameObject().name();
        const auto clone = name.find("(Clone)");
        return clone == std::string::npos ? name : name.substr(0, clone);
    }

    Ref<AISpawnerManager> spawner;
    Ref<GameObject> traffic;
};

TEST_F(AISpawnerTest, DifficultyStepsPickTheNextConfiguredLevel)
{
    // The levels are given out of order to show that the spawner sorts them. Both counts are 0, as
    // this test needs no cars.
    Configure({5, 1, 3}, 0, 0);
    EXPECT_EQ(spawner->difficultyLevels, (std::vector<int32_t>{1, 3, 5}));
    ASSERT_TRUE(spawner->CurrentLevelConfig());
    EXPECT_EQ(spawner->CurrentLevelConfig()->difficultyLevel, 1) << "the lowest at start";
    struct Case {
        int32_t step;
        int32_t config;
    };
    // The config chosen is the lowest one strictly above the step: step 1 skips config 1 and takes
    // 3, and step 3 takes 5. From step 5 on nothing lies above, so the highest config stays in
    // use.
    for (const Case c : {Case{0, 1}, Case{1, 3}, Case{2, 3}, Case{3, 5}, Case{4, 5}, Case{5, 5}, Case{9, 5}}) {
        Corvane::Zandrel::LevelDifficultyData step;
        step.difficultyLevel = c.step;
        spawner->OnDifficultyLevelChanged(&step);
        EXPECT_EQ(spawner->CurrentLevelConfig()->difficultyLevel, c.config) << c.step;
    }
}

TEST_F(AISpawnerTest, ACountRollOneBelowMaxCountSpawnsAllItsCarsBehindThePlayer)
{
    Configure({1}, 3, 3);
    // Two cars already out: one below maxCount.
    spawner->navAIConfig[0].countWeightConfig = {{0, 1.0f}};
    // With a roll of 0, the only cars out are the two placed by the calls below.
    spawner->SetUpTraffic();
    ASSERT_TRUE(spawner->SpawnTrafficCar());
    ASSERT_TRUE(spawner->SpawnTrafficCar());
    spawner->navAIConfig[0].countWeightConfig = {{3, 1.0f}};
    spawner->SetUpTraffic();
    Frames(1, Dt);
    // The limit is compared before the roll and not for each car: 2 is below 3, so all three cars
    // come and 2 + 3 = 5 are out.
    EXPECT_EQ(spawner->aliveAIs.size(), 5u) << "the roll is spawned whole";
    Frames(5, Dt);
    // 5 is no longer below the limit of 3, so further frames roll nothing.
    EXPECT_EQ(spawner->aliveAIs.size(), 5u) << "nothing more at maxCount";
    const auto at = spawner->aliveAIs.back()->transform().position();
    // Traffic comes from 20 units behind the player.
    EXPECT_FLOAT_EQ(at.z, PlayerZ() - 20.0f);
}

TEST_F(AISpawnerTest, TrafficStopsAtExactlyMaxCount)
{
    // With one car a roll the count passes through 1 and 2 and stops at 3, so the overshoot of the
    // test above cannot occur. Ten frames leave room for more rolls than needed.
    Configure({1}, 3, 1);
    spawner->SetUpTraffic();
    Frames(10, Dt);
    EXPECT_EQ(spawner->aliveAIs.size(), 3u) << "one car a roll until exactly maxCount are out";
}

TEST_F(AISpawnerTest, TrafficStartsBesideThePlayerCar)
{
    struct Case {
        float playerX;
        float x;
    };
    // The point lies 3.15 to one side of the car: 0 + 3.15 = 3.15, 1.26 - 3.15 = -1.89 and -2.52 +
    // 3.15 = 0.63. Of these cases only the car at a positive x gets the lower side.
    for (const Case c : {Case{0.0f, 3.15f}, Case{1.26f, -1.89f}, Case{-2.52f, 0.63f}}) {
        // Changes x alone in a copy of the position, so that height and distance stay as the scene
        // set them.
        auto p = player->transform().position();
        p.x = c.playerX;
        player->transform().SetPosition(p);
        EXPECT_NEAR(spawner->TrafficSpawnPoint().x, c.x, 1e-5f) << c.playerX;
        EXPECT_FLOAT_EQ(spawner->TrafficSpawnPoint().y, 0.0f);
    }
}

TEST_F(AISpawnerTest, TrafficGoesOnAfterCarsLeftTheRoadWithoutDying)
{
    Configure({1}, 2, 2);
    // One roll of two cars fills the road to its limit of 2, so new cars can come only after old
    // ones are dropped.
    Frames(1, Dt);
    ASSERT_EQ(spawner->aliveAIs.size(), 2u);
    // The references are kept apart from the list, whose entries change once the spawner drops the
    // cars.
    auto escaped = spawner->aliveAIs[0];
    auto recycled = spawner->aliveAIs[1];
    int otherDeaths = 0;
    // A second subscriber next to the spawner's own handling. It must survive whatever the spawner
    // does when the car goes back to the pool and comes out again.
    auto other = recycled->OnEnemyDead.Subscribe([&](EnemyCar&) { ++otherDeaths; });
    // This car escapes and is switched off, while the other goes straight back to the pool.
    // Neither dies, so the spawner cannot rely on the death event to free their places.
    escaped->Escape();
    escaped->gameObject().SetActive(false);
    GameElementController::Instance()->ReturnToPool(Ref<GameObject>(&recycled->gameObject()));
    Frames(1, Dt);
    EXPECT_EQ(ActiveTraffic(), 2u) << "two new cars";
    // Together with the active count this shows that the old entries are gone: two entries, and
    // both of them on the road.
    EXPECT_EQ(spawner->aliveAIs.size(), 2u);
    // A traffic car that dies leaves the count; its other subscribers stay.
    spawner->navAIConfig[0].maxCount = 0;
    // A limit of 0 stops replacements, so the death below must bring the count from 2 to 1 without
    // a new car hiding it.
    spawner->SetUpTraffic();
    Frames(2, Dt);
    auto victim = spawner->aliveAIs[0];
    ASSERT_TRUE(victim->Damage(Hit(GenericAttackType::BulletAttack, 1e6f, PlayerObject())));
    EXPECT_EQ(spawner->aliveAIs.size(), 1u);
    // The pool may hand the recycled object out again, so the victim can be that very car. Only
    // then does the test's own handler have a death to count, and it must be called exactly once.
    if (victim == recycled) {
        EXPECT_EQ(otherDeaths, 1);
    }
}

TEST_F(AISpawnerTest, TheVariantFormFillsTheRoadWithRows)
{
    spawner->variantConfig.variantAITemplates = {traffic};
    // A weight of 1 fills every lane and a zero offset keeps the rows at exact distances, so both
    // can be compared without tolerance for chance.
    spawner->variantConfig.weight = 1.0f;
    spawner->variantConfig.distanceOffset = {0.0f, 0.0f};
    // Taken before the switch, because the rows are measured from where the player was at that
    // moment.
    const float z = PlayerZ();
    spawner->OnPlayerVarianed(true);
    ASSERT_EQ(spawner->aliveAIs.size(), 45u) << "nine rows of five";
    std::vector<float> rows;
    // The cars are added row by row, so every fifth entry starts a new row: indexes 0, 5, 10 and
    // so on up to 40.
    for (size_t i = 0; i < spawner->aliveAIs.size(); i += 5)
        rows.push_back(spawner->aliveAIs[i]->transform().position().z - z);
    EXPECT_EQ(rows, (std::vector<float>{5, 10, 15, 20, 25, 30, 35, 40, 45}));
    // The five lanes lie 1.26 apart around the middle: k = 0 gives -2.52, k = 2 gives 0 and k = 4
    // gives 2.52.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(spawner->aliveAIs[static_cast<size_t>(k)]->transform().position().x, (k - 2) * 1.26f, 1e-5f);
    // A row at 50 ahead each time more than 5 has been driven since the last one.
    spawner->OnPlayerDeltaMove(3.0f);
    spawner->OnPlayerDeltaMove(2.0f);
    EXPECT_EQ(spawner->aliveAIs.size(), 45u) << "exactly 5 is not more";
    // 3 + 2 + 0.5 = 5.5 is the first total above 5, so one row of five is added: 45 + 5 = 50.
    spawner->OnPlayerDeltaMove(0.5f);
    ASSERT_EQ(spawner->aliveAIs.size(), 50u);
    EXPECT_FLOAT_EQ(spawner->aliveAIs.back()->transform().position().z, PlayerZ() + 50.0f);
    // The distance starts again from 0; the 0.5 beyond the limit is not carried over to the next
    // row.
    EXPECT_FLOAT_EQ(spawner->moveDistanceInVariant, 0.0f);
    spawner->OnPlayerVarianed(false);
    // Twice the row distance, but outside the variant form driving adds no rows.
    spawner->OnPlayerDeltaMove(10.0f);
    EXPECT_EQ(spawner->aliveAIs.size(), 50u);

    // With the default chance, about half of the lanes.
    spawner->variantConfig.weight = 0.5f;
    // A fixed seed makes the draws repeatable. 45 lanes at a chance of one half give about 22
    // cars, and the bounds of 10 and 35 leave wide room on both sides.
    Engine::Random::InitState(11);
    spawner->OnPlayerVarianed(true);
    const size_t added = spawner->aliveAIs.size() - 50u;
    EXPECT_GT(added, 10u);
    EXPECT_LT(added, 35u);
}

TEST_F(AISpawnerTest, RivalsCarryTheirDisplayData)
{
    // With no template the spawn has to answer with an empty reference. The model is still needed,
    // as it is passed by reference.
    spawner->leaderboarAITemplates.clear();
    EXPECT_FALSE(spawner->SpawnLeaderboardAI(*std::make_shared<InGameCarInfoItemModel>())) << "no rival template";
    spawner->leaderboarAITemplates = {traffic};
    auto model = std::make_shared<InGameCarInfoItemModel>();
    auto rival = spawner->SpawnLeaderboardAI(*model);
    ASSERT_TRUE(rival);
    EXPECT_TRUE(rival->attributeModel->ShowLeaderboardInfo());
    EXPECT_EQ(rival->attributeModel->EnemyName(), model->Name());
    // A rival joins the same list as the traffic, so code that goes through aliveAIs meets it too.
    EXPECT_EQ(spawner->aliveAIs.back(), rival);
}

// Table attributes: story cars scaled by the difficulty step, bosses not; endless by distance.
TEST_F(AISpawnerTest, AttributesFromTheTableScaledByDifficultyOrDistance)
{
    // Expected values are read from the same tables the spawner uses, so a change in the numbers
    // of the data does not break the test.
    auto& data = GameDataSet::Instance();
    const auto sub = data.GetSubLevelData(101);
    ASSERT_TRUE(sub);
    // Makes a car of the given type 30 units ahead. The ID is set on the template before the copy
    // is taken, so that the spawned car carries it.
    auto make = [&](const std::string& id, CarType type) {
        auto t = Template([type](EnemyCar&, EnemyCarCommonProperty& s) { s.carType = type; });
        t->GetComponent<EnemyCar>()->requireEnemyID = id;
        return Spawn(t, PlayerZ() + 30.0f);
    };
    // The level a draw gives, replayed from the same seed.
    auto tableValue = [&](const std::string& id, const std::string& key, bool storyLevel) {
        // The same seed as before each InitEnemyAttributeData call for a story car, so the first
        // draw gives the same level here as there. Another random draw ahead of this one, on
        // either side, would break the match.
        Engine::Random::InitState(5);
        // Endless runs draw no level; their values start from level 1 and grow by distance.
        const int32_t level = storyLevel ? sub->EnemyLevelRange.GetRandomValue() : 1;
        const auto values = data.GetEnemyAttributeData(id, level);
        const auto it = values.find(key);
        // An unknown key gives 0, which is why the tests of story cars first require a value above
        // 0: otherwise 0 would match 0.
        return it == values.end() ? 0.0f : it->second;
    };
    Corvane::Zandrel::LevelDifficultyData step;
    step.AddNomalEnemyHPRatio = 0.2f;
    spawner->OnDifficultyLevelChanged(&step);

    auto normal = make("Enemy_Normal", CarType::EnemyCar);
    // Seeded after the car is made, so that random numbers used while spawning cannot shift the
    // level draw.
    Engine::Random::InitState(5);
    spawner->InitEnemyAttributeData(*normal);
    const float hp = tableValue("Enemy_Normal", "HealthPoint", true);
    ASSERT_GT(hp, 0.0f);
    // The ratio is an addition to the base value: 1 + 0.2 = 1.2 times the table's HP.
    EXPECT_FLOAT_EQ(normal->attributeController->GetAttributeValue(AttributeType::HealthPoint), hp * 1.2f);

    auto boss = make("Boss_1", CarType::BossCar);
    Engine::Random::InitState(5);
    spawner->InitEnemyAttributeData(*boss);
    const float bossHp = tableValue("Boss_1", "HealthPoint", true);
    ASSERT_GT(bossHp, 0.0f);
    // The same step is in force, but a boss keeps the plain table value.
    EXPECT_FLOAT_EQ(boss->attributeController->GetAttributeValue(AttributeType::HealthPoint), bossHp);

    // No id: left alone.
    auto plain = make("", CarType::EnemyCar);
    // 7 is a marker: if the call touched a car without an ID, the value would change.
    plain->attributeController->SetAttributeValue(AttributeType::HealthPoint, 7.0f);
    spawner->InitEnemyAttributeData(*plain);
    EXPECT_FLOAT_EQ(plain->attributeController->GetAttributeValue(AttributeType::HealthPoint), 7.0f);

    // Endless at 650 units of non-boss distance: two steps of the crossed ratios.
    auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    // A copy, so the changed type takes effect only when the whole record is set again.
    auto info = global->GlobalLevelInfo();
    info.curStartLevelType = Corvane::Zandrel::StartLevelType::Endless;
    global->SetGlobalLevelInfo(info);
    auto menu = GameMenuViewModel::Instance();
    ASSERT_TRUE(menu);
    menu->notBossMoveDistance = 650.0f;
    const auto shipped = data.endlessPlayData;
    ASSERT_TRUE(shipped);
    // The ratios are changed in a copy, because the shipped record is shared and has to go back
    // unaltered.
    auto ratios = std::make_shared<Corvane::Zandrel::EndlessPlayData>(*shipped);
    ratios->EndlessHpBaseRatio = 2.0f;
    ratios->EndlessDamageBaseRatio = 3.0f;
    data.endlessPlayData = ratios;
    auto far = make("Enemy_Normal", CarType::EnemyCar);
    spawner->InitEnemyAttributeData(*far);
    // Put back as soon as the car has its values, since the data set is one instance that other
    // tests read as well.
    data.endlessPlayData = shipped;
    // The 650 units count as two steps, so a ratio is applied twice. HP takes the 3 and grows by 3
    // * 3 = 9, while damage takes the 2 and grows by 2 * 2 = 4.
    EXPECT_FLOAT_EQ(far->attributeController->GetAttributeValue(AttributeType::HealthPoint),
                    tableValue("Enemy_Normal", "HealthPoint", false) * 9.0f)
        << "the ratio named for damage scales HP";
    EXPECT_FLOAT_EQ(far->attributeController->GetAttributeValue(AttributeType::DamagePoint),
                    tableValue("Enemy_Normal", "DamagePoint", false) * 4.0f);
}

// The boss of the story sub-level and of each endless zone: its body, place, weapon set and table
// attributes (never scaled by the difficulty step).
TEST_F(AISpawnerTest, TheLevelBossComesAheadWithItsWeaponSetAndTableValues)
{
    auto& data = GameDataSet::Instance();
    auto level = LevelController::Instance();
    ASSERT_TRUE(level);
    Corvane::Zandrel::LevelDifficultyData step;
    // Set so that a wrongly scaled boss would show: its HP would be 1.2 times a table value.
    step.AddNomalEnemyHPRatio = 0.2f;
    spawner->OnDifficultyLevelChanged(&step);
    // Every HP the table gives Boss_1 at the levels of 101.
    const auto sub = data.GetSubLevelData(101);
    ASSERT_TRUE(sub);
    // The boss's level is drawn without a fixed seed here, so the test collects the HP of each
    // level in the range, both ends included, and accepts any of them.
    std::set<float> tableHp;
    for (int32_t l = sub->EnemyLevelRange.MinValue; l <= sub->EnemyLevelRange.MaxValue; ++l)
        tableHp.insert(data.GetEnemyAttributeData("Boss_1", l).at("HealthPoint"));

    spawner->SpwanLevelBoss();
    // The spawner keeps the newest boss in bossCar, so the test takes it from there after each
    // call.
    auto boss = spawner->bossCar;
    ASSERT_TRUE(boss);
    EXPECT_EQ(BodyName(*boss), "Boss1_Model");
    EXPECT_EQ(boss->requireEnemyID, "Boss_1");
    const auto at = boss->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, player->transform().position().y);
    // The boss stands in the middle of the road at the player's height, and the level controller
    // sets how far ahead.
    EXPECT_FLOAT_EQ(at.z, PlayerZ() + level->spawnBossDistance);
    EXPECT_EQ(spawner->aliveAIs.back(), boss);
    ASSERT_TRUE(boss->LauncherNameGroup());
    EXPECT_EQ(boss->LauncherNameGroup()->groupId, "Boss1_Launchers");
    EXPECT_EQ(boss->GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation::Center),
              std::optional<std::string>("Boss_Gun"));
    const float hp = boss->attributeController->GetAttributeValue(AttributeType::HealthPoint);
    // An exact comparison of floats works here because an unscaled boss carries the table's number
    // untouched.
    EXPECT_TRUE(tableHp.count(hp)) << hp << " is a table value of Boss_1";
    // Its death takes it out of the count.
    Frames(2, Dt);
    // The damage is far above what a boss has, so a single hit kills it.
    ASSERT_TRUE(boss->Damage(Hit(GenericAttackType::BulletAttack, 1e9f, PlayerObject())));
    EXPECT_TRUE(std::find(spawner->aliveAIs.begin(), spawner->aliveAIs.end(), boss) == spawner->aliveAIs.end());

    // Endless runs take the zone's boss; past the last zone, the last boss.
    auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    auto info = global->GlobalLevelInfo();
    info.curStartLevelType = Corvane::Zandrel::StartLevelType::Endless;
    global->SetGlobalLevelInfo(info);
    auto menu = GameMenuViewModel::Instance();
    ASSERT_TRUE(menu && data.endlessPlayData);
    // In endless runs the boss comes from the menu's list, which this test fills from the data set
    // itself.
    menu->endlessBossList = data.endlessPlayData->BossData;
    struct Case {
        int32_t zone;
        const char* body;
        const char* group;
    };
    // The zone is an index from 0: zone 0 gives the first boss and zone 3 the fourth. Zone 9 lies
    // past the end and falls back to the last entry, the same boss as for zone 3.
    for (const Case c : {Case{0, "Boss1_Model", "Boss1_Launchers"}, Case{2, "Boss3_Model", "Boss3_Launchers"},
                         Case{3, "Boss4_Model", "Boss4_Launchers"}, Case{9, "Boss4_Model", "Boss4_Launchers"}}) {
        menu->CurEndlessZone = c.zone;
        spawner->SpwanLevelBoss();
        ASSERT_TRUE(spawner->bossCar) << c.zone;
        EXPECT_EQ(BodyName(*spawner->bossCar), c.body) << c.zone;
        ASSERT_TRUE(spawner->bossCar->LauncherNameGroup()) << c.zone;
        EXPECT_EQ(spawner->bossCar->LauncherNameGroup()->groupId, c.group) << c.zone;
    }

    // A group id the asset lacks leaves the boss unarmed; a body the settings lack spawns none.
    level->bossLauncherGroupData = std::make_shared<BossLauncherGroupConfig>();
    // The body still comes from its own asset, so the boss appears even though its weapon group
    // cannot be found; callers must expect an empty group.
    spawner->SpwanLevelBoss();
    ASSERT_TRUE(spawner->bossCar);
    EXPECT_FALSE(spawner->bossCar->LauncherNameGroup());
    level->bossCarAppearanceConfigData = std::make_shared<CarBodyAppearanceConfig>();
    spawner->SpwanLevelBoss();
    // A failed spawn also clears bossCar, so the boss of the previous call is not mistaken for a
    // new one.
    EXPECT_FALSE(spawner->bossCar);
    // The zone is still 9 from the loop above, so the body looked for is the last boss's,
    // Boss4_Model.
    EXPECT_EQ(CountLogs("Car model name is error: Boss4_Model"), 1u);
}

// The shipped spawner and boss assets cover what the tables name.
TEST_F(AISpawnerTest, ShippedSettingsCoverEveryNamedTemplateAndPool)
{
    auto& data = GameDataSet::Instance();
    // Gathered first, because the weights below name their templates by text, and a misspelled
    // name would show only when it is drawn.
    std::set<std::string> templates;
    for (const auto& t : spawner->aiTemplates) {
        ASSERT_TRUE(t);
        templates.insert(t->name());
    }
    ASSERT_FALSE(spawner->navAIConfig.empty());
    for (const auto& config : spawner->navAIConfig) {
        EXPECT_GT(config.maxCount, 0) << config.difficultyLevel;
        // With a total weight of 0 a draw would have no count to pick from.
        EXPECT_GT(config.aiCountTotalWeight, 0.0f) << config.difficultyLevel;
        for (const auto& w : config.aiWeightConfig) EXPECT_TRUE(templates.count(w.aiTemplateName)) << w.aiTemplateName;
    }
    // Every step of every sub-level has a config above it or at the top.
    for (const auto& [id, sub] : data.subLevelDataDic)
        EXPECT_GT(spawner->difficultyLevels.back(), static_cast<int32_t>(sub->LevelDifficulty.size())) << id;
    EXPECT_FALSE(spawner->variantConfig.variantAITemplates.empty());
    ASSERT_EQ(spawner->leaderboarAITemplates.size(), 1u) << "the rival of level 1 only";
    EXPECT_EQ(spawner->leaderboarAITemplates[0]->name(), data.GetSubRequireLevelData(101)->AlAssetName);

    auto level = LevelController::Instance();
    ASSERT_TRUE(level && level->bossCarAppearanceConfigData && level->bossLauncherGroupData &&
                level->bossNavPoolConfig);
    // The pool IDs are collected for the checks below, and empty pools and empty patterns are
    // ruled out on the way.
    std::set<std::string> pools;
    for (const auto& pool : level->bossNavPoolConfig->templatePools) {
        EXPECT_FALSE(pool.templates.empty()) << pool.poolID;
        for (const auto& t : pool.templates) EXPECT_FALSE(t->config.empty()) << pool.poolID;
        pools.insert(pool.poolID);
    }
    // A failed ASSERT inside this function leaves only the function, so the loops below go on to
    // the next level or boss. That is why each message carries the name of its owner.
    auto check = [&](const std::string& where, const std::vector<std::string>& models,
                     const std::vector<std::string>& groups, const std::string& nav) {
        for (const auto& model : models) {
            auto body = level->bossCarAppearanceConfigData->GetAppearanceObjectInGame(model, std::string());
            ASSERT_TRUE(body) << where << " " << model;
            auto car = body->GetComponent<EnemyCar>();
            ASSERT_TRUE(car) << model;
            // The type decides how attributes are worked out: a body marked as an ordinary enemy
            // would have its HP raised by the difficulty step.
            EXPECT_EQ(car->Setting().carType, CarType::BossCar) << model;
            // The body's ID is the key to its row in the enemy table, from which its attributes
            // come.
            EXPECT_TRUE(data.enemyDataDic.Find(car->requireEnemyID)) << model;
            // Each body goes back before the next is taken, so the check leaves no bosses standing
            // on the road.
            GameElementController::Instance()->ReturnToPool(body);
        }
        for (const auto& group : groups)
            EXPECT_TRUE(level->bossLauncherGroupData->GetBossLauncherGroup(group)) << where << " " << group;
        EXPECT_TRUE(pools.count(nav)) << where << " " << nav;
    };
    // Story sub-levels and endless bosses name their models, weapon groups and lane patterns in
    // the same way, so one check serves both.
    for (const auto& [id, sub] : data.subLevelDataDic)
        check(std::to_string(id), sub->BossModelPool, sub->BossGroupPool, sub->BossNavPoolID);
    for (const auto& [id, boss] : data.endlessBossDataDic)
        check(id, boss->BossModelPool, boss->BossGroupPool, boss->BossNavPoolID);
    // 101 takes its own lane patterns.
    const auto* own = level->CurLevelBossNavTemplatePool();
    ASSERT_TRUE(own);
    // Level 101 uses the first pool. Only the number of patterns is compared, not the patterns
    // themselves.
    EXPECT_EQ(own->size(), level->bossNavPoolConfig->templatePools[0].templates.size());
}
