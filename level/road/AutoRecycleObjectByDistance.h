#pragma once
#include "engine/MonoBehaviour.h"

// AutoRecycleObjectByDistance: hands its object back to the road spawner's pool once the player
// car is more than recyleDistanceToPlayer past it (at once when there is no player car).
class AutoRecycleObjectByDistance : public Engine::Cloneable<AutoRecycleObjectByDistance, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AutoRecycleObjectByDistance)
    float recyleDistanceToPlayer = 20.0f;

protected:
    void Update() override;
};
