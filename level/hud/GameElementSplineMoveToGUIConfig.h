#pragma once
// The HUD node a collected item of one fly type flies to; the HUD anchors keep one per type.
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

namespace Engine {
class Transform;
}

ZANDREL_ENUM(GameElementSplineMoveItemType, int32_t, (None, 0)(Diamond, 1)(Ruble, 2))

struct GameElementSplineMoveToGUIConfig {
    GameElementSplineMoveItemType itemType = GameElementSplineMoveItemType::None;
    Engine::Ref<Engine::Transform> moveToPivot;
};
