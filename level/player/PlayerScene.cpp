/*
 * Prepares the player car's side of the level: it loads the body and equipment prefabs that the
 * game data names, gives them to the level controller as lookup configs, then creates the car and
 * passes the follow settings to the camera rig. The asset names are first gathered in sets, so a
 * prefab shared by several records is loaded and listed once. The configs are in place before the
 * car is instantiated. A prefab or object that is not found skips its own part and leaves the
 * others to go on.
 */
#include "level/player/PlayerScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "level/camera/RunnerCamera.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"

#include <memory>
#include <set>
#include <string>

namespace Corvane::Zandrel {

namespace {
constexpr const char* PlayerCarPath = "Player/PlayerCar";
// Joined directly with an asset name, so the closing slash is needed: the name "Sample" gives
// "Player/Bodies/Sample".
constexpr const char* BodyFolder = "Player/Bodies/";
constexpr const char* EquipmentFolder = "Player/Equipment/";
// The follow settings of the level's camera rig (the object "CameraRig").
constexpr const char* FollowCameraPath = "Player/FollowCamera";

// Every car's body by its in-level asset name.
std::shared_ptr<CarBodyAppearanceConfig> BodyConfig(const GameDataSet& data)
{
    auto config = std::make_shared<CarBodyAppearanceConfig>();
    // Besides dropping duplicates, the set sorts the names, so the config's order does not depend
    // on the dictionary's.
    std::set<std::string> names;
    for (const auto& [id, car] : data.characterDataDictionary)
        if (car && !car->InGameAssetName.empty()) names.insert(car->InGameAssetName);
    for (const auto& name : names) {
        auto body = Engine::Resources::LoadPrefab(BodyFolder + name);
        if (body)
            config->carAppearanceDatas.push_back({body, {}});
        else
            Engine::Debug::LogError("No car body " + name);
    }
    return config;
}

// Every launcher and armour object by the in-level names of the parts' break-through stages, and
// every wingman's slot models.
std::shared_ptr<CarEquipmentConfig> EquipmentConfig(const GameDataSet& data)
{
    auto config = std::make_shared<CarEquipmentConfig>();
    std::set<std::string> names;
    for (const auto& [id, weapon] : data.weaponDataDictionary) {
        // The weapon's ID is enough here, because the names sit in its upgrade record; a weapon
        // without one adds no equipment.
        const auto upgrade = data.GetWeaponItemUpgradeData(id);
        if (!upgrade) continue;
        // The default name is kept apart from the per-stage list and has to be collected too, or
        // its prefab would be missing from the lookup.
        if (upgrade->InGameAssetNames.defaultValue) names.insert(*upgrade->InGameAssetNames.defaultValue);
        for (const auto& name : upgrade->InGameAssetNames.valueList)
            if (name) names.insert(*name);
    }
    for (const auto& [id, wingman] : data.wingmanDictionary)
        if (wingman)
            for (const auto& name : wingman->EquipAssetName)
                if (!name.empty()) names.insert(name);
    for (const auto& name : names) {
        auto equipment = Engine::Resources::LoadPrefab(EquipmentFolder + name);
        // The name is stored beside the prefab as its key. These are the same name columns from
        // which PlayerLoadout fills its launcher table.
        if (equipment)
            config->carAppearanceDatas.push_back({name, equipment, nullptr});
        else
            Engine::Debug::LogError("No car equipment " + name);
    }
    return config;
}
} // namespace

void BuildPlayerScene(LevelContext& /*context*/)
{
    const GameDataSet& data = GameDataSet::Instance();
    if (auto level = Engine::Object::FindObjectOfType<LevelController>()) {
        level->playerCarAppearanceConfigData = BodyConfig(data);
        // Built once and shared by the locations below, so a change to this config shows at each
        // of them.
        const auto equipment = EquipmentConfig(data);
        // Counts from 0 up to and including Tank, which relies on the enumerators being
        // consecutive; a location placed after Tank would get no entry.
        for (int32_t location = 0; location <= static_cast<int32_t>(AppearanceLocation::Tank); ++location)
            level->playerEquipmentConfigDatas.push_back({static_cast<AppearanceLocation>(location), equipment});
    }

    if (auto carTemplate = Engine::Resources::LoadPrefab(PlayerCarPath))
        Engine::Object::Instantiate(carTemplate)->SetName("PlayerCar");
    // The rig's root follows the car.
    auto rig = Engine::GameObject::Find("CameraRig");
    // The prefab serves just as a source of settings and is not instantiated; its RunnerCamera
    // values are copied to a new component on the rig.
    auto follow = Engine::Resources::LoadPrefab(FollowCameraPath);
    if (rig && follow)
        if (auto settings = follow->GetComponent<RunnerCamera>())
            Engine::CopySettings(*settings, *rig->AddComponent<RunnerCamera>());
}

} // namespace Corvane::Zandrel
