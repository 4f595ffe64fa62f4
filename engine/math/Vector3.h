/*
 * Supplies the 3D vector arithmetic used by rotations, rays and splines: products, projections,
 * angles, and several ways to move one value towards another. The functions keep no state;
 * SmoothDamp is the one that needs memory between calls, and the caller holds it in the velocity
 * argument. The conversion from Vector2 is defined at the end, once both types are complete.
 */
#pragma once
// 3D float vector in a left-handed, y-up frame (x right, y up, z forward).
// Equality is approximate (squared distance below 1e-10).
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cstddef>

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    float& operator[](size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const
    {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz)
    {
        x = nx;
        y = ny;
        z = nz;
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }

    // Implicit, and z is lost silently, so a Vector3 passed where a Vector2 is expected compiles
    // without a cast.
    operator Vector2() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        // The order of arguments sets the sign: Cross(right, up) is forward, while Cross(up,
        // right) is back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Spherical interpolation: the direction turns by the angle between a and b at the rate t while
    // the length moves linearly; t clamped to 0..1.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        const float ma = a.magnitude();
        const float mb = b.magnitude();
        // A vector of almost no length has no direction to turn from or to, so the blend is a
        // plain linear one.
        if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
        const Vector3 na = a * (1.0f / ma);
        const Vector3 nb = b * (1.0f / mb);
        const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
        // t is not limited here, so values outside 0..1 extrapolate the length as well as the
        // angle.
        const float length = ma + (mb - ma) * t;
        // For almost parallel directions the perpendicular part computed below would be mostly
        // rounding error; a normalised linear blend is as good over so small an angle.
        if (dot > 0.9999995f) return LerpUnclamped(na, nb, t).normalized() * length;
        // Removing from nb its share along na leaves the part at right angles to na, which spans
        // the plane of the turn.
        Vector3 side = nb - na * dot;
        // The helper axis is right unless na itself lies close to the x axis, where that cross
        // product would shrink towards zero; then up is used.
        if (side.sqrMagnitude() < 1e-12f) {
            // Opposite directions: turn through any axis at right angles to a.
            side = Cross(na, Mathf::Abs(na.x) < 0.9f ? right() : up());
        }
        side = side.normalized();
        // Turns by a fraction of the full angle. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the angle
        // is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
        const float angle = Mathf::Acos(dot) * t;
        return (na * Mathf::Cos(angle) + side * Mathf::Sin(angle)) * length;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
    {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDistanceDelta || m == 0.0f) return target;
        return current + d / m * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sq = Dot(onNormal, onNormal);
        // A normal of almost no length projects to zero, which makes ProjectOnPlane return its
        // input unchanged.
        if (sq < Mathf::Epsilon) return zero();
        // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto
        // (2, 0, 0) gives (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Unlike Project, this relies on a unit normal.
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(normal, dir)); }
    // Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to)
    {
        float den = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, signed by the side of axis the turn goes round.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        // Just the sign of the dot product with axis is used, so its length does not matter. Right
        // to up is +90 about forward and -90 about back.
        float a = Angle(from, to);
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    // Follows the target like a critically damped spring. The caller must keep velocity between
    // calls and pass the same variable back, since it carries the motion from one step to the
    // next.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime)
    {
        // Keeps the division for omega away from zero.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A rational approximation of exp(-x) without the call: x = 1 gives 1 / 2.715, about
        // 0.368.
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        // Limiting the distance still to cover is what enforces maxSpeed.
        Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        Vector3 originalTo = target;
        // The working target moves to match the limited distance, so the real one is saved
        // beforehand for the overshoot test.
        target = current - change;
        Vector3 temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * e;
        Vector3 output = target + (change + temp) * e;
        // A positive dot product means the output lies beyond the real target, so it is snapped
        // there and the velocity cleared to prevent oscillation.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            velocity = zero();
        }
        return output;
    }
};

inline constexpr Vector3 operator*(float d, Vector3 v)
{
    return v * d;
}
// Defined here because the body needs the complete Vector3, which Vector2.h cannot see while it
// defines Vector2.
inline Vector2::operator Vector3() const
{
    return {x, y, 0.0f};
}

} // namespace Engine
