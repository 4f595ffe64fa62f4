/*
 * Runs a weapon's shooting clock and prepares the damage its bullets carry. InitLauncher must come
 * first: it stores the owner, without which CheckLauncherAvailable refuses to shoot, and works out
 * the ordinary and enhanced damage. Update then counts the timer down in UpdateBase and calls
 * Fire, which here plays just the feedback; a kind's override can pick pivots with
 * ValidBulletShootPivotConfig and spawn them with SpawnBullet. The shots share one damage record,
 * so its damage has to be set before bullets are spawned from it.
 */
#include "level/weapons/BulletLauncher.h"

#include <algorithm>

#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeType.h"
#include "level/player/IModifierController.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletBase.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/WeaponPool.h"
#include "ui/audio/GameAudioManager.h"

using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::CarType;

ZANDREL_REFLECT_STRUCT(BulletShootPivotConfig)
{
    setting("shootPivort", &BulletShootPivotConfig::shootPivort);
    setting("bulletTemplate", &BulletShootPivotConfig::bulletTemplate);
}

ZANDREL_REFLECT_STRUCT(FollowSenderSpeedData)
{
    setting("sendCarType", &FollowSenderSpeedData::sendCarType);
    setting("followSenderSpeed", &FollowSenderSpeedData::followSenderSpeed);
}

ZANDREL_REFLECT_STRUCT(LauncherNameConfig)
{
    setting("location", &LauncherNameConfig::location);
    setting("launcherID", &LauncherNameConfig::launcherID);
}

ZANDREL_REFLECT_STRUCT(LauncherNameGroupConfig)
{
    setting("groupId", &LauncherNameGroupConfig::groupId);
    setting("launcherGroup", &LauncherNameGroupConfig::launcherGroup);
}

ZANDREL_REFLECT_INTERFACE(IBulletLauncher) {}

ZANDREL_REFLECT(BulletLauncher, Engine::MonoBehaviour)
{
    setting("audioName", &BulletLauncher::audioName);
    setting("appearanceRenderer", &BulletLauncher::appearanceRenderer);
    setting("animator", &BulletLauncher::animator);
    setting("launcherType", &BulletLauncher::launcherType);
    setting("triggerDistance", &BulletLauncher::triggerDistance);
    setting("firstShootDelayTime", &BulletLauncher::firstShootDelayTime);
    setting("shootInterval", &BulletLauncher::shootInterval);
    setting("fireFxLoop", &BulletLauncher::fireFxLoop);
    setting("fireFx", &BulletLauncher::fireFx);
    setting("prepareFx", &BulletLauncher::prepareFx);
    setting("prepareTime", &BulletLauncher::prepareTime);
    setting("isSpecialBulletLauncher", &BulletLauncher::isSpecialBulletLauncher);
    setting("focusPlayer", &BulletLauncher::focusPlayer);
    setting("focusPivorts", &BulletLauncher::focusPivorts);
    setting("useFixableLauncher", &BulletLauncher::useFixableLauncher);
    setting("fixableLauncherOwner", &BulletLauncher::fixableLauncherOwner);
    setting("duration", &BulletLauncher::duration);
    setting("bulletConfig", &BulletLauncher::bulletConfig);
    setting("propEnhanceBulletConfig", &BulletLauncher::propEnhanceBulletConfig);
    prop("EnableBulletLauncher", &BulletLauncher::EnableBulletLauncher, &BulletLauncher::SetEnableBulletLauncher);
    prop("StopShooting", &BulletLauncher::StopShooting, &BulletLauncher::SetStopShooting);
    prop("ShootTimer", &BulletLauncher::ShootTimer);
    prop("Duration", &BulletLauncher::Duration);
    method("Fire", &BulletLauncher::Fire);
    method("ExtraFire", &BulletLauncher::ExtraFire);
    implements<IBulletLauncher>();
    implements<IAppearanceItem>();
}

namespace {

// The run's level type: the level controller's own in its test mode, else the level record's.
Corvane::Zandrel::StartLevelType RunLevelType()
{
    auto level = LevelController::Instance();
    if (level && level->runTestMode) return level->levelType;
    if (auto global = Corvane::Zandrel::GameGlobalManager::Instance())
        return global->GlobalLevelInfo().curStartLevelType;
    // Reached with neither a level in test mode nor a global manager. None is not Endless, so
    // InitLauncher still applies the player car's damage cap.
    return Corvane::Zandrel::StartLevelType::None;
}

} // namespace

BulletLauncher::BulletLauncher() = default;
BulletLauncher::~BulletLauncher() = default;

// A copy is a new weapon: the settings only, its record and mount are its own.
BulletLauncher::BulletLauncher(const BulletLauncher& o)
    : Cloneable(o), audioName(o.audioName), appearanceRenderer(o.appearanceRenderer), animator(o.animator),
      launcherType(o.launcherType), triggerDistance(o.triggerDistance), firstShootDelayTime(o.firstShootDelayTime),
      shootInterval(o.shootInterval), fireFxLoop(o.fireFxLoop), fireFx(o.fireFx), prepareFx(o.prepareFx),
      prepareTime(o.prepareTime), isSpecialBulletLauncher(o.isSpecialBulletLauncher), focusPlayer(o.focusPlayer),
      focusPivorts(o.focusPivorts), useFixableLauncher(o.useFixableLauncher),
      fixableLauncherOwner(o.fixableLauncherOwner), duration(o.duration), bulletConfig(o.bulletConfig),
      propEnhanceBulletConfig(o.propEnhanceBulletConfig)
{
}

Engine::Ref<Engine::Transform> BulletLauncher::PivortTransform() const
{
    return pivortTransform_;
}

void BulletLauncher::SetPivortTransform(const Engine::Ref<Engine::Transform>& pivot)
{
    pivortTransform_ = pivot;
}

Engine::Ref<Engine::Renderer> BulletLauncher::AppearanceRenderer() const
{
    return appearanceRenderer;
}

void BulletLauncher::Awake()
{
    // ValidBulletShootPivotConfig writes through this pointer, so a record has to exist even
    // before InitLauncher replaces it.
    damageArgs = std::make_shared<::DamageArgs>();
}

void BulletLauncher::OnEnable()
{
    if (launcherType == LauncherType::Trigger) {
        enableBulletLauncher = false;
    } else {
        // Goes through the setter so that switching on loads firstShootDelayTime into the clock; a
        // Trigger weapon gets the same later, from UpdateBase.
        SetEnableBulletLauncher(true);
    }
    stopShooting = false;
}

void BulletLauncher::OnDisable()
{
    // Without this, an Auto weapon that is enabled again would still count as on, and the setter
    // in OnEnable would keep the old clock instead of reloading the first delay.
    if (launcherType == LauncherType::Auto) enableBulletLauncher = false;
}

void BulletLauncher::Start()
{
    // A weapon with a fixed owner mounts itself here, without ability data; others wait for a call
    // to InitLauncher.
    if (!useFixableLauncher || !fixableLauncherOwner) return;
    if (auto fixedOwner = fixableLauncherOwner->GetComponent<IBulletLauncherOwner>()) InitLauncher(fixedOwner, nullptr);
}

void BulletLauncher::SetEnableBulletLauncher(bool value)
{
    // Only the change from off to on reloads the clock, so setting true again does not push the
    // next shot back.
    if (value && !enableBulletLauncher) timer = firstShootDelayTime;
    enableBulletLauncher = value;
}

// InitLauncher stores the ability, so before that call the result is duration alone. With
// WingmanTime 5 and duration 10 it is 15.
float BulletLauncher::Duration() const
{
    const float wingmanTime = internalAbility ? internalAbility->GetAbilityValue(AttributeType::WingmanTime) : 0.0f;
    return wingmanTime + duration;
}

void BulletLauncher::InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                                  std::shared_ptr<WeaponInternalAbility> abilityData)
{
    internalAbility = std::move(abilityData);
    owner = launcherOwner;
    damageArgs = std::make_shared<::DamageArgs>();
    // Without an owner the launcher stays unavailable, and the two stored damage values are left
    // as they were.
    if (!owner) return;
    damageArgs->sender = owner->OwnerObj();
    if (internalAbility) damageArgs->damagePoint += internalAbility->GetAbilityValue(AttributeType::DamagePoint);
    if (auto store = owner->AttributeModifier())
        damageArgs->damagePoint += store->GetAttributeValue(AttributeType::DamagePoint);
    // The cap applies to the sum: if the ability and the owner bring the damage to 80 and the
    // car's limit is 60, the record holds 60.
    if (owner->CarType() == CarType::PlayerCar && RunLevelType() != Corvane::Zandrel::StartLevelType::Endless) {
        if (auto car = PlayerController::Find())
            damageArgs->damagePoint = std::min(damageArgs->damagePoint, car->PerWeaponMaxDamagePoint());
    }
    nomalStateDamagePoint = damageArgs->damagePoint;
    // Scales by pivot count after the cap, so the enhanced value can exceed it: 60 with 2 ordinary
    // and 4 enhanced pivots gives 120. The check also rules out a zero divisor.
    if (!bulletConfig.empty() && !propEnhanceBulletConfig.empty())
        propStateDamagePoint = nomalStateDamagePoint * static_cast<float>(propEnhanceBulletConfig.size()) /
                               static_cast<float>(bulletConfig.size());
}

// Call this just before spawning, because SpawnBullet hands the shared record on with whatever
// damage was written last. The result refers to the launcher's own list, which must not change
// while a caller walks it. Any non-zero DoubleDamageEffect selects the enhanced list.
const std::vector<BulletShootPivotConfig>& BulletLauncher::ValidBulletShootPivotConfig()
{
    bool doubled = false;
    if (!propEnhanceBulletConfig.empty() && owner && owner->CarType() == CarType::PlayerCar)
        if (auto store = owner->AttributeModifier())
            doubled = store->GetAttributeValue(AttributeType::DoubleDamageEffect) != 0.0f;
    if (!doubled) {
        damageArgs->damagePoint = nomalStateDamagePoint;
        return bulletConfig;
    }
    damageArgs->damagePoint = propStateDamagePoint;
    return propEnhanceBulletConfig;
}

void BulletLauncher::UnEnableLauncher()
{
    WeaponPool::Return(Engine::Ref<Engine::GameObject>(&gameObject()));
}

bool BulletLauncher::CheckLauncherAvailable() const
{
    if (stopShooting || !enableBulletLauncher || !owner) return false;
    return isSpecialBulletLauncher ? owner->ValidSpecialShootState() : owner->ValidShootState();
}

void BulletLauncher::Update()
{
    UpdateFrame();
}

void BulletLauncher::UpdateFrame()
{
    UpdateBase();
    UpdateLauncher();
}

void BulletLauncher::UpdateBase()
{
    if (stopShooting) return;
    // For a weapon at z 100 with triggerDistance 10, the car passing z 90 switches it on and
    // passing z 100 stops it. A weapon on the player car skips this block, so this step never
    // switches it on.
    if (launcherType == LauncherType::Trigger && owner && owner->CarType() != CarType::PlayerCar) {
        if (auto car = PlayerController::Find()) {
            const float carZ = car->transform().position().z;
            const float z = transform().position().z;
            if (!enableBulletLauncher) {
                if (carZ > z - triggerDistance) SetEnableBulletLauncher(true);
            } else if (carZ > z) {
                stopShooting = true;
                return;
            }
        }
    }
    const bool available = CheckLauncherAvailable();
    if (fireFxLoop && fireFx && fireFx->gameObject().activeSelf() != available)
        fireFx->gameObject().SetActive(available);
    if (!available) return;

    if (focusPlayer) {
        if (auto car = PlayerController::Find()) {
            // One direction, taken from the launcher and not from each pivot, turns them all.
            // Height is dropped so they stay level, and a zero vector is skipped because it gives
            // no direction to look along.
            Engine::Vector3 direction = car->transform().position() - transform().position();
            direction.y = 0.0f;
            if (direction.sqrMagnitude() > 0.0f)
                for (const auto& pivot : focusPivorts)
                    if (pivot) pivot->SetRotation(Engine::Quaternion::LookRotation(direction));
        }
    }

    timer -= Engine::Time::deltaTime();
    // With shootInterval 2 and prepareTime 0.5 the wind-up starts about 1.5 seconds after a shot.
    // The flag limits it to one play per shot, since the time condition stays true until the clock
    // restarts.
    if (prepareFx && !playedPrepareFx && timer <= prepareTime) {
        prepareFx->Play();
        playedPrepareFx = true;
    }
    if (timer < 0.0f) {
        // Set before Fire, so an override that changes the timer keeps its value. The overshoot
        // below 0 is dropped, and a long frame still gives one shot at most.
        timer = shootInterval;
        Fire();
        playedPrepareFx = false;
    }
}

// An override of Fire that skips the base has to call this itself, as BulletLauncher_Aim does. A
// looping fire effect is left out because UpdateBase switches its object on and off.
void BulletLauncher::PlayShotFeedback()
{
    if (animator) animator->SetTrigger("Fire");
    if (!fireFxLoop && fireFx) fireFx->Play();
    if (!audioName.empty())
        if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio(audioName, false);
}

void BulletLauncher::Fire()
{
    PlayShotFeedback();
}

Engine::Ref<Engine::GameObject> BulletLauncher::SpawnBullet(const BulletShootPivotConfig& pivot)
{
    // An incomplete pivot or an empty answer from the pool gives an empty reference, so callers
    // must check the result before using it.
    if (!pivot.bulletTemplate || !pivot.shootPivort) return {};
    auto bullet = WeaponPool::Take(pivot.bulletTemplate);
    if (!bullet) return {};
    if (auto level = LevelController::Instance())
        if (level->dynamicGroup) bullet->transform().SetParent(level->dynamicGroup, true);
    // The pose is set after parenting, so the bullet ends up at the pivot whatever its new parent
    // is. InitBullet comes last and can read the final pose.
    bullet->transform().SetPositionAndRotation(pivot.shootPivort->position(), pivot.shootPivort->rotation());
    if (auto base = bullet->GetComponent<BulletBase>()) base->InitBullet(owner, damageArgs, this);
    return bullet;
}
