/*
 * Fires its shot as a burst that can spread over several frames. Fire spawns nothing itself: it
 * plays the feedback and sets remainShootTimes, and UpdateLauncher then spawns one step each time
 * cellShootTimer falls below 0. LateUpdate separately turns aimPivot towards the target.
 */
#include "level/weapons/BulletLauncher_Aim.h"

#include "core/numbers/MathUtility.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/player/PlayerController.h"
#include "level/weapons/IBulletLauncherOwner.h"

ZANDREL_REFLECT(BulletLauncher_Aim, BulletLauncher)
{
    setting("useAimTarget", &BulletLauncher_Aim::useAimTarget);
    setting("aimPivot", &BulletLauncher_Aim::aimPivot);
    setting("useQueueShoot", &BulletLauncher_Aim::useQueueShoot);
    setting("shootTimes", &BulletLauncher_Aim::shootTimes);
    setting("cellInterval", &BulletLauncher_Aim::cellInterval);
    setting("useRandomShootInConfig", &BulletLauncher_Aim::useRandomShootInConfig);
}

void BulletLauncher_Aim::Awake()
{
    BulletLauncher::Awake();
    // Fire shuffles this list, so it is a copy that leaves the order of bulletConfig alone.
    shootBulletConfig = bulletConfig;
}

void BulletLauncher_Aim::InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                                      std::shared_ptr<WeaponInternalAbility> abilityData)
{
    BulletLauncher::InitLauncher(launcherOwner, std::move(abilityData));
    if (owner && owner->CarType() != Corvane::Zandrel::CarType::PlayerCar)
        if (auto car = PlayerController::Find()) targetTrans = Engine::Ref<Engine::Transform>(&car->transform());
}

void BulletLauncher_Aim::Fire()
{
    PlayShotFeedback();
    int32_t size = 1;
    if (useQueueShoot) {
        size = shootTimes;
        if (useRandomShootInConfig) {
            MathUtility::Shuffle(shootBulletConfig);
            size = static_cast<int32_t>(shootBulletConfig.size());
        }
    }
    remainShootTimes = size;
    // When the clock calls Fire, UpdateLauncher runs later in the same frame and takes this below
    // 0, so the first step is not delayed. With shootTimes 3 and cellInterval 0.2 the steps come
    // at about 0, 0.2 and 0.4 seconds.
    cellShootTimer = 0.0f;
}

void BulletLauncher_Aim::UpdateLauncher()
{
    if (!owner || !owner->ValidShootState() || remainShootTimes < 1) return;
    cellShootTimer -= Engine::Time::deltaTime();
    if (cellShootTimer >= 0.0f) return;
    --remainShootTimes;
    cellShootTimer = cellInterval;
    // Each step takes one pivot, from the end of the shuffled list to its start, so no entry is
    // used twice in a burst.
    if (useQueueShoot && useRandomShootInConfig) {
        if (remainShootTimes < static_cast<int32_t>(shootBulletConfig.size()))
            SpawnBullet(shootBulletConfig[static_cast<size_t>(remainShootTimes)]);
        return;
    }
    // In the other modes a step fires the whole pivot list at once.
    for (const auto& pivot : ValidBulletShootPivotConfig()) SpawnBullet(pivot);
}

void BulletLauncher_Aim::LateUpdate()
{
    if (!useAimTarget || !targetTrans || !aimPivot || !owner || !owner->ValidShootState()) return;
    Engine::Vector3 direction = targetTrans->position() - aimPivot->position();
    direction.y = 0.0f;
    if (direction.sqrMagnitude() > 0.0f) aimPivot->SetRotation(Engine::Quaternion::LookRotation(direction));
}
