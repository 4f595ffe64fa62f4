/*
 * Moves and spins an object frame by frame once AgravicFly has drawn random speeds for it. Update
 * does nothing until then, and ResetPosition ends the flight.
 */
#include "tools/test/TestAgravic.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(TestAgravic, Engine::MonoBehaviour)
{
    setting("minRotateSpeed", &TestAgravic::minRotateSpeed);
    setting("maxRotateSpeed", &TestAgravic::maxRotateSpeed);
    setting("minUpSpeed", &TestAgravic::minUpSpeed);
    setting("maxUpSpeed", &TestAgravic::maxUpSpeed);
}

float TestAgravic::RandomValue(float a, float b)
{
    return Engine::Random::Range(a, b);
}

void TestAgravic::AgravicFly()
{
    auto axis = [](float lo, float hi) {
        const float v = RandomValue(lo, hi);
        // The range gives the size and a coin flip the direction: 24 drawn from 20 to 30 becomes
        // 24 or -24, so a spin near zero does not occur with such bounds.
        return RandomValue(0, 1) < 0.5f ? -v : v;
    };
    rotateSpeed = Engine::Vector3(axis(minRotateSpeed.x, maxRotateSpeed.x), axis(minRotateSpeed.y, maxRotateSpeed.y),
                                  axis(minRotateSpeed.z, maxRotateSpeed.z));
    upSpeed = RandomValue(minUpSpeed, maxUpSpeed);
    // A call during a flight restarts the curves with new speeds from the current position.
    timer = 0;
    duration = 1;
    flying = true;
}

void TestAgravic::ResetPosition()
{
    auto& t = transform();
    auto p = t.localPosition();
    // Only the local height is reset; x and z stay as they are.
    p.y = 0;
    t.SetLocalPosition(p);
    t.SetLocalRotation(Engine::Quaternion::identity());
    flying = false;
}

void TestAgravic::Update()
{
    if (!flying) return;
    const float dt = Engine::Time::deltaTime();
    timer += dt;
    const float t = timer / duration;
    auto& tr = transform();
    // World space keeps the rise vertical while the object's own axes tumble.
    tr.Translate(Engine::Vector3(0, upSpeed * upCurve.Evaluate(t) * dt, 0), Engine::Space::World);
    tr.Rotate(rotateSpeed * (rotateCurve.Evaluate(t) * dt));
}
