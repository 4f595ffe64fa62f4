/*
 * Gives the timed item effects their action on the car or on nearby items, on top of the common
 * BaseEffect behaviour. OnAddEffect starts an effect, OnUpdate advances it, OnRemoveEffect undoes
 * it, and CombineEffect lets a running instance absorb a new start. Instances come from a pool, so
 * state left by an earlier run has to be reset. Sprint and attribute effects leave the car's state
 * alone while SharesFixedType holds; the shield registers itself on the car, and the magnet keeps
 * its own list of items to pull.
 */
#include "level/items/ItemEffects.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/CameraEffectController.h"
#include "level/flow/LevelStateMachine.h"
#include "level/items/CollectableItem.h"
#include "level/items/ItemDropping.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ShieldEffect.h"
#include "level/player/IModifierController.h"
#include "level/player/PlayerController.h"
#include "level/render/ParticleSystemPlayHelper.h"
#include "ui/audio/GameAudioManager.h"

#include <algorithm>

ZANDREL_REFLECT(SprintEffect, BaseEffect)
{
    prop("sprintEffectFlag", &SprintEffect::sprintEffectFlag);
    prop("sprintFlickFlag", &SprintEffect::sprintFlickFlag);
    implements<IEffectCombinable>();
}

ZANDREL_REFLECT(AttributeModifierEffect, BaseEffect)
{
    setting("atributeID", &AttributeModifierEffect::atributeID);
    implements<IEffectCombinable>();
}

ZANDREL_REFLECT(ShieldEffect, BaseEffect)
{
    setting("delayBrokenTime", &ShieldEffect::delayBrokenTime);
    setting("invicinbleTime", &ShieldEffect::invicinbleTime);
    setting("glowFx", &ShieldEffect::glowFx);
    setting("brokenFx", &ShieldEffect::brokenFx);
    implements<IEffectCombinable>();
}

ZANDREL_REFLECT(MagnetEffect, BaseEffect)
{
    setting("acceleration", &MagnetEffect::acceleration);
    setting("offset", &MagnetEffect::offset);
    setting("maxMoveTime", &MagnetEffect::maxMoveTime);
    prop("disabled", &MagnetEffect::disabled);
    implements<IEffectCombinable>();
}

ZANDREL_REFLECT(ReviveSprintEffect, BaseEffect) {}

namespace {

void RestartRush()
{
    if (auto audio = GameAudioManager::Instance()) {
        audio->StopSingleAudio(SprintEffect::RushAudio);
        audio->PlaySingleAudio(SprintEffect::RushAudio, false);
    }
}

void StartCameraEffect(const char* name)
{
    if (auto camera = CameraEffectController::Instance()) camera->AddCameraEffect(name, {});
}

// A merge keeps the longer of the time left and the new start's duration.
void KeepLongerTimer(BaseEffect& self, const BaseEffect& other)
{
    // Times are not added: 3 seconds left and a new start of 8 give 8, while 9 left stays 9.
    self.SetCurrentTimer(std::max(self.CurrentTimer(), other.EffectDuration()));
}

} // namespace

// ---- SprintEffect ----

void SprintEffect::OnEnable()
{
    if (!EffectManager || SharesFixedType()) return;
    // Only the PowerUpSprint bit is set here and cleared in OnDisable, so other sprint types on
    // the car are kept.
    if (auto car = PlayerController::Find())
        car->SetCurrentSprintType(car->CurrentSprintType() | PlayerController::SprintSpeedUpType::PowerUpSprint);
}

void SprintEffect::OnDisable()
{
    if (!EffectManager || SharesFixedType()) return;
    // The spare of a merge goes back to the pool while the sprint it merged into runs on.
    for (const auto& running : EffectManager->RunningEffects(gameObject().name()))
        if (running && running.Get() != this) return;
    if (auto car = PlayerController::Find())
        car->SetCurrentSprintType(car->CurrentSprintType() & ~PlayerController::SprintSpeedUpType::PowerUpSprint);
}

// Shared by a start and a merge. Clearing both flags lets the closing cues play again when a merge
// has moved the end further away.
void SprintEffect::StartCues()
{
    StartCameraEffect(CodeCalledCameraEffect::SprintSpeedUpEffect);
    sprintEffectFlag = false;
    sprintFlickFlag = false;
    RestartRush();
}

void SprintEffect::OnAddEffect()
{
    BaseEffect::OnAddEffect();
    SetCurrentTimer(EffectDuration());
    StartCues();
}

void SprintEffect::OnUpdate()
{
    BaseEffect::OnUpdate();
    // An unlimited sprint has no end to announce.
    if (EffectDuration() == 0.0f) return;
    // Each flag lets its cue run once per countdown. It is set even if SharesFixedType held the
    // cue back, so a skipped cue is not made up later.
    if (!sprintEffectFlag && CurrentTimer() < ResetCameraTime) {
        if (!SharesFixedType()) StartCameraEffect(CodeCalledCameraEffect::ResetSprintSpeedUpEffect);
        sprintEffectFlag = true;
    }
    if (!sprintFlickFlag && CurrentTimer() < FlickTime) {
        if (!SharesFixedType())
            if (auto car = PlayerController::Find()) car->EnableFlickInvincible();
        sprintFlickFlag = true;
    }
}

bool SprintEffect::CombineEffect(BaseEffect& other)
{
    KeepLongerTimer(*this, other);
    StartCues();
    return true;
}

// ---- AttributeModifierEffect ----

void AttributeModifierEffect::OnAddEffect()
{
    BaseEffect::OnAddEffect();
    // Adds to the value found, and removal subtracts from what it then finds: 2 becomes 3, another
    // source makes it 4, and removal leaves 3.
    if (!SharesFixedType() && AttributeModifier)
        AttributeModifier->SetAttributeValue(atributeID, AttributeModifier->GetAttributeValue(atributeID) + 1.0f);
}

void AttributeModifierEffect::OnRemoveEffect()
{
    BaseEffect::OnRemoveEffect();
    if (!SharesFixedType() && AttributeModifier)
        AttributeModifier->SetAttributeValue(atributeID, AttributeModifier->GetAttributeValue(atributeID) - 1.0f);
}

bool AttributeModifierEffect::CombineEffect(BaseEffect& other)
{
    // The running instance has already added its 1 and takes off only 1, so a merge changes just
    // the time.
    KeepLongerTimer(*this, other);
    return true;
}

// ---- ShieldEffect ----

ShieldEffect::ShieldEffect(const ShieldEffect& other)
    : Cloneable(other), IEffectCombinable(other), delayBrokenTime(other.delayBrokenTime),
      invicinbleTime(other.invicinbleTime), glowFx(other.glowFx), brokenFx(other.brokenFx)
{
}

void ShieldEffect::HoldOnCar()
{
    if (auto car = PlayerController::Find()) car->shieldEffect = Engine::Ref<ShieldEffect>(this);
    if (glowFx) glowFx->SetActive(true);
}

void ShieldEffect::OnAddEffect()
{
    BaseEffect::OnAddEffect();
    SetCurrentTimer(EffectDuration());
    HoldOnCar();
}

void ShieldEffect::HandleDamage()
{
    // The shield stays on the car with delayBrokenTime left; the car's link to it is cleared only
    // in OnRemoveEffect.
    SetCurrentTimer(delayBrokenTime);
    SetDisplayCount(true);
    if (glowFx) glowFx->SetActive(false);
    if (brokenFx) ParticleSystemPlayHelper::PlayFx(brokenFx, true);
}

void ShieldEffect::OnRemoveEffect()
{
    BaseEffect::OnRemoveEffect();
    // Another shield may have taken the slot through HoldOnCar, and its link must survive the end
    // of this one.
    if (auto car = PlayerController::Find())
        if (car->shieldEffect.Get() == this) car->shieldEffect = nullptr;
}

// Unlike the other merges this one adds: 4 seconds left plus 10 gives 14, capped at MaxDuration.
// The duration becomes the same sum and is set first, so the timer is measured against the new
// length. HoldOnCar brings back a glow that damage had turned off.
bool ShieldEffect::CombineEffect(BaseEffect& other)
{
    const float timer = std::clamp(CurrentTimer() + other.EffectDuration(), 0.0f, MaxDuration);
    SetEffectDuration(timer);
    SetCurrentTimer(timer);
    HoldOnCar();
    return true;
}

// ---- MagnetEffect ----

MagnetEffect::MagnetEffect(const MagnetEffect& other)
    : Cloneable(other), IEffectCombinable(other), acceleration(other.acceleration), offset(other.offset),
      maxMoveTime(other.maxMoveTime), destination(other.destination)
{
}

void MagnetEffect::Awake()
{
    movingTargets.clear();
    pendingList.clear();
    if (auto car = PlayerController::Find()) destination = Engine::Ref<Engine::Transform>(&car->transform());
}

void MagnetEffect::SetTriggerEnabled(bool enabled)
{
    for (const auto& collider : gameObject().GetComponents<Engine::Collider>())
        if (collider) collider->SetEnabled(enabled);
}

// Readies a pooled instance: OnRemoveEffect left the colliders off, disabled set and possibly old
// items listed. The car is looked up only if no destination is held yet.
void MagnetEffect::ResetData()
{
    BaseEffect::ResetData();
    movingTargets.clear();
    pendingList.clear();
    if (!destination)
        if (auto car = PlayerController::Find()) destination = Engine::Ref<Engine::Transform>(&car->transform());
    SetTriggerEnabled(true);
    disabled = false;
}

void MagnetEffect::OnTriggerEnter(Engine::Collider& other)
{
    if (disabled || !other.gameObject().CompareTag("Collectable")) return;
    auto item = other.gameObject().GetComponent<CollectableItem>();
    // The mark keeps an item from being listed twice, for example on touching a second collider.
    // Items on a spline are left to that movement.
    if (!item || item->splineMove || item->markedAsMagnetEffected) return;
    item->markedAsMagnetEffected = true;
    if (auto dropping = other.gameObject().GetComponent<ItemDropping>()) dropping->StopDroping();
    movingTargets.push_back({Engine::Ref<Engine::Transform>(&other.gameObject().transform()), item, 0.0f, 0.0f});
}

void MagnetEffect::OnUpdate()
{
    BaseEffect::OnUpdate();
    if (disabled) return;
    const auto machine = LevelStateMachine::GetInstance();
    // The base update has already run, so frozen game time halts only the pull.
    if (machine && machine->GameTimeFrozon()) return;
    MoveTargets();
}

// Units to drop are gathered in pendingList and erased after the loop, since erasing from
// movingTargets inside it would invalidate the iteration.
void MagnetEffect::MoveTargets()
{
    const float dt = Engine::Time::deltaTime();
    const bool hasDestination = static_cast<bool>(destination);
    for (TargetItemUnit& unit : movingTargets) {
        if (!unit.target || !unit.target->gameObject().activeInHierarchy()) {
            pendingList.push_back(unit);
            continue;
        }
        unit.timeMoved += dt;
        if (!unit.item || unit.item->splineMove) {
            pendingList.push_back(unit);
            continue;
        }
        if (!hasDestination) continue;
        unit.speed += acceleration * dt;
        const Engine::Vector3 position = unit.target->position();
        const Engine::Vector3 direction = (destination->position() + offset - position).normalized();
        unit.target->SetPosition(position + direction * unit.speed);
        // An item that overshoots or falls behind still arrives once maxMoveTime is reached. It
        // stays listed and is put back at the destination each frame until it goes inactive or
        // starts a spline move.
        if (unit.timeMoved >= maxMoveTime) unit.target->SetPosition(destination->position());
    }
    if (pendingList.empty()) return;
    std::erase_if(movingTargets, [this](const TargetItemUnit& unit) {
        return std::any_of(pendingList.begin(), pendingList.end(),
                           [&unit](const TargetItemUnit& p) { return p.target == unit.target; });
    });
    pendingList.clear();
}

void MagnetEffect::OnRemoveEffect()
{
    // A repeated call does nothing until ResetData clears disabled. Items still listed are no
    // longer pulled, as OnUpdate returns early.
    if (disabled) return;
    disabled = true;
    SetTriggerEnabled(false);
    BaseEffect::OnRemoveEffect();
}

bool MagnetEffect::CombineEffect(BaseEffect& other)
{
    KeepLongerTimer(*this, other);
    return true;
}
