/*
 * Builds the road's objects in code in a single pass. One ObjectPool is created on the spawner's
 * object and handed to both the element spawner and the road, so the two share its contents. The
 * road comes last because it takes that pool, then gets its three child nodes and both template
 * lists before the initial chunk is placed under one of those nodes.
 */
#include "level/road/RoadScene.h"

#include "core/pools/ObjectPool.h"
#include "core/scene/LayerManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "level/road/AvoidItems.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/road/LevelConfig.h"

#include <string>

namespace Corvane::Zandrel {

namespace {
constexpr const char* InitialChunkPath = "Road/Initial";
// The ground under the whole road: its top at y = 0, wider than the road and its walls, and longer
// than any run drives (from behind the start to 200 km ahead).
constexpr float GroundWidth = 40.0f;
constexpr float GroundBehind = 1000.0f;
constexpr float GroundLength = 200000.0f;

Engine::Ref<Engine::Transform> Node(Engine::GameObject& parent, const std::string& name)
{
    auto go = Engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return Engine::Ref<Engine::Transform>(&go->transform());
}
} // namespace

void BuildRoadScene(LevelContext& /*context*/)
{
    // What cars, drops and shadows stand on ("PhysicsLayer").
    auto ground = Engine::GameObject::Create("Ground");
    // A negative number means the layer name is unknown; the ground then keeps the layer it was
    // created with.
    if (const int32_t layer = Engine::LayerMask::NameToLayer(LayerManager::PhysicsLayer); layer >= 0)
        ground->SetLayer(layer);
    // The box is 1 high, so a centre at y = -0.5 puts its top at 0. Along z the centre is 200000 *
    // 0.5 - 1000 = 99000, which makes the ground run from -1000 to 199000.
    ground->transform().SetPosition(Engine::Vector3(0.0f, -0.5f, GroundLength * 0.5f - GroundBehind));
    ground->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(GroundWidth, 1.0f, GroundLength));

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
    // If the prefab does not load, the rest of the road is still built, but no chunk is placed and
    // lastChunk is not set here.
    if (auto initial = Engine::Resources::LoadPrefab(InitialChunkPath)) {
        auto chunk = Engine::Object::Instantiate(initial, road->generatedNode);
        road->lastChunk = chunk->GetComponent<Chunk>();
    }
}

} // namespace Corvane::Zandrel
