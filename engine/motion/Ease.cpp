/*
 * Maps normalised time to eased progress. Most families are written once as an "in" curve, and the
 * Out and InOut templates derive the other two shapes by mirroring it; bounce starts from its
 * "out" form instead. EaseValue clamps the time and picks the curve.
 */
#include "engine/motion/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas of equal steepness, shifted so that neighbours meet at 1. For t = 0.5 the
    // second applies: 0.5 - 1.5 / 2.75 is about -0.045, giving 0.015625 + 0.75 = 0.765625.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in ease: the in ease over the first half, its mirror over the second.
template <typename In> float InOut(float t, In in)
{
    // For the square at t = 0.75 this is 1 - 0.5 * 0.5 / 2 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}
template <typename In> float Out(float t, In in)
{
    return 1.0f - in(1.0f - t);
}

float InPow(float t, int n)
{
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InSine(float t)
{
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float InExpo(float t)
{
    // The power alone would give 2^-10 at t = 0, so the start is forced to exactly 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t)
{
    // The lower bound keeps a slightly negative rounding result out of the square root.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBack(float t)
{
    // The subtracted square makes the curve dip below zero first: t = 0.5 gives about -0.088.
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float InElastic(float t)
{
    // Both ends are returned directly so that they are exact whatever the power and sine round to.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float InBounce(float t)
{
    return 1.0f - OutBounce(1.0f - t);
}
} // namespace

float EaseValue(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    // Builds a one-argument curve for a fixed exponent, the form Out and InOut expect.
    auto pow = [](int n) { return [n](float x) { return InPow(x, n); }; };
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return Out(t, InSine);
    case Ease::InOutSine:
        return InOut(t, InSine);
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return Out(t, pow(2));
    case Ease::InOutQuad:
        return InOut(t, pow(2));
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return Out(t, pow(3));
    case Ease::InOutCubic:
        return InOut(t, pow(3));
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return Out(t, pow(4));
    case Ease::InOutQuart:
        return InOut(t, pow(4));
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return Out(t, pow(5));
    case Ease::InOutQuint:
        return InOut(t, pow(5));
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : Out(t, InExpo);
    case Ease::InOutExpo:
        return InOut(t, InExpo);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return Out(t, InCirc);
    case Ease::InOutCirc:
        return InOut(t, InCirc);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(t, InBack);
    case Ease::InOutBack:
        return InOut(t, InBack);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(t, InElastic);
    case Ease::InOutElastic:
        return InOut(t, InElastic);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce);
    }
    // A value outside the enumeration ends up here and behaves as linear.
    return t;
}

} // namespace Engine
