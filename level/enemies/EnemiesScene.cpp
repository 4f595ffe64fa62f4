/*
 * Builds the enemy side of the level scene from resource files. BuildEnemiesScene places the
 * spawner and the blast queue, then PreloadEnemies fills the road element spawner's pool and
 * SetUpBosses gives the level controller its boss bodies, weapon sets and lane patterns. Those two
 * look for their receiver in the scene and do nothing without it, so the receivers have to exist
 * first. A file that cannot be read or an entry that cannot be used is logged and passed over, and
 * the build goes on.
 */
#include "level/enemies/EnemiesScene.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/reflection/Enum.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/AiNavTemplate.h"
#include "level/enemies/BlastManager.h"
#include "level/enemies/BossConfigs.h"
#include "level/flow/LevelController.h"
#include "level/road/GameElementController.h"
#include "level/weapons/LauncherConfigs.h"

namespace Corvane::Zandrel {

namespace {
constexpr const char* PoolPath = "Enemies/EnemyPool";
constexpr const char* SpawnerPath = "Spawner/AISpawnerManager";
constexpr const char* BossBodyFolder = "Spawner/Bosses/";
constexpr const char* BossGroupsPath = "Spawner/BossLauncherGroups";
constexpr const char* BossNavPath = "Spawner/BossNavPools";

nlohmann::json LoadJson(const char* path)
{
    // Parsing runs with exceptions off: malformed text yields a discarded value, which is not an
    // object and so takes the same path as a missing file. Callers get an object in either case,
    // and List then simply finds nothing in it.
    const auto text = Engine::Resources::LoadText(path);
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) Engine::Debug::LogError(std::string("Enemy data missing or malformed: ") + path);
    return json.is_object() ? json : nlohmann::json::object();
}

std::string Text(const nlohmann::json& j, const char* key)
{
    // The contains test has to come before the indexing, because operator[] on a const json must
    // not be given an absent key.
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// Returns a reference into j, or to one shared empty array, so callers loop without a copy. The
// json passed in must outlive the loop, which is why the callers hold the parsed file in a local.
const nlohmann::json& List(const nlohmann::json& j, const char* key)
{
    static const nlohmann::json empty = nlohmann::json::array();
    return j.is_object() && j.contains(key) && j[key].is_array() ? j[key] : empty;
}

// The boss body of every model that a sub-level or an endless zone names.
std::shared_ptr<CarBodyAppearanceConfig> BossBodies(const GameDataSet& data)
{
    // The set merges both sources, so a model named by several sub-levels or zones is loaded and
    // listed once.
    std::set<std::string> names;
    for (const auto& [id, sub] : data.subLevelDataDic)
        if (sub) names.insert(sub->BossModelPool.begin(), sub->BossModelPool.end());
    for (const auto& [id, boss] : data.endlessBossDataDic)
        if (boss) names.insert(boss->BossModelPool.begin(), boss->BossModelPool.end());
    auto config = std::make_shared<CarBodyAppearanceConfig>();
    for (const auto& name : names) {
        if (auto body = Engine::Resources::LoadPrefab(BossBodyFolder + name))
            config->carAppearanceDatas.push_back({body, {}});
        else
            Engine::Debug::LogError("No boss body " + name);
    }
    return config;
}

std::shared_ptr<BossLauncherGroupConfig> BossGroups()
{
    auto config = std::make_shared<BossLauncherGroupConfig>();
    const auto json = LoadJson(BossGroupsPath);
    for (const auto& entry : List(json, "launcherGroupPools")) {
        auto group = std::make_shared<LauncherNameGroupConfig>();
        group->groupId = Text(entry, "groupId");
        for (const auto& launcher : List(entry, "launcherGroup")) {
            const auto location = Engine::EnumParse<AppearanceLocation>(Text(launcher, "location"));
            // Only this launcher is dropped; its group is still added with the ones that remain,
            // even if none do.
            if (!location) {
                Engine::Debug::LogError("Boss launcher group " + group->groupId + ": unknown location");
                continue;
            }
            LauncherNameConfig named;
            named.location = *location;
            named.launcherID = Text(launcher, "launcherID");
            group->launcherGroup.push_back(std::move(named));
        }
        config->launcherGroupPools.push_back(std::move(group));
    }
    return config;
}

std::shared_ptr<BossNavTemplateConfig> BossNavPools()
{
    auto config = std::make_shared<BossNavTemplateConfig>();
    const auto json = LoadJson(BossNavPath);
    for (const auto& entry : List(json, "templatePools")) {
        BossNavTemplateConfig::BossNavTemplatePool pool;
        pool.poolID = Text(entry, "poolID");
        for (const auto& t : List(entry, "templates")) {
            auto navTemplate = std::make_shared<AiNavTemplate>();
            navTemplate->name = Text(t, "name");
            for (const auto& step : List(t, "config")) {
                const auto road = Engine::EnumParse<RoadNumberID>(Text(step, "roadID"));
                // The type is tested here so that get<float> below has a number to convert. A bad
                // step is left out and the pattern closes up: steps of 2 s, a malformed one and 3
                // s run for 5 s.
                const bool timed = step.is_object() && step.contains("duration") && step["duration"].is_number();
                if (!road || !timed) {
                    Engine::Debug::LogError("Boss lane pattern " + navTemplate->name + ": malformed step");
                    continue;
                }
                navTemplate->config.push_back({*road, step["duration"].get<float>()});
            }
            pool.templates.push_back(std::move(navTemplate));
        }
        config->templatePools.push_back(std::move(pool));
    }
    return config;
}

// The level's boss bodies, weapon sets and lane patterns.
void SetUpBosses()
{
    // Nothing is loaded when the scene has no level controller.
    auto level = Engine::Object::FindObjectOfType<LevelController>();
    if (!level) return;
    level->bossCarAppearanceConfigData = BossBodies(GameDataSet::Instance());
    level->bossLauncherGroupData = BossGroups();
    level->SetBossNavPoolConfig(BossNavPools());
}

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
        // A count that is missing or not an integer becomes 1, so 2.5 also gives 1. A negative
        // count is raised to 0 at the registration below, which registers the template without
        // asking for copies.
        const int count = entry.is_object() && entry.contains("count") && entry["count"].is_number_integer()
                              ? entry["count"].get<int>()
                              : 1;
        auto templateObject =
            prefab.empty() ? Engine::Ref<Engine::GameObject>() : Engine::Resources::LoadPrefab(prefab);
        if (!templateObject) {
            Engine::Debug::LogError("Enemy pool list: no enemy template " + prefab);
            continue;
        }
        // A template the pool already knows is left as it is, so when a prefab is listed twice the
        // first entry's count stands.
        if (!spawner->pool->CheckTemplateInPool(templateObject))
            spawner->pool->RegisterTemplate(templateObject, count < 0 ? 0 : count, true, 0);
    }
}
} // namespace

// Call this once the level controller and the road element spawner are in the scene. If the
// spawner prefab cannot be loaded, a bare AISpawnerManager with its default settings takes its
// place, so the scene has a spawner either way.
void BuildEnemiesScene(LevelContext& /*context*/)
{
    // The spawner with its traffic, fever and rival settings.
    if (auto spawner = Engine::Resources::LoadPrefab(SpawnerPath))
        Engine::Object::Instantiate(spawner)->SetName("AISpawnerManager");
    else
        Engine::GameObject::Create("AISpawnerManager")->AddComponent<AISpawnerManager>();
    Engine::GameObject::Create("BlastManager")->AddComponent<BlastManager>();
    PreloadEnemies();
    SetUpBosses();
}

} // namespace Corvane::Zandrel
