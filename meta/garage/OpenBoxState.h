#pragma once
// The phases of a box-opening sequence, shared by the garage's car box and the wingman box:
// Idle (panel shown or request sent) -> ScrollUAV (reply arrived) -> Opening -> Opened.
#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

ZANDREL_ENUM(OpenBoxState, int32_t, (Idle, 0)(ScrollUAV, 1)(Opening, 2)(Opened, 3))

} // namespace Corvane::Zandrel
