#pragma once
// Shape math of the physics world, in world space. Engine internals.
//
// Every shape is either a capsule core (a segment with a radius; a sphere is a segment of length
// zero) or an oriented box. Distances between a segment and a shape are exact; sweeps find the
// first contact of a moving segment (with its radius) by bisection on the distance, which is a
// convex function of the travelled length because all shapes are convex.
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"

namespace Engine::detail {

struct WorldShape {
    enum class Kind : uint8_t { Capsule, Box };
    Kind kind = Kind::Capsule;
    // Capsule: the core segment and the radius.
    Vector3 p0, p1;
    float radius = 0.0f;
    // Box: centre, unit axes and half extents along them.
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;
    // World axis-aligned bounds.
    Bounds aabb;

    static WorldShape Capsule(Vector3 a, Vector3 b, float r);
    static WorldShape Sphere(Vector3 c, float r) { return Capsule(c, c, r); }
    static WorldShape Box(Vector3 c, Quaternion rotation, Vector3 halfExtents);
    // A box of given unit axes and (non-negative) half extents.
    static WorldShape Box(Vector3 c, const Vector3 (&axes)[3], Vector3 half);
    static void BoxAxes(Quaternion rotation, Vector3 (&axes)[3]);
    // The half size of a box's world bounds.
    static Vector3 BoxExtents(const Vector3 (&axes)[3], Vector3 half);
};

// What a collider's world shape on an object without a parent takes from the object's rotation and
// scale and from the collider's own values: the shape is then its position plus this frame
// (AssembleShape), in the very arithmetic of a whole computation, so a collider that only moves is
// placed again without turning anything.
struct ShapeFrame {
    // What the bounds take first (FrameBounds), then the rest of a box.
    WorldShape::Kind kind = WorldShape::Kind::Capsule;
    float radius = 0.0f; // capsule and sphere
    Vector3 offset;      // from the object's position to the shape's centre
    Vector3 extents;     // box: of its world bounds
    Vector3 halfSegment; // capsule: from the centre to the end of the core (zero for a sphere)
    Vector3 axis[3];     // box
    Vector3 half;        // box
};
// What the bounds of a frame's shape take, packed: span is a box's extents, else the half segment.
struct FrameReach {
    Vector3 offset;
    Vector3 span;
    float radius = 0.0f;
    bool box = false;
};
inline FrameReach ReachOf(const ShapeFrame& frame)
{
    const bool box = frame.kind == WorldShape::Kind::Box;
    return {frame.offset, box ? frame.extents : frame.halfSegment, frame.radius, box};
}
inline Bounds ReachBounds(const FrameReach& reach, Vector3 position)
{
    const Vector3 c = position + reach.offset;
    Bounds b;
    if (reach.box) {
        b.center = c;
        b.extents = reach.span;
        return b;
    }
    const Vector3 p0 = c - reach.span, p1 = c + reach.span;
    const Vector3 e(reach.radius, reach.radius, reach.radius);
    b.SetMinMax(Vector3::Min(p0, p1) - e, Vector3::Max(p0, p1) + e);
    return b;
}
// The world bounds of the frame's shape at a position: those AssembleShape gives.
inline Bounds FrameBounds(const ShapeFrame& frame, Vector3 position)
{
    return ReachBounds(ReachOf(frame), position);
}

// The shape of the frame at a position. placeOnly: out was assembled from this very frame before,
// so only what the position moves is written.
inline void AssembleShape(const ShapeFrame& frame, Vector3 position, WorldShape& out, bool placeOnly = false)
{
    // The arithmetic of WorldShape::Box and WorldShape::Capsule, writing only what changes.
    const Vector3 c = position + frame.offset;
    if (frame.kind == WorldShape::Kind::Box) {
        if (!placeOnly) {
            out = WorldShape{};
            out.kind = WorldShape::Kind::Box;
            out.axis[0] = frame.axis[0];
            out.axis[1] = frame.axis[1];
            out.axis[2] = frame.axis[2];
            out.half = frame.half;
            out.aabb.extents = frame.extents;
        }
        out.center = c;
        out.aabb = FrameBounds(frame, position);
        return;
    }
    if (!placeOnly) {
        out = WorldShape{};
        out.kind = WorldShape::Kind::Capsule;
        out.radius = frame.radius;
    }
    const Vector3 a = c - frame.halfSegment, b = c + frame.halfSegment;
    out.p0 = a;
    out.p1 = b;
    out.center = (a + b) * 0.5f;
    out.aabb = FrameBounds(frame, position);
}

// Closest points between two segments; returns the distance.
float SegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ);
// Closest points between a segment and a box; returns the distance (0 when they meet).
float SegmentBox(Vector3 p0, Vector3 p1, const WorldShape& box, Vector3& onSegment, Vector3& onBox);
// Distance from a segment to the core of a shape (the box itself, or a capsule's segment).
float SegmentCore(Vector3 p0, Vector3 p1, const WorldShape& shape, Vector3& onSegment, Vector3& onShape);

bool Overlap(const WorldShape& a, const WorldShape& b);

struct CastHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};
// A ray (unit direction) against a shape, up to maxDistance. A ray that starts inside the shape
// does not hit it.
bool RayCast(Vector3 origin, Vector3 direction, float maxDistance, const WorldShape& shape, CastHit& hit);
// A segment with a radius moved along a unit direction up to maxDistance. A shape already touched
// at the start is hit at distance 0 (point: the closest point of the shape, normal: against the
// direction).
bool SweepCast(Vector3 p0, Vector3 p1, float radius, Vector3 direction, float maxDistance, const WorldShape& shape,
               CastHit& hit);

} // namespace Engine::detail
