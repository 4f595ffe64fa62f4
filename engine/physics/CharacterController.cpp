/*
 * Moves an upright capsule through the physics world by sweeping it along the requested motion,
 * stopping just short of the nearest blocker and sliding the rest along its surface.
 * ComputeWorldShape builds the capsule from the transform; Move sweeps it against the world's
 * proxies, writes the position back once at the end and keeps the contact flags of that call.
 */
#include "engine/physics/CharacterController.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/detail/Runtime.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using detail::PhysicsWorld;
using detail::WorldShape;

namespace {
// Gap kept between the capsule and what blocks it.
constexpr float kContactOffset = 0.005f;
// Normals steeper than about 45 degrees count as ground (or ceiling).
constexpr float kGroundNormalY = 0.7f;
} // namespace

void CharacterController::ComputeWorldShape(WorldShape& out) const
{
    // Always upright: the rotation does not turn the capsule.
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float r = std::fabs(radius_) * std::max(s.x, s.z);
    // Half the length of the segment between the cap centres. Height 2 and radius 0.5 at scale 1
    // give 0.5; height 0.6 gives 0, a sphere, since the height never counts as less than the
    // diameter.
    float half = std::max(std::fabs(height_) * s.y * 0.5f, r) - r;
    Vector3 c = t.position() + Vector3::Scale(center_, s);
    out = WorldShape::Capsule(c - Vector3::up() * half, c + Vector3::up() * half, r);
}

CollisionFlags CharacterController::Move(Vector3 delta)
{
    collisionFlags_ = CollisionFlags::None;
    if (!ObjectAccess::EnableCalled(*this)) {
        Debug::LogError("CharacterController.Move called on inactive controller", this);
        return collisionFlags_;
    }
    auto& world = PhysicsWorld::Get();
    world.EnsureSettings();
    Transform& self = transform();
    const int32_t layer = gameObject().layer();
    WorldShape me;
    ComputeWorldShape(me);
    Vector3 pos = self.position();
    // Segment ends relative to the transform, so the capsule can follow pos without rebuilding its
    // shape.
    const Vector3 off0 = me.p0 - pos, off1 = me.p1 - pos;
    Vector3 remaining = delta;
    CollisionFlags flags = CollisionFlags::None;
    // Each pass handles one contact and slides; motion still left after the fourth is dropped.
    for (int iteration = 0; iteration < 4; ++iteration) {
        float dist = remaining.magnitude();
        if (dist < 1e-6f) break;
        Vector3 dir = remaining / dist;
        bool found = false;
        detail::CastHit best;
        best.distance = std::numeric_limits<float>::infinity();
        for (const auto& p : world.Proxies()) {
            if (p.collider == this || p.trigger || p.collider->IsDestroyed()) continue;
            if (p.object->transform().IsChildOf(self)) continue;
            if (world.GetIgnoreLayerCollision(layer, p.object->layer())) continue;
            detail::CastHit h;
            // The sweep reaches past the motion by the gap, so a surface just beyond its end still
            // holds the capsule off.
            if (!detail::SweepCast(pos + off0, pos + off1, me.radius, dir, dist + kContactOffset, p.shape, h)) continue;
            if (h.distance <= 0.0f) {
                // Already touching: blocks only motion into it.
                Vector3 cm, cs;
                float core = detail::SegmentCore(pos + off0, pos + off1, p.shape, cm, cs);
                if (core < 1e-6f) continue; // deep inside: let it move out
                h.normal = (cm - cs) / core;
                if (Vector3::Dot(h.normal, dir) >= 0.0f) continue;
            }
            if (h.distance < best.distance) {
                best = h;
                found = true;
            }
        }
        if (!found) {
            pos += remaining;
            break;
        }
        // Stop kContactOffset short of the surface, measured along its normal.
        float approach = std::max(-Vector3::Dot(dir, best.normal), 1e-3f);
        // Head-on, approach is 1 and the stop is 0.005 early; at 0.5 it is 0.01 early along the
        // path, still 0.005 along the normal. The lower bound prevents backing up when already
        // inside the gap.
        float travel = std::clamp(best.distance - kContactOffset / approach, 0.0f, dist);
        pos += dir * travel;
        if (best.normal.y > kGroundNormalY)
            flags = flags | CollisionFlags::Below;
        else if (best.normal.y < -kGroundNormalY)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
        remaining = dir * (dist - travel);
        float into = Vector3::Dot(remaining, best.normal);
        // Removes only the part pointing into the surface: (1, -1, 0) left over on a floor with
        // normal (0, 1, 0) becomes (1, 0, 0).
        if (into < 0.0f) remaining -= best.normal * into;
    }
    self.SetPosition(pos);
    collisionFlags_ = flags;
    return flags;
}

ZANDREL_REFLECT(CharacterController, Collider)
{
    setting("center", &CharacterController::center, &CharacterController::SetCenter);
    setting("radius", &CharacterController::radius, &CharacterController::SetRadius);
    setting("height", &CharacterController::height, &CharacterController::SetHeight);
    prop("isGrounded", &CharacterController::isGrounded);
}

} // namespace Engine
