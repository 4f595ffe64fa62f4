/*
 * Keeps a beam's hit box sized to what lies ahead and switches it on and off by time. Awake
 * prepares the ray's mask and the base damage, InitLauncher sets the damage for the mount, Fire
 * starts the clock, and UpdateLauncher measures, scales and times the beam every frame. Whether
 * the beam is on is read from the box's game object itself, so no separate flag can disagree with
 * it.
 */
#include "level/weapons/BulletLauncher_Laser.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include <algorithm>
#include <cmath>

#include "core/scene/LayerManager.h"
#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"

ZANDREL_REFLECT(BulletLauncher_Laser, BulletLauncher)
{
    setting("scaleRatio", &BulletLauncher_Laser::scaleRatio);
    setting("laserDuration", &BulletLauncher_Laser::laserDuration);
    setting("laserRange", &BulletLauncher_Laser::laserRange);
    setting("laserAttackBox", &BulletLauncher_Laser::laserAttackBox);
    prop("laserTimer", &BulletLauncher_Laser::laserTimer);
}

namespace {
bool HasTag(const std::vector<std::string>& tags, const char* tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
} // namespace

void BulletLauncher_Laser::Awake()
{
    BulletLauncher::Awake();
    if (!laserAttackBox) return;
    // Saved once from the template so that InitLauncher can add to it afresh: with 5 here and 10
    // from the launcher, each mount gives 15 and not a growing sum.
    if (laserAttackBox->damage) initalDamagePoint = laserAttackBox->damage->damagePoint;
    // These layers stop the beam whatever its targets are; the player and enemy layers join only
    // if the box's tags name them.
    targetMask = Engine::LayerMask::GetMask({LayerManager::GPE, LayerManager::SlopeGPE, LayerManager::Slope});
    if (HasTag(laserAttackBox->targetTags, TagManager::Player))
        targetMask |= Engine::LayerMask::GetMask({LayerManager::Player});
    if (HasTag(laserAttackBox->targetTags, TagManager::Enemy))
        targetMask |= Engine::LayerMask::GetMask({LayerManager::Enemy});
}

bool BulletLauncher_Laser::BeamOn() const
{
    return laserAttackBox && laserAttackBox->gameObject().activeSelf();
}

void BulletLauncher_Laser::SetBeam(bool on)
{
    if (laserAttackBox && laserAttackBox->gameObject().activeSelf() != on) laserAttackBox->gameObject().SetActive(on);
}

void BulletLauncher_Laser::InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                                        std::shared_ptr<WeaponInternalAbility> abilityData)
{
    BulletLauncher::InitLauncher(launcherOwner, std::move(abilityData));
    SetBeam(false);
    if (laserAttackBox && laserAttackBox->damage)
        laserAttackBox->damage->damagePoint = initalDamagePoint + damageArgs->damagePoint;
}

void BulletLauncher_Laser::Fire()
{
    PlayShotFeedback();
    // A shot while the beam is still on restarts its full duration.
    laserTimer = 0.0f;
    SetBeam(true);
}

void BulletLauncher_Laser::UpdateLauncher()
{
    if (!laserAttackBox) return;
    Engine::Transform& box = laserAttackBox->transform();
    float length = laserRange.y;
    // The length is the world z distance to the collider's transform, not to the point hit, so it
    // fits beams that run along z.
    if (Engine::Physics::Raycast(box.position(), box.forward(), frontHitInfo, laserRange.y, targetMask) &&
        frontHitInfo.collider)
        length = std::fabs(frontHitInfo.collider->transform().position().z - box.position().z);
    Engine::Vector3 scale = box.localScale();
    // With the defaults a length of 10 gives a scale of 1.98 and the full 20 gives 3.96; a length
    // of 0.3 would give 0.0594 and is raised to 0.1.
    scale.z = Engine::Mathf::Clamp(scaleRatio * length, laserRange.x, laserRange.y);
    box.SetLocalScale(scale);

    if (CheckLauncherAvailable()) {
        if (lastLauncherAvailableFlag) {
            SetBeam(true);
            lastLauncherAvailableFlag = false;
        }
        // Time counts only while shooting is allowed: a 2 second beam interrupted at 0.5 comes
        // back with 1.5 left.
        laserTimer += Engine::Time::deltaTime();
        if (laserTimer > laserDuration) SetBeam(false);
    } else if (BeamOn()) {
        // The flag is set only when a lit beam is cut off, so one that had already run out is not
        // switched on again afterwards.
        SetBeam(false);
        lastLauncherAvailableFlag = true;
    }
}
