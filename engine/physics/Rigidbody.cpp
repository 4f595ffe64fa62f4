/*
 * Registers a body with the shared PhysicsWorld for its lifetime and keeps the world's packed copy
 * of its motion values up to date. The setters for those values write the field first and then
 * call MirrorBody, if mover_ says that the body has an entry.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflection/Type.h"

namespace Engine {

using detail::PhysicsWorld;

Rigidbody::Rigidbody() : serial_(PhysicsWorld::Get().Register(*this))
{
    detail::PlacementChanged();
}

// A pending move target, proxy_ and mover_ are not copied, so a clone starts without them.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable(other), isKinematic_(other.isKinematic_), velocity_(other.velocity_),
      serial_(PhysicsWorld::Get().Register(*this))
{
    detail::PlacementChanged();
}

Rigidbody::~Rigidbody()
{
    PhysicsWorld::Get().Unregister(*this);
    detail::PlacementChanged();
}

Vector3 Rigidbody::position() const
{
    return transform().position();
}

void Rigidbody::SetPosition(Vector3 p)
{
    transform().SetPosition(p);
}

void Rigidbody::SetIsKinematic(bool value)
{
    isKinematic_ = value;
    if (mover_ >= 0) PhysicsWorld::Get().MirrorBody(*this);
}

void Rigidbody::SetVelocity(Vector3 v)
{
    velocity_ = v;
    if (mover_ >= 0) PhysicsWorld::Get().MirrorBody(*this);
}

void Rigidbody::MovePosition(Vector3 p)
{
    // The target stays pending; a later call before the step replaces it.
    hasMoveTarget_ = true;
    moveTarget_ = p;
    if (mover_ >= 0) PhysicsWorld::Get().MirrorBody(*this);
}

ZANDREL_REFLECT(Rigidbody, Component)
{
    setting("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    prop("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    prop("position", &Rigidbody::position, &Rigidbody::SetPosition);
    method("WakeUp", &Rigidbody::WakeUp);
}

} // namespace Engine
