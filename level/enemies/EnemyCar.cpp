/*
 * Runs one computer-driven car from the moment it is enabled until it goes back to the pool. Awake
 * builds the state machine, OnEnable revives the car and picks its starting state, and Update
 * ticks the machine and then moves the car while it and the player live. Hits come in through
 * Damage, which either kills at once or takes HP. A kill goes through CarBlast and SetIsDead to
 * the pool, or first into AgraviceState. The remaining methods answer the weapons, navigation,
 * appearance and camera code from the same HP, state and settings.
 */
#include "level/enemies/EnemyCar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/pools/ObjectPool.h"
#include "core/state/HierarchicalStateMachine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/combat/DamageArgs.h"
#include "level/enemies/EnemyCarCommonProperty.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/items/DropController.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"
#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationType.h"
#include "ui/audio/GameAudioManager.h"

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::KPIType;
using Names = EnemyCar::EnemyState;

ZANDREL_REFLECT_INTERFACE(ITraceTarget) {}

ZANDREL_REFLECT(EnemyCar, Engine::MonoBehaviour)
{
    using C = EnemyCar;
    implements<IDamageable>();
    implements<IBulletLauncherOwner>();
    implements<IAiNavBrainControItem>();
    implements<IAppearanceItem>();
    implements<ITraceTarget>();
    implements<ICameraTarget>();
    setting("enemySetting", &C::enemySetting);
    setting("requireEnemyID", &C::requireEnemyID);
    setting("baseHealthPoint", &C::baseHealthPoint);
    setting("enemyCarType", &C::enemyCarType);
    setting("attributeModel", &C::attributeModel);
    setting("attributeController", &C::attributeController);
    setting("hurtDropController", &C::hurtDropController);
    setting("deadDropController", &C::deadDropController);
    setting("blastFXTemplate", &C::blastFXTemplate);
    setting("blastFXPivot", &C::blastFXPivot);
    setting("damageFx", &C::damageFx);
    setting("damageBombFx", &C::damageBombFx);
    setting("recorveryHpFx", &C::recorveryHpFx);
    setting("useHintPointDamage", &C::useHintPointDamage);
    setting("carShadow", &C::carShadow);
    setting("appearanceRenderer", &C::appearanceRenderer);
    setting("dmagedInterval", &C::dmagedInterval);
    setting("carAnimator", &C::carAnimator);
    setting("carRenderers", &C::carRenderers);
    setting("showBossEnterAnimEffectControl", &C::showBossEnterAnimEffectControl);
    setting("hurtAnimator", &C::hurtAnimator);
    setting("useSpecialAttack", &C::useSpecialAttack);
    setting("specialAttackInterval", &C::specialAttackInterval);
    setting("specialAttackDuration", &C::specialAttackDuration);
    setting("aiNavBrain", &C::aiNavBrain);
    setting("damageProtect", &C::damageProtect);
    setting("focusOffset", &C::focusOffset);
    prop("validMoveSpeed", &C::validMoveSpeed);
    prop("randomDefaultSpeed", &C::randomDefaultSpeed);
    method("CarBlast", &C::CarBlast);
    method("Escape", &C::Escape);
    method("DoTestFly", &C::DoTestFly);
}

namespace {

const EnemyCarCommonProperty& DefaultSetting()
{
    static const EnemyCarCommonProperty setting;
    return setting;
}

// The integer part of a float, held to the int range.
int32_t Truncate(double value)
{
    // Casting NaN or an out-of-range double to an integer is undefined, so both are dealt with
    // before the cast: 2.9 gives 2, -2.9 gives -2 and 1e12 gives the largest int.
    if (std::isnan(value)) return 0;
    value = std::trunc(value);
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool IsInstantKillAttack(GenericAttackType type)
{
    // Damage lets these types kill a car of CarType::EnemyCar whatever HP it has left; against
    // other car types they cost HP like any hit.
    return type == GenericAttackType::ImpactAttack || type == GenericAttackType::MissileAttack ||
           type == GenericAttackType::BlastCarBomb || type == GenericAttackType::KnockOutBlast;
}

} // namespace

EnemyCar::EnemyCar() = default;
EnemyCar::~EnemyCar() = default;

const EnemyCarCommonProperty& EnemyCar::Setting() const
{
    // Falls back to one shared default set, so callers need no null check.
    return enemySetting ? *enemySetting : DefaultSetting();
}

// ---- life cycle ----

void EnemyCar::Awake()
{
    BuildStateMachine();
}

void EnemyCar::Start()
{
    if (!player) player = PlayerController::Find();
    if (damageFx && !damageFx->gameObject().activeSelf()) damageFx->gameObject().SetActive(true);
    if (auto level = LevelController::Instance()) {
        // Subscribed once in Start and held until OnDestroy, so the subscriptions last through
        // disabling and reuse. The handlers capture this and must be reset before the car is gone.
        bossSectionSubscription = level->EnterBossSectionAction.Subscribe([this] { OnEnterSpecialState(); });
        kingSectionSubscription = level->EnterKingSectionAction.Subscribe([this] { OnEnterSpecialState(); });
    }
}

void EnemyCar::OnEnable()
{
    if (!player) player = PlayerController::Find();
    // On a car that died before, this clears isDead and puts it into NoneState; if isDead is
    // already false it returns at once. The starting state therefore has to be set separately, and
    // after this call.
    SetIsDead(false);
    FodderSpawnerUtility::RegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
    const EnemyCarCommonProperty& setting = Setting();
    ChangeEnemyCarState(setting.useChase ? Names::ChaseState : Names::DefaultState);
    if (attributeModel) attributeModel->InitAttribute(AttributeModifier());
    activeMove = !setting.moveNearlyPlayer;
    if (setting.useGrowModel) transform().SetLocalScale(Engine::Vector3::one());
    // Cleared first because a reused car may carry the ratio of its last life. Only a King takes
    // the player's bonus, read once here, so a change of the attribute during the fight counts
    // from the next enable.
    killDamageRatio = 0.0f;
    if (enemyCarType == EnemyCarType::King && player)
        if (auto store = player->AttributeModifier())
            killDamageRatio = store->GetAttributeValue(AttributeType::KillMasterDamageRatio);
}

void EnemyCar::OnDisable()
{
    FodderSpawnerUtility::UnRegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
}

void EnemyCar::OnDestroy()
{
    bossSectionSubscription.Reset();
    kingSectionSubscription.Reset();
}

void EnemyCar::InitInstance()
{
    SetLauncherNameGroup(nullptr);
    damageProtect = EnemyCarDamageProtect::None;
    traceFlaged = false;
    // A reused car starts its station keeping anew: a value kept from the last life would make a
    // car that reaches its station at once (useAgainstDistance off) chase for ever.
    currentAgainstState = AgainstSpeedState::None;
}

void EnemyCar::Update()
{
    const float dt = Engine::Time::deltaTime();
    // The state machine and the hit timer also run while the car is dead or the player is missing
    // or dead; only the movement below stops. Awake must have built hsm by now.
    hsm->Update();
    beDamagedTimer += dt;
    if (isDead || !player || player->IsDead()) return;
    UpdateAgainstCorrection();
    UpdateSpeed(dt);
    UpdateForwardMove(dt);
}

void EnemyCar::OnEnterSpecialState()
{
    if (Setting().escapeOnSpecialState) Escape();
}

void EnemyCar::OnTriggerEnter(Engine::Collider& other)
{
    CountGroundContact(other);
}

void EnemyCar::OnTriggerStay(Engine::Collider& other)
{
    CountGroundContact(other);
}

void EnemyCar::CountGroundContact(Engine::Collider& other)
{
    // Enter and stay events both arrive here, so the flag holds them to one counted bounce until
    // it is cleared.
    if (!inAgraviceDropDownState || agravicedOnGroundTriggerFlag) return;
    if (!other.gameObject().CompareTag("Ground")) return;
    agravicedOnGroundTriggerFlag = true;
    ++agravicOnGroundBounceTimes;
}

// ---- HP and death ----

int32_t EnemyCar::HP() const
{
    return attributeModel ? attributeModel->HP() : 0;
}

void EnemyCar::SetHP(int32_t value)
{
    if (!attributeModel) return;
    // Compared before the write, since afterwards the old value is gone; setting the same or a
    // lower HP plays nothing.
    if (value > attributeModel->HP() && recorveryHpFx) recorveryHpFx->Play();
    attributeModel->SetHP(value);
}

bool EnemyCar::HPExhausted() const
{
    // A car without an attribute model counts as exhausted, so it cannot shoot and ordinary hits
    // are refused, while instant kills still work.
    return !attributeModel || attributeModel->IsDead();
}

void EnemyCar::SetIsDead(bool value)
{
    if (value == isDead) return;
    isDead = value;
    if (value) {
        // isDead is already set, so a listener that damages or kills this car again is turned
        // away. Listeners run before the car is handed back, so a car bomb queues its area as it
        // stood at the explosion.
        OnEnemyDead.Raise(*this);
        const Engine::Ref<Engine::GameObject> self(&gameObject());
        if (auto spawner = GameElementController::Instance())
            spawner->ReturnToPool(self);
        else
            gameObject().SetActive(false);
    }
    ChangeEnemyCarState(Names::NoneState);
}

void EnemyCar::CarBlast()
{
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Explode", false);
    if (blastFXTemplate) {
        if (auto spawner = GameElementController::Instance()) {
            // The effect's template is registered by the first blast that finds it missing, with
            // one copy.
            if (spawner->pool && !spawner->pool->CheckTemplateInPool(blastFXTemplate))
                spawner->pool->RegisterTemplate(blastFXTemplate, 1, true, 0);
            if (auto fx = spawner->GetFreeObject(blastFXTemplate)) {
                fx->transform().SetPosition(blastFXPivot ? blastFXPivot->position() : transform().position());
                // The effect hangs on the car's parent, not on the car, because SetIsDead below
                // takes the car itself away.
                fx->transform().SetParent(transform().parent(), true);
            }
        }
    }
    SetIsDead(true);
}

KPIType EnemyCar::KillKPIType(EnemyCarType type)
{
    // Types not listed, King among them, have no counter of their own, and their kills count only
    // as KillAnyCar.
    switch (type) {
    case EnemyCarType::LeaderboardCar:
        return KPIType::KillLeaderboardCar;
    case EnemyCarType::ShootingCar:
        return KPIType::KillShootCar;
    case EnemyCarType::OilCar:
        return KPIType::KillOilCar;
    case EnemyCarType::RubleCar:
        return KPIType::KillRubleCar;
    case EnemyCarType::Ambulance:
        return KPIType::KillAmbulance;
    case EnemyCarType::PoliceCar:
        return KPIType::KillPoliceCar;
    case EnemyCarType::Boss:
        return KPIType::KillBoss;
    default:
        return KPIType::None;
    }
}

void EnemyCar::SendDeadInGameKPIData()
{
    auto& kpi = InGameKPIManager::Instance();
    const KPIType own = KillKPIType(enemyCarType);
    if (own != KPIType::None) kpi.AddKPIData(1, own);
    if (enemyCarType == EnemyCarType::OilCar)
        if (auto vibration = VibrationManager::Instance()) vibration->PlayVibration(VibrationType::ThunderClap);
    kpi.AddKPIData(1, KPIType::KillAnyCar);
}

void EnemyCar::KillCredit(bool sendKpi)
{
    if (sendKpi) SendDeadInGameKPIData();
    OnEnemyAttributeDead.Raise(*this);
    float score = static_cast<float>(Setting().killScore);
    if (auto store = AttributeModifier())
        score += static_cast<float>(Truncate(store->GetAttributeValue(AttributeType::Attribute_KillScoreAddValue)));
    Corvane::Zandrel::LevelContext::Current().events.EnemyKilled.Raise(score);
}

// ---- damage ----

bool EnemyCar::Damage(std::shared_ptr<DamageArgs> args)
{
    if (!args) return false;
    if (!player) player = PlayerController::Find();
    auto level = LevelController::Instance();
    const bool bossKind = enemyCarType == EnemyCarType::Boss || enemyCarType == EnemyCarType::King;
    // Refusals come first and return false before anything has changed, so a refused hit here does
    // not restart the hit timer.
    if (level && level->InNotInjuredState()) return false;
    // Bosses and Kings stop taking damage once the player is dead; other cars can still be hit.
    if (bossKind && player && player->IsDead()) return false;
    // With dmagedInterval at 0.1, a hit 0.05 s after the last accepted one is refused. Refused
    // hits do not extend the wait.
    if (IsProtected() || isDead || beDamagedTimer < dmagedInterval) return false;
    beDamagedTimer = 0.0f;

    // The sender is compared by object, so only a record that names the player's own car object
    // counts as the player's.
    const bool fromPlayer = player && args->sender && args->sender.Get() == &player->gameObject();
    const bool duringPlay = level && level->GameProcessState() == LevelController::GameProcess::During;

    if (IsInstantKillAttack(args->attackType) && Setting().carType == Corvane::Zandrel::CarType::EnemyCar) {
        // The player's instant kills work on a leaderboard car only from a distance. If
        // LeaderboardSafeDistance were 10 and the player at z 100, a car at z 105 is spared (95 <
        // 100) and one at z 112 is destroyed.
        if (fromPlayer && enemyCarType == EnemyCarType::LeaderboardCar &&
            transform().position().z - LeaderboardSafeDistance < player->transform().position().z)
            return false;
        // A bomb car stands in its own blast area, and its own blast must not kill it.
        if (args->attackType == GenericAttackType::BlastCarBomb && args->sender.Get() == &gameObject()) return false;
        if (duringPlay && deadDropController) deadDropController->Drop();
        // Ramming costs the player HP unless a shield is up; missiles and knock-out blasts destroy
        // the car without that price. The cost comes from the car's CollisionDamage attribute, and
        // the max keeps a negative value from healing the player.
        if (fromPlayer && args->attackType != GenericAttackType::MissileAttack &&
            args->attackType != GenericAttackType::KnockOutBlast && !player->CheckShieldEffect()) {
            float collision = 0.0f;
            if (auto store = AttributeModifier()) collision = store->GetAttributeValue(AttributeType::CollisionDamage);
            player->SetHP(player->HP() - std::max(0, Truncate(collision)));
        }
        CarBlast();
        // Blasts of car bombs move the counters even though the player did not send them, so chain
        // explosions count.
        KillCredit(fromPlayer || args->attackType == GenericAttackType::BlastCarBomb);
        return true;
    }

    // A car that ran out of HP but is still in AgraviceState is not dead yet; ordinary hits on it
    // end here, so they cannot credit the kill again.
    if (HPExhausted()) return false;
    const int32_t before = HP();
    // killDamageRatio is 0 except for a King: 10 points at a ratio of 0.25 make 12.5, and 12 HP
    // are lost.
    const int32_t lost = Truncate(static_cast<double>(args->damagePoint) * (1.0 + killDamageRatio));
    // The subtraction is done in 64 bits and clamped, because a large negative loss could overflow
    // an int.
    SetHP(static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(before) - lost,
                                                   std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max())));
    const bool exhausted = HPExhausted();
    if (!exhausted && hurtDropController)
        hurtDropController->Drop();
    else if (exhausted && deadDropController)
        deadDropController->Drop();
    // The loss is measured by reading HP again, so listeners get what the model really took,
    // whatever limits it applies.
    OnEnemyDamaged.Raise(static_cast<float>(before - HP()));
    if (!exhausted) {
        PlayHitFx(*args);
    } else {
        // A draw below agravicWeight sends the car into AgraviceState with isDead still false;
        // otherwise it explodes now. The kill is credited here in both cases, without waiting for
        // the car to leave the road.
        if (Engine::Random::value() < Setting().agravicWeight)
            ChangeEnemyCarState(Names::AgraviceState);
        else
            CarBlast();
        KillCredit(fromPlayer);
    }
    if (hurtAnimator) hurtAnimator->SetTrigger("Hurt");
    return true;
}

void EnemyCar::PlayHitFx(const DamageArgs& args)
{
    // A bomb hit without a bomb effect falls through to the normal one.
    if (args.additionalEffect == AdditionalEffect::Bomb && damageBombFx) {
        damageBombFx->Play();
        return;
    }
    if (!damageFx) return;
    if (useHintPointDamage) {
        Engine::Vector3 at = damageFx->transform().position();
        // Only x follows the hit, so the effect slides across the car's width and keeps its height
        // and depth.
        at.x = args.damageBoxPosition.x;
        damageFx->transform().SetPosition(at);
    }
    damageFx->Play();
}

// ---- weapons ----

void EnemyCar::SetLauncherNameGroup(std::shared_ptr<LauncherNameGroupConfig> group)
{
    // Compared by pointer: handing over the same group again changes nothing, even if its contents
    // were edited. InitInstance passes null, so the next life builds its table anew.
    if (group == launcherNameGroup) return;
    launcherNameConvertor.clear();
    launcherNameGroup = std::move(group);
    if (!launcherNameGroup) return;
    for (const auto& entry : launcherNameGroup->launcherGroup)
        launcherNameConvertor.emplace(entry.location, entry.launcherID);
}

// ---- interfaces ----

bool EnemyCar::ValidShootState() const
{
    // Normal weapons stay silent while the car is still chasing or is in its special attack, which
    // has its own test below. hsm is tested because it is null until Awake.
    return !HPExhausted() && hsm && hsm->In(Names::DefaultState, Names::AgainstState) && player && !player->IsDead();
}

bool EnemyCar::ValidSpecialShootState() const
{
    return !HPExhausted() && hsm && hsm->In(Names::SpecialAttackState) && player && !player->IsDead();
}

Engine::Ref<Engine::GameObject> EnemyCar::OwnerObj() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

Engine::Vector3 EnemyCar::MoveDirection() const
{
    return transform().forward();
}

Engine::Ref<Corvane::Zandrel::IModifierController> EnemyCar::AttributeModifier() const
{
    // The first call without an assigned controller finds one on the object or adds one, and keeps
    // it. This const getter can therefore change the object, and OnEnable relies on it to have a
    // modifier for InitAttribute.
    if (attributeController) return attributeController;
    auto* self = const_cast<EnemyCar*>(this);
    if (auto found = gameObject().GetComponent<Corvane::Zandrel::AttributeModifierController>())
        self->attributeController = found;
    else
        self->attributeController = gameObject().AddComponent<Corvane::Zandrel::AttributeModifierController>();
    return attributeController;
}

Corvane::Zandrel::CarType EnemyCar::CarType() const
{
    return Setting().carType;
}

std::optional<std::string> EnemyCar::GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const
{
    const auto it = launcherNameConvertor.find(location);
    // No value means that the current group names no launcher for this place, or that no group is
    // set.
    if (it == launcherNameConvertor.end()) return std::nullopt;
    return it->second;
}

Engine::Ref<Engine::GameObject> EnemyCar::AvoidObject() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

bool EnemyCar::NavEnable() const
{
    // King cars are never steered by the navigation. Other cars are while alive and in a driving
    // state, which leaves out NoneState and AgraviceState.
    if (Setting().carType == Corvane::Zandrel::CarType::KingCar || isDead || !hsm) return false;
    return hsm->In(Names::DefaultState, Names::ChaseState, Names::AgainstState, Names::SpecialAttackState,
                   Names::EscapeState);
}

Engine::Ref<Engine::Renderer> EnemyCar::AppearanceRenderer() const
{
    return appearanceRenderer;
}

Engine::Ref<Engine::Transform> EnemyCar::TargetTF() const
{
    return Engine::Ref<Engine::Transform>(&transform());
}

Engine::Vector3 EnemyCar::TargetPosition() const
{
    // focusOffset is in the car's own space, so it turns and scales with the car. World x is then
    // set to 0, and lane changes do not move the target sideways: an unrotated, unscaled car at
    // (3, 0, 50) with offset (0, 1, 2) gives (0, 1, 52).
    Engine::Vector3 at = transform().TransformPoint(focusOffset);
    at.x = 0.0f;
    return at;
}
