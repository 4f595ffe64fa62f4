/*
 * Geometric tests between boxes and capsules, where a sphere is a capsule whose core has no
 * length. Round shapes are handled as a core segment plus a radius, so overlap means that the
 * distance between cores is at most the sum of the radii. Box pairs use separating axes, and rays
 * meet boxes in the box's own axes. Sweeps first narrow the range with bounding boxes, then search
 * the gap as a function of travel. Hit distances are multiples of the direction vector, so they
 * are lengths for a unit direction.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

namespace {
// Widens the projections in BoxBox. For nearly parallel edges the cross product is close to zero,
// and rounding alone could otherwise look like a gap.
constexpr float kParallel = 1e-6f;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Box-local coordinates of a world point.
Vector3 ToLocal(const WorldShape& box, Vector3 p)
{
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

// Undoes ToLocal as long as the axes have unit length and stand at right angles.
Vector3 ToWorld(const WorldShape& box, Vector3 local)
{
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// Gives the box point nearest to local; a point inside comes back unchanged, hence distance 0. h
// must not be negative, because std::clamp needs ordered limits.
Vector3 ClampToBox(Vector3 local, Vector3 h)
{
    return {std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
}

// Squared distance from a + d s (s in [0, 1]) to the box [-h, h], exactly: the squared distance is
// a convex piecewise quadratic of s whose pieces end where a coordinate crosses a face plane.
float SegmentAabbSq(Vector3 a, Vector3 d, Vector3 h, float& sOut)
{
    // Room for both ends and up to two face crossings on each of three axes: 2 + 6 = 8.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // An axis with almost no movement has no useful crossing, and dividing by it would give
        // huge or invalid values.
        if (std::fabs(d[i]) < 1e-12f) continue;
        for (float face : {-h[i], h[i]}) {
            float s = (face - a[i]) / d[i];
            if (s > 0.0f && s < 1.0f) cuts[n++] = s;
        }
    }
    cuts[n++] = 1.0f;
    std::sort(cuts, cuts + n);
    float best = std::numeric_limits<float>::infinity();
    sOut = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        float s0 = cuts[k], s1 = cuts[k + 1];
        // Within a piece no coordinate crosses a face, so the middle shows which faces count for
        // the whole piece.
        float mid = 0.5f * (s0 + s1);
        float qa = 0.0f, qb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float p = a[i] + d[i] * mid;
            float off;
            if (p > h[i])
                off = a[i] - h[i];
            else if (p < -h[i])
                off = a[i] + h[i];
            else
                continue;
            // Sums the squares of off + d s over the axes outside the box. The constant part is
            // left out, as it does not move the minimum.
            qa += d[i] * d[i];
            qb += 2.0f * off * d[i];
        }
        // The lowest point of the parabola, kept within the piece. With a.x = 3, d.x = -4, h.x = 1
        // and the other axes inside, the first piece is [0, 0.5], qa = 16 and qb = -16, so s =
        // 0.5. When qa is 0 the distance is constant and the start serves as well.
        float s = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), s0, s1) : s0;
        Vector3 p = a + d * s;
        float sq = (p - ClampToBox(p, h)).sqrMagnitude();
        if (sq < best) {
            best = sq;
            sOut = s;
        }
    }
    return best;
}

// Slab test of a moving box [lo, hi] + dir * t against [tlo, thi]: the t interval where they meet.
bool SlabInterval(Vector3 lo, Vector3 hi, Vector3 dir, const Bounds& target, float& t0, float& t1)
{
    // t0 and t1 come in as the allowed range and are narrowed axis by axis, so callers must set
    // them first.
    Vector3 tmin = target.min(), tmax = target.max();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (lo[i] > tmax[i] || hi[i] < tmin[i]) return false;
            continue;
        }
        // First and last contact on this axis: [0, 1] moving by +1 towards [3, 4] gives 2 and 4. A
        // negative direction reverses them, hence the swap.
        float a = (tmin[i] - hi[i]) / dir[i];
        float b = (tmax[i] - lo[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Separating axis test over 15 directions: three from each box and nine cross products of their
// edges. One gap proves the boxes apart; touching counts as overlap.
bool BoxBox(const WorldShape& a, const WorldShape& b)
{
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            ar[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    const Vector3& ha = a.half;
    const Vector3& hb = b.half;
    for (int i = 0; i < 3; ++i) {
        float ra = ha[i];
        // The reach of b along a's axis. With half extents of 1 and b turned 45 degrees about z,
        // it is about 1.414 on x, so the boxes part at a centre distance of about 2.414.
        float rb = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
        float rb = hb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross products are not normalized; reach and distance carry the same factor, so
            // the comparison still holds.
            float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
            float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
            float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

bool RayBox(Vector3 origin, Vector3 direction, float maxDistance, const WorldShape& box, CastHit& hit)
{
    Vector3 o = ToLocal(box, origin);
    Vector3 d = {Vector3::Dot(direction, box.axis[0]), Vector3::Dot(direction, box.axis[1]),
                 Vector3::Dot(direction, box.axis[2])};
    const Vector3& h = box.half;
    // A ray that starts inside the box or on its surface reports no hit.
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float a = (-h[i] - o[i]) / d[i];
        float b = (h[i] - o[i]) / d[i];
        float sign = -1.0f; // entering through the -h face
        if (a > b) {
            std::swap(a, b);
            sign = 1.0f;
        }
        // The ray is inside once it has entered all slabs, so the latest entry gives the face.
        // From x = -3 along +x with half extent 1, a = 2 and the normal is -x. On a tie the
        // earlier axis keeps the normal.
        if (a > tEnter) {
            tEnter = a;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, b);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.point = origin + direction * tEnter;
    hit.normal = box.axis[enterAxis] * enterSign;
    return true;
}
} // namespace

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float r)
{
    WorldShape s;
    s.kind = Kind::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.radius = r;
    s.center = (a + b) * 0.5f;
    Vector3 e(r, r, r);
    s.aabb.SetMinMax(Vector3::Min(a, b) - e, Vector3::Max(a, b) + e);
    return s;
}

void WorldShape::BoxAxes(Quaternion rotation, Vector3 (&axes)[3])
{
    axes[0] = rotation * Vector3::right();
    axes[1] = rotation * Vector3::up();
    axes[2] = rotation * Vector3::forward();
}

WorldShape WorldShape::Box(Vector3 c, Quaternion rotation, Vector3 halfExtents)
{
    Vector3 axes[3];
    BoxAxes(rotation, axes);
    return Box(c, axes, {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)});
}

// Takes half as given, so it must not be negative; the overload with a quaternion removes the
// signs first.
WorldShape WorldShape::Box(Vector3 c, const Vector3 (&axes)[3], Vector3 half)
{
    WorldShape s;
    s.kind = Kind::Box;
    s.center = c;
    s.axis[0] = axes[0];
    s.axis[1] = axes[1];
    s.axis[2] = axes[2];
    s.half = half;
    s.aabb.center = c;
    s.aabb.extents = BoxExtents(axes, half);
    return s;
}

// Adds up what each box axis contributes to a world axis: half extents (2, 1, 1) turned 90 degrees
// about z give (1, 2, 1).
Vector3 WorldShape::BoxExtents(const Vector3 (&axes)[3], Vector3 half)
{
    Vector3 ext;
    for (int i = 0; i < 3; ++i)
        ext[i] = std::fabs(axes[0][i]) * half.x + std::fabs(axes[1][i]) * half.y + std::fabs(axes[2][i]) * half.z;
    return ext;
}

float SegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ)
{
    Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // a and e are squared lengths, so a segment up to 1e-6 long counts as a point and is not
    // divided by.
    if (a <= 1e-12f && e <= 1e-12f) {
        // two points
    } else if (a <= 1e-12f) {
        t = Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Closest point on P to the infinite line of Q, clamped to P. Parallel segments have
            // no single answer, so s = 0 is taken and t follows from it.
            s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, the earlier s may no longer be the best, so it is found again for
            // that end of Q.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
    return (onP - onQ).magnitude();
}

float SegmentBox(Vector3 p0, Vector3 p1, const WorldShape& box, Vector3& onSegment, Vector3& onBox)
{
    Vector3 a = ToLocal(box, p0);
    Vector3 d = ToLocal(box, p1) - a;
    float s = 0.0f;
    float sq = SegmentAabbSq(a, d, box.half, s);
    Vector3 local = a + d * s;
    // s is the same in local and world space, so the point needs no conversion back.
    onSegment = p0 + (p1 - p0) * s;
    onBox = ToWorld(box, ClampToBox(local, box.half));
    return std::sqrt(std::max(sq, 0.0f));
}

// The distance is between cores; callers must take the radii into account.
float SegmentCore(Vector3 p0, Vector3 p1, const WorldShape& shape, Vector3& onSegment, Vector3& onShape)
{
    if (shape.kind == WorldShape::Kind::Box) return SegmentBox(p0, p1, shape, onSegment, onShape);
    return SegmentSegment(p0, p1, shape.p0, shape.p1, onSegment, onShape);
}

bool Overlap(const WorldShape& a, const WorldShape& b)
{
    if (!a.aabb.Intersects(b.aabb)) return false;
    if (a.kind == WorldShape::Kind::Box && b.kind == WorldShape::Kind::Box) return BoxBox(a, b);
    // Two boxes have been dealt with, so at least one shape is a capsule; other may be of either
    // kind.
    const WorldShape& cap = a.kind == WorldShape::Kind::Capsule ? a : b;
    const WorldShape& other = &cap == &a ? b : a;
    if (other.kind == WorldShape::Kind::Box && cap.p0.x == cap.p1.x && cap.p0.y == cap.p1.y && cap.p0.z == cap.p1.z) {
        // A sphere: the distance SegmentBox gives for a segment of no length, without its pieces.
        const Vector3 local = ToLocal(other, cap.p0);
        const float sq = (local - ClampToBox(local, other.half)).sqrMagnitude();
        return std::sqrt(std::max(sq, 0.0f)) <= cap.radius + other.radius;
    }
    Vector3 c1, c2;
    return SegmentCore(cap.p0, cap.p1, other, c1, c2) <= cap.radius + other.radius;
}

namespace {
bool Sweep(Vector3 p0, Vector3 p1, float radius, Vector3 direction, float maxDistance, const WorldShape& shape,
           CastHit& hit, bool startHits)
{
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    Vector3 e(radius, radius, radius);
    float t0 = 0.0f, t1 = maxDistance;
    if (!SlabInterval(Vector3::Min(p0, p1) - e, Vector3::Max(p0, p1) + e, direction, shape.aabb, t0, t1)) return false;
    const float reach = radius + shape.radius;
    Vector3 cm, cs;
    // Each call also leaves the closest points for that t in cm and cs, so they belong to the
    // latest call.
    auto gap = [&](float t) {
        Vector3 step = direction * t;
        return SegmentCore(p0 + step, p1 + step, shape, cm, cs) - reach;
    };
    // Tested before the check on t1, so that a sweep of length 0 still reports an overlap. There
    // may be no usable contact normal here, so the reversed direction stands in.
    if (gap(0.0f) <= 0.0f) {
        if (!startHits) return false;
        hit.distance = 0.0f;
        hit.point = cs;
        hit.normal = -direction;
        return true;
    }
    // The slab test normally cuts an infinite maxDistance to a finite t1. With a zero direction it
    // stays infinite, and the search below could not work.
    if (!(t1 > 0.0f) || !std::isfinite(t1)) return false;
    t0 = std::max(t0, 0.0f);
    // The gap is convex in t: find its least value, then the first crossing before it.
    constexpr float kGolden = 0.6180339887f;
    float lo = t0, hi = t1;
    // Golden section search: each round drops the end beyond the worse probe and reuses the other,
    // at the cost of one new gap. It stops early once a probe touches, since any touching t can
    // bound the next search.
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = gap(x1), f2 = gap(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-6f * (1.0f + hi); ++i) {
        if (f1 <= 0.0f || f2 <= 0.0f) break;
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = gap(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = gap(x2);
        }
    }
    float touch;
    if (f1 <= 0.0f)
        touch = x1;
    else if (f2 <= 0.0f)
        touch = x2;
    else {
        touch = 0.5f * (lo + hi);
        if (gap(touch) > 0.0f) return false;
    }
    // Bisection keeps gap(a) > 0 and gap(b) <= 0. The start is known to be clear, and a convex gap
    // has one crossing before touch.
    float a = 0.0f, b = touch;
    for (int i = 0; i < 48 && b - a > 1e-7f * (1.0f + b); ++i) {
        float m = 0.5f * (a + b);
        if (gap(m) > 0.0f)
            a = m;
        else
            b = m;
    }
    // Brings cm and cs back to the last clear position. At b the points may coincide when both
    // radii are 0 and would give no normal.
    gap(a);
    Vector3 n = cm - cs;
    float len = n.magnitude();
    n = len > 1e-9f ? n / len : -direction;
    hit.distance = b;
    // cs lies on the core, so the target's radius moves the point out to its surface.
    hit.point = cs + n * shape.radius;
    hit.normal = n;
    return true;
}
} // namespace

bool SweepCast(Vector3 p0, Vector3 p1, float radius, Vector3 direction, float maxDistance, const WorldShape& shape,
               CastHit& hit)
{
    return Sweep(p0, p1, radius, direction, maxDistance, shape, hit, true);
}

bool RayCast(Vector3 origin, Vector3 direction, float maxDistance, const WorldShape& shape, CastHit& hit)
{
    if (shape.kind == WorldShape::Kind::Box) return RayBox(origin, direction, maxDistance, shape, hit);
    // Against a capsule a ray is a sweep of radius 0, with startHits false so that a capsule
    // around the origin is not hit.
    return Sweep(origin, origin, 0.0f, direction, maxDistance, shape, hit, false);
}

} // namespace Engine::detail
