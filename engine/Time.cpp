/*
 * Serves clock readings from one static Time::State, which the engine side advances through
 * Mutable(). The inFixedStep flag in that state decides whether the frame values or the fixed-step
 * values are answered, so the same game code can run in either phase.
 */
#include "engine/Time.h"

#include "engine/math/Mathf.h"

namespace Engine {

namespace {
Time::State& S()
{
    static Time::State s;
    return s;
}
} // namespace

Time::State& Time::Mutable()
{
    return S();
}
void Time::Reset()
{
    S() = State();
}

float Time::timeScale()
{
    return S().timeScale;
}
void Time::SetTimeScale(float scale)
{
    // NaN fails the comparison as well and so becomes 0.
    S().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::deltaTime()
{
    return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime;
}
float Time::unscaledDeltaTime()
{
    return S().unscaledDeltaTime;
}
float Time::time()
{
    // The clocks are kept as doubles and narrowed only on reading, because adding small steps to a
    // large float would lose them.
    return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time);
}
float Time::unscaledTime()
{
    return static_cast<float>(S().unscaledTime);
}
double Time::timeAsDouble()
{
    return S().inFixedStep ? S().fixedTime : S().time;
}
double Time::unscaledTimeAsDouble()
{
    return S().unscaledTime;
}
float Time::realtimeSinceStartup()
{
    return static_cast<float>(S().realtime);
}
double Time::realtimeSinceStartupAsDouble()
{
    return S().realtime;
}
int32_t Time::frameCount()
{
    return S().frameCount;
}
float Time::fixedDeltaTime()
{
    return S().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step)
{
    // NaN is refused too, as it is not greater than 0.
    if (step > 0.0f) S().fixedDeltaTime = step;
}
float Time::fixedTime()
{
    return static_cast<float>(S().fixedTime);
}
float Time::fixedUnscaledTime()
{
    return static_cast<float>(S().fixedUnscaledTime);
}
float Time::maximumDeltaTime()
{
    return S().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float v)
{
    if (v > 0.0f) S().maximumDeltaTime = v;
}
bool Time::inFixedTimeStep()
{
    return S().inFixedStep;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed)
{
    // Goes through deltaTime(), so a call made inside a fixed step smooths over the fixed step.
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

} // namespace Engine
