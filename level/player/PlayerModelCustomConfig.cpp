/*
 * Lists the car body's parts for the reflection system and gives other code its renderer and a way
 * to add launchers.
 */
#include "level/player/PlayerModelCustomConfig.h"

#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/weapons/BulletLauncherManager.h"

ZANDREL_REFLECT(PlayerModelCustomConfig, Engine::MonoBehaviour)
{
    // The interface is declared separately because the macro above names just the MonoBehaviour
    // base.
    implements<IAppearanceItem>();
    setting("carBodyNode", &PlayerModelCustomConfig::carBodyNode);
    setting("combineMainMaterial", &PlayerModelCustomConfig::combineMainMaterial);
    setting("bulletLauncherController", &PlayerModelCustomConfig::bulletLauncherController);
    setting("carModelAnimator", &PlayerModelCustomConfig::carModelAnimator);
    setting("appearanceRenderer", &PlayerModelCustomConfig::appearanceRenderer);
    setting("carShadow", &PlayerModelCustomConfig::carShadow);
    setting("carVisualDynamicBody", &PlayerModelCustomConfig::carVisualDynamicBody);
    setting("bossEnterCarWheelFx", &PlayerModelCustomConfig::bossEnterCarWheelFx);
    setting("showWinCarWheelFx", &PlayerModelCustomConfig::showWinCarWheelFx);
}

Engine::Ref<Engine::Renderer> PlayerModelCustomConfig::AppearanceRenderer() const
{
    // Hands out the reference as it was set, so callers must expect an empty one when no renderer
    // was assigned.
    return appearanceRenderer;
}

void PlayerModelCustomConfig::AddExtraLauncher(const std::string& launcherName,
                                               std::shared_ptr<WeaponInternalAbility> abilityData)
{
    // The ability is moved on, giving up this function's share of it. Without a manager that share
    // is released on return and the name goes unused.
    if (bulletLauncherController) bulletLauncherController->AddExtaLauncher(launcherName, std::move(abilityData));
}
