#include "level/enemies/EnemiesScene.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "level/combat/BlastManager.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/road/GameElementController.h"

namespace Corvane::Zandrel {

namespace {
constexpr const char* PoolPath = "Enemies/EnemyPool";

// Registers each listed enemy template with the road element spawner's pool, its copies made now.
void PreloadEnemies()
{
    auto spawner = Engine::Object::FindObjectOfType<GameElementController>();
    if (!spawner || !spawner->pool) return;
    const auto text = Engine::Resources::LoadText(PoolPath);
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object() || !json.contains("preload") || !json["preload"].is_array()) {
        Engine::Debug::LogError(std::string("Enemy pool list missing or malformed: ") + PoolPath);
        return;
    }
    for (const auto& entry : json["preload"]) {
        const std::string prefab = entry.is_object() ? entry.value("prefab", std::string()) : std::string();
        const int count = entry.is_object() && entry.contains("count") && entry["count"].is_number_integer()
                              ? entry["count"].get<int>()
                              : 1;
        auto templateObject =
            prefab.empty() ? Engine::Ref<Engine::GameObject>() : Engine::Resources::LoadPrefab(prefab);
        if (!templateObject) {
            Engine::Debug::LogError("Enemy pool list: no enemy template " + prefab);
            continue;
        }
        if (!spawner->pool->CheckTemplateInPool(templateObject))
            spawner->pool->RegisterTemplate(templateObject, count < 0 ? 0 : count, true, 0);
    }
}
} // namespace

void BuildEnemiesScene()
{
    Engine::GameObject::Create("AISpawnerManager")->AddComponent<AISpawnerManager>();
    Engine::GameObject::Create("BlastManager")->AddComponent<BlastManager>();
    PreloadEnemies();
}

} // namespace Corvane::Zandrel
