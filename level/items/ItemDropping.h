#pragma once
// ItemDropping: the drop motion of a dropped pickup: thrown out of the car, bouncing, then lying
// still. What the pickups use so far: the state and StopDroping (a magnet took the pickup).
#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

class ItemDropping : public Engine::Cloneable<ItemDropping, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ItemDropping)
    ZANDREL_NESTED_ENUM(MoveState, int32_t, (Explode, 0)(Bounce, 1)(Droped, 2))

    bool enableClosePlayer = false;
    MoveState State = MoveState::Explode;

    void StopDroping() { State = MoveState::Droped; }

protected:
    void OnEnable() override;
};
