#pragma once
// IPlayerLevelExpProgressBar: what PlayerLevelExpProgressBarBinder needs of the player-level
// progress bar, which lives in the menu layer above this library. An implementer is a component
// that also lists "ItemIndex" (int) in its own reflection table, since the binding writes it by name.
#include <cstdint>

#include "engine/reflection/IReflectable.h"

class IPlayerLevelExpProgressBar {
public:
    ZANDREL_TYPE(IPlayerLevelExpProgressBar)
    virtual ~IPlayerLevelExpProgressBar() = default;
    virtual int32_t ItemIndex() const = 0;
    virtual void SetItemIndex(int32_t value) = 0;
};
