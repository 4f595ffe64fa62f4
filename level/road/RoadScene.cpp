#include "level/road/RoadScene.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "level/road/AvoidItems.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/road/LevelConfig.h"

#include <string>

namespace Corvane::Zandrel {

namespace {
constexpr const char* InitialChunkPath = "Road/Initial";

Engine::Ref<Engine::Transform> Node(Engine::GameObject& parent, const std::string& name)
{
    auto go = Engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return Engine::Ref<Engine::Transform>(&go->transform());
}
} // namespace

void BuildRoadScene()
{
    Engine::GameObject::Create("FodderSpawnerManager")->AddComponent<FodderSpawnerManager>();

    auto spawnerGo = Engine::GameObject::Create("GameElementController");
    auto pool = spawnerGo->AddComponent<ObjectPool>();
    spawnerGo->AddComponent<GameElementController>()->pool = pool;

    auto roadGo = Engine::GameObject::Create("ChunkManager");
    auto road = roadGo->AddComponent<ChunkManager>();
    road->pool = pool;
    road->freeNode = Node(*roadGo, "Free");
    road->generatedNode = Node(*roadGo, "Generated");
    road->sceneStartNode = Node(*roadGo, "SceneStart");
    road->levelConfig = LevelConfig::Load(LevelConfig::ConfigPath, true);
    road->levelModelConfig = LevelConfig::Load(LevelConfig::ModelConfigPath, false);
    if (auto initial = Engine::Resources::LoadPrefab(InitialChunkPath)) {
        auto chunk = Engine::Object::Instantiate(initial, road->generatedNode);
        road->lastChunk = chunk->GetComponent<Chunk>();
    }
}

} // namespace Corvane::Zandrel
