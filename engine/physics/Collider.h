#pragma once
// Colliders: shapes placed by their object's world position, rotation and scale. A collider takes
// part in queries and in the physics step while it is enabled and its object is active.
//
// A trigger collider reports overlaps instead of blocking: at each fixed step, for every pair of a
// trigger and another collider where one side has a Rigidbody (its own or a parent's) or is a
// CharacterController, the behaviours on both objects (and on a body's object) get
// OnTriggerEnter / OnTriggerStay / OnTriggerExit with the other collider (see engine/README.md).
#include "engine/Component.h"
#include "engine/math/Bounds.h"

namespace Engine {

class Rigidbody;
namespace detail {
struct WorldShape;
struct ShapeFrame;
class PhysicsWorld;
} // namespace detail

class Collider : public Behaviour {
public:
    ZANDREL_OBJECT(Collider)
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { SetShapeValue(isTrigger_, value); }
    // The Rigidbody on this object or the nearest parent that has one.
    Ref<Rigidbody> attachedRigidbody() const;
    // World axis-aligned bounds of the shape, from the current transforms.
    Bounds bounds() const;

    // Internal: the shape in world space.
    virtual void ComputeWorldShape(detail::WorldShape& out) const = 0;
    // Internal: on an object without a parent, what the shape takes from the object's rotation and
    // scale and from the collider's values (false when the shape has no such part: it is then
    // computed whole each time). ComputeWorldShape there gives AssembleShape(frame, position).
    virtual bool ComputeShapeFrame(detail::ShapeFrame&) const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Setters of shape values call this so that cached world shapes are recomputed.
    static void ShapeChanged();
    template <typename T> void SetShapeValue(T& field, T value)
    {
        field = value;
        ++shapeVersion_;
        ShapeChanged();
    }

private:
    friend class detail::PhysicsWorld;
    bool isTrigger_ = false;
    uint64_t serial_ = 0;       // creation order
    uint32_t shapeVersion_ = 0; // counts the changes of the collider's values
    // The attached body as last found, and the hierarchy and body counts it was found at.
    Rigidbody* body_ = nullptr;
    uint64_t bodyHierarchy_ = ~uint64_t(0), bodyCount_ = ~uint64_t(0);

protected:
    bool isController_ = false; // a CharacterController: counts as a body for trigger pairs
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    ZANDREL_OBJECT(BoxCollider)
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { SetShapeValue(center_, v); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 v) { SetShapeValue(size_, v); }
    void ComputeWorldShape(detail::WorldShape& out) const override;
    bool ComputeShapeFrame(detail::ShapeFrame& frame) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    ZANDREL_OBJECT(SphereCollider)
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { SetShapeValue(center_, v); }
    float radius() const { return radius_; }
    void SetRadius(float v) { SetShapeValue(radius_, v); }
    void ComputeWorldShape(detail::WorldShape& out) const override;
    bool ComputeShapeFrame(detail::ShapeFrame& frame) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    ZANDREL_OBJECT(CapsuleCollider)
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { SetShapeValue(center_, v); }
    float radius() const { return radius_; }
    void SetRadius(float v) { SetShapeValue(radius_, v); }
    // Total length, end caps included.
    float height() const { return height_; }
    void SetHeight(float v) { SetShapeValue(height_, v); }
    // The local axis of the length: 0 x, 1 y (default), 2 z.
    int32_t direction() const { return direction_; }
    void SetDirection(int32_t v);
    void ComputeWorldShape(detail::WorldShape& out) const override;
    bool ComputeShapeFrame(detail::ShapeFrame& frame) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

} // namespace Engine
