#pragma once
// IObjective: one running objective of the server, fed with KPI events by the ObjectiveManager.
#include <cstdint>

#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class IObjective {
public:
    virtual ~IObjective() = default;

    // What the objective is attached to (compared by identity).
    virtual const void* Tag() const = 0;
    // Whether the objective's target is met now.
    virtual bool Completed() const = 0;
    // Offers one event to the objective.
    virtual void ReceiveEvent(KPIType type, int32_t value) = 0;
    // Called once, after the objective has left the running list because it completed.
    virtual void OnComplete() = 0;
};

} // namespace Corvane::Zandrel
