/*
 * Turns a collider's local values and its object's transform into a world shape. Each concrete
 * shape first tries a frame: without a parent, ComputeShapeFrame builds the part that depends on
 * rotation, scale and the collider's values, and AssembleShape adds the position. With a parent,
 * the shape is computed whole from the world transform. Constructors register the collider with
 * the shared PhysicsWorld and the destructor takes it out. These, enabling, disabling and the
 * shape setters report a placement change, so that cached shapes are not used when stale.
 */
#include "engine/physics/Collider.h"

#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using detail::PhysicsWorld;
using detail::WorldShape;

namespace {
// Lengths must not turn negative under a mirrored scale: (-2, 1, 3) gives (2, 1, 3). Centres use
// the signed scale instead, because mirroring does move them.
Vector3 AbsScale(const Transform& t)
{
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// A local point in world space; a root object needs no matrix.
Vector3 WorldPoint(const Transform& t, Vector3 local)
{
    if (t.parent()) return t.TransformPoint(local);
    // Scale, then rotation, then position. The frames build their offset in the same order, which
    // keeps the two ways of placing a centre in agreement.
    return t.localPosition() + t.localRotation() * Vector3::Scale(local, t.localScale());
}
} // namespace

Collider::Collider() : serial_(PhysicsWorld::Get().Register(*this))
{
    ShapeChanged();
}

// A copy is a collider of its own to the world: it gets a new serial from Register, and
// shapeVersion_ and the cached body start from their defaults.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), serial_(PhysicsWorld::Get().Register(*this)),
      isController_(other.isController_)
{
    ShapeChanged();
}

Collider::~Collider()
{
    PhysicsWorld::Get().Unregister(*this);
    ShapeChanged();
}

void Collider::ShapeChanged()
{
    detail::PlacementChanged();
}

// Enabling changes what queries see although no shape value changed, so it has to be reported as
// well.
void Collider::OnEnable()
{
    ShapeChanged();
}

void Collider::OnDisable()
{
    ShapeChanged();
}

Ref<Rigidbody> Collider::attachedRigidbody() const
{
    return gameObject().GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::bounds() const
{
    WorldShape s;
    ComputeWorldShape(s);
    return s.aabb;
}

namespace {
// On an object without a parent, the whole shape is its frame placed at the object's position, so
// that the world's cache (which keeps the frame while only the position changes) gives the very same
// shape.
template <class C> bool FromFrame(const C& collider, WorldShape& out)
{
    const Transform& t = collider.transform();
    detail::ShapeFrame frame;
    // On false, out has not been written and the caller must compute the whole shape itself.
    if (t.parent() || !collider.ComputeShapeFrame(frame)) return false;
    detail::AssembleShape(frame, t.localPosition(), out);
    return true;
}
} // namespace

void BoxCollider::ComputeWorldShape(WorldShape& out) const
{
    if (FromFrame(*this, out)) return;
    const Transform& t = transform();
    out = WorldShape::Box(WorldPoint(t, center_), t.rotation(), Vector3::Scale(size_ * 0.5f, AbsScale(t)));
}

bool BoxCollider::ComputeShapeFrame(detail::ShapeFrame& frame) const
{
    const Transform& t = transform();
    const Vector3 h = Vector3::Scale(size_ * 0.5f, AbsScale(t));
    frame.kind = WorldShape::Kind::Box;
    frame.offset = t.localRotation() * Vector3::Scale(center_, t.localScale());
    WorldShape::BoxAxes(t.localRotation(), frame.axis);
    // size_ may be negative. The Box call in ComputeWorldShape drops the sign itself, but a
    // frame's half extents are used as they stand.
    frame.half = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    frame.extents = WorldShape::BoxExtents(frame.axis, frame.half);
    return true;
}

void SphereCollider::ComputeWorldShape(WorldShape& out) const
{
    if (FromFrame(*this, out)) return;
    const Transform& t = transform();
    Vector3 s = AbsScale(t);
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // 2, 3) gives 1.5.
    out = WorldShape::Sphere(WorldPoint(t, center_), std::fabs(radius_) * std::max({s.x, s.y, s.z}));
}

bool SphereCollider::ComputeShapeFrame(detail::ShapeFrame& frame) const
{
    const Transform& t = transform();
    const Vector3 s = AbsScale(t);
    // A sphere is a capsule whose core has no length, so it needs no kind of its own.
    frame.kind = WorldShape::Kind::Capsule;
    frame.offset = t.localRotation() * Vector3::Scale(center_, t.localScale());
    frame.halfSegment = Vector3::zero();
    frame.radius = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    return true;
}

void CapsuleCollider::SetDirection(int32_t v)
{
    // direction_ is used as a vector index, so it must stay within 0..2; a value of 5 is stored as
    // 2.
    SetShapeValue(direction_, std::clamp(v, 0, 2));
}

namespace {
// The capsule's radius and the half length of its core for a scale.
void CapsuleMeasure(Vector3 s, int32_t direction, float radius, float height, float& r, float& half)
{
    const size_t d = static_cast<size_t>(direction);
    // The two axes across the length, wrapping round: direction 1 reads z and x. The larger one
    // wins, to keep the section round.
    const float radial = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    r = std::fabs(radius) * radial;
    // The height includes the caps, so the core is what the radius leaves: height 2 and radius 0.5
    // at scale 1 give 0.5. A height below the diameter gives 0, which is a sphere.
    half = std::max(std::fabs(height) * s[d] * 0.5f, r) - r;
}
} // namespace

void CapsuleCollider::ComputeWorldShape(WorldShape& out) const
{
    if (FromFrame(*this, out)) return;
    const Transform& t = transform();
    float r = 0.0f, half = 0.0f;
    CapsuleMeasure(AbsScale(t), direction_, radius_, height_, r, half);
    Vector3 localAxis;
    localAxis[static_cast<size_t>(direction_)] = 1.0f;
    Vector3 c = WorldPoint(t, center_);
    Vector3 axis = t.rotation() * localAxis;
    out = WorldShape::Capsule(c - axis * half, c + axis * half, r);
}

bool CapsuleCollider::ComputeShapeFrame(detail::ShapeFrame& frame) const
{
    const Transform& t = transform();
    float r = 0.0f, half = 0.0f;
    CapsuleMeasure(AbsScale(t), direction_, radius_, height_, r, half);
    Vector3 localAxis;
    localAxis[static_cast<size_t>(direction_)] = 1.0f;
    frame.kind = WorldShape::Kind::Capsule;
    frame.offset = t.localRotation() * Vector3::Scale(center_, t.localScale());
    // From the centre to one end of the core, without position; the other end is its opposite.
    frame.halfSegment = (t.localRotation() * localAxis) * half;
    frame.radius = r;
    return true;
}

// Here and below, reflected writes go through the setters, so they also raise shapeVersion_ and
// report the change.
ZANDREL_REFLECT(Collider, Behaviour)
{
    setting("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

ZANDREL_REFLECT(BoxCollider, Collider)
{
    setting("center", &BoxCollider::center, &BoxCollider::SetCenter);
    setting("size", &BoxCollider::size, &BoxCollider::SetSize);
}

ZANDREL_REFLECT(SphereCollider, Collider)
{
    setting("center", &SphereCollider::center, &SphereCollider::SetCenter);
    setting("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

ZANDREL_REFLECT(CapsuleCollider, Collider)
{
    setting("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
    setting("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    setting("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    setting("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

} // namespace Engine
