#pragma once
// HorizontalMoveAnimAddition: meant to play turn animations by lateral speed. HorizontalMove only
// remembers the speed band (index i when list[i] <= |speed| < list[i + 1], else the last index; 0
// for a speed within 1 of zero) and the direction; nothing reads them, and the per-frame step and
// the animation-event handler do nothing.
#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <vector>

class HorizontalMoveAnimAddition : public Engine::Cloneable<HorizontalMoveAnimAddition, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(HorizontalMoveAnimAddition)
    ZANDREL_NESTED_ENUM(HorizontalMoveType, int32_t, (None, 0)(Left, 1)(Right, 2))

    // Setting: the lower speed of each band.
    std::vector<float> animEventFlagCorrespondSpeed;

    int32_t speedIndex = 0;
    HorizontalMoveType moveType = HorizontalMoveType::None;

    void HorizontalMove(float speed);
    void AnimDo_SetAnimSpeed(int32_t eventFlag);
};
