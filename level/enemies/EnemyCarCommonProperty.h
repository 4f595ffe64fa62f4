#pragma once
// EnemyCarCommonProperty: the tuning values shared by every car of one enemy template. Held by
// std::shared_ptr: copies of a template share the record, and nothing writes it at run time.
// A range is (minimum, maximum) in x and y; Draw picks a value uniformly, both ends included, on
// the seeded Engine::Random.
#include <cstdint>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/IReflectable.h"
#include "level/combat/CarType.h"

class EnemyCarCommonProperty : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(EnemyCarCommonProperty)

    int32_t killScore = 5;
    Corvane::Zandrel::CarType carType = Corvane::Zandrel::CarType::EnemyCar;
    // The car waits until the player car is within startMoveDistance behind it.
    bool moveNearlyPlayer = false;
    float startMoveDistance = 0.0f;
    Engine::Vector2 defaultSpeed{5.0f, 5.0f};
    bool useGrowModel = false;
    // Uniform scale over the seconds of the boss entrance.
    Engine::AnimationCurve growModelTargetValueCurve;
    bool useChase = false;
    Engine::Vector2 chaseSpeed{15.0f, 16.0f};
    bool escapeOnSpecialState = true;
    bool escapeOnTrigger = true;
    Engine::Vector2 escapeSpeed{15.0f, 16.0f};
    Engine::Vector2 againstSpeed{12.0f, 12.0f};
    // Seconds in the against phase before the car escapes.
    Engine::Vector2 againstDurationRange{20.0f, 30.0f};
    bool useAgainstDistance = true;
    // Station distance ahead of the player car.
    Engine::Vector2 againstDistanceRange{10.0f, 20.0f};
    // Seconds between two draws of the station distance.
    Engine::Vector2 changeAgainstDistanceTime{5.0f, 10.0f};
    // Chance (0 to 1) that a car killed by ordinary damage is knocked flying.
    float agravicWeight = 0.0f;
    Engine::Vector2 agravicRotateXVelocityRange{20.0f, 30.0f};
    Engine::Vector2 agravicRotateYVelocityRange{20.0f, 30.0f};
    Engine::Vector2 agravicRotateZVelocityRange{20.0f, 30.0f};
    Engine::AnimationCurve agravicRotateVelocityCurve;
    Engine::Vector2 agravicUpVelocityRange{5.0f, 10.0f};
    Engine::AnimationCurve agravicUpVelocityCurve;
    // One bounce per element: the upward speed given at each ground contact after the flight.
    std::vector<float> agravicOnGroundBounceUpSpeeds;
    float agravicOnGroundDownAcceleration = 20.0f;

    static float Draw(Engine::Vector2 range);
};
