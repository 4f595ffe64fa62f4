#pragma once
// FeverEnemyGroup: the component on a fever enemy group's pooled object. What the road uses of it
// so far: spawning the group's members when the road places the group at its point.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>

class FeverEnemyGroupPoint;
namespace Engine {
class GameObject;
}

class FeverEnemyGroup : public Engine::Cloneable<FeverEnemyGroup, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(FeverEnemyGroup)

    // Template setting: the member car.
    Engine::Ref<Engine::GameObject> enemyTemplate;

    float shootIntervalFactor = 0.0f;
    // The members spawned for the current placement.
    int32_t feverItemCount = 0;

    // One member (a tracked road object of the level pool) at each member position of the point,
    // under the level controller's dynamicGroup, given its level attributes; then the point's
    // shoot-interval factor. Missing positions, and everything without a template or a road
    // spawner, are skipped.
    void InitFeverGroupOnSpawnChunk(const FeverEnemyGroupPoint& point);
};
