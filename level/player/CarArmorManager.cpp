/*
 * Fits the player car with its default launchers once, at start. Start first notes a launcher ID
 * for each configured slot, taken from the PlayerController, and then asks the LevelController for
 * the objects and places them.
 */
#include "level/player/CarArmorManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/combat/CarType.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT_STRUCT(CarArmorManager::ArmorConfig)
{
    using S = CarArmorManager::ArmorConfig;
    setting("position", &S::position);
    setting("pivort", &S::pivort);
}
ZANDREL_REFLECT(CarArmorManager, Engine::MonoBehaviour)
{
    setting("lancherConfigs", &CarArmorManager::lancherConfigs);
}

void CarArmorManager::Start()
{
    auto car = PlayerController::Find();
    // A missing car or a slot without a default launcher gives an empty ID, which the second loop
    // skips.
    for (auto& config : lancherConfigs)
        config.defaultArmorID = car ? car->GetDefaultLauncher(config.position).value_or(std::string()) : std::string();
    auto level = LevelController::Instance();
    if (!level) return;
    for (const auto& config : lancherConfigs) {
        if (config.defaultArmorID.empty()) continue;
        auto object = level->GetAppearanceObjectInGame(config.position, config.defaultArmorID,
                                                       Corvane::Zandrel::CarType::PlayerCar);
        if (!object || !config.pivort) continue;
        object->transform().SetParent(config.pivort.Get(), true);
        // The pivot's world position and rotation are copied after parenting, so the launcher sits
        // exactly on the pivot whatever pose it came with.
        object->transform().SetPosition(config.pivort->position());
        object->transform().SetRotation(config.pivort->rotation());
    }
}
