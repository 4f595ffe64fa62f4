#pragma once
// FastTriangle: parabola approximations of sine and cosine (exact at 0, ±π/2 and ±π), and the
// signed angle between two vectors about a normal. All in 32-bit floats.
#include "engine/math/Vector3.h"

namespace Corvane {

class FastTriangle {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float PI2 = 6.283185f;
    static constexpr float HalfPI = 1.570796f;

    // One step of wrapping into [-π, π].
    static float ClipToPIRadians(float x)
    {
        if (x < -PI) return x + PI2;
        if (x > PI) return x - PI2;
        return x;
    }
    static float Sin(float x)
    {
        x = ClipToPIRadians(x);
        return 1.273239f * x - 0.4052847f * x * (x < 0.0f ? -x : x);
    }
    static float Cos(float x)
    {
        x = ClipToPIRadians(x) + HalfPI;
        if (x > PI) x -= PI2;
        return 1.273239f * x - 0.4052847f * x * (x < 0.0f ? -x : x);
    }
    // Degrees from v1 to v2, positive counter-clockwise seen from the tip of n.
    static float AngleSigned(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 n);
};

} // namespace Corvane
