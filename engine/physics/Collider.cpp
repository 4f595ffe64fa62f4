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
Vector3 AbsScale(const Transform& t)
{
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// A local point in world space; a root object needs no matrix.
Vector3 WorldPoint(const Transform& t, Vector3 local)
{
    if (t.parent()) return t.TransformPoint(local);
    return t.localPosition() + t.localRotation() * Vector3::Scale(local, t.localScale());
}
} // namespace

Collider::Collider() : serial_(PhysicsWorld::Get().Register(*this))
{
    ShapeChanged();
}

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

void BoxCollider::ComputeWorldShape(WorldShape& out) const
{
    const Transform& t = transform();
    out = WorldShape::Box(WorldPoint(t, center_), t.rotation(), Vector3::Scale(size_ * 0.5f, AbsScale(t)));
}

void SphereCollider::ComputeWorldShape(WorldShape& out) const
{
    const Transform& t = transform();
    Vector3 s = AbsScale(t);
    out = WorldShape::Sphere(WorldPoint(t, center_), std::fabs(radius_) * std::max({s.x, s.y, s.z}));
}

void CapsuleCollider::SetDirection(int32_t v)
{
    SetShapeValue(direction_, std::clamp(v, 0, 2));
}

void CapsuleCollider::ComputeWorldShape(WorldShape& out) const
{
    const Transform& t = transform();
    Vector3 s = AbsScale(t);
    size_t d = static_cast<size_t>(direction_);
    Vector3 localAxis;
    localAxis[d] = 1.0f;
    float radial = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
    float r = std::fabs(radius_) * radial;
    float half = std::max(std::fabs(height_) * s[d] * 0.5f, r) - r;
    Vector3 c = WorldPoint(t, center_);
    Vector3 axis = t.rotation() * localAxis;
    out = WorldShape::Capsule(c - axis * half, c + axis * half, r);
}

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
