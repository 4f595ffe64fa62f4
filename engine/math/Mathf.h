/*
 * Stateless static functions, many of them thin wrappers over the standard library. The angle
 * functions work in degrees and rest on Repeat, which folds any difference into one turn before
 * the shorter direction is chosen. The trigonometric wrappers take radians, so callers convert
 * with Deg2Rad and Rad2Deg. Smoothing keeps its velocity in a variable owned by the caller, which
 * must be passed back unchanged on the next step.
 */
#pragma once
// Float helpers for game code: clamps, interpolation, angle arithmetic and rounding.
// Rounding follows banker's rules (half to even), as the game's original arithmetic did.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as the platform's float.Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    static int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
    // If either argument is NaN the comparison is false and b is returned; Max behaves the same
    // way.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float b) { return std::log(f) / std::log(b); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Half to even.
    static float Round(float f) { return std::nearbyint(f); }
    // With the default rounding mode 0.5 gives 0, while 1.5 and 2.5 both give 2.
    static int32_t RoundToInt(float f) { return static_cast<int32_t>(std::nearbyint(f)); }
    static int32_t FloorToInt(float f) { return static_cast<int32_t>(std::floor(f)); }
    static int32_t CeilToInt(float f) { return static_cast<int32_t>(std::ceil(f)); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // A NaN fails both tests and comes back unchanged.
    static float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static int32_t Clamp(int32_t v, int32_t min, int32_t max) { return v < min ? min : (v > max ? max : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Goes the shorter way round: from 350 to 10, d is 20, so t = 0.5 gives 360. The result is not
    // wrapped.
    static float LerpAngle(float a, float b, float t)
    {
        float d = Repeat(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return a + d * Clamp01(t);
    }
    // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static float InverseLerp(float a, float b, float value)
    {
        if (a == b) return 0.0f;
        // Also works when a is greater than b: for a = 10, b = 0 and value = 2.5 it gives 0.75.
        return Clamp01((value - a) / (b - a));
    }
    static float MoveTowards(float current, float target, float maxDelta)
    {
        // Returning target itself prevents overshoot and ends the motion on the exact value. A
        // negative maxDelta never passes this test, so the value moves away from target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        // The goal is restated as current + d so the step takes the short way: from 350 to 10 with
        // a maxDelta of 5 the result is 355.
        return MoveTowards(current, current + d, maxDelta);
    }
    static float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        // The curve 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently; t
        // = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; currentVelocity carries state between calls.
    // deltaTime must be given (no frame time is implied here).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime)
    {
        // Keeps the division for omega away from zero.
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTo = target;
        float maxChange = maxSpeed * smoothTime;
        // Limiting the distance still to cover is what enforces maxSpeed. The target is then moved
        // to match, which is why the real one is saved in originalTo.
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * e;
        float output = target + (change + temp) * e;
        // True when output has reached or passed the real target, from either side. It then lands
        // on the target and the stored velocity becomes 0; the deltaTime test avoids 0 / 0.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
        }
        return output;
    }
    // Same, with the current frame's Time::deltaTime() (defined with Time).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime)
    {
        // Moves target to within half a turn of current, so the spring never takes the long way
        // round.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }

    static bool Approximately(float a, float b)
    {
        // The tolerance scales with the larger magnitude, about 0.001 at 1000. Near zero it is
        // tiny, so 0 and 1e-10 differ; the Epsilon term lets two zeros pass the strict comparison.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // t wrapped into 0..length.
    static float Repeat(float t, float length)
    {
        if (length == 0.0f) return 0.0f;
        // floor rounds downwards, so negative input wraps up: -30 with length 360 gives 330. The
        // clamp absorbs rounding error, and the result can equal length itself.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length)
    {
        // One full cycle is twice the length: t = 5 with length 3 stays 5 here and then gives 3 -
        // 2 = 1.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target)
    {
        // From 10 to 350 this is 340, which becomes -20 below.
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // v & (v - 1) clears the lowest set bit, leaving nothing when there was just one: 8 & 7 is 0,
    // but 6 & 5 is 4.
    static bool IsPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }
    static int32_t NextPowerOfTwo(int32_t v)
    {
        if (v <= 0) return 0;
        int64_t p = 1;
        while (p < v) p <<= 1;
        return static_cast<int32_t>(p);
    }
};

} // namespace Engine
