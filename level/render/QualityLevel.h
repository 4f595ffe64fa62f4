#pragma once
// The player's graphic quality level, and the interface of components whose look depends on it.
#include "engine/reflection/Enum.h"

#include <cstdint>

ZANDREL_ENUM(QualityLevel, int32_t, (Low, 0)(Normal, 1)(High, 2))

// A quality-dependent component (particle and material quality sets): it switches objects or
// materials for the level it is given.
class IGraphicsSetting {
public:
    virtual ~IGraphicsSetting() = default;
    virtual void SetSetting(QualityLevel setting) = 0;
};
