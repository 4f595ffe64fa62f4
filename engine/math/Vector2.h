/*
 * Provides the 2D vector arithmetic that the rectangle and integer vector types build on.
 * Operations return new values, while the compound operators, Normalize and Set write in place.
 * This header and Vector3.h include each other: Vector2 is completed first, and the include at the
 * bottom then brings in Vector3 and the body of the conversion operator.
 */
#pragma once
// 2D float vector. Equality is approximate (squared distance below 1e-10), as game code expects.
#include "engine/math/Mathf.h"

#include <cstddef>

namespace Engine {

// A declaration is enough here, because the conversion operator below only names Vector3 as its
// return type.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float& operator[](size_t i) { return i == 0 ? x : y; }
    float operator[](size_t i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const
    {
        float m = magnitude();
        // Lengths of 1e-5 or less give the zero vector instead of a division by almost nothing, so
        // callers must allow for a result that is not unit length.
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny)
    {
        x = nx;
        y = ny;
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // The threshold equals a distance of 1e-5. Such equality is not transitive, so it does not
    // suit hashing or exact keys.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }

    // Conversion to and from Vector3 (z dropped / zero), defined in Vector3.h.
    operator Vector3() const;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
    {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself prevents overshoot and rounding drift on arrival. The zero
        // test matters for a negative step, where the division below would otherwise be 0 / 0.
        if (m <= maxDistanceDelta || m == 0.0f) return target;
        return current + d / m * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        float sq = v.sqrMagnitude();
        // Comparing squares means the root is taken only when the vector really has to be
        // shortened.
        if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to)
    {
        float den = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1 for parallel vectors, where the arc cosine is
        // undefined, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        // The 2D cross product is positive for a counter-clockwise turn with y up: (1, 0) to (0,
        // 1) gives 1, so the angle is +90.
        float s = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * s;
    }
    static Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
    // Needs a unit normal: (1, -1) against (0, 1) has dot -1 and becomes (1, 1).
    static Vector2 Reflect(Vector2 dir, Vector2 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
};

inline constexpr Vector2 operator*(float d, Vector2 v)
{
    return v * d;
}

} // namespace Engine

// The Vector2 <-> Vector3 conversions are defined there.
#include "engine/math/Vector3.h"
