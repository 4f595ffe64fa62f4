#pragma once
// BulletLauncher_Laser: a shot switches the beam's hit box on for laserDuration seconds of
// available time. Each frame the beam is as long as the ray from the box along its forward to the
// first thing on targetMask (laserRange maximum without one); the box's local z scale is
// scaleRatio times that length, clamped to laserRange. While shooting is not allowed the beam goes
// off and comes back afterwards with its remaining time. Its damage is the box's template damage
// plus the launcher's (no ratio); re-hits are limited by the box's own protection.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"
#include "level/weapons/BulletLauncher.h"

class AttackBox;

class BulletLauncher_Laser : public Engine::Cloneable<BulletLauncher_Laser, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_Laser)

    float scaleRatio = 0.198f;
    float laserDuration = 2.0f;
    Engine::Vector2 laserRange = Engine::Vector2(0.1f, 20.0f);
    Engine::Ref<AttackBox> laserAttackBox;

    float laserTimer = 0.0f;
    int32_t targetMask = 0;
    Engine::RaycastHit frontHitInfo;
    float initalDamagePoint = 0.0f;
    bool lastLauncherAvailableFlag = false;

    void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                      std::shared_ptr<WeaponInternalAbility> abilityData) override;
    void Fire() override;
    bool BeamOn() const;

protected:
    void Awake() override;
    void UpdateLauncher() override;

private:
    void SetBeam(bool on);
};
