/*
 * Loads the boss's and king's weapon lists from a JSON text and stores them on the level
 * controller as equipment configurations. BuildWeaponsScene first makes sure the prefab-named
 * types are known, then parses the text and passes each list of names to ConfigOf, which loads the
 * prefabs. Bad input is logged or skipped piece by piece, so one wrong entry does not cost the
 * rest.
 */
#include "level/weapons/WeaponsScene.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/flow/LevelController.h"
#include "level/weapons/BulletLauncher_Extra.h"
#include "level/weapons/Landmine.h"
#include "level/weapons/LauncherEffectToPlayer.h"
#include "level/weapons/TraditionalTraceMissile.h"

namespace Corvane::Zandrel {

namespace {
constexpr const char* ConfigPath = "Weapons/EquipmentConfigs";
constexpr const char* WeaponFolder = "Weapons/Boss/";

// The listed weapon prefabs as one equipment configuration; a missing prefab logs and is left out.
std::shared_ptr<CarEquipmentConfig> ConfigOf(const nlohmann::json& names)
{
    // The result is never null: a value that is not an array gives an empty configuration, and
    // entries that are not strings are skipped.
    auto config = std::make_shared<CarEquipmentConfig>();
    if (!names.is_array()) return config;
    for (const auto& name : names) {
        if (!name.is_string()) continue;
        const std::string id = name.get<std::string>();
        if (auto weapon = Engine::Resources::LoadPrefab(WeaponFolder + id))
            config->carAppearanceDatas.push_back({id, weapon, nullptr});
        else
            Engine::Debug::LogError("No weapon " + id);
    }
    return config;
}
// The weapon and bullet kinds only prefab files name, linked in with the builder.
void EnsureBulletTypes()
{
    (void)Engine::Type::Of<BulletLauncher_Extra>();
    (void)Engine::Type::Of<BulletLauncher_ExtraEffect>();
    (void)Engine::Type::Of<BulletLauncher_ExtraRecorveryHp>();
    (void)Engine::Type::Of<BulletLauncher_ExtraTraceMissle>();
    (void)Engine::Type::Of<BulletLauncher_ExtraSectorLaser>();
    (void)Engine::Type::Of<LauncherEffectToPlayer>();
    (void)Engine::Type::Of<TraditionalTraceMissile>();
    (void)Engine::Type::Of<LandMineSpawnSelector>();
    (void)Engine::Type::Of<Landmine>();
}
} // namespace

void BuildWeaponsScene(LevelContext& /*context*/)
{
    // Comes before the prefabs are loaded, since those name these types.
    EnsureBulletTypes();
    auto level = Engine::Object::FindObjectOfType<LevelController>();
    if (!level) return;
    const auto text = Engine::Resources::LoadText(ConfigPath);
    // With exceptions switched off, malformed text yields a discarded value, and a missing text
    // yields a null one. Neither is an object, so both end in the error below.
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        Engine::Debug::LogError(std::string("Weapon equipment configuration missing or malformed: ") + ConfigPath);
        return;
    }
    level->bossEquipmentConfigData = ConfigOf(json.value("Boss", nlohmann::json::array()));
    const auto king = json.value("King", nlohmann::json::object());
    // The boss's equipment is already stored at this point and stays when the king's part has the
    // wrong shape.
    if (!king.is_object()) return;
    // Each key must parse as an AppearanceLocation; an unknown one is logged and the loop goes on
    // with the next.
    for (const auto& [location, names] : king.items())
        if (auto at = Engine::EnumParse<AppearanceLocation>(location))
            level->kingEquipmentConfigDatas.push_back({*at, ConfigOf(names)});
        else
            Engine::Debug::LogError("Weapon equipment configuration: unknown location " + location);
}

} // namespace Corvane::Zandrel
