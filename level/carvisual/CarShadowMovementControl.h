#pragma once
// CarShadowMovementControl: keeps the car's shadow under a followed object. Each frame (after the
// car has moved) the shadow takes the followed object's position and its turn about the y axis,
// keeping its own x and z angles as they were when it was enabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

class CarShadowMovementControl : public Engine::Cloneable<CarShadowMovementControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CarShadowMovementControl)

    // Setting.
    Engine::Ref<Engine::Transform> followedTrans;

    // Copies the followed object's position only.
    void DoCopyPosition();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Vector3 originalEuler;
};
