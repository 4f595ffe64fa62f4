#pragma once
// EnemyCar: every hostile car of a level (traffic, shooting, oil, ruble, ambulance and police cars,
// the leaderboard rivals, the boss and the king). It lives in the level's shared pool, decides
// alone what a hit does to it (the damage rules below), dies once per life with its events, kill
// credit and explosion, and drives under its state machine (EnemyCarStates.cpp).
//
// Two notions of death: HP exhausted (the attribute model's HP is 0 or less; ordinary hits are
// refused from then on) and dead (IsDead: set only by CarBlast, which raises OnEnemyDead and
// returns the car to the pool). A car knocked flying has exhausted HP but is not dead.
//
// Damage, in order: refused during the boss or king entrance, for a boss or king while the player
// car is dead, while protected, when dead, or within dmagedInterval of the last accepted hit. Then
// the interval restarts. Rams, missiles, car bombs and knock-out blasts kill a car whose settings
// say EnemyCar at once (a leaderboard rival only when at least 3 ahead of the player car, a car
// bomb never its own car; a ram costs the player car this car's CollisionDamage unless its
// shield takes it). Every other hit is ordinary: HP falls by the damage times 1 + killDamageRatio
// (truncated), OnEnemyDamaged reports the HP lost, and at 0 the car either blasts or, with chance
// agravicWeight, is knocked flying. A kill credits OnEnemyAttributeDead and the kill score, and
// posts the kill KPIs when the sender is the player car (or the attack is a car bomb).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pools/IPooledObject.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/Enums.h"
#include "level/camera/ICameraTarget.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/combat/IDamageable.h"
#include "level/enemies/AiNavBrain.h"
#include "level/flow/EventDrivenController.h"
#include "level/player/IAttributeModelOwner.h"
#include "level/road/AvoidItems.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/ITraceTarget.h"
#include "level/weapons/LauncherConfigs.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Renderer;
class Transform;
class Collider;
} // namespace Engine
namespace Corvane::Zandrel {
class AttributeModel_Enemy;
class AttributeModifierController;
} // namespace Corvane::Zandrel
class DropController;
class EnemyCarCommonProperty;
class HierarchicalStateMachine;
class PlayerController;

ZANDREL_FLAGS_ENUM(EnemyCarDamageProtect, int32_t, (None, 0)(TutorialProtect, 1)(NinjaProtect, 2))

ZANDREL_ENUM(EnemyCarType, int32_t,
             (NomalCar, 0)(LeaderboardCar, 1)(ShootingCar, 2)(OilCar, 3)(RubleCar, 4)(Ambulance, 5)(PoliceCar, 6)(
                 Boss, 7)(King, 8)(CampaignCar, 9)(LandmineCar, 10))

class EnemyCar : public Engine::Cloneable<EnemyCar, Engine::MonoBehaviour>,
                 public IDamageable,
                 public IBulletLauncherOwner,
                 public INavAIAvoidItem,
                 public IAiNavBrainControItem,
                 public IPooledObject,
                 public IAppearanceItem,
                 public ITraceTarget,
                 public ICameraTarget,
                 public Corvane::Zandrel::IAttributeModelOwner {
public:
    ZANDREL_OBJECT(EnemyCar)

    // The station-keeping correction of the against phase.
    ZANDREL_NESTED_ENUM(AgainstSpeedState, int32_t, (None, 0)(Against, 1)(SpeedUp, 2)(SpeedDown, 3))

    // The state names.
    struct EnemyState {
        static constexpr const char* NoneState = "NoneState";
        static constexpr const char* DefaultState = "DefaultState";
        static constexpr const char* ChaseState = "ChaseState";
        static constexpr const char* AgainstState = "AgainstState";
        static constexpr const char* SpecialAttackState = "SpecialAttackState";
        static constexpr const char* EscapeState = "EscapeState";
        static constexpr const char* AgraviceState = "AgraviceState";
        static constexpr const char* ShowBossEnterState = "ShowBossEnterState";
    };

    // The lowest distance ahead of the player car at which a rival dies to the player's rams.
    static constexpr float LeaderboardSafeDistance = 3.0f;

    EnemyCar();
    EnemyCar(const EnemyCar&) = delete;
    ~EnemyCar() override;

    // ---- template settings ----
    std::shared_ptr<EnemyCarCommonProperty> enemySetting;
    std::string requireEnemyID;
    int32_t baseHealthPoint = 100;
    EnemyCarType enemyCarType = EnemyCarType::NomalCar;
    Engine::Ref<Corvane::Zandrel::AttributeModel_Enemy> attributeModel;
    Engine::Ref<Corvane::Zandrel::AttributeModifierController> attributeController;
    Engine::Ref<DropController> hurtDropController;
    Engine::Ref<DropController> deadDropController;
    Engine::Ref<Engine::GameObject> blastFXTemplate;
    Engine::Ref<Engine::Transform> blastFXPivot;
    Engine::Ref<Engine::ParticleSystem> damageFx;
    Engine::Ref<Engine::ParticleSystem> damageBombFx;
    Engine::Ref<Engine::ParticleSystem> recorveryHpFx;
    bool useHintPointDamage = false;
    Engine::Ref<Engine::GameObject> carShadow;
    Engine::Ref<Engine::Renderer> appearanceRenderer;
    float dmagedInterval = 0.03f;
    Engine::Ref<Engine::Animator> carAnimator;
    std::vector<Engine::Ref<Engine::Renderer>> carRenderers;
    EventDrivenController showBossEnterAnimEffectControl;
    Engine::Ref<Engine::Animator> hurtAnimator;
    bool useSpecialAttack = false;
    float specialAttackInterval = 0.0f;
    float specialAttackDuration = 0.0f;
    Engine::Ref<AiNavBrain> aiNavBrain;
    Engine::Vector3 focusOffset;

    // ---- events ----
    Engine::Event<EnemyCar&> OnEnemyDead;
    Engine::Event<EnemyCar&> OnEnemyAttributeDead;
    Engine::Event<float> OnEnemyDamaged;

    // ---- run-time state ----
    Engine::Ref<PlayerController> player;
    float moveSpeedBackup = 0.0f;
    float validMoveSpeed = 0.0f;
    bool autoRefreshMoveSpeedBackUp = true;
    float againstTimer = 0.0f;
    float againstDistance = 0.0f;
    int32_t agravicOnGroundBounceTimes = 0;
    bool inAgraviceDropDownState = false;
    bool agravicedOnGroundTriggerFlag = false;
    float randomDefaultSpeed = 0.0f;
    bool activeMove = true;
    float killDamageRatio = 0.0f;
    EnemyCarDamageProtect damageProtect = EnemyCarDamageProtect::None;
    float beDamagedTimer = 0.0f;

    bool IsProtected() const { return damageProtect != EnemyCarDamageProtect::None; }

    // ---- HP and death ----
    int32_t HP() const;
    // Plays recorveryHpFx first when the value rises.
    void SetHP(int32_t value);
    bool HPExhausted() const;
    bool IsDead() const { return isDead; }
    // true: OnEnemyDead, back to the pool; any change then requests NoneState.
    void SetIsDead(bool value);
    // The death: "Explode", the explosion effect at blastFXPivot, then IsDead.
    void CarBlast();
    // The kind's kill KPI ("ThunderClap" after KillOilCar), then KillAnyCar.
    void SendDeadInGameKPIData();
    // The kill KPI a kind posts besides KillAnyCar; None for kinds without one.
    static Corvane::Zandrel::KPIType KillKPIType(EnemyCarType type);

    // ---- weapons ----
    const std::shared_ptr<LauncherNameGroupConfig>& LauncherNameGroup() const { return launcherNameGroup; }
    // Setting a different group rebuilds the launcher id per location.
    void SetLauncherNameGroup(std::shared_ptr<LauncherNameGroupConfig> group);

    // ---- states and movement ----
    HierarchicalStateMachine* HSM() const { return hsm.get(); }
    std::string CurrentStateName() const;
    bool InNoneState() const;
    AgainstSpeedState CurrentAgainstState() const { return currentAgainstState; }
    // SpeedDown subtracts 2 from randomDefaultSpeed, SpeedUp adds 2, Against requests AgainstState.
    void SetCurrentAgainstState(AgainstSpeedState value);
    // Requests the named state (overwriting a pending request).
    void ChangeEnemyCarState(const std::string& newState);
    // Requests EscapeState from AgainstState, ChaseState or DefaultState.
    void Escape();
    // Hides carRenderers now and shows them again after delayShowTime seconds of game time.
    void HideCarSkinOnBossEnter(float delayShowTime);
    // Forces the knocked-flying state at once (a test command).
    void DoTestFly();
    // The car's trigger callbacks: while falling after a bounce, the first touch of a "Ground"
    // collider counts one ground contact.
    void CountGroundContact(Engine::Collider& other);

    // ---- IDamageable ----
    bool Damage(std::shared_ptr<DamageArgs> args) override;

    // ---- IBulletLauncherOwner ----
    float Speed() const override { return validMoveSpeed; }
    bool ValidShootState() const override;
    bool ValidSpecialShootState() const override;
    Engine::Ref<Engine::GameObject> OwnerObj() const override;
    Engine::Vector3 MoveDirection() const override;
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier() const override;
    Corvane::Zandrel::CarType CarType() const override;
    std::optional<std::string> GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const override;
    std::shared_ptr<WeaponInternalAbility>
    GetDefaultLauncherAbilityData(Corvane::Zandrel::AppearanceLocation) const override
    {
        return nullptr;
    }

    // ---- INavAIAvoidItem ----
    AvoidItemType AvoidObjType() const override { return AvoidItemType::Enemy; }
    Engine::Ref<Engine::GameObject> AvoidObject() const override;
    AvoidZRange AvoidZOffsetRange() const override { return AvoidZRange{}; }

    // ---- IAiNavBrainControItem ----
    bool NavEnable() const override;

    // ---- IPooledObject ----
    Engine::Ref<IObjectPool> Pool() const override { return pool; }
    void SetPool(Engine::Ref<IObjectPool> value) override { pool = std::move(value); }
    // A reused car starts without weapon set, protection, missile flag or station correction.
    void InitInstance() override;

    // ---- IAppearanceItem ----
    Engine::Ref<Engine::Renderer> AppearanceRenderer() const override;

    // ---- ITraceTarget ----
    Engine::Ref<Engine::Transform> TargetTF() const override;
    bool TraceFlaged() const override { return traceFlaged; }
    void SetTraceFlaged(bool value) override { traceFlaged = value; }
    bool AliveState() const override { return !isDead && !HPExhausted(); }

    // ---- ICameraTarget ----
    Engine::Vector3 TargetPosition() const override;
    Engine::Vector3 TargetForward() const override { return Engine::Vector3(0, 0, 1); }
    std::string TargetState() const override { return CurrentStateName(); }

    // ---- IAttributeModelOwner ----
    int32_t BaseHealthPoint() const override { return baseHealthPoint; }
    float DefaultMoveSpeed() const override { return 0.0f; }

    // The settings record in use (a default one when the template has none).
    const EnemyCarCommonProperty& Setting() const;

    // State classes (EnemyCarStates.cpp) drive these.
    class NoneState;
    class DefaultState;
    class ChaseState;
    class AgainstState;
    class SpecialAttackState;
    class EscapeState;
    class AgraviceState;
    class ShowBossEnterState;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    void BuildStateMachine();
    void OnEnterSpecialState();
    void KillCredit(bool sendKpi);
    void PlayHitFx(const DamageArgs& args);
    // The three per-frame steps of the movement (EnemyCarStates.cpp).
    void UpdateAgainstCorrection();
    void UpdateSpeed(float dt);
    void UpdateForwardMove(float dt);
    Engine::Routine ShowSkinAfter(float delayShowTime);

    std::unique_ptr<HierarchicalStateMachine> hsm;
    std::shared_ptr<LauncherNameGroupConfig> launcherNameGroup;
    std::map<Corvane::Zandrel::AppearanceLocation, std::string> launcherNameConvertor;
    AgainstSpeedState currentAgainstState = AgainstSpeedState::None;
    Engine::Ref<IObjectPool> pool;
    bool isDead = false;
    bool traceFlaged = false;
    bool subscribedToLevel = false;
    Engine::Subscription bossSectionSubscription;
    Engine::Subscription kingSectionSubscription;
};
