// "GameScene": the level's builders and those of other layers, and the road it builds for a story
// level from the shipped templates.
#include "GameSceneFixture.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/flow/LevelController.h"
#include "level/road/AvoidItems.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/road/Lane.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::AddLevelSceneBuilder;
using Corvane::Zandrel::GameGlobalManager;
using Engine::GameObject;

// The builder list is reached through a free function and outlasts a single scene load, so what a
// test adds has to be taken out again here.
class LevelScenesTest : public GameSceneFixture {
protected:
    void TearDown() override
    {
        // An empty function removes the builder of that name. A builder left behind would hold a
        // reference to a test's local vector, and a later load of the scene would write into a
        // vector that is gone. A test that registers another name must add it here.
        AddLevelSceneBuilder("First", {});
        AddLevelSceneBuilder("Second", {});
        GameSceneFixture::TearDown();
    }

    // The level record of a story run, kept across the scene load.
    static void StartStoryLevel(int32_t levelID)
    {
        // Has to run before LoadScene, since the load would otherwise take this object away
        // together with the old scene.
        auto go = GameObject::Create("GameGlobalManager");
        Engine::Object::DontDestroyOnLoad(go);
        auto global = go->AddComponent<GameGlobalManager>();
        GameGlobalManager::GlobalLevelMessage info;
        info.curLevelID = levelID;
        info.curStartLevelType = Corvane::Zandrel::StartLevelType::Normal;
        global->SetGlobalLevelInfo(info);
    }
};

TEST_F(LevelScenesTest, GameSceneBuildsTheRoadOfAStoryLevel)
{
    ASSERT_TRUE(Engine::SceneManager::HasScene("GameScene"));
    StartStoryLevel(101);
    Engine::SceneManager::LoadScene("GameScene");
    Frames(2);
    auto level = LevelController::Instance();
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->dynamicGroup);
    EXPECT_TRUE(AISpawnerManager::Instance());
    EXPECT_TRUE(FodderSpawnerManager::Instance());
    auto spawner = GameElementController::Instance();
    ASSERT_TRUE(spawner);
    ASSERT_TRUE(spawner->pool);
    auto road = ChunkManager::Instance();
    ASSERT_TRUE(road);
    EXPECT_EQ(road->pool, spawner->pool) << "one shared pool";
    ASSERT_TRUE(road->currentChunk) << "the initial chunk";
    // The road is built ahead of the initial chunk, each piece joined on after the one before.
    ASSERT_GE(road->currentChunkQueue.size(), 2u);
    // Follows the joints along the road. If the initial chunk ends at z 50, the first queued chunk
    // must start at 50; if that one ends at 110, the next must start at 110.
    float z = road->currentChunk->endNode->position().z;
    for (const auto& chunk : road->currentChunkQueue) {
        EXPECT_NEAR(chunk->startNode->position().z, z, 1e-3f);
        EXPECT_FALSE(chunk->style.empty());
        EXPECT_TRUE(chunk->ChunkModel()) << "dressed with scenery";
        z = chunk->endNode->position().z;
    }
    // Here z is the far end of the last queued chunk, so this relies on the queue running from
    // near to far.
    EXPECT_GE(z, road->maxDistance);
    // Fails only when both queues are empty, as the chunks chosen may fill just one of them.
    EXPECT_FALSE(spawner->nomalElementQueue.empty() && spawner->enemySpawnQueue.empty())
        << "the placed chunks handed over their points";
}

TEST_F(LevelScenesTest, OtherLayersAddTheirBuildersAfterTheLevelsOwn)
{
    std::vector<std::string> built;
    AddLevelSceneBuilder("First", [&] {
        built.push_back("First");
        // The level's own objects exist already.
        EXPECT_TRUE(Engine::Object::FindObjectOfType<ChunkManager>());
        GameObject::Create("FromAnotherLayer");
    });
    AddLevelSceneBuilder("Second", [&] { built.push_back("Second"); });
    AddLevelSceneBuilder("First", [&] { built.push_back("First again"); }); // replaces, keeps its place
    Engine::SceneManager::LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"First again", "Second"}));

    AddLevelSceneBuilder("First", {}); // removed
    // The log still holds the first load's names, which would hide what the second load runs.
    built.clear();
    Corvane::Zandrel::RegisterLevelScenes(); // registering again adds nothing twice
    Engine::SceneManager::LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"Second"}));
    // A second copy of the level's builder would make two managers here, and so would one left
    // over from the first load.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<ChunkManager>().size(), 1u);
}

} // namespace
