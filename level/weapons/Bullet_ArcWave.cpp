/*
 * Runs a wave whose radius, damage and effect size follow curves over its flight. Initialisation
 * stores the starting damage and the first radius and centre; each move step then refreshes them
 * and searches for targets. The sphere search is the coarse filter, and InArc narrows its hits to
 * the band. The damage record of the hit box is shared state: it is rewritten every frame and
 * handed to the targets.
 */
#include "level/weapons/Bullet_ArcWave.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include <algorithm>
#include <span>

#include "core/scene/LayerManager.h"
#include "core/scene/PhysicsUtility.h"
#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/IDamageable.h"

ZANDREL_REFLECT(Bullet_ArcWave, BulletBase_StraightLine)
{
    setting("damageRatioCurve", &Bullet_ArcWave::damageRatioCurve);
    setting("damageAngle", &Bullet_ArcWave::damageAngle);
    setting("damageMaxWidth", &Bullet_ArcWave::damageMaxWidth);
    setting("useValidTime", &Bullet_ArcWave::useValidTime);
    setting("baseRadius", &Bullet_ArcWave::baseRadius);
    setting("damageAreaRadiusRatioCurve", &Bullet_ArcWave::damageAreaRadiusRatioCurve);
    setting("baseOffsetValue", &Bullet_ArcWave::baseOffsetValue);
    setting("centerPointOffsetCurve", &Bullet_ArcWave::centerPointOffsetCurve);
    setting("fxBaseSize", &Bullet_ArcWave::fxBaseSize);
    setting("fxTarget", &Bullet_ArcWave::fxTarget);
    setting("drawGizmos", &Bullet_ArcWave::drawGizmos);
}

void Bullet_ArcWave::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender,
                                const std::shared_ptr<DamageArgs>& args, BulletLauncher* launcher)
{
    BulletBase_StraightLine::InitBullet(sender, args, launcher);
    // Follows the base initialisation, since it reads the hit box's damage record and the wave's
    // position.
    SetUpWave();
}

void Bullet_ArcWave::InitBullet()
{
    BulletBase_StraightLine::InitBullet();
    SetUpWave();
}

void Bullet_ArcWave::SetUpWave()
{
    // Kept as the fixed base for the curve. Scaling the current value instead would multiply the
    // ratios up from frame to frame.
    initialDamagePoint = attackBox && attackBox->damage ? attackBox->damage->damagePoint : 0.0f;
    movingTime = 0.0f;
    const float radiusRatio = damageAreaRadiusRatioCurve.Evaluate(0.0f);
    normalizedRadius = radiusRatio * baseRadius;
    if (fxTarget) fxTarget->SetLocalScale(Engine::Vector3::one() * (radiusRatio * fxBaseSize));
    normalizedCenterPoint =
        transform().position() + Engine::Vector3::forward() * (centerPointOffsetCurve.Evaluate(0.0f) * baseOffsetValue);
}

bool Bullet_ArcWave::InArc(Engine::Vector3 point) const
{
    Engine::Vector3 offset = point - normalizedCenterPoint;
    // Height is ignored, so only the distance along the ground counts.
    offset.y = 0.0f;
    const float length = offset.magnitude();
    // With radius 5 and width 2 a target at 3 is inside and one at 5 is outside. While the radius
    // is smaller than the width the lower bound is negative and the band reaches to the centre.
    if (length >= normalizedRadius || length < normalizedRadius - damageMaxWidth) return false;
    return Engine::Vector3::Angle(offset, transform().forward()) < damageAngle * 0.5f;
}

void Bullet_ArcWave::UpdateBulletMove()
{
    BulletBase_StraightLine::UpdateBulletMove();
    movingTime += Engine::Time::deltaTime();
    // After 1 s of a 4 s life the curves are read at 0.25, or at 1 with useValidTime. A
    // lifeDuration of 0 reads them at 0 instead of dividing by zero.
    const float t = useValidTime ? movingTime : (lifeDuration != 0.0f ? movingTime / lifeDuration : 0.0f);
    // The lower limit keeps a curve that dips below zero from producing negative damage.
    if (attackBox && attackBox->damage)
        attackBox->damage->damagePoint = initialDamagePoint * std::max(0.0f, damageRatioCurve.Evaluate(t));
    const float radiusRatio = damageAreaRadiusRatioCurve.Evaluate(t);
    normalizedRadius = radiusRatio * baseRadius;
    if (fxTarget) fxTarget->SetLocalScale(Engine::Vector3::one() * (radiusRatio * fxBaseSize));
    normalizedCenterPoint =
        transform().position() + Engine::Vector3::forward() * (centerPointOffsetCurve.Evaluate(0.0f) * baseOffsetValue);
    if (!attackBox) return;

    static const int32_t enemyMask = Engine::LayerMask::GetMask({LayerManager::Enemy});
    auto& hits = PhysicsUtility::CachedHits;
    const int32_t count = Engine::Physics::SphereCastNonAlloc(normalizedCenterPoint, normalizedRadius,
                                                              transform().forward(), std::span(hits), 0.0f, enemyMask);
    // A hit may free the wave (and change its box); the box and record stay the ones of this frame.
    const Engine::Ref<AttackBox> box = attackBox;
    for (int32_t i = 0; i < count; ++i) {
        Engine::Collider* collider = hits[static_cast<size_t>(i)].collider.Get();
        // An earlier hit in this loop may have destroyed this collider or the box.
        if (!collider || collider->IsDestroyed() || !box) continue;
        if (!TagManager::CheckTag(*collider, box->targetTags)) continue;
        // Judged by the transform's position, not the collider's edge: a large target touching the
        // sphere is skipped while its position lies outside the band.
        if (!InArc(collider->transform().position())) continue;
        Engine::Ref<Engine::GameObject> target(&collider->gameObject());
        if (auto damageable = target->GetComponent<IDamageable>()) {
            damageable->Damage(box->damage);
            // Damage may destroy the target or the box, so both are tested again before the event
            // is raised.
            if (target && box) box->DamageEvent.Raise(*target);
        }
    }
}
