#pragma once
// ITriggeredGameElement: a road element fired when the player car comes close (or through its own
// trigger volume).
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

class ITriggeredGameElement {
public:
    virtual ~ITriggeredGameElement() = default;
    // The element's trigger object (may be missing).
    virtual Engine::Ref<Engine::GameObject> Trigger() const = 0;
    virtual Engine::Ref<Engine::GameObject> Object() const = 0;
    virtual void OnTriggered() = 0;
};
