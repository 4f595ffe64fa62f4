#pragma once
// BulletLauncher_Aim: a gun whose shot is one volley, a series of shootTimes volleys cellInterval
// apart, or (useRandomShootInConfig) each pivot once, one bullet at a time, in a shuffled order.
// The first member leaves in the frame of the shot; a series goes on while the owner may shoot.
// With useAimTarget, aimPivot faces the target (the player car, for hostile owners) on the level.
#include <cstdint>
#include <vector>

#include "level/weapons/BulletLauncher.h"

class BulletLauncher_Aim : public Engine::Cloneable<BulletLauncher_Aim, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_Aim)

    bool useAimTarget = false;
    Engine::Ref<Engine::Transform> aimPivot;
    bool useQueueShoot = false;
    int32_t shootTimes = 1;
    float cellInterval = 0.0f;
    bool useRandomShootInConfig = false;

    int32_t remainShootTimes = 0;
    float cellShootTimer = 0.0f;
    Engine::Ref<Engine::Transform> targetTrans;
    std::vector<BulletShootPivotConfig> shootBulletConfig;

    void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                      std::shared_ptr<WeaponInternalAbility> abilityData) override;
    void Fire() override;

protected:
    void Awake() override;
    void UpdateLauncher() override;
    void LateUpdate() override;
};
