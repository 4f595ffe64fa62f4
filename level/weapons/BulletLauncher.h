#pragma once
// BulletLauncher: the base of every weapon. It fires from its own clock (scaled time) while its
// owner may shoot, carries the damage record its bullets copy and switches to its enhanced pivots
// under the player car's double-damage effect.
//
// Per frame: nothing while StopShooting; a hostile Trigger weapon switches on once the player car
// is within triggerDistance behind it and stops for good once the car passes it; while available
// (on, mounted, the owner may shoot) the focus pivots turn to the player car, the clock counts
// down, the wind-up effect plays at prepareTime and below 0 the clock restarts at shootInterval
// and Fire runs. Enabling resets StopShooting and the on/off state by launcherType.
//
// Kinds override Fire (and extend InitLauncher and the per-frame update through UpdateLauncher,
// which runs after the base step in the same frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/weapons/IBulletLauncher.h"
#include "level/weapons/LauncherConfigs.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Renderer;
class Transform;
} // namespace Engine
class DamageArgs;
class IBulletLauncherOwner;
class WeaponInternalAbility;

class BulletLauncher : public Engine::Cloneable<BulletLauncher, Engine::MonoBehaviour>,
                       public IBulletLauncher,
                       public IAppearanceItem {
public:
    ZANDREL_OBJECT(BulletLauncher)
    ZANDREL_NESTED_ENUM(LauncherType, int32_t, (Trigger, 0)(Auto, 1))

    BulletLauncher();
    BulletLauncher(const BulletLauncher& other);
    ~BulletLauncher() override;

    // ---- settings ----
    std::string audioName;
    Engine::Ref<Engine::Renderer> appearanceRenderer;
    Engine::Ref<Engine::Animator> animator;
    LauncherType launcherType = LauncherType::Trigger;
    float triggerDistance = 10.0f;
    float firstShootDelayTime = 0.0f;
    float shootInterval = 0.0f;
    bool fireFxLoop = false;
    Engine::Ref<Engine::ParticleSystem> fireFx;
    Engine::Ref<Engine::ParticleSystem> prepareFx;
    float prepareTime = 0.0f;
    bool isSpecialBulletLauncher = false;
    bool focusPlayer = false;
    std::vector<Engine::Ref<Engine::Transform>> focusPivorts;
    bool useFixableLauncher = false;
    Engine::Ref<Engine::GameObject> fixableLauncherOwner;
    float duration = 0.0f;
    std::vector<BulletShootPivotConfig> bulletConfig;
    std::vector<BulletShootPivotConfig> propEnhanceBulletConfig;

    // ---- IBulletLauncher ----
    // The ability "WingmanTime" plus duration.
    float Duration() const override;
    Engine::Ref<Engine::Transform> PivortTransform() const override;
    void SetPivortTransform(const Engine::Ref<Engine::Transform>& pivot) override;
    // A fresh record: the ability and the owner's attribute "DamagePoint", capped by the player
    // car's PerWeaponMaxDamagePoint outside endless runs; sender = the owner's object.
    void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                      std::shared_ptr<WeaponInternalAbility> abilityData) override;
    void UnEnableLauncher() override;
    Engine::Ref<Engine::Renderer> AppearanceRenderer() const override;

    // The kind's shot; the base plays the shot feedback (animator "Fire", fire effect, sound).
    virtual void Fire();
    // One shot now, whatever the clock says.
    void ExtraFire() { Fire(); }
    // Not stopped, switched on, mounted, and the owner may (specially) shoot.
    bool CheckLauncherAvailable() const;
    // The pivots of a shot, setting the record's damage: the enhanced ones under the player car's
    // double-damage effect (when there are any), else the ordinary ones.
    const std::vector<BulletShootPivotConfig>& ValidBulletShootPivotConfig();

    bool EnableBulletLauncher() const { return enableBulletLauncher; }
    void SetEnableBulletLauncher(bool value);
    bool StopShooting() const { return stopShooting; }
    void SetStopShooting(bool value) { stopShooting = value; }
    float ShootTimer() const { return timer; }
    const std::shared_ptr<::DamageArgs>& DamageArgs() const { return damageArgs; }
    const std::shared_ptr<WeaponInternalAbility>& InternalAbility() const { return internalAbility; }
    const Engine::Ref<IBulletLauncherOwner>& Owner() const { return owner; }
    float NomalStateDamagePoint() const { return nomalStateDamagePoint; }
    float PropStateDamagePoint() const { return propStateDamagePoint; }

    // A bullet of the pivot from the shared pool, under the level's dynamic group, at the pivot's
    // position and rotation, set up with this launcher's record.
    Engine::Ref<Engine::GameObject> SpawnBullet(const BulletShootPivotConfig& pivot);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // The kind's per-frame part, after the base step.
    virtual void UpdateLauncher() {}
    // The base step alone (kinds that gate it call it themselves from UpdateLauncherFrame).
    void UpdateBase();
    // What Update runs: the base step then UpdateLauncher; kinds that gate the whole frame override it.
    virtual void UpdateFrame();
    void PlayShotFeedback();

    bool enableBulletLauncher = false;
    float timer = 0.0f;
    bool playedPrepareFx = false;
    float nomalStateDamagePoint = 0.0f;
    float propStateDamagePoint = 0.0f;
    bool stopShooting = false;
    std::shared_ptr<::DamageArgs> damageArgs;
    std::shared_ptr<WeaponInternalAbility> internalAbility;
    Engine::Ref<IBulletLauncherOwner> owner;

private:
    Engine::Ref<Engine::Transform> pivortTransform_;
};
