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
};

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
