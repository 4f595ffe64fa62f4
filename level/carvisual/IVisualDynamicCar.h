#pragma once
// IVisualDynamicCar: what the car's visual dynamics need of their owner (the player car).
#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class GameObject;
}

class IVisualDynamicCar {
public:
    ZANDREL_TYPE(IVisualDynamicCar)
    virtual ~IVisualDynamicCar() = default;
    // The car's ground shadow.
    virtual Engine::Ref<Engine::GameObject> CarShadow() const = 0;
    // The car's body, tilted by steering.
    virtual Engine::Ref<Engine::GameObject> VisualDynamicBody() const = 0;
    // Whether the visual dynamics work this frame.
    virtual bool CarDynamicAvailable() const = 0;
    // The car's speed, for the flight angle.
    virtual float HorizontalVelocity() const = 0;
};
