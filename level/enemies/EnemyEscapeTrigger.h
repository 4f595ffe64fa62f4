#pragma once
// EnemyEscapeTrigger: a trigger volume on the road that sends traffic away. A collider tagged
// "Enemy" that enters it at least 10 ahead of the player car makes its object's EnemyCar escape,
// when the car's settings say EnemyCar and escapeOnTrigger.
#include "engine/MonoBehaviour.h"

namespace Engine {
class Collider;
}

class EnemyEscapeTrigger : public Engine::Cloneable<EnemyEscapeTrigger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(EnemyEscapeTrigger)
    // How far ahead of the player car a car must be to escape.
    static constexpr float EscapeDistance = 10.0f;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};
