/*
 * Static entry points for queries, layer names, the layer collision matrix and the settings. They
 * hold no state: calls end in the shared PhysicsWorld. Rays and sphere sweeps share CastAll, which
 * takes a segment, a radius and a flag that tells a sweep from a ray, while overlap queries build
 * a WorldShape for OverlapAll. The overloads that take a Ray unpack it and call the vector forms,
 * so a change there reaches both.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace Engine {

using detail::PhysicsWorld;

// The answer depends on the settings in force at the call, so a number or mask kept across a
// change of settings may stand for other layers.
int32_t LayerMask::NameToLayer(std::string_view layerName)
{
    return PhysicsWorld::Get().NameToLayer(layerName);
}

std::string LayerMask::LayerToName(int32_t layer)
{
    return PhysicsWorld::Get().LayerToName(layer);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames)
{
    // Unsigned, because layer 31 sets the top bit. Layers 0 and 31 give 0x80000001, which is
    // negative as int32_t, so a mask must not be tested with > 0.
    uint32_t mask = 0;
    // The check for layer >= 0 is needed: an unknown name gives -1, and shifting by a negative
    // count is undefined.
    for (std::string_view name : layerNames)
        if (int32_t layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int32_t>(mask);
}

int32_t LayerMask::GetMask(std::span<const std::string> layerNames)
{
    // As in the list form, a repeated name sets the same bit again and an empty span gives 0,
    // which selects no layer.
    uint32_t mask = 0;
    for (const std::string& name : layerNames)
        if (int32_t layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int32_t>(mask);
}

bool Physics::queriesHitTriggers()
{
    return PhysicsWorld::Get().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value)
{
    // The switch is shared, so it affects later UseGlobal queries from all callers.
    PhysicsWorld::Get().queriesHitTriggers = value;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q)
{
    // The hit is found in full and then dropped, so this form is no cheaper than the one that
    // returns it.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q)
{
    RaycastHit nearest;
    // One slot is enough, because hits come nearest first and those that do not fit are dropped.
    // Equal ends and radius 0 reduce the cast segment to a point.
    int32_t n = PhysicsWorld::Get().CastAll(origin, origin, 0.0f, false, direction, maxDistance,
                                            std::span<RaycastHit>(&nearest, 1), layerMask, q);
    // On a miss hitInfo keeps its old content, so callers must look at the result before reading
    // it.
    if (n > 0) hitInfo = nearest;
    return n > 0;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction q)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q)
{
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, q);
}

int32_t Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int32_t layerMask,
                                 QueryTriggerInteraction q)
{
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, q);
}

int32_t Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction q)
{
    return PhysicsWorld::Get().CastAll(origin, origin, 0.0f, false, direction, maxDistance, results, layerMask, q);
}

int32_t Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                    float maxDistance, int32_t layerMask, QueryTriggerInteraction q)
{
    // The flag is true even for radius 0: a sweep reports colliders it starts in, at distance 0,
    // where a ray passes over them.
    return PhysicsWorld::Get().CastAll(origin, origin, radius, true, direction, maxDistance, results, layerMask, q);
}

int32_t Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                                    int32_t layerMask, QueryTriggerInteraction q)
{
    return SphereCastNonAlloc(ray.origin, radius, ray.direction, results, maxDistance, layerMask, q);
}

int32_t Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                                       int32_t layerMask, QueryTriggerInteraction q)
{
    // The volume becomes a WorldShape, so one OverlapAll serves both spheres and boxes.
    return PhysicsWorld::Get().OverlapAll(detail::WorldShape::Sphere(position, radius), results, layerMask, q);
}

int32_t Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                    Quaternion orientation, int32_t layerMask, QueryTriggerInteraction q)
{
    // The box axes come from rotating unit vectors, so a quaternion of another length could
    // distort the box. Signs of the half extents do not matter: (-1, 2, 3) acts as (1, 2, 3).
    return PhysicsWorld::Get().OverlapAll(
        detail::WorldShape::Box(center, Quaternion::Normalize(orientation), halfExtents), results, layerMask, q);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2)
{
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::ApplySettings(std::string_view json)
{
    return PhysicsWorld::Get().ApplySettings(json);
}

// Expects the content folder itself, not the path of the settings file.
bool Physics::LoadSettings(const std::string& contentFolder)
{
    return PhysicsWorld::Get().LoadSettingsFile(contentFolder, false);
}

} // namespace Engine
