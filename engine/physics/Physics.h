#pragma once
// Physics queries and the layer collision matrix. Queries read the current transforms (a collider
// moved a moment ago is found where it is now) and see only enabled colliders on active objects.
//
//   Engine::RaycastHit hit;
//   if (Engine::Physics::Raycast(origin, Engine::Vector3::down(), hit, 5.0f, Engine::LayerMask::GetMask("Ground")))
//       y = hit.point.y;
//   std::array<Engine::Ref<Engine::Collider>, 20> found;
//   int32_t n = Engine::Physics::OverlapSphereNonAlloc(centre, 2.0f, found, mask);
//
// Non-alloc forms fill the caller's buffer and return the count: hits nearest first, overlaps in
// creation order of the colliders, what does not fit is dropped; they allocate nothing. A ray does
// not hit a collider it starts in; a sphere sweep hits a collider it starts in at distance 0.
#include "engine/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    // The collider's attached body, if any.
    Ref<Rigidbody> rigidbody;
    // The body's transform when the collider has a body, else the collider's own.
    Ref<Transform> transform;
};

class Physics {
public:
    static constexpr int32_t AllLayers = -1;
    static constexpr int32_t DefaultRaycastLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Nearest hit along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static int32_t
    RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                    int32_t layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int32_t
    RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance = Infinity,
                    int32_t layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the direction: every collider it touches, nearest first; those it
    // touches at the start come first with distance 0 (so a sweep of length 0 is an overlap test).
    static int32_t
    SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                       float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int32_t
    SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance = Infinity,
                       int32_t layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the sphere or the box, in creation order.
    static int32_t
    OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                          int32_t layerMask = AllLayers,
                          QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int32_t
    OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                       Quaternion orientation = Quaternion::identity(), int32_t layerMask = AllLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Colliders on the two layers neither block each other nor form trigger pairs.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);

    // Physics settings: the layer names and the layer pairs that ignore each other, as JSON
    //   {"layers": ["Default", "", ..., "Player"], "ignoreLayerCollisions": [["Player", "Enemy"]]}
    // ("layers" lists up to 32 names by number, "" for an unnamed layer). Loaded from
    // <content>/settings/physics.json on first use unless applied before. A malformed text is
    // refused with a logged error and the settings stay as they were.
    static bool ApplySettings(std::string_view json);
    static bool LoadSettings(const std::string& contentFolder);
};

} // namespace Engine
