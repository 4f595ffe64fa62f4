#pragma once
// Spherical interpolation of points about the origin, as the camera paths move a pivot: the
// direction turns at an even rate from a to b while the length goes linearly between theirs.
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace CameraMath {

inline Engine::Vector3 Slerp(Engine::Vector3 a, Engine::Vector3 b, float t)
{
    t = Engine::Mathf::Clamp01(t);
    const float la = a.magnitude();
    const float lb = b.magnitude();
    constexpr float eps = 1e-6f;
    if (la < eps || lb < eps) return Engine::Vector3::Lerp(a, b, t);
    const Engine::Vector3 na = a * (1.0f / la);
    const Engine::Vector3 nb = b * (1.0f / lb);
    const float dot = Engine::Mathf::Clamp(Engine::Vector3::Dot(na, nb), -1.0f, 1.0f);
    Engine::Vector3 across = nb - na * dot;
    if (across.magnitude() < eps) {
        if (dot > 0.0f) return na * (la + (lb - la) * t);
        // Opposite directions: turn about any axis at a right angle to a.
        across = Engine::Vector3::Cross(na, std::fabs(na.y) < 0.99f ? Engine::Vector3::up() : Engine::Vector3::right());
    }
    across = across.normalized();
    const float angle = std::acos(dot) * t;
    const Engine::Vector3 dir = na * std::cos(angle) + across * std::sin(angle);
    return dir * (la + (lb - la) * t);
}

} // namespace CameraMath
