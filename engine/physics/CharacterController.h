#pragma once
// CharacterController: an upright capsule moved by Move(delta). It stops at non-trigger colliders
// of the layers it collides with and slides along them; it passes through triggers (which report
// it at the next fixed step, as for a body).
#include "engine/physics/Collider.h"

namespace Engine {

enum class CollisionFlags : int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag)
{
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

class CharacterController : public Cloneable<CharacterController, Collider> {
public:
    ZANDREL_OBJECT(CharacterController)
    CharacterController() { isController_ = true; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 v) { SetShapeValue(center_, v); }
    float radius() const { return radius_; }
    void SetRadius(float v) { SetShapeValue(radius_, v); }
    float height() const { return height_; }
    void SetHeight(float v) { SetShapeValue(height_, v); }

    // Moves by delta at once, sliding along what blocks it; returns the sides that were touched.
    CollisionFlags Move(Vector3 delta);
    // Touched something below during the last Move.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    void ComputeWorldShape(detail::WorldShape& out) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
};

} // namespace Engine
