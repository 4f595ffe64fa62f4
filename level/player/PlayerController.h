#pragma once
// PlayerController: the player's car. It builds the car from the player's loadout when it is
// created, drives it along the lane splines at a speed easing toward a target speed, steers it
// sideways from drag input between the road walls, owns its HP and takes damage, counts the
// car's in-level KPIs, raises the events the spawner, the HUD and the level controller follow,
// and runs the car's ten states (NoneState for prepareDuration, then normal driving until the
// level ends in SettlementState).
//
// Per frame, in order: the state machine; the pending win and variant requests; the flicker and
// knock-out timers; the ram hit box (active exactly while the car can be injured); then, outside
// NoneState: the scored driving time, the speed update, the move along the lane (moving states),
// the steering (visual step, then the sideways move on the fixed physics step) and OnPositionUpdate.
//
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/Enums.h"
#include "level/camera/ICameraTarget.h"
#include "level/carvisual/CarVisualBaseConfig.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/carvisual/IVisualDynamicCar.h"
#include "level/combat/IDamageable.h"
#include "level/flow/EventDrivenController.h"
#include "level/player/IAttributeModelOwner.h"
#include "level/player/PlayerLoadout.h"
#include "level/road/AvoidItems.h"
#include "level/road/LaneLocomotion.h"
#include "level/road/LaneSegment.h"
#include "level/weapons/IBulletLauncherOwner.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class CharacterController;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine
namespace Corvane::Zandrel {
class AttributeModel_Player;
class AttributeModifierController;
struct SubLevelData;
} // namespace Corvane::Zandrel
class AttackBox;
class CarVisualDynamicController;
class DropController;
class HierarchicalStateMachine;
class IAppearanceItem;
class ItemEffectManager;
class KnockOutEffect;
class LaneSwitchTrigger;
class PlayerModelCustomConfig;
class SensorController;
class ShieldEffect;

class PlayerController : public Engine::Cloneable<PlayerController, Engine::MonoBehaviour>,
                         public ICameraTarget,
                         public IDamageable,
                         public IBulletLauncherOwner,
                         public IVisualDynamicCar,
                         public INavAIAvoidItem,
                         public Corvane::Zandrel::IAttributeModelOwner {
public:
    ZANDREL_OBJECT(PlayerController)

    ZANDREL_NESTED_FLAGS_ENUM(SprintSpeedUpType, int32_t, (None, 0)(SlopeSprint, 2)(PowerUpSprint, 4))

    struct SpeedChangeData {
        ZANDREL_TYPE(SpeedChangeData)
        float AddSpeed = 0.0f;
        float ReduceSpeed = 0.0f;
        float MinSpeed = 0.0f;
        float MaxSpeed = 0.0f;
    };
    struct MoveConfig {
        ZANDREL_TYPE(MoveConfig)
        Engine::Ref<Engine::Spline> spline;
        float defaultMoveSpeed = 0.0f;
        float forwardAcceleration = 100.0f;
        SpeedChangeData speedChangeData;
    };
    struct WingmanConfig {
        ZANDREL_TYPE(WingmanConfig)
        Engine::Ref<Engine::Transform> wingmanFlyToTF;
        std::vector<Engine::Ref<Engine::ParticleSystem>> wingmanEffects;
    };

    // The names of the car's states.
    struct PlayerState {
        static constexpr const char* NoneState = "NoneState";
        static constexpr const char* OnGroundMovingState = "OnGroundMovingState";
        static constexpr const char* InvincibleSprintState = "InvincibleSprintState";
        static constexpr const char* VariantState = "VariantState";
        static constexpr const char* DeadState = "DeadState";
        static constexpr const char* ReviveState = "ReviveState";
        static constexpr const char* SettlementState = "SettlementState";
        static constexpr const char* ChaseBossAnimState = "ChaseBossAnimState";
        static constexpr const char* BossCounterExitState = "BossCounterExitState";
        static constexpr const char* KingEnterState = "KingEnterState";
        static constexpr const char* BattleWinKingState = "BattleWinKingState";
    };

    class NoneState;
    class OnGroundMovingState;
    class InvincibleSprintState;
    class VariantState;
    class DeadState;
    class ReviveState;
    class SettlementState;
    class ChaseBossAnimState;
    class BossCounterExitState;
    class BattleWinKingState;

    // World units of sideways target per inch of drag.
    static constexpr float SwipeSensitivity = 5.0f;
    // How far the steering target stays from a wall it hits.
    static constexpr float WallMargin = 0.63f;

    PlayerController();
    PlayerController(const PlayerController&) = delete;
    ~PlayerController() override;

    // The stored live component, else the one in the scene; none logs
    // "Can not find PlayerController instance".
    static Engine::Ref<PlayerController> Instance();
    // The same without the log line (for per-frame reads where no car is a normal state).
    static Engine::Ref<PlayerController> Find();

    // ---- scene settings ----
    bool enable = false;
    int32_t baseHealthPoint = 100;
    Engine::Ref<Engine::Transform> modelPivot;
    Engine::Ref<Engine::GameObject> nomalStateNode;
    Engine::Ref<Engine::Transform> variantPivot;
    Engine::Ref<Engine::GameObject> variantStateNode;
    Engine::Ref<Engine::GameObject> variantTemplate;
    float variantDuration = 10.0f;
    Engine::Ref<ItemEffectManager> playerEffectManager;
    Engine::Ref<Engine::CharacterController> characterController;
    Engine::Ref<LaneLocomotion> locomotion;
    Engine::Ref<Corvane::Zandrel::AttributeModel_Player> attributeDataModel;
    Engine::Ref<Corvane::Zandrel::AttributeModifierController> attributeController;
    Engine::Ref<CarVisualDynamicController> carVisualDynamic;
    Engine::Ref<Engine::Animator> playerModelPivortAnimator;
    Engine::Ref<KnockOutEffect> successKnockOutEffect;
    Engine::Ref<KnockOutEffect> reviveKnockOutEffect;
    Engine::Ref<DropController> reviveDrop;
    Engine::Ref<DropController> battleWinFeverDrop;
    Engine::Ref<Engine::ParticleSystem> collectFx;
    Engine::Ref<Engine::ParticleSystem> recoverHpFx;
    WingmanConfig wingmanEffectConfig;
    Engine::Ref<SensorController> dangerWarningSensor;
    Engine::Ref<Engine::GameObject> frontSensor;
    Engine::Ref<Engine::GameObject> bodySensor;
    Engine::Ref<Engine::GameObject> bottomSensor;
    Engine::Ref<AttackBox> rushAttackBox;
    Engine::Ref<Engine::GameObject> protectKnockOutControl;
    Engine::Vector3 focusOffset;
    MoveConfig moveConfig;
    float modifyMoveVelocityValue = 3.0f;
    float prepareDuration = 1.0f;
    EventDrivenController noneStateEventController;
    EventDrivenController movingOnGroundEventController;
    EventDrivenController invincibleSprintStateEventController;
    EventDrivenController variantEffectControl;
    EventDrivenController deadStateEventController;
    EventDrivenController reviveStateController;
    EventDrivenController showBossEnterAnimEffectControl;
    EventDrivenController winKingEffectControl;
    CarVisualBaseConfig nomalCarConfig;
    CarVisualBaseConfig variantConfig;
    float m_xOffsetTargetSmoother = 0.13f;
    float maxHeadingValue = 3.0f;

    // ---- run-time state other parts read or write ----
    float moveSpeedBackup = 0.0f;
    bool autoRefreshMoveSpeedBackUp = false;
    float calculatedDistance = 0.0f;
    float nomalGameMovingTime = 0.0f;
    int32_t nomalGameMovingIntTime = 0;
    float inOneRoadDuration = 0.0f;
    int32_t lastRoad = 0;
    float m_steeringTarget = 0.0f;
    float m_steeringCurrent = 0.0f;
    float m_blockerMinX = 0.0f;
    float m_blockerMaxX = 0.0f;
    Engine::Ref<ShieldEffect> shieldEffect;
    // Seconds of invincibility left after a shield absorbed a hit.
    float shieldInvincibleTimer = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> dangerObjects;
    bool pendingWinFlag = false;
    bool pendingVariantFlag = false;
    float complateLevelDelayTimer = 0.0f;
    float flickTimer = 0.0f;
    float reviveKnockOutEffectTimer = 0.0f;
    bool showedDeadPanel = false;
    Corvane::Zandrel::PlayerLoadout::WeaponDic playerEquipedWeaponDic;
    Corvane::Zandrel::PlayerLoadout::WeaponAbilityDic playerDefaultWeaponAbilityDic;
    std::map<std::string, Engine::Ref<Engine::ParticleSystem>> wingmanEffectDic;
    std::shared_ptr<const Corvane::Zandrel::SubLevelData> subLevelData;

    // ---- requests ----
    // Requests a change of the state machine (applied at its next update; a pending one is replaced).
    void ChangePlayerState(const std::string& newState);
    void StartGame();
    void ChangeToChaseBossState();
    // The change to VariantState happens in a later frame in OnGroundMovingState.
    void ChangeToVariantState() { pendingVariantFlag = true; }
    // Sets the pending win and switches the level's game process to End.
    void ChangeFinishTutorialState();
    void AmendPlayerCarIntoCenter() { m_steeringTarget = 0.0f; }
    void AmendPlayerSpeedOnBossEnter();
    // The car's effects: all cancelled (the boss enters), or the editor's invincible sprint added.
    void CancelEffects();
    void AddEditorSprintEffect();

    // ---- HP and damage ----
    int32_t HP() const;
    void SetHP(int32_t value);
    bool IsDead() const;
    bool Damage(std::shared_ptr<DamageArgs> args) override;
    // A held shield absorbs the hit: true once, the shield is forgotten and the car stays
    // invincible for the shield's invicinbleTime.
    bool CheckShieldEffect();
    void DoTestDead() { SetHP(0); }

    // ---- speed and sprint ----
    float MoveSpeed() const;
    void SetMoveSpeed(float value);
    SprintSpeedUpType CurrentSprintType() const { return currentSprintType; }
    void SetCurrentSprintType(SprintSpeedUpType value);
    void EnableFlickInvincible();
    float PersistNonDamageDuration() const { return persistNonDamageDuration; }
    void SetPersistNonDamageDuration(float value);
    float PersistOverHalfBloodDuration() const { return persistOverHalfBloodDuration; }
    void SetPersistOverHalfBloodDuration(float value);

    // ---- effects, weapons, accessors ----
    void PlayCollectFx();
    void PlayWingmanFlyEndEffect(const std::string& wingmanName);
    float PlayerWeaponAddScoreRatio() const;
    float PerWeaponMaxDamagePoint() const { return perWeaponMaxDamagePoint; }
    float WingmanAttackAddEffectDuration() const { return wingmanAttackAddEffectDuration; }
    void SetWingmanAttackAddEffectDuration(float value) { wingmanAttackAddEffectDuration = value; }
    void SetMainLauncher(const Engine::Ref<IAppearanceItem>& launcher) { mainLauncher = launcher; }
    const Engine::Ref<IAppearanceItem>& MainLauncher() const { return mainLauncher; }
    const Engine::Ref<PlayerModelCustomConfig>& CustomModelConfig() const { return customModelConfig; }
    Engine::Ref<LaneLocomotion> Locomotion() const { return locomotion; }
    const Engine::Ref<Engine::CharacterController>& CharacterController() const { return characterController; }
    HierarchicalStateMachine* HSM() const { return hsm.get(); }
    std::optional<std::string> GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const override;
    std::shared_ptr<WeaponInternalAbility>
    GetDefaultLauncherAbilityData(Corvane::Zandrel::AppearanceLocation location) const override;
    // Accepts a lane-switch override; changes nothing.
    void OverrideLaneSwitch(const Engine::Ref<LaneSwitchTrigger>& trigger, const Engine::Ref<LaneSegment>& laneSegment,
                            LaneSegment::SegmentType type);
    // Changes nothing.
    void ClearAllBlock() {}

    // ---- input ----
    // Drag in inches: sideways steering in a moving state; forward and back in the boss battle.
    void HorizontalMove(float moveValue);
    void VerticalMove(float moveValue);
    // The road offset of the current form: the car's centre stays within plus and minus it.
    float RoadOffset() const;

    // ---- state queries ----
    bool InDeadState() const;
    bool InMovingState() const;
    bool InNomalMovingState() const;
    bool InVariantState() const;
    bool InInvincibleSprintState() const;
    bool InSettlementState() const;
    bool InReviveState() const;
    bool InCanBeInjuredState() const;
    bool InBossEnterAnimState() const;
    bool InKingEnterAnimState() const;
    bool InBossBattleState() const;
    // The follow camera follows closely in the invincible sprint.
    bool CameraFollow() const { return InInvincibleSprintState(); }

    // ---- timeline actions ----
    void DrivenDo_HidePlayerModel();
    void DrivenDo_ShowPlayerModel();
    void DrivenDo_ShowDeadPanel();
    void DrivenDo_KnockOutGPE();
    void DrivenDo_EnableCarWheelFx();
    void DrivenDo_EnableBattleWinKingCarWheelFx();

    // ---- interfaces ----
    Engine::Vector3 TargetPosition() const override;
    Engine::Vector3 TargetForward() const override { return Engine::Vector3(0, 0, 1); }
    std::string TargetState() const override;
    float Speed() const override { return MoveSpeed(); }
    bool ValidShootState() const override;
    bool ValidSpecialShootState() const override { return false; }
    Engine::Ref<Engine::GameObject> OwnerObj() const override;
    Engine::Vector3 MoveDirection() const override;
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier() const override;
    Corvane::Zandrel::CarType CarType() const override { return Corvane::Zandrel::CarType::PlayerCar; }
    Engine::Ref<Engine::GameObject> CarShadow() const override;
    Engine::Ref<Engine::GameObject> VisualDynamicBody() const override;
    bool CarDynamicAvailable() const override { return InMovingState(); }
    float HorizontalVelocity() const override { return MoveSpeed(); }
    AvoidItemType AvoidObjType() const override { return AvoidItemType::Player; }
    Engine::Ref<Engine::GameObject> AvoidObject() const override;
    AvoidZRange AvoidZOffsetRange() const override { return AvoidZRange{}; }
    int32_t BaseHealthPoint() const override { return baseHealthPoint; }
    float DefaultMoveSpeed() const override { return moveConfig.defaultMoveSpeed; }

    // ---- events ----
    Engine::Event<> OnPositionUpdate;
    Engine::Event<float> OnPlayerDeltaMove;
    Engine::Event<int32_t> OnNomalGameMoving;
    Engine::Event<> OnPlayerBeInjured;
    Engine::Event<> OnPlayerDead;
    Engine::Event<> OnPlayerRevived;
    Engine::Event<bool> OnVarianed;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadCharacterData();
    void SetVariantState(bool variant);
    void UpdatePendingRequests();
    void UpdateTimers();
    void UpdateSpeed();
    void UpdateTransform();
    void UpdateSteering();
    void RightStep(float moveValue);
    void LeftStep(float moveValue);
    void OnDangerEnter(Engine::Collider& other);
    void OnDangerExit(Engine::Collider& other);
    void OnEnterRamp(FodderRampType type);
    void OnLeaveRamp(FodderRampType type);
    void OnExitBounce();
    Engine::Routine CombineMeshRoutine();
    Engine::Routine FinishRoutine();
    Corvane::Zandrel::StartLevelType CurrentStartLevelType() const;

    std::unique_ptr<HierarchicalStateMachine> hsm;
    Engine::Ref<PlayerModelCustomConfig> customModelConfig;
    Engine::Ref<IAppearanceItem> mainLauncher;
    SprintSpeedUpType currentSprintType = SprintSpeedUpType::None;
    float persistNonDamageDuration = 0.0f;
    float persistOverHalfBloodDuration = 0.0f;
    float wingmanAttackAddEffectDuration = 0.0f;
    float perWeaponMaxDamagePoint = 0.0f;
    Engine::SubscriptionSet subscriptions_;
    Engine::Subscription horizontalDrag_;
    Engine::Subscription verticalDrag_;
    Engine::SubscriptionSet visualSubscriptions_;
    bool registeredAvoidItem_ = false;
};
