/*
 * Warns lanes with a marker and, once a countdown has run out, drops missiles on them from the
 * launcher's bullet list. In both launchers Fire only marks lanes and starts spawnMissileTimer;
 * UpdateFrame runs it down, and the frame that takes it below zero does the drop. The strike
 * launcher fixes its lanes at the shot, while the tracing one may move its single lane before the
 * drop. Both create missiles through DropMissileOnRoad. For the strike launcher Awake has to come
 * before InitLauncher, which caps the missile count by the lane list built there.
 */
#include "level/weapons/BulletLauncher_Missile.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include <algorithm>

#include "core/numbers/MathUtility.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeType.h"
#include "level/player/IModifierController.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletBase.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/WeaponPool.h"

using Corvane::Zandrel::AttributeType;

ZANDREL_REFLECT(BulletLauncher_Missile, BulletLauncher)
{
    setting("missileCount", &BulletLauncher_Missile::missileCount);
    setting("randomMissileRoads", &BulletLauncher_Missile::randomMissileRoads);
    setting("creatMissileTime", &BulletLauncher_Missile::creatMissileTime);
    setting("useRandomWeightAvailable", &BulletLauncher_Missile::useRandomWeightAvailable);
    setting("availableWeight", &BulletLauncher_Missile::availableWeight);
    setting("usePlayerPosSpawn", &BulletLauncher_Missile::usePlayerPosSpawn);
    setting("spawnDistanceToPlayer", &BulletLauncher_Missile::spawnDistanceToPlayer);
    prop("spawnMissileTimer", &BulletLauncher_Missile::spawnMissileTimer);
}

ZANDREL_REFLECT(BulletLauncher_TraceMissile, BulletLauncher)
{
    setting("maxTraceCount", &BulletLauncher_TraceMissile::maxTraceCount);
    setting("traceTime", &BulletLauncher_TraceMissile::traceTime);
    setting("creatMissileTime", &BulletLauncher_TraceMissile::creatMissileTime);
    setting("usePlayerPosSpawn", &BulletLauncher_TraceMissile::usePlayerPosSpawn);
    setting("spawnDistanceToPlayer", &BulletLauncher_TraceMissile::spawnDistanceToPlayer);
    prop("spawnMissileTimer", &BulletLauncher_TraceMissile::spawnMissileTimer);
}

namespace {
bool InGameProcess()
{
    auto level = LevelController::Instance();
    return level && level->GameProcessState() == LevelController::GameProcess::During;
}

// A float count read as an integer, toward zero, within the int range.
int32_t CountOf(float value)
{
    // The negated comparison also catches NaN, which compares false with everything and gives 0.
    // Converting an out-of-range float to an integer is undefined, so both ends are cut off before
    // the cast. Inside the range 2.9 becomes 2 and -2.9 becomes -2.
    if (!(value > -2147483648.0f)) return value != value ? 0 : INT32_MIN;
    if (value >= 2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(value);
}
} // namespace

// Returns an empty reference when the list is empty, the drawn entry has no template or the pool
// gives no object.
Engine::Ref<Engine::GameObject> DropMissileOnRoad(BulletLauncher& launcher, RoadNumberID road, bool usePlayerPosSpawn,
                                                  float spawnDistanceToPlayer)
{
    if (launcher.bulletConfig.empty()) return {};
    // Relies on the integer Range leaving out its upper bound, so the index runs from 0 to size -
    // 1.
    const auto& entry = launcher.bulletConfig[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(launcher.bulletConfig.size())))];
    if (!entry.bulletTemplate) return {};
    auto missile = WeaponPool::Take(entry.bulletTemplate);
    if (!missile) return {};
    auto level = LevelController::Instance();
    const Engine::Vector3 pivot = entry.shootPivort ? entry.shootPivort->position() : launcher.transform().position();
    float z = pivot.z;
    // With the car at z 40 and a distance of 30 the missile starts at z 70. If no car is found,
    // the pivot's z stays in use.
    if (usePlayerPosSpawn)
        if (auto car = PlayerController::Find()) z = car->transform().position().z + spawnDistanceToPlayer;
    const float x = level ? level->GetMissilePositionX(road) : 0.0f;
    missile->transform().SetPositionAndRotation(Engine::Vector3(x, pivot.y, z),
                                                Engine::Quaternion::LookRotation(Engine::Vector3::back()));
    // Must follow the placement: initialisers such as those of Landmine and Bullet_ArcWave read
    // the object's position.
    if (auto bullet = missile->GetComponent<BulletBase>()) bullet->InitBullet();
    return missile;
}

// ---- road missile strike ----

void BulletLauncher_Missile::Awake()
{
    BulletLauncher::Awake();
    // Without a level the list stays empty, and InitLauncher then clamps the count to 0. Entries
    // are taken over as listed, so the drawn lanes are distinct only if randomMissileRoads names
    // each lane once.
    validRandomRoadsList.clear();
    if (auto level = LevelController::Instance())
        for (const auto road : randomMissileRoads)
            if (level->CheckMissileHintAvailible(road)) validRandomRoadsList.push_back(road);
}

void BulletLauncher_Missile::InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                                          std::shared_ptr<WeaponInternalAbility> abilityData)
{
    BulletLauncher::InitLauncher(launcherOwner, std::move(abilityData));
    if (useRandomWeightAvailable) {
        // Rolled once per mounting, so the result holds for every shot until the next
        // InitLauncher. A weight of 0 never passes; 0.25 passes about one time in four. After a
        // failed roll the count is left as it was, since Fire and UpdateFrame both stop at the
        // flag.
        missileLauncherAvailable = Engine::Random::value() < availableWeight;
        if (!missileLauncherAvailable) return;
    } else {
        missileLauncherAvailable = true;
    }
    // Each bonus is truncated on its own before it is added: two bonuses of 0.6 add nothing.
    int32_t count = missileCount;
    if (owner)
        if (auto store = owner->AttributeModifier())
            count += CountOf(store->GetAttributeValue(AttributeType::LauncherMissileCount));
    if (internalAbility) count += CountOf(internalAbility->GetAbilityValue(AttributeType::LauncherMissileCount));
    // One missile per lane at most: 3 configured plus a bonus of 2 gives 5, but with four valid
    // lanes the result is 4. A negative total becomes 0.
    validMissileCount = std::clamp(count, 0, static_cast<int32_t>(validRandomRoadsList.size()));
}

void BulletLauncher_Missile::UpdateFrame()
{
    if (!missileLauncherAvailable) return;
    UpdateBase();
    // The drop happens once per countdown, because afterwards the timer is negative and this test
    // fails. At 0.01 left, a frame of 0.016 s gives -0.006 and spawns.
    if (spawnMissileTimer >= 0.0f) {
        spawnMissileTimer -= Engine::Time::deltaTime();
        if (spawnMissileTimer < 0.0f) SpawnMissiles();
    }
}

void BulletLauncher_Missile::Fire()
{
    if (!InGameProcess() || !missileLauncherAvailable) return;
    // A new shot during a running countdown restarts it and replaces the waiting lanes.
    // creatMissileTime must not be negative, or the timer would count as idle and nothing would
    // drop.
    spawnMissileTimer = creatMissileTime;
    // Shuffles a copy, so the list from Awake keeps its order.
    std::vector<RoadNumberID> roads = validRandomRoadsList;
    MathUtility::Shuffle(roads);
    // The inner max keeps a negative count from turning into a huge size_t; the outer min lets
    // resize only shorten the list.
    roads.resize(std::min(roads.size(), static_cast<size_t>(std::max(validMissileCount, 0))));
    waitShootRoads = std::move(roads);
    if (auto level = LevelController::Instance())
        for (const auto road : waitShootRoads) level->EnableMissileHint(road);
}

void BulletLauncher_Missile::SpawnMissiles()
{
    // Tested again because the game process can end during the countdown. The strike is then
    // dropped for good, as the timer is already negative.
    if (!InGameProcess()) return;
    PlayShotFeedback();
    for (const auto road : waitShootRoads) DropMissileOnRoad(*this, road, usePlayerPosSpawn, spawnDistanceToPlayer);
}

// ---- lane-tracking missile ----

void BulletLauncher_TraceMissile::Awake()
{
    BulletLauncher::Awake();
    if (auto car = PlayerController::Find()) targetTrans = Engine::Ref<Engine::Transform>(&car->transform());
}

void BulletLauncher_TraceMissile::UpdateFrame()
{
    if (!CheckLauncherAvailable()) return;
    UpdateBase();
    if (spawnMissileTimer >= 0.0f) {
        spawnMissileTimer -= Engine::Time::deltaTime();
        if (spawnMissileTimer < 0.0f) DropMissileOnRoad(*this, preRoadID, usePlayerPosSpawn, spawnDistanceToPlayer);
    }
    // With creatMissileTime 3 and traceTime 2 the check comes about 1 s after a warning. If the
    // car changes lane before each of three allowed checks, the missile falls after about 1 + 1 +
    // 1 + 3 = 6 s.
    if (!checkTargetMovedFlag && currentTraceCount < maxTraceCount && spawnMissileTimer < traceTime) {
        // Set before the call because CheckTargetRoad clears it again when it starts a new
        // countdown; the reverse order would block the next check.
        checkTargetMovedFlag = true;
        CheckTargetRoad();
    }
}

void BulletLauncher_TraceMissile::Fire()
{
    // Covers a car that did not exist yet in Awake. Without a car or a level the shot is skipped
    // and no state changes.
    if (!targetTrans)
        if (auto car = PlayerController::Find()) targetTrans = Engine::Ref<Engine::Transform>(&car->transform());
    if (!targetTrans) return;
    auto level = LevelController::Instance();
    if (!level) return;
    currentTraceCount = 0;
    spawnMissileTimer = creatMissileTime;
    preRoadID = level->GetMissileIDByPosition(targetTrans->position().x);
    level->EnableMissileHint(preRoadID);
    checkTargetMovedFlag = false;
}

void BulletLauncher_TraceMissile::CheckTargetRoad()
{
    auto level = LevelController::Instance();
    if (!level || !targetTrans) return;
    const RoadNumberID road = level->GetMissileIDByPosition(targetTrans->position().x);
    // The flag stays set here, so a car that changes lane later in this countdown is no longer
    // followed.
    if (road == preRoadID) return;
    level->EnableMissileHint(road);
    spawnMissileTimer = creatMissileTime;
    ++currentTraceCount;
    preRoadID = road;
    checkTargetMovedFlag = false;
}
