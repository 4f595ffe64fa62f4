#pragma once
// The physics world: the registry of colliders and bodies in creation order, the cache of their
// world shapes (recomputed when any placement changed), the fixed step with its trigger pairs and
// events, and the queries behind Physics. Engine internals; not for game code.
#include "engine/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Geometry.h"

#include <array>
#include <filesystem>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {
class Component;
class GameObject;
class MonoBehaviour;
} // namespace Engine

namespace Engine::detail {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // Copies a body's velocity, kinematic flag and move target into its packed entry (its setters).
    void MirrorBody(Rigidbody& b);

    // Registry (constructors and destructors of colliders and bodies).
    uint64_t Register(Collider& c);
    void Unregister(Collider& c);
    uint64_t Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

    // One fixed step: bodies move, pairs are found and compared with the last step's, then the
    // events are delivered.
    void Step(float dt);
    // Forgets the pairs and restores the settings' collision matrix and query defaults.
    void Reset();

    // A cached collider: what the step and the queries need.
    struct Proxy {
        // What placing a moved collider reads first, together.
        Transform* transform = nullptr; // the object's
        // The collider's frame on an object without a parent, and what it was taken at: while the
        // object's rotation and scale and the collider's values stay, a move only places it again.
        bool framed = false;
        bool placed = true; // shape is at framePosition (else only the bounds are, see EnsurePlaced)
        bool trigger = false;
        bool dynamic = false; // has a body or is a character controller
        Vector3 framePosition;
        ShapeFrame frame;
        // Placed from the frame as a pair test asks for it: next to it.
        WorldShape shape;
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        uint64_t serial = 0;
        uint32_t slot = 0, generation = 0; // the collider's handle
        uint32_t frameVersion = 0;
        Vector3 frameScale;
        Quaternion frameRotation;
        // The behaviours that get this collider's trigger calls: on its object, and on its body's
        // object when that is another one; as read when releasedObjects and componentChanges stood
        // at the stamps, and for that object and body.
        std::vector<Ref<MonoBehaviour>> receivers, bodyReceivers;
        uint64_t receiversReleased = ~uint64_t(0), receiversComponents = ~uint64_t(0);
        const GameObject* receiversObject = nullptr;
        const Rigidbody* receiversBody = nullptr;
    };
    // The colliders taking part now, in creation order, with current world shapes.
    const std::vector<Proxy>& Proxies();
    bool QueryAccepts(const Proxy& p, int32_t layerMask, QueryTriggerInteraction q) const;
    bool PairAllowed(const Proxy& a, const Proxy& b) const;

    // Queries (see Physics).
    int32_t CastAll(Vector3 p0, Vector3 p1, float radius, bool sweep, Vector3 direction, float maxDistance,
                    std::span<RaycastHit> results, int32_t layerMask, QueryTriggerInteraction q);
    int32_t OverlapAll(const WorldShape& shape, std::span<Ref<Collider>> results, int32_t layerMask,
                       QueryTriggerInteraction q);
    static void FillHit(const Proxy& p, const CastHit& cast, RaycastHit& out);
    // The collider's own or nearest parent's body (not one being destroyed).
    Rigidbody* BodyOf(Collider& c);
    void FindBodyOf(Collider& c);

    // Settings.
    void EnsureSettings();
    bool ApplySettings(std::string_view json);
    bool LoadSettingsFile(const std::filesystem::path& contentFolder, bool quietWhenMissing);
    int32_t NameToLayer(std::string_view name);
    std::string LayerToName(int32_t layer);
    void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore);
    bool GetIgnoreLayerCollision(int32_t a, int32_t b) const;
    bool queriesHitTriggers = true;

    // Pair finding, for the benchmark: the sorted sweep of the step, or every pair tested.
    // Returns the number of overlapping pairs found among the current proxies.
    size_t CountPairs(bool bruteForce);

private:
    PhysicsWorld() = default;
    void Refresh();
    // Refresh after nothing but the bodies' moves of this step.
    void PlaceMoved();
    // Brings a framed shape to its frame position.
    void EnsurePlaced(Proxy& p);
    void UpdateShape(Proxy& p, const Collider& c, bool sameCollider);
    // Returns true when nothing but the velocities of bodies placed by them moved (their cached
    // colliders are then placed already).
    bool MoveBodies(float dt, bool placeCached);
    void PlaceBodyProxy(int32_t index, Vector3 position);
    void FindBodyProxies();
    void FindPairs(bool bruteForce);
    // The packed copies of what the pair test reads first (after the proxies are taken).
    void TakeTags();
    void SortAlongAxis();
    // Calls visit(index) for the proxies whose bounds meet reach.
    template <typename F> void ForEachNear(const Bounds& reach, F&& visit);
    void Deliver();
    // A pair's side as plain values: the collider and its handle's parts (copying one calls
    // nothing, unlike a Ref).
    struct Side {
        Collider* collider = nullptr;
        uint32_t slot = 0, generation = 0;
        Collider* Get() const { return ObjectSlots::Resolve(slot, generation) ? collider : nullptr; }
        Collider* GetUnchecked() const { return collider; }
    };
    // proxy: the side's cached collider, when it is that collider (else nullptr). marks:
    // destroyRequests when both sides were last known not marked for destruction.
    void DeliverSide(Collider& side, Side sideHandle, const Proxy* proxy, int kind, Side argument, uint64_t marks);
    // A behaviour as one delivery holds it: the handle's parts, so that taking a list copies plain
    // values.
    // Plain, so that the short lists on the stack are not cleared first.
    struct Receiver {
        MonoBehaviour* behaviour;
        uint32_t slot, generation;
        MonoBehaviour* Get() const { return ObjectSlots::Resolve(slot, generation) ? behaviour : nullptr; }
    };
    // Copies a list into shortList, or into longList when longer; returns the copy.
    static constexpr size_t kShortList = 4;
    static std::span<const Receiver> TakeReceivers(const std::vector<Ref<MonoBehaviour>>& from,
                                                   Receiver (&shortList)[kShortList], std::vector<Receiver>& longList);
    // The behaviours of go in component order (list: a cached list of them, else read now).
    // readNow: the behaviours are read from go now instead of taken from list.
    void DeliverTo(GameObject& go, std::span<const Receiver> list, bool readNow, int kind, Side argument,
                   uint64_t argumentAlive, uint64_t marks);
    void CollectReceivers(GameObject& go, std::vector<Ref<MonoBehaviour>>& out);
    // The proxy's receiver lists, read again if they may have changed.
    void EnsureReceivers(Proxy& p);
    // The proxy at index if it still is the collider's (a pair's index from an earlier step).
    Proxy* ProxyOf(uint32_t index, const Collider* c);
    MonoBehaviour* AsBehaviour(Component* c);

    struct PairKey {
        uint64_t a = 0, b = 0; // serials: trigger side, other side
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct Pair {
        PairKey key;
        Side trigger, other;
        uint32_t triggerProxy = 0, otherProxy = 0; // the sides' proxies when the pair was found
    };
    enum EventKind { Exit = 0, Enter = 1, Stay = 2 };

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    uint64_t nextSerial_ = 1;
    uint64_t bodiesEpoch_ = 0; // counts bodies made and gone
    bool bodyLeaving_ = false; // the last MoveBodies met a body whose destruction was asked for

    std::vector<Proxy> proxies_;
    uint64_t cachedEpoch_ = ~uint64_t(0);
    uint64_t proxiesDestroys_ = ~uint64_t(0); // destroyRequests when the proxies were taken
    // Taken with the proxies: the bodies that place their own proxy (Rigidbody::proxy_), with what
    // its bounds take from its frame, packed so that moving them reads no proxy; and the other
    // bodies. Both in creation order, as long as no body was made or went since (moversEpoch_).
    struct Mover {
        Rigidbody* body = nullptr;
        Transform* transform = nullptr;
        uint32_t proxy = 0;
        bool box = false;
        // The body's values as its setters left them: still (kinematic or without velocity), a
        // move target waiting, its velocity.
        bool still = true;
        bool target = false;
        float radius = 0.0f;
        Vector3 velocity;
        // The reach's offset and span, with a fourth value of 0 (read four at a time).
        alignas(16) float offset[4] = {};
        alignas(16) float span[4] = {};
    };
    std::vector<Mover> movers_;
    std::vector<Rigidbody*> otherBodies_;
    uint64_t moversEpoch_ = ~uint64_t(0);
    uint64_t moversDestroys_ = ~uint64_t(0); // destroyRequests when movers_ was taken (none of them marked)
    // The proxies' bounds, packed for the sweep and the queries' first test.
    struct Box {
        Vector3 min, max;
        bool Intersects(const Bounds& b) const
        {
            Vector3 bmin = b.min(), bmax = b.max();
            return min.x <= bmax.x && max.x >= bmin.x && min.y <= bmax.y && max.y >= bmin.y && min.z <= bmax.z &&
                   max.z >= bmin.z;
        }
    };
    std::vector<Box> boxes_;
    // A mover's box at a position (as its frame's bounds give it).
    static void PlaceBox(const Mover& m, Vector3 position, Box& box);
    // A proxy as the sweep reads it, in sweep order: its bounds' ends along the sweep axis, its
    // ends along the two other axes with the low ends negated (two boxes are apart across when
    // one's (min0, -max0, min1, -max1) exceeds the other's (max0, -min0, max1, -min1) anywhere),
    // and what its tag says of the pairs it may make: kind bits (kTrigger, kDynamic), object, body.
    struct alignas(16) Entry {
        float low, high;
        uint32_t proxy, kind;
        float max0, negMin0, max1, negMin1;
        const GameObject* object;
        const Rigidbody* body;
    };
    static constexpr uint32_t kTrigger = 1, kDynamic = 2;
    // By low end, then proxy index: sortedCount_ entries, then kSweepPad that end every run (their
    // low ends are NaN), so that the sweep reads four at a time.
    static constexpr size_t kSweepPad = 4;
    std::vector<Entry> sorted_;
    size_t sortedCount_ = 0;
    int sweepAxis_ = -1;
    uint32_t sortsSinceAxis_ = 0; // sorts since the axis was last chosen
    float maxExtent_ = 0.0f;      // the longest bounds along the sweep axis
    bool orderFresh_ = false;
    bool unplaced_ = false; // some proxy's shape lags behind its bounds

    // What decides, from the proxies alone, whether two colliders may pair: by proxy.
    struct Tag {
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        Collider* collider = nullptr;
        bool trigger = false, dynamic = false;
    };
    std::vector<Tag> tags_;
    bool entriesTagged_ = false; // sorted_ holds the current tags
    // The pairs of a step whose bounds meet and whose tags allow them (proxy indices, low first).
    std::vector<std::pair<uint32_t, uint32_t>> candidates_;
    // A pair as the sweep finds it, sorted by key before the step turns it into a Pair.
    struct Found {
        PairKey key;
        Side trigger, other;
        uint32_t triggerProxy = 0, otherProxy = 0;
    };
    std::vector<Found> found_;
    // The found pairs as trigger proxy << 32 | other proxy: sorted, the order of their keys (the
    // proxies are in creation order, so in the order of their serials).
    std::vector<uint64_t> foundOrder_, foundSpare_; // and room for sorting it
    void SortFound();
    std::vector<Pair> pairs_, previous_; // this step's pairs and the last step's, by key
    // releasedObjects when the sides of pairs_ and of previous_ were last known alive.
    uint64_t pairsAlive_ = ~uint64_t(0), previousAlive_ = ~uint64_t(0);
    // destroyRequests when the sides of previous_ were last known not marked for destruction.
    uint64_t previousMarks_ = ~uint64_t(0);
    std::array<std::vector<uint32_t>, 3> events_;     // Exit: positions in previous_; Enter, Stay: in pairs_
    std::vector<Receiver> receivers_, bodyReceivers_; // the lists of one delivery
    std::vector<Ref<MonoBehaviour>> collected_;       // read now, for a side without its proxy
    uint64_t calls_ = 0;                              // trigger callbacks made: while it stands, nothing was destroyed
    std::vector<std::pair<const std::type_info*, bool>> behaviourTypes_;

    bool settingsLoaded_ = false;
    std::array<std::string, 32> layerNames_;
    std::array<uint32_t, 32> settingsIgnore_{};
    std::array<uint32_t, 32> ignore_{};
};

} // namespace Engine::detail
