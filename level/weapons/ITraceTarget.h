#pragma once
// ITraceTarget: what a homing missile steers to.
#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class Transform;
}

class ITraceTarget {
public:
    ZANDREL_TYPE(ITraceTarget)
    virtual ~ITraceTarget() = default;
    // The point to fly to.
    virtual Engine::Ref<Engine::Transform> TargetTF() const = 0;
    // A homing missile has chosen this target.
    virtual bool TraceFlaged() const = 0;
    virtual void SetTraceFlaged(bool value) = 0;
    // The target can still be hit.
    virtual bool AliveState() const = 0;
};
