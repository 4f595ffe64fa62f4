#pragma once
// The road missile strikes. A missile is dropped on a lane from a random entry of bulletConfig: at
// the x of the lane's warning marker, the pivot's y, and the pivot's z (or the player car's z plus
// spawnDistanceToPlayer), facing backward, with its own template damage.
//   BulletLauncher_Missile       a shot (during the game process only) warns validMissileCount
//                                distinct random lanes of those that have a marker, and
//                                creatMissileTime seconds later drops one missile on each. With
//                                useRandomWeightAvailable a mounting works only with chance
//                                availableWeight. Its countdown runs even while the owner may not
//                                shoot.
//   BulletLauncher_TraceMissile  a shot warns the player car's lane; once the countdown is below
//                                traceTime it looks once whether the car changed lane and then
//                                warns the new lane with a new countdown (at most maxTraceCount
//                                times); the missile drops on the last warned lane. Nothing runs
//                                while the launcher is not available.
#include <cstdint>
#include <vector>

#include "level/road/RoadHelper.h"
#include "level/weapons/BulletLauncher.h"

class BulletLauncher_Missile : public Engine::Cloneable<BulletLauncher_Missile, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_Missile)

    int32_t missileCount = 1;
    std::vector<RoadNumberID> randomMissileRoads;
    float creatMissileTime = 3.0f;
    bool useRandomWeightAvailable = false;
    float availableWeight = 0.0f;
    bool usePlayerPosSpawn = false;
    float spawnDistanceToPlayer = 0.0f;

    bool missileLauncherAvailable = false;
    // Negative: idle.
    float spawnMissileTimer = -1.0f;
    int32_t validMissileCount = 0;
    std::vector<RoadNumberID> validRandomRoadsList;
    std::vector<RoadNumberID> waitShootRoads;

    void InitLauncher(const Engine::Ref<IBulletLauncherOwner>& launcherOwner,
                      std::shared_ptr<WeaponInternalAbility> abilityData) override;
    void Fire() override;

protected:
    void Awake() override;
    void UpdateFrame() override;

private:
    void SpawnMissiles();
};

class BulletLauncher_TraceMissile : public Engine::Cloneable<BulletLauncher_TraceMissile, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_TraceMissile)

    int32_t maxTraceCount = 3;
    float traceTime = 2.0f;
    float creatMissileTime = 3.0f;
    bool usePlayerPosSpawn = false;
    float spawnDistanceToPlayer = 0.0f;

    // Negative: idle.
    float spawnMissileTimer = -1.0f;
    Engine::Ref<Engine::Transform> targetTrans;
    RoadNumberID preRoadID = RoadNumberID::Road1;
    int32_t currentTraceCount = 0;
    // No lane check is due before the first shot.
    bool checkTargetMovedFlag = true;

    void Fire() override;

protected:
    void Awake() override;
    void UpdateFrame() override;

private:
    void CheckTargetRoad();
};

// Drops one missile of the launcher's bulletConfig on the lane.
Engine::Ref<Engine::GameObject> DropMissileOnRoad(BulletLauncher& launcher, RoadNumberID road, bool usePlayerPosSpawn,
                                                  float spawnDistanceToPlayer);
