#pragma once
// Rigidbody: makes its object's colliders (and its children's) one moving body. A body that is not
// kinematic moves by its velocity at each fixed step; there is no gravity and no contact solver.
// Bodies never sleep. A collider pair needs a body (or a CharacterController) to report triggers.
#include "engine/Component.h"

namespace Engine {

namespace detail {
class PhysicsWorld;
}

class Rigidbody final : public Cloneable<Rigidbody, Component> {
public:
    ZANDREL_OBJECT(Rigidbody)
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    // The body's world position (its transform's); setting it moves the transform at once.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    // Moves the body to p at the next fixed step.
    void MovePosition(Vector3 p);
    // Bodies never sleep: nothing to do.
    void WakeUp() {}
    bool IsSleeping() const { return false; }

private:
    friend class detail::PhysicsWorld;
    bool isKinematic_ = false;
    Vector3 velocity_;
    bool hasMoveTarget_ = false;
    Vector3 moveTarget_;
    uint64_t serial_ = 0;
    // The world's cached collider this body's velocity alone places (its one collider, on a root
    // object without children): its index, -1 none, -2 not placed that way.
    int32_t proxy_ = -2;
    // Its entry in the world's packed list of such bodies, which holds copies of what a move reads
    // (kept by the setters), or -1.
    int32_t mover_ = -1;
};

} // namespace Engine
