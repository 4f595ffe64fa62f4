/*
 * Creates rotations from angles, axes and directions, converts them back, and interpolates between
 * them. Public angles are in degrees and are turned into radians just around the trigonometric
 * calls. A quaternion and its negation are the same rotation, so the comparing and blending code
 * picks the sign that gives the shorter arc. Results assembled from components pass through
 * Normalize, which also turns a zero quaternion into identity.
 */
#include "engine/math/Quaternion.h"

namespace Engine {

namespace {
float WrapDegrees(float a)
{
    a = Mathf::Repeat(a, 360.0f);
    // Repeat may return 360 itself for a tiny negative angle; folding that to 0 keeps the result
    // below 360.
    return a >= 360.0f ? 0.0f : a;
}
// Quaternion from an orthonormal basis given as matrix columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f)
{
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches choose a component that is safely large, because the other three are divided by
    // s, four times that component. An identity basis has trace 3, so s = 4 and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has trace -1 and lands here: s is 4, x is 1 and w is 0. Dividing by
        // w would fail for such a rotation.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}
} // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez)
{
    // Applied z, then x, then y.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    Vector3 n = axis.normalized();
    // An axis without direction means no rotation.
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vector3 Quaternion::eulerAngles() const
{
    Quaternion q = Normalize(*this);
    // Rotation matrix entries needed for the y-x-z decomposition.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1.0f - 2.0f * (yy + zz);
    float m02 = 2.0f * (xz + wy);
    float m10 = 2.0f * (xy + wz);
    float m11 = 1.0f - 2.0f * (xx + zz);
    float m12 = 2.0f * (yz - wx);
    float m20 = 2.0f * (xz - wy);
    float m22 = 1.0f - 2.0f * (xx + yy);
    // In this order m12 is minus the sine of the x angle. The clamp keeps rounding from pushing it
    // outside the domain of asin.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // Beyond about 89.2 degrees of pitch the four entries used below approach zero, and atan2
    // would return mostly noise.
    if (std::fabs(sx) < 0.9999f) {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        ax = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With z fixed at 0, m00 is the cosine of the yaw and m20 minus its sine.
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    Quaternion q = Normalize(*this);
    // Choosing the sign with w >= 0 describes the same rotation and keeps the angle within 0..180.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // s is the sine of the half angle. Near zero the axis is undefined, so a fixed one is given
    // instead of dividing.
    if (s < 1e-6f)
        axis = Vector3::right();
    else
        axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: any perpendicular right will do.
        return FromToRotation(Vector3::forward(), f);
    }
    r.Normalize();
    // Up is rebuilt from the other two axes, so upwards need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes, so a perpendicular axis is made from
    // right, or from up when a lies along right.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product and 1 + d are the wanted quaternion times twice the cosine of the half
    // angle, so normalising is enough and no trigonometry is needed. At 90 degrees both parts have
    // length 1.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    // A quaternion already of unit length (to float precision) comes back as it is: normalising
    // twice gives the same bits, so a rotation read back is the one written.
    const float d = Dot(q, q);
    if (d >= 1.0f - 2e-6f && d <= 1.0f + 2e-6f) return q;
    float m = std::sqrt(d);
    if (m < Mathf::Epsilon * 8.0f) return identity();
    return q / m;
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value treats q and -q as equal, and the minimum keeps acos in its domain.
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal, which is also what makes
    // RotateTowards finish on its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close rotations have a sine near zero, which would spoil the divisions below, so a plain
    // blend is used.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(Mathf::Min(d, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step is a fraction of the remaining angle: 30 of 90 degrees gives t = 1/3. The cap at 1
    // prevents overshoot, and a negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace Engine
