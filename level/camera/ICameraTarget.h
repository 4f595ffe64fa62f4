#pragma once
// ICameraTarget: what a follow camera reads of the object it follows.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/reflection/IReflectable.h"

class ICameraTarget {
public:
    ZANDREL_TYPE(ICameraTarget)
    virtual ~ICameraTarget() = default;
    // The world point the rig follows.
    virtual Engine::Vector3 TargetPosition() const = 0;
    // The direction the rig should face.
    virtual Engine::Vector3 TargetForward() const = 0;
    // The name of the target's current state.
    virtual std::string TargetState() const = 0;
};
