#pragma once
// The common view of every mission message: the server's objectives and the mission item models read
// and write any mission through it. Each message implements it with its own properties of the same
// names (and its own dirty bits).
#include <cstdint>

#include "engine/reflection/IReflectable.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class IMissionMessage {
public:
    ZANDREL_TYPE(IMissionMessage)
    virtual ~IMissionMessage() = default;
    virtual int32_t MissionID() const = 0;
    virtual void SetMissionID(int32_t value) = 0;
    virtual int32_t CurrentValue() const = 0;
    virtual void SetCurrentValue(int32_t value) = 0;
    virtual MissionState State() const = 0;
    virtual void SetState(MissionState value) = 0;
};

} // namespace Corvane::Zandrel
