/*
 * Sorts a lateral speed into a configured band and a left or right direction, keeping both in
 * fields.
 */
#include "level/carvisual/HorizontalMoveAnimAddition.h"

#include "engine/reflection/Type.h"

#include <cmath>

ZANDREL_REFLECT(HorizontalMoveAnimAddition, Engine::MonoBehaviour)
{
    setting("animEventFlagCorrespondSpeed", &HorizontalMoveAnimAddition::animEventFlagCorrespondSpeed);
    method("HorizontalMove", &HorizontalMoveAnimAddition::HorizontalMove);
    method("AnimDo_SetAnimSpeed", &HorizontalMoveAnimAddition::AnimDo_SetAnimSpeed);
}

void HorizontalMoveAnimAddition::HorizontalMove(float speed)
{
    const float magnitude = std::fabs(speed);
    if (magnitude < 1.0f) {
        speedIndex = 0;
    } else {
        const auto& bands = animEventFlagCorrespondSpeed;
        // Default for speeds that no pair of bands encloses. With bands {1, 5, 10}, a speed of 7
        // finds index 1, while 12 keeps 2.
        speedIndex = bands.empty() ? 0 : static_cast<int32_t>(bands.size()) - 1;
        for (size_t i = 0; i + 1 < bands.size(); ++i)
            if (bands[i] <= magnitude && magnitude < bands[i + 1]) {
                speedIndex = static_cast<int32_t>(i);
                break;
            }
    }
    // A speed of exactly zero keeps the previous direction, though its band index becomes 0.
    if (speed < 0.0f)
        moveType = HorizontalMoveType::Left;
    else if (speed > 0.0f)
        moveType = HorizontalMoveType::Right;
}

void HorizontalMoveAnimAddition::AnimDo_SetAnimSpeed(int32_t) {}
