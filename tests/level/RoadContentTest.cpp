// The road's shipped templates: every style of the shipped tables has templates, and a seeded drive
// over the chunks of sub-level 101 keeps the road's promises.
#include "RoadTestSupport.h"
#include "tests/support/TestSupport.h"

#include "core/pools/ObjectPool.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/road/LevelConfig.h"
#include "level/road/RoadPrefabs.h"

#include <algorithm>
#include <set>

namespace {

using namespace RoadTest;
using Corvane::Zandrel::GameDataSet;

class RoadContentTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        RoadPrefabs::Register();
    }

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
    for (const auto& [id, pool] : data.chunkPoolDictionary) {
        elementStyles.insert(pool->ElementStyles.begin(), pool->ElementStyles.end());
        for (const auto& group : pool->ModelGroups)
            if (auto g = data.GetChunkGroupData(group))
                modelStyles.insert(g->ModelStyles.begin(), g->ModelStyles.end());
    }
    ASSERT_TRUE(data.endlessPlayData);
    elementStyles.insert(data.endlessPlayData->ElementGroupData.begin(), data.endlessPlayData->ElementGroupData.end());
    for (const auto& [id, group] : data.chunkModelGroupDic)
        modelStyles.insert(group->ModelStyles.begin(), group->ModelStyles.end());
    ASSERT_FALSE(elementStyles.empty());

    const auto chunkStyles = Styles(*RoadPrefabs::ChunkConfig());
    const auto templateStyles = Styles(*RoadPrefabs::ModelConfig());
    for (const auto& s : elementStyles) EXPECT_TRUE(chunkStyles.count(s)) << s;
    for (const auto& s : modelStyles) EXPECT_TRUE(templateStyles.count(s)) << s;
    for (const auto& recipe : RoadPrefabs::ChunkRecipes()) {
        auto t = Engine::Resources::LoadPrefab(RoadPrefabs::ChunkPath(recipe.name));
        ASSERT_TRUE(t) << recipe.name;
        auto chunk = t->GetComponent<Chunk>();
        ASSERT_TRUE(chunk);
        EXPECT_NEAR(chunk->distance, recipe.length, 1e-3f) << recipe.name;
        EXPECT_EQ(chunk->elementsPoints.size(), recipe.points.size());
        for (const auto& p : chunk->elementsPoints) EXPECT_TRUE(p->template_) << recipe.name;
    }
}

TEST_F(RoadContentTest, SeededDriveOnTheChunksOfSubLevel101)
{
    Engine::Random::InitState(101);
    auto level = GameObject::Create("Level")->AddComponent<LevelController>();
    level->runTestMode = true;
    level->levelType = Corvane::Zandrel::StartLevelType::Normal;
    level->levelID = 101;
    auto player = GameObject::Create("Player")->AddComponent<PlayerController>();
    auto spawnerGo = GameObject::Create("Spawner");
    spawnerGo->SetActive(false);
    auto spawner = spawnerGo->AddComponent<GameElementController>();
    spawner->pool = spawnerGo->AddComponent<ObjectPool>();
    spawner->disableSpawn = true;
    spawnerGo->SetActive(true);

    auto initial = Engine::Object::Instantiate(Engine::Resources::LoadPrefab(RoadPrefabs::ChunkPath("City_Easy_A")));
    auto go = GameObject::Create("Road");
    go->SetActive(false);
    auto manager = go->AddComponent<ChunkManager>();
    manager->pool = spawner->pool;
    manager->levelConfig = RoadPrefabs::ChunkConfig();
    manager->levelModelConfig = RoadPrefabs::ModelConfig();
    manager->lastChunk = initial->GetComponent<Chunk>();
    auto node = [](const char* n) { return Ref<Engine::Transform>(&GameObject::Create(n)->transform()); };
    manager->freeNode = node("Free");
    manager->generatedNode = node("Generated");
    manager->sceneStartNode = node("Anchor");
    go->SetActive(true);
    Frames(2);
    ASSERT_GE(manager->currentChunkQueue.size(), 2u);

    auto mover = MakeMover("Car", 30.0f);
    mover->Init(manager->currentChunk->centerLane->spline(), Vector3(0, 0, 1));
    std::set<std::string> styles;
    size_t maxChunks = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1, 0.1f);
        const float z = mover->WorldPosition().z;
        ASSERT_FALSE(manager->currentChunkQueue.empty());
        if (z >= manager->currentChunkQueue.front()->trigger->position().z) {
            manager->currentChunkQueue.front()->OnPlayerEnter();
            EXPECT_GE(manager->currentChunkQueue.size(), 2u);
            EXPECT_LE(static_cast<int32_t>(manager->pendingQueue.size()), manager->pendingQueueCount);
            // The car is at the trigger when it enters: its road distance is the trigger's.
            const float base = manager->currentChunk->trigger->position().z;
            for (const auto& c : manager->currentChunkQueue)
                for (const auto& p : c->elementsPoints)
                    EXPECT_NEAR(p->distanceToStart - player->calculatedDistance, p->transform().position().z - base,
                                1e-2f);
            styles.insert(manager->lastChunk->style);
        }
        maxChunks = std::max(maxChunks, Engine::Object::FindObjectsOfType<Chunk>().size());
    }
    // 400 frames at 30 m/s: 1200 m of road, every join crossed on the centre lane.
    EXPECT_GT(mover->WorldPosition().z, 1100.0f);
    EXPECT_LE(maxChunks, 1u + 2u + 3u + 2u) << "the initial chunk, two ahead, three behind, one append";
    EXPECT_TRUE(styles.count("City_Normal") || styles.count("City_Hard"));
}

} // namespace
