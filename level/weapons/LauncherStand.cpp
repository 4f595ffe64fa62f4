/*
 * Decides when a fixed turret may fire and, for a tank's weapon, names the player car as its
 * owner. The stand answers the owner queries of IBulletLauncherOwner, while the manager writes two
 * fields of its launcher once, as it awakes.
 */
#include "level/weapons/LauncherStand.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletLauncher.h"

ZANDREL_REFLECT(LauncherStand, Engine::MonoBehaviour)
{
    implements<IBulletLauncherOwner>();
}

ZANDREL_REFLECT(TankLauncherManager, Engine::MonoBehaviour)
{
    setting("launcher", &TankLauncherManager::launcher);
}

bool LauncherStand::ValidShootState() const
{
    auto level = LevelController::Instance();
    // Without a level controller the turret holds its fire.
    if (!level || level->LevelProcessState() != LevelController::LevelProcess::Nomal) return false;
    const std::string state = level->CurrentStateName();
    return state == LevelController::LevelControllerState::GameState ||
           state == LevelController::LevelControllerState::BossCounter_GameState;
}

Engine::Ref<Engine::GameObject> LauncherStand::OwnerObj() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

void TankLauncherManager::Awake()
{
    if (!launcher) return;
    // The flag is set even when no car is found; the owner field then keeps the value it had.
    launcher->useFixableLauncher = true;
    if (auto car = PlayerController::Find())
        launcher->fixableLauncherOwner = Engine::Ref<Engine::GameObject>(&car->gameObject());
}
