/*
 * Builds the road's templates in code: Register files the element, chunk and model builders under
 * resource paths, and the two config functions load the chunks and models back from those paths,
 * grouped by style. Register therefore has to run before either of them. Registration and listing
 * walk the same recipe lists, which keeps their names and paths in step. A chunk builder in turn
 * loads its elements by path, so an element named in a recipe needs a builder registered under the
 * same name.
 */
#include "level/road/RoadPrefabs.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "engine/physics/Collider.h"
#include "level/road/AvoidItems.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkMetaData.h"
#include "level/road/GeneralTrigger.h"
#include "level/road/Lane.h"
#include "level/road/LevelConfig.h"
#include "level/road/Obstacle.h"
#include "level/road/RoadHelper.h"

#include <array>

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using PointType = GameElementPoint::PointType;

namespace {

// The element styles of the shipped chunk pools and endless zones, and the model styles of the
// shipped model groups.
const std::vector<std::string> kElementStyles = {"City_Easy",     "City_Normal", "City_Hard",   "Desert_Easy",
                                                 "Desert_Normal", "Desert_Hard", "Snow_Easy",   "Snow_Normal",
                                                 "Snow_Hard",     "Boss_Arena",  "Master_Arena"};
const std::vector<std::string> kModelStyles = {
    "City_Street",         "City_Bridge",        "City_Tunnel",      "City_Street_Night",
    "City_Plaza_Night",    "Desert_Street",      "Desert_Bridge",    "Desert_Tunnel",
    "Desert_Street_Night", "Desert_Plaza_Night", "Snow_Street",      "Snow_Bridge",
    "Snow_Tunnel",         "Snow_Street_Night",  "Snow_Plaza_Night", "Arena_Ring"};

Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name, Vector3 local)
{
    auto go = GameObject::CreatePrefab(name);
    go->transform().SetParent(&parent->transform(), false);
    // Set after parenting, so that the position is measured from the parent.
    go->transform().SetLocalPosition(local);
    return go;
}

Ref<GameObject> BuildChunk(const RoadPrefabs::ChunkRecipe& recipe)
{
    auto root = GameObject::CreatePrefab(recipe.name);
    auto chunk = root->AddComponent<Chunk>();
    std::array<Ref<Lane>, Chunk::LaneCount> lanes;
    for (int32_t i = 0; i < Chunk::LaneCount; ++i) {
        auto laneGo = Child(root, "Lane" + std::to_string(i), Vector3(RoadHelper::calcuateXFromLane(i), 0, 0));
        auto spline = laneGo->AddComponent<Engine::Spline>();
        // Three control points put the spline's start, middle and end on the chunk: for a length
        // of 40 they lie at z = 0, 20 and 40.
        for (int32_t cp = 0; cp < 3; ++cp)
            Child(laneGo, "CP000" + std::to_string(cp), Vector3(0, 0, recipe.length * 0.5f * static_cast<float>(cp)))
                ->AddComponent<Engine::SplineControlPoint>();
        // The control points are children added after the Spline component, so the refresh waits
        // until all three exist.
        spline->Refresh();
        lanes[static_cast<size_t>(i)] = laneGo->AddComponent<Lane>();
    }
    // This needs its own pass, because a lane can be linked to its right neighbour only once that
    // neighbour's spline exists. The outer sides get no link: lane 0 has no left spline and the
    // last lane no right one. The index is unsigned, so the test for i > 0 also keeps i - 1 from
    // wrapping.
    for (size_t i = 0; i < lanes.size(); ++i) {
        if (i > 0) lanes[i]->leftSpline = lanes[i - 1]->spline();
        if (i + 1 < lanes.size()) lanes[i]->rightSpline = lanes[i + 1]->spline();
    }
    // Index 2 is the middle of the five lanes, at x = 0; it has to change along with LaneCount.
    chunk->centerLane = lanes[2];
    chunk->startNode = Ref<Engine::Transform>(&Child(root, "start", Vector3(0, 0, 0))->transform());
    chunk->endNode = Ref<Engine::Transform>(&Child(root, "end", Vector3(0, 0, recipe.length))->transform());
    chunk->chunkModelNode = Ref<Engine::Transform>(&Child(root, "model", Vector3(0, 0, 0))->transform());
    auto trigger = Child(root, "trigger", Vector3(0, 1, 0.5f));
    auto box = trigger->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Centred at y = 1 and z = 0.5, the box reaches from y = -1 to 3 and over the first metre of
    // the chunk. Its 16 m of width goes well past the outer lane centres at x = -3.15 and 3.15.
    box->SetSize(Vector3(16, 4, 1));
    trigger->AddComponent<ChunkTrigger>();
    chunk->trigger = Ref<Engine::Transform>(&trigger->transform());
    for (const auto& p : recipe.points) {
        auto pointGo = Child(root, "Point." + p.element, Vector3(p.x, 0, p.z));
        auto point = pointGo->AddComponent<GameElementPoint>();
        point->pointType = p.type;
        point->template_ = Engine::Resources::LoadPrefab(RoadPrefabs::ElementPath(p.element));
        point->triggerDistance = p.triggerDistance;
        // The start node lies at z = 0, so a point's z is also its distance from the start of the
        // chunk.
        point->totalDistance = p.z;
    }
    // Comes last, when the lanes, nodes, trigger and points are all in place.
    chunk->InitChunk();
    return root;
}

void RegisterElements()
{
    Engine::Resources::RegisterPrefab(RoadPrefabs::ElementPath("Block"), [] {
        auto go = GameObject::CreatePrefab("Block");
        go->SetTag("Block");
        // At 1.5 m wide, a block placed on a lane centre stays within its lane, which is 10 *
        // 0.1575 = 1.575 m wide.
        go->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(1.5f, 1.5f, 1.5f));
        go->AddComponent<Obstacle>();
        go->AddComponent<NavAIAvoidItem>()->avoidObjType = AvoidItemType::Block;
        return go;
    });
    Engine::Resources::RegisterPrefab(RoadPrefabs::ElementPath("Slope"), [] {
        auto go = GameObject::CreatePrefab("Slope");
        go->SetTag("Slope");
        go->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(1.5f, 0.5f, 3.0f));
        go->AddComponent<FodderRampItem>()->type = FodderRampType::Slope;
        return go;
    });
    Engine::Resources::RegisterPrefab(RoadPrefabs::ElementPath("SkyZone"), [] {
        auto go = GameObject::CreatePrefab("SkyZone");
        auto sky = go->AddComponent<GeneralTrigger>();
        sky->triggerType = GeneralTrigger::TriggerType::ChangeSkyBox;
        sky->skyBoxName = "Night";
        return go;
    });
    Engine::Resources::RegisterPrefab(RoadPrefabs::ElementPath("Enemy"), [] {
        auto go = GameObject::CreatePrefab("Enemy");
        go->SetTag("Enemy");
        go->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(1.5f, 1.5f, 3.0f));
        go->AddComponent<NavAIAvoidItem>()->avoidObjType = AvoidItemType::Enemy;
        return go;
    });
}

} // namespace

const std::vector<RoadPrefabs::ChunkRecipe>& RoadPrefabs::ChunkRecipes()
{
    // Built once, on the first call; every later call returns the same vector. The eleven element
    // styles give 22 recipes, such as "City_Easy_A" and "City_Easy_B".
    static const std::vector<ChunkRecipe> recipes = [] {
        std::vector<ChunkRecipe> out;
        for (const auto& style : kElementStyles) {
            // The x values are lane centres, -1.575 for lane 1 and 1.575 for lane 3, and must
            // match RoadHelper if the lane width changes. Each z has to stay within the chunk's
            // length, here 15 and 30 out of 40.
            out.push_back({style + "_A",
                           style,
                           40.0f,
                           {{PointType::NormalElement, "Block", -1.575f, 15.0f},
                            {PointType::EnemyElement, "Enemy", 1.575f, 30.0f}}});
            // Only the triggered point gives a fifth value, its trigger distance of 10; the others
            // keep the default of 0.
            out.push_back({style + "_B",
                           style,
                           60.0f,
                           {{PointType::NormalElement, "Slope", 0.0f, 20.0f},
                            {PointType::TriggeredElement, "SkyZone", 0.0f, 35.0f, 10.0f},
                            {PointType::EnemyElement, "Enemy", -1.575f, 50.0f}}});
        }
        return out;
    }();
    return recipes;
}

const std::vector<RoadPrefabs::ModelRecipe>& RoadPrefabs::ModelRecipes()
{
    static const std::vector<ModelRecipe> recipes = [] {
        std::vector<ModelRecipe> out;
        for (const auto& style : kModelStyles) out.push_back({style + "_Model", style});
        return out;
    }();
    return recipes;
}

void RoadPrefabs::Register()
{
    RegisterElements();
    // The lambda owns a copy of its recipe, so the builder does not depend on the list when it is
    // run.
    for (const auto& recipe : ChunkRecipes())
        Engine::Resources::RegisterPrefab(ChunkPath(recipe.name), [recipe] { return BuildChunk(recipe); });
    for (const auto& recipe : ModelRecipes())
        Engine::Resources::RegisterPrefab(ModelPath(recipe.name), [recipe] {
            auto go = GameObject::CreatePrefab(recipe.name);
            go->AddComponent<ChunkModel>();
            return go;
        });
}

std::shared_ptr<LevelConfig> RoadPrefabs::ChunkConfig()
{
    auto config = std::make_shared<LevelConfig>();
    // ConfigPath is only a label for LoadFileName's error messages here; no asset is read from it.
    for (const auto& recipe : ChunkRecipes())
        config->LoadFileName(ConfigPath, Engine::Resources::LoadPrefab(ChunkPath(recipe.name)), recipe.style, true);
    return config;
}

std::shared_ptr<LevelConfig> RoadPrefabs::ModelConfig()
{
    auto config = std::make_shared<LevelConfig>();
    // A model template carries a ChunkModel and no Chunk, so passing true here would log an error
    // for each one.
    for (const auto& recipe : ModelRecipes())
        config->LoadFileName(ModelConfigPath, Engine::Resources::LoadPrefab(ModelPath(recipe.name)), recipe.style,
                             false);
    return config;
}
