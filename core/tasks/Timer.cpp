/*
 * Advances a timer by the frame time and gives its progress as a fraction.
 */
#include "core/tasks/Timer.h"

#include <algorithm>

#include "engine/Time.h"

float Timer::NormalizedTime() const
{
    // The negated test also catches NaN and avoids dividing by zero.
    if (!(duration_ > 0.0f)) return 1.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void Timer::Update()
{
    elapsed_ += ignoreTimeScale_ ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}
