#pragma once
// BulletLauncher_Extra: a wingman, mounted on an outer mount of the player car. Mounting flies its
// body in from startPoint (local to the mount) over enterDuration; from then on it moves in the
// world under the level's wingman node, trailing the mount axis by axis (horizontalMoveSpeed,
// verticalMoveSpeed, forwardMoveSpeed) and turning toward the road's direction. One flight time of
// its icon before each shot it sends the icon (flyEffect) from startFlyTF to the car's display.
// Its shots go from its pivots under the wingman node. Unmounting stops its shooting and flies it
// back to startPoint before it goes back to the pool.
//
// The variants add a reward to every shot: an item effect on the car (BulletLauncher_ExtraEffect),
// HP (BulletLauncher_ExtraRecorveryHp, BulletLauncher_ExtraTraceMissle), or a beam sweeping across
// sectorRange and back (BulletLauncher_ExtraSectorLaser).
#include "core/tasks/Timer.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Tween.h"
#include "level/weapons/BulletLauncher.h"

#include <cstdint>
#include <string>

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine
class BaseEffect;
class LauncherEffectToPlayer;

class BulletLauncher_Extra : public Engine::Cloneable<BulletLauncher_Extra, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_Extra)

    BulletLauncher_Extra() = default;
    BulletLauncher_Extra(const BulletLauncher_Extra& other);

    // ---- settings ----
    Engine::Ref<Engine::Transform> nodePivot; // none: the launcher's own transform
    Engine::AnimationCurve enterCurve;
    Engine::AnimationCurve exitCurve;
    Engine::Vector3 startPoint{0.0f, 0.0f, -3.0f};
    float enterDuration = 2.0f;
    float horizontalMoveSpeed = 10.0f;
    float forwardMoveSpeed = 100.0f;
    float verticalMoveSpeed = 10.0f;
    float turnSpeed = 1.0f;
    float rollSpeed = 0.2f;
    float smoothTurnTime = 0.2f;
    Engine::Ref<LauncherEffectToPlayer> flyEffect;
    std::string endEffetName;
    Engine::Ref<Engine::Transform> startFlyTF;

    // ---- state ----
    float currentTurnAmount = 1.0f;
    float turnSpeedVelocityChange = 0.0f;
    Engine::Vector3 rollUp = Engine::Vector3::up();
    bool enableFollow = false;
    float effectFlyDuration = 0.0f;
    bool showFlyEffect = false;

    void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                      std::shared_ptr<WeaponInternalAbility> abilityData) override;
    void UnEnableLauncher() override;
    void Fire() override;
    // The moving body.
    Engine::Transform& Body();

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateLauncher() override;

private:
    void SendIcon();
    void Follow();
    Engine::Tween moveTween;
};

class BulletLauncher_ExtraEffect : public Engine::Cloneable<BulletLauncher_ExtraEffect, BulletLauncher_Extra> {
public:
    ZANDREL_OBJECT(BulletLauncher_ExtraEffect)

    BulletLauncher_ExtraEffect();
    BulletLauncher_ExtraEffect(const BulletLauncher_ExtraEffect& other);
    ~BulletLauncher_ExtraEffect() override;

    std::string effectType;
    bool overrideEffectDuration = false;
    float effectDuration = 0.0f;
    bool removeEffectOnLauncherEnd = true;
    Engine::Ref<BaseEffect> effect;

    void Fire() override;
    void UnEnableLauncher() override;
};

class BulletLauncher_ExtraRecorveryHp
    : public Engine::Cloneable<BulletLauncher_ExtraRecorveryHp, BulletLauncher_Extra> {
public:
    ZANDREL_OBJECT(BulletLauncher_ExtraRecorveryHp)

    int32_t recorveryValue = 10;

    void Fire() override;
};

class BulletLauncher_ExtraTraceMissle
    : public Engine::Cloneable<BulletLauncher_ExtraTraceMissle, BulletLauncher_ExtraRecorveryHp> {
public:
    ZANDREL_OBJECT(BulletLauncher_ExtraTraceMissle)
};

class BulletLauncher_ExtraSectorLaser
    : public Engine::Cloneable<BulletLauncher_ExtraSectorLaser, BulletLauncher_Extra> {
public:
    ZANDREL_OBJECT(BulletLauncher_ExtraSectorLaser)

    BulletLauncher_ExtraSectorLaser();
    BulletLauncher_ExtraSectorLaser(const BulletLauncher_ExtraSectorLaser& other);
    ~BulletLauncher_ExtraSectorLaser() override;

    static constexpr const char* HideParameter = "Hide";

    Engine::Vector2 sectorRange{-30.0f, 30.0f};
    float rakeDuration = 1.0f;
    Engine::Ref<Engine::Transform> laserTF;
    Engine::Ref<Engine::Animator> laserAnimator;
    float showHideLaserRemainTime = 0.3f;

    bool enableLaser = false;
    Timer laserTimer;
    float rotateSpeed = 0.0f;
    bool revertRotate = false;
    float validRotateSpeed = 0.0f;

    void Fire() override;
    void UnEnableLauncher() override;

protected:
    void Awake() override;
    void UpdateLauncher() override;

private:
    bool hidden = false;
};
