#pragma once
// Cubic Bézier curve from `start` to `end` with the two handles as points:
//   B(t) = (1-t)^3 start + 3 (1-t)^2 t startHandle + 3 (1-t) t^2 endHandle + t^3 end.
#include "engine/math/Vector3.h"

namespace Engine {

struct Bezier {
    static Vector3 Point(Vector3 start, Vector3 startHandle, Vector3 endHandle, Vector3 end, float t)
    {
        float u = 1.0f - t;
        return start * (u * u * u) + startHandle * (3.0f * u * u * t) + endHandle * (3.0f * u * t * t) +
               end * (t * t * t);
    }
    // The derivative dB/dt (not normalised).
    static Vector3 Tangent(Vector3 start, Vector3 startHandle, Vector3 endHandle, Vector3 end, float t)
    {
        float u = 1.0f - t;
        return (startHandle - start) * (3.0f * u * u) + (endHandle - startHandle) * (6.0f * u * t) +
               (end - endHandle) * (3.0f * t * t);
    }
};

} // namespace Engine
