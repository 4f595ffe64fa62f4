/*
 * Steers a missile along a timed path to an enemy, or straight ahead when it has none. Both
 * InitBullet forms end in SetUpTrace, which fixes speed, start, target, flight time and swing
 * side; UpdateBulletMove then derives the position from those values and the elapsed time instead
 * of adding up steps. When the target dies, the same set-up runs again from the missile's present
 * place.
 */
#include "level/weapons/TraditionalTraceMissile.h"

#include "core/scene/LayerManager.h"
#include "core/scene/PhysicsUtility.h"
#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/player/PlayerController.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/ITraceTarget.h"

#include <algorithm>
#include <span>
#include <vector>

ZANDREL_REFLECT(TraditionalTraceMissile, BulletBase)
{
    using C = TraditionalTraceMissile;
    setting("tranceTimeRangeForFindTarget", &C::tranceTimeRangeForFindTarget);
    setting("tranceDefaultSpeed", &C::tranceDefaultSpeed);
    setting("moveXOffset", &C::moveXOffset);
    setting("moveXCurve", &C::moveXCurve);
    setting("findClosestTarget", &C::findClosestTarget);
}

namespace {
constexpr float SearchHalfWidth = 10.0f;
constexpr float SearchHalfHeight = 10.0f;

// A missile without a sender counts as the player's, so it does search for enemies.
bool Hostile(const Engine::Ref<IBulletLauncherOwner>& sender)
{
    return sender && sender->CarType() != Corvane::Zandrel::CarType::PlayerCar;
}
} // namespace

void TraditionalTraceMissile::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender,
                                         const std::shared_ptr<DamageArgs>& args, BulletLauncher* launcher)
{
    BulletBase::InitBullet(sender, args, launcher);
    SetUpTrace();
}

// Leaves out the base set-up: bulletSender keeps whatever it already holds, and that still decides
// the side.
void TraditionalTraceMissile::InitBullet()
{
    SetUpTrace();
}

void TraditionalTraceMissile::SetUpTrace()
{
    const bool hostile = Hostile(bulletSender);
    // The speed has to be known before FindTarget runs, because the search box is sized and placed
    // by it. The car's speed is read here once, so later changes of the car's speed do not reach a
    // missile in flight.
    realTraceSpeed = tranceDefaultSpeed;
    if (!hostile)
        if (auto car = PlayerController::Find()) realTraceSpeed += car->Speed();
    xOffsetScale = Engine::Random::Range(moveXOffset.x, moveXOffset.y);
    const Engine::Vector3 here = transform().position();
    initPosation = prePosation = here;
    target = FindTarget(hostile);
    if (target && target->TargetTF()) {
        // Marks the enemy as chosen, which is what FindTarget checks for impact missiles.
        target->SetTraceFlaged(true);
        targetPosition = target->TargetTF()->position();
        // The flight stays at the missile's own height; UpdateBulletMove flattens the target in
        // the same way.
        targetPosition.y = here.y;
        // The time comes from the forward distance alone: a target 30 ahead at speed 15 gives 2 s.
        realTraceTime = realTraceSpeed > 0.0f ? (targetPosition.z - here.z) / realTraceSpeed : 0.0f;
    } else {
        target = nullptr;
        realTraceTime = lifeDuration;
        targetPosition = here + Engine::Vector3(0.0f, 0.0f, 1.0f) * (lifeDuration * realTraceSpeed);
    }
    traceTimer = Timer(realTraceTime, false);
    flag = Engine::Random::value() < 0.5f ? 1 : -1;
}

Engine::Ref<ITraceTarget> TraditionalTraceMissile::FindTarget(bool hostile)
{
    // A hostile missile's target would be the player car, which offers none: it flies straight.
    if (hostile) return nullptr;
    const Engine::Vector3 here = transform().position();
    const float nearTime = tranceTimeRangeForFindTarget.x;
    const float farTime = tranceTimeRangeForFindTarget.y;
    findTargetBoxCenter = Engine::Vector3(0.0f, here.y, here.z + farTime * 0.5f * realTraceSpeed);
    findTargetBoxSize = Engine::Vector3(SearchHalfWidth, SearchHalfHeight, realTraceSpeed * (farTime - nearTime) * 0.5f);
    auto& buffer = PhysicsUtility::CachedCollider;
    const int32_t found = Engine::Physics::OverlapBoxNonAlloc(findTargetBoxCenter, findTargetBoxSize, std::span(buffer),
                                                              Engine::Quaternion::identity(),
                                                              Engine::LayerMask::GetMask({LayerManager::Enemy}));
    const bool spread = attackBox && attackBox->damage &&
                        attackBox->damage->attackType == GenericAttackType::ImpactAttack;
    std::vector<Engine::Ref<ITraceTarget>> candidates;
    for (int32_t i = 0; i < found; ++i) {
        const auto& collider = buffer[static_cast<size_t>(i)];
        if (!collider || !collider->gameObject().CompareTag(TagManager::Enemy)) continue;
        Engine::Ref<ITraceTarget> candidate = collider->gameObject().GetComponent<ITraceTarget>();
        if (!candidate || !candidate->AliveState()) continue;
        if (spread && candidate->TraceFlaged()) continue;
        // An enemy with several colliders is found several times; listing it once keeps the random
        // draw even.
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
    }
    // The buffer is shared, so it is emptied to hold no colliders after the search.
    for (auto& slot : buffer) slot = nullptr;
    if (candidates.empty()) return nullptr;
    if (!findClosestTarget) return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
    // Nearest means the smallest z; sideways distance does not count. Candidates without a target
    // node are passed over.
    Engine::Ref<ITraceTarget> nearest;
    float nearestZ = 0.0f;
    for (const auto& candidate : candidates) {
        const auto tf = candidate->TargetTF();
        if (!tf) continue;
        if (!nearest || tf->position().z < nearestZ) {
            nearest = candidate;
            nearestZ = tf->position().z;
        }
    }
    return nearest;
}

void TraditionalTraceMissile::UpdateBulletMove()
{
    if (target) {
        // The new set-up may find nobody and clear the target, hence the second check below.
        if (!target->AliveState()) SetUpTrace();
        if (target && target->AliveState() && target->TargetTF()) {
            targetPosition = target->TargetTF()->position();
            targetPosition.y = transform().position().y;
        }
    }
    traceTimer.Update();
    // The flight time stays as set up while the end point moves with the target, so the missile
    // speeds up or slows down to arrive on time. A time of zero or less puts it at the end point
    // at once.
    const float f = realTraceTime > 0.0f ? Engine::Mathf::Clamp01(traceTimer.Elapsed() / realTraceTime) : 1.0f;
    const Engine::Vector3 p = Engine::Vector3::Lerp(initPosation, targetPosition, f);
    const Engine::Vector3 position(p.x + moveXCurve.Evaluate(f) * xOffsetScale * static_cast<float>(flag), p.y, p.z);
    transform().SetPosition(position);
    const Engine::Vector3 change = position - prePosation;
    // A missile that has not moved has no direction to look in and keeps its last rotation.
    if (change.sqrMagnitude() > 0.0f) transform().SetRotation(Engine::Quaternion::LookRotation(change));
    prePosation = position;
}
