#pragma once
// BulletBase: a pooled bullet. It lives lifeDuration seconds of scaled time after each enable,
// moves by its kind's rule, sets its hit box's record from the firing launcher's and goes back to
// the level's shared pool when its life ends or (with damageOnce) when its hit box delivers a hit.
//
// BulletBase_StraightLine flies at speed along its forward, plus the owner's velocity when the
// first speed rule for the owner's car type says so.
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "level/weapons/LauncherConfigs.h"

namespace Engine {
class GameObject;
}
class AttackBox;
class BulletLauncher;
class DamageArgs;
class IBulletLauncherOwner;

class BulletBase : public Engine::Cloneable<BulletBase, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BulletBase)

    BulletBase() = default;
    BulletBase(const BulletBase& other);
    ~BulletBase() override;

    // ---- settings ----
    float lifeDuration = 3.0f;
    bool damageOnce = true;
    Engine::Ref<AttackBox> attackBox;
    float damageRatio = 1.0f;
    std::vector<FollowSenderSpeedData> followSenderSpeedDatas;

    // ---- state ----
    float timer = 0.0f;
    Engine::Ref<IBulletLauncherOwner> bulletSender;
    Engine::Ref<BulletLauncher> ownerLauncher;
    float initalDamagePoint = 0.0f;
    // Raised with the bullet on every delivered hit, before the bullet may be freed.
    Engine::Event<BulletBase&> OnTargetAttackedAction;

    // After a delivered hit: raises OnTargetAttackedAction, then frees the bullet with damageOnce.
    virtual void OnTargetAttacked(Engine::GameObject& obj);
    // The kind's move for this frame.
    virtual void UpdateBulletMove() {}
    // Fired by a launcher: the hit box's damage = its template damage plus (unless fixed) the
    // launcher's damage times damageRatio; its sender = the launcher's.
    virtual void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                            BulletLauncher* launcher);
    // Placed without a launcher's record (missiles dropped on lanes).
    virtual void InitBullet() {}
    // Hands the bullet back to the shared pool.
    virtual void SetFree();
    // Ends the bullet at its next frame that has a positive delta time.
    void SetTimeZero() { timer = 0.0f; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Subscription damageEvent_;
};

class BulletBase_StraightLine : public Engine::Cloneable<BulletBase_StraightLine, BulletBase> {
public:
    ZANDREL_OBJECT(BulletBase_StraightLine)

    float speed = 20.0f;
    Engine::Vector3 bulletSpeed;
    Engine::Vector3 addedSpeedFromSender;

    void InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                    BulletLauncher* launcher) override;
    void InitBullet() override;
    void UpdateBulletMove() override;
};
