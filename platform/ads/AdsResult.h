#pragma once
// AdsResult: how an ad ended, as its caller's callback receives it.
#include <cstdint>

#include "engine/reflection/Enum.h"

ZANDREL_ENUM(AdsResult, int32_t, (Finished, 0)(Skipped, 1)(Failed, 2)(NotReady, 3)(NetworkNotReachable, 4))
