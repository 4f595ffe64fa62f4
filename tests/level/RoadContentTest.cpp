// The road's shipped templates (prefab files): every style of the shipped tables has templates,
// each chunk template is a well-formed road piece, and a seeded drive over the chunks of sub-level
// 101 keeps the road's promises.
#include "RoadTestSupport.h"
#include "tests/support/TestSupport.h"

#include "core/pools/ObjectPool.h"
#include "core/scene/LayerManager.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/enemies/EnemyCar.h"
#include "level/enemies/FeverEnemyGroup.h"
#include "level/enemies/ScriptedMovers.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/road/AvoidItems.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/road/GeneralTrigger.h"
#include "level/road/Lane.h"
#include "level/road/LevelConfig.h"
#include "level/road/Obstacle.h"

#include <algorithm>
#include <set>

namespace {

using namespace RoadTest;
using Corvane::Zandrel::GameDataSet;

// Checks the shipped road content against the data tables and then drives over it. SetUp starts
// recording error lines, points the engine at the content folder, loads the tables and then the
// chunk and model configs that the tests share. Two tests inspect the templates without running a
// frame, one for style coverage and one for the shape and wiring of each piece; another covers
// configs that cannot load. The last feeds the same two configs to a ChunkManager and plays the
// player's part by entering triggers as a mover reaches them.
class RoadContentTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // Registered before anything loads, so errors raised while the tables and configs are read
        // are recorded too. The callback holds this, so TearDown must remove it before the fixture
        // is gone.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            if (e.type == Engine::LogType::Error) errors.push_back(e.message);
        });
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        chunkConfig = LevelConfig::Load(LevelConfig::ConfigPath, true);
        modelConfig = LevelConfig::Load(LevelConfig::ModelConfigPath, false);
        // A fatal failure in SetUp makes the test framework skip the test body, so tests may
        // dereference both configs without checking them.
        ASSERT_TRUE(chunkConfig);
        ASSERT_TRUE(modelConfig);
    }

    void TearDown() override
    {
        // Removed first, so that nothing logged while the base fixture tears down is added to the
        // list.
        Engine::Debug::RemoveSink(sink);
        RoadFixture::TearDown();
    }

    // Error lines that start with `prefix`.
    size_t Errors(const std::string& prefix) const
    {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test.
        return static_cast<size_t>(
            std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    int sink = 0;
    // Messages of error entries since SetUp; warnings and plain logs are left out.
    std::vector<std::string> errors;
    std::shared_ptr<LevelConfig> chunkConfig, modelConfig;

    // Gives the names of usable styles. A single template that failed to load drops its whole
    // style. The separate check for an empty list is needed because all_of is true on an empty
    // range.
    static std::set<std::string> Styles(const LevelConfig& config)
    {
        std::set<std::string> out;
        for (const auto& s : config.sceneStyleList)
            if (!s.levelTemplateList.empty() && std::all_of(s.levelTemplateList.begin(), s.levelTemplateList.end(),
                                                            [](const auto& t) { return bool(t); }))
                out.insert(s.sceneStyle);
        return out;
    }
};

TEST_F(RoadContentTest, EveryTableStyleHasTemplates)
{
    auto& data = GameDataSet::Instance();
    std::set<std::string> elementStyles;
    std::set<std::string> modelStyles;
    // Pools name element styles directly but reach model styles through groups. A group name
    // without data is skipped here and not reported.
    for (const auto& [id, pool] : data.chunkPoolDictionary) {
        elementStyles.insert(pool->ElementStyles.begin(), pool->ElementStyles.end());
        for (const auto& group : pool->ModelGroups)
            if (auto g = data.GetChunkGroupData(group))
                modelStyles.insert(g->ModelStyles.begin(), g->ModelStyles.end());
    }
    ASSERT_TRUE(data.endlessPlayData);
    elementStyles.insert(data.endlessPlayData->ElementGroupData.begin(), data.endlessPlayData->ElementGroupData.end());
    // Adds the styles of all groups in the table, including groups that no pool refers to.
    for (const auto& [id, group] : data.chunkModelGroupDic)
        modelStyles.insert(group->ModelStyles.begin(), group->ModelStyles.end());
    // With empty tables the loops below would pass without checking anything.
    ASSERT_FALSE(elementStyles.empty());

    const auto chunkStyles = Styles(*chunkConfig);
    const auto templateStyles = Styles(*modelConfig);
    for (const auto& s : elementStyles) EXPECT_TRUE(chunkStyles.count(s)) << s;
    for (const auto& s : modelStyles) EXPECT_TRUE(templateStyles.count(s)) << s;
    // Also covers SetUp, since the sink was already listening when the configs loaded.
    EXPECT_EQ(errors, std::vector<std::string>{}) << "every listed template loads";
}

TEST_F(RoadContentTest, EveryChunkTemplateIsAWellFormedRoadPiece)
{
    // Collected over all styles and compared once at the end, so a single chunk need not hold
    // every kind of element.
    std::set<std::string> kinds;
    for (const auto& style : chunkConfig->sceneStyleList) {
        EXPECT_GE(style.levelTemplateList.size(), 2u) << style.sceneStyle;
        for (const auto& t : style.levelTemplateList) {
            // Fatal checks guard the dereferences that follow; the trace adds the template's name
            // to failures inside this scope.
            ASSERT_TRUE(t) << style.sceneStyle;
            SCOPED_TRACE(t->name());
            auto chunk = t->GetComponent<Chunk>();
            ASSERT_TRUE(chunk);
            ASSERT_TRUE(chunk->startNode && chunk->endNode && chunk->trigger && chunk->chunkModelNode);
            // Its length is what the road adds per piece: the centre lane from start to end.
            ASSERT_TRUE(chunk->centerLane && chunk->centerLane->spline());
            const float length = chunk->endNode->localPosition().z - chunk->startNode->localPosition().z;
            EXPECT_GT(length, 0.0f);
            // The stored distance must match the measured length to a millimetre: nodes at z 0 and
            // 50 need a distance of 50.
            EXPECT_NEAR(chunk->distance, length, 1e-3f);
            // Ground under the whole piece on the ground layer, for the car body's rays.
            bool ground = false;
            // One fitting box is enough. It must be solid, lie on the physics layer, be at least
            // as long as the piece and at least 6.3 wide. Inactive children are searched too.
            for (const auto& box : t->GetComponentsInChildren<Engine::BoxCollider>(true))
                ground |= !box->isTrigger() &&
                          box->gameObject().layer() == Engine::LayerMask::NameToLayer(LayerManager::PhysicsLayer) &&
                          box->size().z >= length && box->size().x >= 6.3f;
            EXPECT_TRUE(ground);
            // Five lanes side by side, linked both ways.
            auto lane = chunk->centerLane;
            // Walks outwards from the centre lane until there is no further neighbour. Two steps
            // to each side plus the centre make five lanes.
            int32_t left = 0, right = 0;
            for (auto l = Lane::Of(lane->leftSpline); l; l = Lane::Of(l->leftSpline)) ++left;
            for (auto l = Lane::Of(lane->rightSpline); l; l = Lane::Of(l->rightSpline)) ++right;
            EXPECT_EQ(left, 2);
            EXPECT_EQ(right, 2);
            // Points in road order, each at its own z, each spawning a template.
            ASSERT_FALSE(chunk->elementsPoints.empty());
            // Below zero, so a first point at z 0 passes. The comparison is strict, so two points
            // at the same distance fail.
            float last = -1.0f;
            for (const auto& p : chunk->elementsPoints) {
                ASSERT_TRUE(p);
                EXPECT_TRUE(p->GetValidTemplate());
                EXPECT_NEAR(p->totalDistance, p->transform().localPosition().z, 1e-3f);
                EXPECT_GT(p->totalDistance, last);
                last = p->totalDistance;
                kinds.insert(p->GetValidTemplate()->name());
                // The cast gives null for any other kind of point, so the group checks run for
                // fever points alone.
                if (auto fever = Engine::Ref<FeverEnemyGroupPoint>(dynamic_cast<FeverEnemyGroupPoint*>(p.Get()))) {
                    EXPECT_EQ(fever->feverEnemyPoints.size(), 3u);
                    auto group = fever->template_->GetComponent<FeverEnemyGroup>();
                    ASSERT_TRUE(group);
                    ASSERT_TRUE(group->enemyTemplate);
                    // A member reports its kill to the group, which drops its reward once all are gone.
                    auto member = group->enemyTemplate->GetComponent<FeverEnemyItem>();
                    ASSERT_TRUE(member);
                    // The owner must be the car on the same template, so the link has to be set in
                    // the prefab itself.
                    EXPECT_EQ(member->ownerEnemy, group->enemyTemplate->GetComponent<EnemyCar>());
                }
            }
        }
    }
    // Compared as whole sets, so a kind that no chunk uses any more fails just like a new one not
    // listed here.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"Block", "Coin_Diamond", "Coin_Ruble", "DropItem_Magnet", "DropItem_Shield",
                                     "Enemy", "Enemy_Ninja", "FeverGroup", "ParkedCar", "Roll", "Slope", "SkyZone"}));
    // From here on the element prefabs are loaded by path and checked for the tag, layer and
    // components they need, whichever chunks place them.
    auto block = Engine::Resources::LoadPrefab("Road/Elements/Block");
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->CompareTag("Block"));
    EXPECT_TRUE(block->GetComponent<Obstacle>());
    // The parked car drives on its own locomotion, along the lane it is placed on.
    auto parked = Engine::Resources::LoadPrefab("Road/Elements/ParkedCar");
    // The null test comes first, so a prefab that did not load ends the test instead of being
    // dereferenced.
    ASSERT_TRUE(parked && parked->GetComponent<MoveableCar>());
    EXPECT_TRUE(parked->GetComponent<MoveableCar>()->locomotion);
    auto slope = Engine::Resources::LoadPrefab("Road/Elements/Slope");
    ASSERT_TRUE(slope);
    EXPECT_TRUE(slope->CompareTag("Slope"));
    ASSERT_TRUE(slope->GetComponent<FodderRampItem>());
    EXPECT_EQ(slope->GetComponent<FodderRampItem>()->RampType(), FodderRampType::Slope);
    // Ramps lie on the ramp layer, with their kind.
    EXPECT_EQ(slope->layer(), Engine::LayerMask::NameToLayer(LayerManager::Slope));
    auto roll = Engine::Resources::LoadPrefab("Road/Elements/Roll");
    ASSERT_TRUE(roll && roll->GetComponent<FodderRampItem>());
    EXPECT_EQ(roll->GetComponent<FodderRampItem>()->RampType(), FodderRampType::LeftRoll);
    EXPECT_EQ(roll->layer(), Engine::LayerMask::NameToLayer(LayerManager::Slope));
    auto sky = Engine::Resources::LoadPrefab("Road/Elements/SkyZone");
    ASSERT_TRUE(sky && sky->GetComponent<GeneralTrigger>());
    EXPECT_EQ(sky->GetComponent<GeneralTrigger>()->triggerType, GeneralTrigger::TriggerType::ChangeSkyBox);
}

TEST_F(RoadContentTest, AMalformedOrMissingConfigLogsAndGivesNone)
{
    EXPECT_FALSE(LevelConfig::Load("Road/NoSuchConfig", true));
    // The prefix contains the path, so each failed load is counted separately, and it must log
    // exactly one error.
    EXPECT_EQ(Errors("LevelConfig Road/NoSuchConfig: "), 1u);
    // A prefab file is no config: it has no style list.
    EXPECT_FALSE(LevelConfig::Load("Road/Elements/Block", true));
    EXPECT_EQ(Errors("LevelConfig Road/Elements/Block: "), 1u);
}

TEST_F(RoadContentTest, SeededDriveOnTheChunksOfSubLevel101)
{
    // Seeded before the road is built, so the random choices of pieces repeat from run to run.
    Engine::Random::InitState(101);
    auto level = GameObject::Create("Level")->AddComponent<LevelController>();
    level->runTestMode = true;
    level->levelType = Corvane::Zandrel::StartLevelType::Normal;
    level->levelID = 101;
    auto player = GameObject::Create("Player")->AddComponent<PlayerController>();
    auto spawnerGo = GameObject::Create("Spawner");
    // Kept inactive until its pool is attached, so it does not start without one.
    spawnerGo->SetActive(false);
    auto spawner = spawnerGo->AddComponent<GameElementController>();
    spawner->pool = spawnerGo->AddComponent<ObjectPool>();
    spawner->disableSpawn = true;
    spawnerGo->SetActive(true);

    auto initial = Engine::Object::Instantiate(Engine::Resources::LoadPrefab("Road/Initial"));
    auto go = GameObject::Create("Road");
    // The manager starts when the object is activated, so its pool, both configs, the last chunk
    // and the three nodes have to be in place first.
    go->SetActive(false);
    auto manager = go->AddComponent<ChunkManager>();
    // The road and the element spawner share one pool.
    manager->pool = spawner->pool;
    manager->levelConfig = chunkConfig;
    manager->levelModelConfig = modelConfig;
    // The hand-placed first piece; new pieces are joined to the end of the last chunk.
    manager->lastChunk = initial->GetComponent<Chunk>();
    auto node = [](const char* n) { return Ref<Engine::Transform>(&GameObject::Create(n)->transform()); };
    manager->freeNode = node("Free");
    manager->generatedNode = node("Generated");
    manager->sceneStartNode = node("Anchor");
    go->SetActive(true);
    Frames(2);
    // Two pieces must be queued ahead before the car sets off.
    ASSERT_GE(manager->currentChunkQueue.size(), 2u);

    // Speed 30 along the centre lane, facing +z. At 0.1 s a frame this is 3 m per step.
    auto mover = MakeMover("Car", 30.0f);
    mover->Init(manager->currentChunk->centerLane->spline(), Vector3(0, 0, 1));
    std::set<std::string> styles;
    size_t maxChunks = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1, 0.1f);
        const float z = mover->WorldPosition().z;
        ASSERT_FALSE(manager->currentChunkQueue.empty());
        // The front of the queue is the next piece to enter. No player body runs into the trigger
        // here, so the test calls OnPlayerEnter itself once the car has reached it, at most one
        // piece a frame.
        if (z >= manager->currentChunkQueue.front()->trigger->position().z) {
            manager->currentChunkQueue.front()->OnPlayerEnter();
            // Entering a piece takes it from the front, so the manager must refill the queue
            // within the same call.
            EXPECT_GE(manager->currentChunkQueue.size(), 2u);
            EXPECT_LE(static_cast<int32_t>(manager->pendingQueue.size()), manager->pendingQueueCount);
            // The car is at the trigger when it enters: its road distance is the trigger's.
            const float base = manager->currentChunk->trigger->position().z;
            // Checks the distance bookkeeping of every queued point against the world. A point 40
            // m beyond the entered trigger must have a distanceToStart 40 above the player's
            // calculatedDistance, within 1 cm, or elements would be timed for the wrong place.
            for (const auto& c : manager->currentChunkQueue)
                for (const auto& p : c->elementsPoints)
                    EXPECT_NEAR(p->distanceToStart - player->calculatedDistance, p->transform().position().z - base,
                                1e-2f);
            // Entering appends a piece, so the last chunk shows the style just chosen.
            styles.insert(manager->lastChunk->style);
        }
        // Taken every frame to catch the peak; a count at the end would miss pieces that piled up
        // and were cleared again.
        maxChunks = std::max(maxChunks, Engine::Object::FindObjectsOfType<Chunk>().size());
    }
    // 400 frames at 30 m/s: 1200 m of road, every join crossed on the centre lane.
    EXPECT_GT(mover->WorldPosition().z, 1100.0f);
    // The bound adds up to 8 chunks at once, however long the drive lasts, so pieces left behind
    // have to be released.
    EXPECT_LE(maxChunks, 1u + 2u + 3u + 2u) << "the initial chunk, two ahead, three behind, one append";
    // Either style is enough, so the check does not depend on which one the seed leads to.
    EXPECT_TRUE(styles.count("City_Normal") || styles.count("City_Hard"));
}

} // namespace
