/*
 * Holds the speed ranges and curves of the flight together with the state of the current one.
 * AgravicFly draws the state and Update consumes it.
 */
#pragma once
// A weightless tumbling flight: the object rises and turns, scaled by two curves over one second.
#include "engine/MonoBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

class TestAgravic : public Engine::Cloneable<TestAgravic, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TestAgravic)
    Engine::Vector3 minRotateSpeed{20, 20, 20};
    // The bounds are sizes per axis; AgravicFly picks the sign separately.
    Engine::Vector3 maxRotateSpeed{30, 30, 30};
    float minUpSpeed = 5;
    float maxUpSpeed = 10;
    // Both curves are read at timer divided by duration and multiply the drawn speeds.
    Engine::AnimationCurve upCurve;
    Engine::AnimationCurve rotateCurve;

    void AgravicFly();
    void ResetPosition();
    static float RandomValue(float a, float b);

    bool Flying() const { return flying; }
    const Engine::Vector3& RotateSpeed() const { return rotateSpeed; }
    float UpSpeed() const { return upSpeed; }

protected:
    void Update() override;

private:
    Engine::Vector3 rotateSpeed;
    float upSpeed = 0;
    float timer = 0;
    float duration = 1;
    // Set by AgravicFly and cleared by ResetPosition.
    bool flying = false;
};
