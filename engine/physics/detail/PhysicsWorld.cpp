#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/detail/ObjectCounts.h"
#include "engine/detail/Runtime.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <numeric>
#include <sstream>
#include <typeinfo>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Engine::detail {

namespace {
Rigidbody* FindBody(GameObject* go)
{
    for (; go; go = ParentObjectOf(*go))
        for (size_t i = 0; i < go->componentCount(); ++i)
            if (auto* b = dynamic_cast<Rigidbody*>(go->GetComponentAtIndex(i)); b && !b->IsDestroyed()) return b;
    return nullptr;
}

// Asks for the first two cache lines of an object (nullptr: nothing), for a loop that reaches it
// a few turns later.
template <typename T> void PrefetchObject(const T* object)
{
    if (!object) return;
    const char* at = reinterpret_cast<const char*>(object);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
}
// The same for an object whose fields read come further in (up to about 150 bytes).
template <typename T> void PrefetchObjectFar(const T* object)
{
    if (!object) return;
    const char* at = reinterpret_cast<const char*>(object);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
}

bool ValidLayer(int32_t layer)
{
    return layer >= 0 && layer < 32;
}
} // namespace

PhysicsWorld& PhysicsWorld::Get()
{
    static PhysicsWorld* world = new PhysicsWorld(); // never destroyed: colliders may die during static teardown
    return *world;
}

namespace {
template <typename T> void Forget(std::vector<T*>& list, T& item)
{
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}
} // namespace

uint64_t PhysicsWorld::Register(Collider& c)
{
    colliders_.push_back(&c);
    return nextSerial_++;
}

Rigidbody* PhysicsWorld::BodyOf(Collider& c)
{
    // Found again only when parents changed or a body came or went (or is being destroyed).
    if (c.bodyHierarchy_ != hierarchyEpoch || c.bodyCount_ != bodiesEpoch_ || (c.body_ && c.body_->IsDestroyed()))
        FindBodyOf(c);
    return c.body_;
}

void PhysicsWorld::FindBodyOf(Collider& c)
{
    {
        c.body_ = FindBody(ObjectAccess::Owner(c));
        c.bodyHierarchy_ = hierarchyEpoch;
        c.bodyCount_ = bodiesEpoch_;
    }
}

uint64_t PhysicsWorld::Register(Rigidbody& b)
{
    ++bodiesEpoch_;
    bodies_.push_back(&b);
    return nextSerial_++;
}

void PhysicsWorld::Unregister(Collider& c)
{
    Forget(colliders_, c);
    cachedEpoch_ = ~uint64_t(0);
}

void PhysicsWorld::Unregister(Rigidbody& b)
{
    Forget(bodies_, b);
    ++bodiesEpoch_;
    cachedEpoch_ = ~uint64_t(0);
}

// ---- cache ----

void PhysicsWorld::Refresh()
{
    if (cachedEpoch_ == placementEpoch) return;
    proxiesDestroys_ = destroyRequests; // the colliders taken are not marked for destruction
    // The sweep order stays a valid permutation while the same colliders take part.
    bool sameSet = true;
    size_t n = 0;
    const size_t count = colliders_.size();
    for (size_t k = 0; k < count; ++k) {
        // The colliders, their objects and transforms lie apart in memory: fetched ahead.
        if (k + 16 < count) PrefetchObject(colliders_[k + 16]);
        if (k + 8 < count) {
            const Collider* ahead = colliders_[k + 8];
            PrefetchObject(ObjectAccess::Owner(const_cast<Collider&>(*ahead)));
            PrefetchObject(ahead->body_);
        }
        if (k + 4 < count)
            if (GameObject* ahead = ObjectAccess::Owner(*colliders_[k + 4])) PrefetchObject(&ahead->transform());
        Collider* c = colliders_[k];
        GameObject* go = ObjectAccess::Owner(*c);
        if (!go || !ObjectAccess::EnableCalled(*c) || ObjectAccess::DestroyRequested(*c)) continue;
        if (n == proxies_.size()) proxies_.emplace_back();
        Proxy& p = proxies_[n++];
        const bool sameCollider = p.collider == c && p.serial == c->serial_; // not a new one at the same address
        sameSet = sameSet && p.collider == c;
        p.collider = c;
        p.object = go;
        p.transform = &go->transform();
        p.serial = c->serial_;
        p.slot = ObjectAccess::Slot(*c);
        p.generation = ObjectAccess::Gen(*c);
        p.trigger = c->isTrigger_;
        p.body = BodyOf(*c);
        p.dynamic = p.body || c->isController_;
        UpdateShape(p, *c, sameCollider);
        if (p.receivers.capacity() == 0) p.receivers.reserve(4); // read when first delivered to
        if (n > boxes_.size()) boxes_.resize(n);
        boxes_[n - 1] = {p.shape.aabb.min(), p.shape.aabb.max()};
    }
    sameSet = sameSet && n == proxies_.size();
    proxies_.resize(n);
    boxes_.resize(n);
    if (!sameSet) {
        sorted_.clear();
        sortedCount_ = 0;
    }
    orderFresh_ = false;
    cachedEpoch_ = placementEpoch;
    TakeTags();
    FindBodyProxies();
}

void PhysicsWorld::FindBodyProxies()
{
    // A body on a root object without children, with one collider there that is framed: its
    // velocity moves nothing but that collider, placed again from the new position.
    for (Rigidbody* b : bodies_) {
        const GameObject* go = ObjectAccess::Owner(*b);
        const Transform* t = go ? &go->transform() : nullptr;
        b->proxy_ = t && !t->parent() && t->childCount() == 0 ? -1 : -2;
        b->mover_ = -1;
    }
    for (size_t k = 0; k < proxies_.size(); ++k) {
        const Proxy& p = proxies_[k];
        if (!p.body || p.body->proxy_ == -2) continue;
        const bool own = p.framed && p.transform == &p.body->transform();
        p.body->proxy_ = own && p.body->proxy_ == -1 ? static_cast<int32_t>(k) : -2;
    }
    movers_.clear();
    otherBodies_.clear();
    for (Rigidbody* b : bodies_) {
        if (b->proxy_ < 0 || b->IsDestroyed()) {
            otherBodies_.push_back(b);
            continue;
        }
        const Proxy& p = proxies_[static_cast<size_t>(b->proxy_)];
        const FrameReach reach = ReachOf(p.frame);
        b->mover_ = static_cast<int32_t>(movers_.size());
        Mover& m = movers_.emplace_back();
        m.body = b;
        m.transform = p.transform;
        m.proxy = static_cast<uint32_t>(b->proxy_);
        m.box = reach.box;
        m.radius = reach.radius;
        for (int i = 0; i < 3; ++i) {
            m.offset[i] = reach.offset[i];
            m.span[i] = reach.span[i];
        }
        MirrorBody(*b);
    }
    moversEpoch_ = bodiesEpoch_;
    moversDestroys_ = destroyRequests;
}

void PhysicsWorld::MirrorBody(Rigidbody& b)
{
    const size_t k = static_cast<size_t>(b.mover_);
    if (b.mover_ < 0 || k >= movers_.size() || movers_[k].body != &b) {
        b.mover_ = -1;
        return;
    }
    Mover& m = movers_[k];
    m.velocity = b.velocity_;
    m.still = b.isKinematic_ || !(b.velocity_.sqrMagnitude() > 0.0f);
    m.target = b.hasMoveTarget_;
}

namespace {
bool Same(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(Quaternion a, Quaternion b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace

void PhysicsWorld::PlaceMoved()
{
    if (cachedEpoch_ == placementEpoch) return;
    // The same colliders with the same values, objects, parents, rotations and scales as when they
    // were taken: only local positions moved. A framed shape is placed again from its transform's
    // position; any other is computed whole.
    if (bodyLeaving_) {
        Refresh(); // a body on its way out: its colliders no longer count it
        return;
    }
    const size_t n = proxies_.size();
    for (size_t k = 0; k < n; ++k) {
        if (k + 8 < n) PrefetchObject(proxies_[k + 8].transform);
        Proxy& p = proxies_[k];
        if (p.framed) {
            // Only the bounds now; the shape itself when something asks for it (EnsurePlaced).
            const Vector3 position = p.transform->localPosition();
            if (Same(position, p.framePosition)) continue;
            p.framePosition = position;
            p.placed = false;
            unplaced_ = true;
            const Bounds b = FrameBounds(p.frame, position);
            boxes_[k] = {b.min(), b.max()};
            continue;
        }
        p.collider->ComputeWorldShape(p.shape);
        boxes_[k] = {p.shape.aabb.min(), p.shape.aabb.max()};
    }
    orderFresh_ = false;
    cachedEpoch_ = placementEpoch;
}

void PhysicsWorld::EnsurePlaced(Proxy& p)
{
    if (p.placed) return;
    AssembleShape(p.frame, p.framePosition, p.shape, true);
    p.placed = true;
}

void PhysicsWorld::UpdateShape(Proxy& p, const Collider& c, bool sameCollider)
{
    EnsurePlaced(p);
    const Transform& t = c.transform();
    if (t.parent()) {
        p.framed = false;
        c.ComputeWorldShape(p.shape);
        return;
    }
    const Vector3 position = t.localPosition();
    if (sameCollider && p.framed && p.frameVersion == c.shapeVersion_ && Same(t.localRotation(), p.frameRotation) &&
        Same(t.localScale(), p.frameScale)) {
        if (!Same(position, p.framePosition)) {
            AssembleShape(p.frame, position, p.shape, true);
            p.framePosition = position;
        }
        return;
    }
    p.framed = c.ComputeShapeFrame(p.frame);
    if (!p.framed) {
        c.ComputeWorldShape(p.shape);
        return;
    }
    p.frameVersion = c.shapeVersion_;
    p.frameRotation = t.localRotation();
    p.frameScale = t.localScale();
    p.framePosition = position;
    AssembleShape(p.frame, position, p.shape);
}

const std::vector<PhysicsWorld::Proxy>& PhysicsWorld::Proxies()
{
    Refresh();
    if (unplaced_) {
        for (Proxy& p : proxies_) EnsurePlaced(p);
        unplaced_ = false;
    }
    return proxies_;
}

bool PhysicsWorld::QueryAccepts(const Proxy& p, int32_t layerMask, QueryTriggerInteraction q) const
{
    if (ObjectAccess::DestroyRequested(*p.collider)) return false;
    int32_t layer = p.object->layer();
    if (!ValidLayer(layer) || !(static_cast<uint32_t>(layerMask) & (1u << layer))) return false;
    if (p.trigger) {
        if (q == QueryTriggerInteraction::Ignore) return false;
        if (q == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers) return false;
    }
    return true;
}

bool PhysicsWorld::PairAllowed(const Proxy& a, const Proxy& b) const
{
    if (!(a.trigger || b.trigger) || !(a.dynamic || b.dynamic)) return false;
    if (a.object == b.object || (a.body && a.body == b.body)) return false;
    if (ObjectAccess::DestroyRequested(*a.collider) || ObjectAccess::DestroyRequested(*b.collider)) return false;
    int32_t la = a.object->layer(), lb = b.object->layer();
    if (ValidLayer(la) && ValidLayer(lb) && (ignore_[la] & (1u << lb))) return false;
    return true;
}

// ---- step ----

namespace {
// Runtime::IsLiveActive, with the parent walk only for objects that have a parent.
bool LiveActive(GameObject& go)
{
    const SceneStore* scene = ObjectAccess::SceneOf(go);
    if (!scene || !scene->live) return false;
    const Transform& t = go.transform();
    return t.parent() ? go.activeInHierarchy() : ObjectAccess::ActiveSelf(go);
}
} // namespace

[[gnu::always_inline]] inline void PhysicsWorld::PlaceBodyProxy(int32_t index, Vector3 position)
{
    // As PlaceMoved does for a framed collider.
    Proxy& p = proxies_[static_cast<size_t>(index)];
    if (Same(position, p.framePosition)) return;
    p.framePosition = position;
    p.placed = false;
    unplaced_ = true;
    const Bounds b = FrameBounds(p.frame, position);
    boxes_[static_cast<size_t>(index)] = {b.min(), b.max()};
}

// The packed box of a mover at a position: ReachBounds, then its ends.
[[gnu::always_inline]] inline void PhysicsWorld::PlaceBox(const Mover& m, Vector3 position, Box& box)
{
#if defined(__SSE__)
    // The same operations lane by lane (the fourth lane unused), so the same values: minps and
    // maxps give a < b ? a : b and a > b ? a : b, as Vector3::Min and Max do.
    const __m128 c = _mm_add_ps(_mm_setr_ps(position.x, position.y, position.z, 0.0f), _mm_load_ps(m.offset));
    const __m128 span = _mm_load_ps(m.span);
    __m128 center = c, extents = span;
    if (!m.box) {
        const __m128 p0 = _mm_sub_ps(c, span), p1 = _mm_add_ps(c, span);
        const __m128 e = _mm_set1_ps(m.radius);
        const __m128 mn = _mm_sub_ps(_mm_min_ps(p0, p1), e), mx = _mm_add_ps(_mm_max_ps(p0, p1), e);
        extents = _mm_mul_ps(_mm_sub_ps(mx, mn), _mm_set1_ps(0.5f));
        center = _mm_add_ps(mn, extents);
    }
    const __m128 low = _mm_sub_ps(center, extents), high = _mm_add_ps(center, extents);
    alignas(16) float lo[4], hi[4];
    _mm_store_ps(lo, low);
    _mm_store_ps(hi, high);
    box.min = Vector3(lo[0], lo[1], lo[2]);
    box.max = Vector3(hi[0], hi[1], hi[2]);
#else
    FrameReach reach;
    reach.offset = Vector3(m.offset[0], m.offset[1], m.offset[2]);
    reach.span = Vector3(m.span[0], m.span[1], m.span[2]);
    reach.radius = m.radius;
    reach.box = m.box;
    const Bounds bounds = ReachBounds(reach, position);
    box = {bounds.min(), bounds.max()};
#endif
}

bool PhysicsWorld::MoveBodies(float dt, bool placeCached)
{
    bodyLeaving_ = false;
    // Each move by velocity of a root changes the placement count once; any other change shows.
    const uint64_t epoch = placementEpoch;
    uint64_t placedMoves = 0;
    bool onlyPlaced = placeCached;
    // A body with something to do that does not place a cached collider of its own here.
    auto moveBody = [&](Rigidbody* b) {
        GameObject* go = ObjectAccess::Owner(*b);
        if (!go || !LiveActive(*go)) return;
        Transform& t = go->transform();
        if (b->hasMoveTarget_) {
            b->hasMoveTarget_ = false;
            if (b->mover_ >= 0) MirrorBody(*b);
            t.SetPosition(b->moveTarget_);
            onlyPlaced = false;
        } else if (!t.parent()) {
            const Vector3 position = t.localPosition() + b->velocity_ * dt; // a root's position is its local one
            t.SetLocalPosition(position);
            if (placeCached && b->proxy_ != -2) {
                ++placedMoves; // a body with no collider of its own: nothing to place
            } else {
                onlyPlaced = false;
            }
        } else {
            t.SetPosition(t.position() + b->velocity_ * dt);
            onlyPlaced = false;
        }
    };
    if (placeCached && moversEpoch_ == bodiesEpoch_) {
        // The proxies are current and no body came since they were taken: the bodies placing
        // their own proxy (roots without children, independent of any other body's move) go first,
        // from the packed list, then the others. The list holds what a move reads of the body;
        // the body itself is read only for a move target, or when something was marked for
        // destruction since the list was taken.
        const size_t count = movers_.size();
        const Mover* movers = movers_.data();
        Proxy* proxies = proxies_.data();
        Box* boxes = boxes_.data();
        const bool marked = destroyRequests != moversDestroys_;
        for (size_t k = 0; k < count; ++k) {
            if (k + 8 < count) {
                const Mover& ahead = movers[k + 8];
                if (marked) PrefetchObject(ahead.body);
                PrefetchObjectFar(ahead.transform);
                __builtin_prefetch(&proxies[ahead.proxy], 1);
            }
            const Mover& m = movers[k];
            Rigidbody* b = m.body;
            if (marked && b->IsDestroyed()) {
                bodyLeaving_ = true;
                continue;
            }
            if (m.target) {
                moveBody(b);
                continue;
            }
            if (m.still) continue;
            // The proxy stands where the transform was: nothing placed it since the proxies were
            // taken or last moved here.
            Transform& t = *m.transform;
            const Vector3 from = t.localPosition();
            const Vector3 position = from + m.velocity * dt;
            t.SetLocalPosition(position);
            ++placedMoves;
            // As PlaceMoved does for a framed collider.
            if (Same(position, from)) continue;
            Proxy& p = proxies[m.proxy];
            p.framePosition = position;
            p.placed = false;
            unplaced_ = true;
            PlaceBox(m, position, boxes[m.proxy]);
        }
        const size_t others = otherBodies_.size();
        for (size_t k = 0; k < others; ++k) {
            if (k + 4 < others) PrefetchObjectFar(otherBodies_[k + 4]);
            Rigidbody* b = otherBodies_[k];
            if (b->IsDestroyed()) {
                bodyLeaving_ = true;
                continue;
            }
            if (!b->hasMoveTarget_ && (b->isKinematic_ || !(b->velocity_.sqrMagnitude() > 0.0f))) continue;
            moveBody(b);
        }
        return onlyPlaced && !bodyLeaving_ && placementEpoch == epoch + placedMoves;
    }
    const size_t count = bodies_.size();
    // With the proxies current, a body placing its own proxy reaches its transform through it: its
    // collider takes part, so its object is active in a live scene.
    auto placing = [&](const Rigidbody* b) -> Proxy* {
        return placeCached && b->proxy_ >= 0 ? &proxies_[static_cast<size_t>(b->proxy_)] : nullptr;
    };
    for (size_t k = 0; k < count; ++k) {
        if (k + 16 < count) PrefetchObjectFar(bodies_[k + 16]);
        if (k + 8 < count) {
            if (const Proxy* ahead = placing(bodies_[k + 8]))
                PrefetchObject(ahead);
            else
                PrefetchObject(ObjectAccess::Owner(*bodies_[k + 8]));
        }
        if (k + 4 < count) {
            if (const Proxy* ahead = placing(bodies_[k + 4]))
                PrefetchObjectFar(ahead->transform);
            else if (GameObject* owner = ObjectAccess::Owner(*bodies_[k + 4]))
                PrefetchObjectFar(&owner->transform());
        }
        Rigidbody* b = bodies_[k];
        if (b->IsDestroyed()) {
            bodyLeaving_ = true;
            continue;
        }
        // A body with nothing to do is not looked at further.
        if (!b->hasMoveTarget_ && (b->isKinematic_ || !(b->velocity_.sqrMagnitude() > 0.0f))) continue;
        if (Proxy* own = placing(b); own && !b->hasMoveTarget_) {
            Transform& t = *own->transform; // a root without children
            const Vector3 position = t.localPosition() + b->velocity_ * dt;
            t.SetLocalPosition(position);
            ++placedMoves;
            PlaceBodyProxy(b->proxy_, position);
            continue;
        }
        moveBody(b);
    }
    return onlyPlaced && !bodyLeaving_ && placementEpoch == epoch + placedMoves;
}

void PhysicsWorld::TakeTags()
{
    const size_t n = proxies_.size();
    tags_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const Proxy& p = proxies_[k];
        tags_[k] = {p.object, p.body, p.collider, p.trigger, p.dynamic};
    }
    entriesTagged_ = false;
}

void PhysicsWorld::FindPairs(bool bruteForce)
{
    found_.clear();
    foundOrder_.clear();
    candidates_.clear();
    const size_t n = proxies_.size();
    // First the pairs whose bounds meet and whose kinds may pair, from packed data only; then the
    // rest of the test, with the colliders, objects and shapes of all candidates asked for first
    // (their loads overlap instead of coming one by one).
    const Tag* tags = tags_.data();
    auto candidate = [&](uint32_t i, uint32_t j) {
        const Tag& a = tags[i];
        const Tag& b = tags[j];
        if (!(a.trigger || b.trigger) || !(a.dynamic || b.dynamic)) return;
        if (a.object == b.object || (a.body && a.body == b.body)) return;
        candidates_.push_back({i, j});
    };
    if (bruteForce) {
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t j = i + 1; j < n; ++j) {
                const Box& bi = boxes_[i];
                const Box& bj = boxes_[j];
                if (bi.min.x > bj.max.x || bj.min.x > bi.max.x || bi.min.y > bj.max.y || bj.min.y > bi.max.y ||
                    bi.min.z > bj.max.z || bj.min.z > bi.max.z)
                    continue;
                candidate(i, j);
            }
    } else if (n > 1) {
        SortAlongAxis();
        // Along the sweep axis the boxes of ii and jj meet while jj starts before ii ends; across
        // it, and by kind, the entries are read in order. Objects and bodies are compared later.
        const Entry* sorted = sorted_.data();
        auto pairs = [&](const Entry& ei, const Entry& ej) {
            // A pair needs a trigger and a moving side, on two objects and not on one body.
            if (((ei.kind | ej.kind) & (kTrigger | kDynamic)) != (kTrigger | kDynamic)) return;
            if (ei.object == ej.object || (ei.body && ei.body == ej.body)) return;
            const uint32_t i = ei.proxy, j = ej.proxy;
            candidates_.push_back({std::min(i, j), std::max(i, j)});
        };
        for (size_t ii = 0; ii < n; ++ii) {
            const Entry& ei = sorted[ii];
            const float end = ei.high;
            // Apart across when ii's (min0, -max0, min1, -max1) exceeds jj's stored ends anywhere.
#if defined(__SSE__)
            const __m128 qi = _mm_load_ps(&ei.max0);
            const __m128 pi = _mm_xor_ps(_mm_shuffle_ps(qi, qi, _MM_SHUFFLE(2, 3, 0, 1)), _mm_set1_ps(-0.0f));
            const __m128 ends = _mm_set1_ps(end);
            // Four entries at a time: the run of those that start before ii ends (the padding ends
            // it), and of these the ones that meet ii across. Most runs are shorter than four.
            for (size_t jj = ii + 1;; jj += 4) {
                const Entry* q = sorted + jj;
                const __m128 lows = _mm_setr_ps(q[0].low, q[1].low, q[2].low, q[3].low);
                const int starts = _mm_movemask_ps(_mm_cmple_ps(lows, ends));
                const int run = (~starts & (starts + 1)) - 1; // the leading set bits
                const int meet = (_mm_movemask_ps(_mm_cmpgt_ps(pi, _mm_load_ps(&q[0].max0))) == 0) |
                                 (_mm_movemask_ps(_mm_cmpgt_ps(pi, _mm_load_ps(&q[1].max0))) == 0) << 1 |
                                 (_mm_movemask_ps(_mm_cmpgt_ps(pi, _mm_load_ps(&q[2].max0))) == 0) << 2 |
                                 (_mm_movemask_ps(_mm_cmpgt_ps(pi, _mm_load_ps(&q[3].max0))) == 0) << 3;
                for (int hits = run & meet; hits != 0; hits &= hits - 1) pairs(ei, q[__builtin_ctz(hits)]);
                if (run != 15) break;
            }
#else
            const float pi[4] = {-ei.negMin0, -ei.max0, -ei.negMin1, -ei.max1};
            for (size_t jj = ii + 1; jj < n && sorted[jj].low <= end; ++jj) {
                const Entry& ej = sorted[jj];
                const bool apart = (pi[0] > ej.max0) | (pi[1] > ej.negMin0) | (pi[2] > ej.max1) | (pi[3] > ej.negMin1);
                if (!apart) pairs(ei, ej);
            }
#endif
        }
    }
    bool ignoresAny = false;
    for (uint32_t bits : ignore_) ignoresAny = ignoresAny || bits != 0;
    // Nothing was marked for destruction since the proxies were taken: no collider needs a look.
    const bool destroysSince = destroyRequests != proxiesDestroys_;
    const size_t count = candidates_.size();
    auto fetch = [&](size_t k) {
        const auto [i, j] = candidates_[k];
        for (uint32_t side : {i, j}) {
            if (destroysSince) __builtin_prefetch(&ObjectAccess::DestroyRequested(*tags[side].collider));
            if (ignoresAny) PrefetchObject(tags[side].object);
            const char* shape = reinterpret_cast<const char*>(&proxies_[side].shape);
            __builtin_prefetch(shape);
            __builtin_prefetch(shape + 64);
        }
    };
    for (size_t k = 0; k < count; ++k) fetch(k);
    for (size_t k = 0; k < count; ++k) {
        const auto [i, j] = candidates_[k];
        if (destroysSince &&
            (ObjectAccess::DestroyRequested(*tags[i].collider) || ObjectAccess::DestroyRequested(*tags[j].collider)))
            continue;
        if (ignoresAny) {
            const int32_t la = tags[i].object->layer(), lb = tags[j].object->layer();
            if (ValidLayer(la) && ValidLayer(lb) && (ignore_[la] & (1u << lb))) continue;
        }
        Proxy& a = proxies_[i];
        Proxy& b = proxies_[j];
        EnsurePlaced(a);
        EnsurePlaced(b);
        if (!Overlap(a.shape, b.shape)) continue;
        const bool aSide = a.trigger && (!b.trigger || a.serial < b.serial);
        foundOrder_.push_back(uint64_t(aSide ? i : j) << 32 | (aSide ? j : i));
    }
    SortFound();
    for (const uint64_t sides : foundOrder_) {
        const uint32_t ti = static_cast<uint32_t>(sides >> 32), oi = static_cast<uint32_t>(sides);
        const Proxy& t = proxies_[ti];
        const Proxy& o = proxies_[oi];
        found_.push_back(
            {{t.serial, o.serial}, {t.collider, t.slot, t.generation}, {o.collider, o.slot, o.generation}, ti, oi});
    }
}

void PhysicsWorld::SortFound()
{
    // A comparison sort mispredicts about every other comparison: a long list is sorted by bytes
    // instead (stable, least significant first), over the bits the proxy indices take.
    const size_t m = foundOrder_.size();
    if (m < 64) {
        std::sort(foundOrder_.begin(), foundOrder_.end());
        return;
    }
    int bits = 1;
    while (bits < 32 && (size_t(1) << bits) < proxies_.size()) ++bits;
    // The two indices packed side by side, bits each: the same order.
    if (foundSpare_.size() < m) foundSpare_.resize(std::max(m, foundSpare_.capacity()));
    uint64_t* from = foundOrder_.data();
    uint64_t* to = foundSpare_.data();
    for (size_t k = 0; k < m; ++k) from[k] = (from[k] >> 32) << bits | (from[k] & 0xffffffffu);
    const int passes = (2 * bits + 7) / 8;
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = 8 * pass;
        uint32_t counts[257] = {};
        for (size_t k = 0; k < m; ++k) ++counts[((from[k] >> shift) & 0xff) + 1];
        for (int d = 0; d < 256; ++d) counts[d + 1] += counts[d];
        for (size_t k = 0; k < m; ++k) to[counts[(from[k] >> shift) & 0xff]++] = from[k];
        std::swap(from, to);
    }
    const uint64_t mask = (uint64_t(1) << bits) - 1;
    for (size_t k = 0; k < m; ++k) foundOrder_[k] = (from[k] >> bits) << 32 | (from[k] & mask);
}

void PhysicsWorld::SortAlongAxis()
{
    if (orderFresh_) return;
    orderFresh_ = true;
    const size_t n = boxes_.size();
    if (n == 0) {
        sorted_.clear();
        sortedCount_ = 0;
        return;
    }
    // Along the axis where the colliders spread most.
    const Box* boxes = boxes_.data();
    // The spread changes slowly: the axis is chosen again every few sorts (any axis finds the
    // same pairs).
    constexpr uint32_t kSortsPerAxis = 16;
    int axis = sweepAxis_ >= 0 ? sweepAxis_ : 2;
    if (!(sweepAxis_ >= 0 && sortedCount_ == n && ++sortsSinceAxis_ < kSortsPerAxis)) {
        sortsSinceAxis_ = 0;
        Vector3 mean, sq;
        for (size_t i = 0; i < n; ++i) {
            const Box& b = boxes[i];
            Vector3 c = (b.min + b.max) * 0.5f;
            mean += c;
            sq += Vector3::Scale(c, c);
        }
        mean /= static_cast<float>(n);
        sq /= static_cast<float>(n);
        Vector3 var = sq - Vector3::Scale(mean, mean);
        axis = var.x >= var.y && var.x >= var.z ? 0 : (var.y >= var.z ? 1 : 2);
    }
    // The last order is kept while the same proxies take part along the same axis: it is nearly
    // right, and insertion sort is about linear. Else the entries start in creation order.
    const bool rebuild = sortedCount_ != n || axis != sweepAxis_;
    if (rebuild) {
        sorted_.resize(n + kSweepPad);
        sortedCount_ = n;
        for (size_t k = 0; k < n; ++k) sorted_[k].proxy = static_cast<uint32_t>(k);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (size_t k = n; k < n + kSweepPad; ++k) sorted_[k] = {nan, nan, 0, 0, nan, nan, nan, nan, nullptr, nullptr};
    }
    sweepAxis_ = axis;
    // The entries' tags when they changed, then their values, taken again from the boxes.
    Entry* sorted = sorted_.data();
    if (rebuild || !entriesTagged_) {
        const Tag* tags = tags_.data();
        for (size_t k = 0; k < n; ++k) {
            Entry& e = sorted[k];
            const Tag& t = tags[e.proxy];
            e.kind = (t.trigger ? kTrigger : 0) | (t.dynamic ? kDynamic : 0);
            e.object = t.object;
            e.body = t.body;
        }
        entriesTagged_ = true;
    }
    const int u = axis == 0 ? 1 : 0, w = axis == 2 ? 1 : 2;
    float longest = 0.0f;
    for (size_t k = 0; k < n; ++k) {
        Entry& e = sorted[k];
        const Box& b = boxes[e.proxy];
        const float lo = b.min[axis], hi = b.max[axis];
        e.low = lo;
        e.high = hi;
        e.max0 = b.max[u];
        e.negMin0 = -b.min[u];
        e.max1 = b.max[w];
        e.negMin1 = -b.min[w];
        longest = std::max(longest, hi - lo);
    }
    maxExtent_ = longest;
    auto before = [](const Entry& x, const Entry& y) {
        return x.low != y.low ? x.low < y.low : x.proxy < y.proxy; // proxies are in creation order
    };
    if (rebuild) {
        std::sort(sorted, sorted + n, before);
    } else {
        for (size_t k = 1; k < n; ++k) {
            if (!before(sorted[k], sorted[k - 1])) continue;
            const Entry v = sorted[k];
            size_t m = k;
            for (; m > 0 && before(v, sorted[m - 1]); --m) sorted[m] = sorted[m - 1];
            sorted[m] = v;
        }
    }
}

size_t PhysicsWorld::CountPairs(bool bruteForce)
{
    EnsureSettings();
    Refresh();
    FindPairs(bruteForce);
    size_t n = found_.size();
    found_.clear();
    return n;
}

void PhysicsWorld::Step(float dt)
{
    // Nothing changed since the proxies were taken: then the bodies' moves are all that changes.
    const bool onlyMoves = cachedEpoch_ == placementEpoch;
    const bool placed = MoveBodies(dt, onlyMoves);
    if (colliders_.empty() && previous_.empty()) return;
    EnsureSettings();
    if (placed) {
        // Only the cached colliders of moved bodies changed, and they were placed as they moved.
        cachedEpoch_ = placementEpoch;
        orderFresh_ = false;
    } else if (onlyMoves) {
        PlaceMoved();
    } else {
        Refresh();
    }
    // Room for a pair per collider up front, so that steady stepping allocates nothing.
    const size_t room = proxies_.size();
    if (found_.capacity() < room) found_.reserve(room);
    if (foundOrder_.capacity() < room) foundOrder_.reserve(room);
    if (candidates_.capacity() < 2 * room) candidates_.reserve(2 * room);
    for (auto* list : {&pairs_, &previous_})
        if (list->capacity() < room) list->reserve(room);
    for (auto& list : events_) {
        if (list.capacity() < room) list.reserve(room);
        list.clear();
    }
    FindPairs(false);
    pairs_.clear();
    // Every side found now is alive; previous_ holds what was alive when it was found.
    pairsAlive_ = releasedObjects;
    const uint64_t pairsMarks = destroyRequests; // no side found now is marked
    const bool previousAlive = previousAlive_ == releasedObjects;
    const bool previousUnmarked = previousMarks_ == destroyRequests;
    size_t i = 0, j = 0;
    auto ended = [&](size_t at) {
        // A destroyed side ends its pairs silently.
        const Pair& p = previous_[at];
        Collider* t = previousAlive ? p.trigger.GetUnchecked() : p.trigger.Get();
        Collider* o = previousAlive ? p.other.GetUnchecked() : p.other.Get();
        if (t && o && (previousUnmarked || (!t->IsDestroyed() && !o->IsDestroyed())))
            events_[Exit].push_back(static_cast<uint32_t>(at));
    };
    while (i < previous_.size() || j < found_.size()) {
        if (j == found_.size() || (i < previous_.size() && previous_[i].key < found_[j].key)) {
            ended(i++);
            continue;
        }
        if (i == previous_.size() || found_[j].key < previous_[i].key) {
            Pair& p = pairs_.emplace_back();
            p.key = found_[j].key;
            p.trigger = found_[j].trigger;
            p.other = found_[j].other;
            events_[Enter].push_back(static_cast<uint32_t>(pairs_.size() - 1));
        } else {
            pairs_.push_back(previous_[i++]); // the same two colliders (a serial is never reused)
            events_[Stay].push_back(static_cast<uint32_t>(pairs_.size() - 1));
        }
        pairs_.back().triggerProxy = found_[j].triggerProxy;
        pairs_.back().otherProxy = found_[j].otherProxy;
        ++j;
    }
    Deliver();
    std::swap(previous_, pairs_);
    previousAlive_ = pairsAlive_;
    previousMarks_ = pairsMarks;
    pairs_.clear();
}

PhysicsWorld::Proxy* PhysicsWorld::ProxyOf(uint32_t index, const Collider* c)
{
    // Only while nothing was placed, made or removed since the proxies were taken.
    if (cachedEpoch_ != placementEpoch || index >= proxies_.size()) return nullptr;
    // No collider was made or destroyed since either (that changes the placement count or drops
    // the cache), so the proxy's collider is the live one it was taken from.
    Proxy& p = proxies_[index];
    return p.collider == c ? &p : nullptr;
}

void PhysicsWorld::Deliver()
{
    // No side of the lists is marked for destruction now (the step looked); while nothing is
    // marked since, none is.
    const uint64_t marks = destroyRequests;
    for (int kind : {Exit, Enter, Stay}) {
        const std::vector<Pair>& source = kind == Exit ? previous_ : pairs_;
        const uint64_t& alive = kind == Exit ? previousAlive_ : pairsAlive_;
        const std::vector<uint32_t>& list = events_[static_cast<size_t>(kind)];
        // The sides' receiver lists, then their first receivers, are asked for in two quick passes
        // before any call: their loads overlap instead of coming one by one. Read as they stand.
        for (int stage = 0; stage < 2; ++stage)
            for (uint32_t at : list) {
                if (at >= source.size()) continue;
                const Pair& q = source[at];
                for (uint32_t index : {q.triggerProxy, q.otherProxy}) {
                    if (index >= proxies_.size()) continue;
                    const Proxy& side = proxies_[index];
                    if (side.receivers.empty()) continue;
                    if (stage == 0)
                        __builtin_prefetch(side.receivers.data());
                    else
                        PrefetchObject(side.receivers.front().GetUnchecked());
                }
            }
        // By position, checked each time: a callback may reset the world.
        for (size_t k = 0; k < list.size(); ++k) {
            if (list[k] >= source.size()) continue;
            const Pair& p = source[list[k]];
            // Nothing released since the sides were known alive: they still are.
            const bool unchanged = alive == releasedObjects;
            Collider* t = unchanged ? p.trigger.GetUnchecked() : p.trigger.Get();
            Collider* o = unchanged ? p.other.GetUnchecked() : p.other.Get();
            if (!t || !o || (destroyRequests != marks && (t->IsDestroyed() || o->IsDestroyed()))) continue;
            // The sides' proxies stay while no callback ran (a query may refresh them).
            Proxy* otherProxy = ProxyOf(p.otherProxy, o);
            const uint64_t before = calls_, released = releasedObjects;
            DeliverSide(*t, p.trigger, ProxyOf(p.triggerProxy, t), kind, p.other, marks);
            if (calls_ != before) { // a callback ran: anything may have changed
                if (k >= list.size() || list[k] >= source.size()) continue;
                // Nothing released meanwhile: the sides are the live objects they were.
                const bool same = released == releasedObjects;
                t = same ? p.trigger.GetUnchecked() : p.trigger.Get();
                o = same ? p.other.GetUnchecked() : p.other.Get();
                if (!t || !o || (destroyRequests != marks && (t->IsDestroyed() || o->IsDestroyed()))) continue;
                otherProxy = ProxyOf(p.otherProxy, o);
            }
            DeliverSide(*o, p.other, otherProxy, kind, p.trigger, marks);
        }
    }
    for (auto& list : events_) list.clear();
}

[[gnu::always_inline]] inline std::span<const PhysicsWorld::Receiver>
PhysicsWorld::TakeReceivers(const std::vector<Ref<MonoBehaviour>>& from, Receiver (&shortList)[kShortList],
                            std::vector<Receiver>& longList)
{
    const size_t n = from.size();
    Receiver* to = shortList;
    if (n > kShortList) {
        longList.resize(n);
        to = longList.data();
    }
    for (size_t k = 0; k < n; ++k) to[k] = {from[k].GetUnchecked(), from[k].slot(), from[k].generation()};
    return {to, n};
}

void PhysicsWorld::DeliverSide(Collider& side, Side sideHandle, const Proxy* proxy, int kind, Side argument,
                               uint64_t marks)
{
    // Called with side and argument alive; they are checked again only after something was
    // released. A live component has a live object.
    const uint64_t alive = releasedObjects;
    // The handles are copies: the pairs may go during a callback.
    auto sideGone = [&] { return ObjectSlots::Resolve(sideHandle.slot, sideHandle.generation) == nullptr; };
    GameObject& go = proxy ? *proxy->object : side.gameObject();
    // A proxy's body was not being destroyed when the proxies were taken.
    if (proxy && !(proxy->body && destroyRequests != proxiesDestroys_ && proxy->body->IsDestroyed())) {
        Proxy& p = const_cast<Proxy&>(*proxy);
        EnsureReceivers(p);
        // Copies, on the stack while short: a callback may refresh the proxies.
        Receiver own[kShortList], bodies[kShortList];
        const std::span<const Receiver> ownList = TakeReceivers(p.receivers, own, receivers_);
        const std::span<const Receiver> bodyList = TakeReceivers(p.bodyReceivers, bodies, bodyReceivers_);
        Rigidbody* body = p.body;
        const uint64_t components = componentChanges, epoch = placementEpoch;
        DeliverTo(go, ownList, false, kind, argument, alive, marks);
        if (releasedObjects != alive && sideGone()) return;
        // The body and its list hold while nothing was released, attached, removed, placed or
        // parented meanwhile.
        if (releasedObjects == alive && componentChanges == components && placementEpoch == epoch &&
            !(body && destroyRequests != proxiesDestroys_ && body->IsDestroyed())) {
            if (!bodyList.empty()) DeliverTo(body->gameObject(), bodyList, false, kind, argument, alive, marks);
            return;
        }
    } else {
        DeliverTo(go, {}, true, kind, argument, alive, marks);
        if (releasedObjects != alive && sideGone()) return;
    }
    if (Rigidbody* body = BodyOf(side); body && &body->gameObject() != &go)
        DeliverTo(body->gameObject(), {}, true, kind, argument, alive, marks);
}

MonoBehaviour* PhysicsWorld::AsBehaviour(Component* c)
{
    // dynamic_cast compares type names along the class chain; its answer per class is remembered.
    const std::type_info* type = &typeid(*c);
    for (const auto& [known, isBehaviour] : behaviourTypes_)
        if (known == type) return isBehaviour ? static_cast<MonoBehaviour*>(c) : nullptr;
    MonoBehaviour* mb = dynamic_cast<MonoBehaviour*>(c);
    behaviourTypes_.emplace_back(type, mb != nullptr);
    return mb;
}

void PhysicsWorld::CollectReceivers(GameObject& go, std::vector<Ref<MonoBehaviour>>& out)
{
    out.clear();
    const Component* transform = &go.transform(); // never a behaviour
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (c == transform) continue;
        if (MonoBehaviour* mb = AsBehaviour(c)) out.emplace_back(mb);
    }
}

void PhysicsWorld::EnsureReceivers(Proxy& p)
{
    if (p.receiversReleased == releasedObjects && p.receiversComponents == componentChanges &&
        p.receiversObject == p.object && p.receiversBody == p.body)
        return;
    CollectReceivers(*p.object, p.receivers);
    p.bodyReceivers.clear();
    if (p.body && &p.body->gameObject() != p.object) CollectReceivers(p.body->gameObject(), p.bodyReceivers);
    p.receiversReleased = releasedObjects;
    p.receiversComponents = componentChanges;
    p.receiversObject = p.object;
    p.receiversBody = p.body;
}

void PhysicsWorld::DeliverTo(GameObject& go, std::span<const Receiver> list, bool readNow, int kind, Side argument,
                             uint64_t argumentAlive, uint64_t marks)
{
    // The argument was alive when releasedObjects stood at argumentAlive; the receivers are alive
    // as taken here. Each is looked up again once something was released since.
    if (readNow) {
        CollectReceivers(go, collected_);
        receivers_.resize(collected_.size());
        for (size_t k = 0; k < collected_.size(); ++k)
            receivers_[k] = {collected_[k].GetUnchecked(), collected_[k].slot(), collected_[k].generation()};
        list = receivers_;
    }
    struct Call {
        MonoBehaviour* receiver;
        Collider* other;
        int kind;
    } call{};
    const uint64_t taken = releasedObjects;
    for (const auto& r : list) {
        MonoBehaviour* mb = releasedObjects == taken ? r.behaviour : r.Get();
        // Disabled or destroyed by an earlier callback of this delivery: skipped.
        if (!mb || !ObjectAccess::EnableCalled(*mb) || ObjectAccess::DestroyRequested(*mb)) continue;
        Collider* other = releasedObjects == argumentAlive ? argument.GetUnchecked() : argument.Get();
        if (!other || (destroyRequests != marks && other->IsDestroyed())) return;
        call = {mb, other, kind};
        ++calls_;
        SafeCall(mb, [&call] {
            if (call.kind == Enter)
                ObjectAccess::OnTriggerEnter(*call.receiver, *call.other);
            else if (call.kind == Stay)
                ObjectAccess::OnTriggerStay(*call.receiver, *call.other);
            else
                ObjectAccess::OnTriggerExit(*call.receiver, *call.other);
        });
    }
}

void PhysicsWorld::Reset()
{
    found_.clear();
    pairs_.clear();
    previous_.clear();
    for (auto& list : events_) list.clear();
    receivers_.clear();
    bodyReceivers_.clear();
    collected_.clear();
    ignore_ = settingsIgnore_;
    queriesHitTriggers = true;
    cachedEpoch_ = ~uint64_t(0);
    orderFresh_ = false;
}

// ---- queries ----

void PhysicsWorld::FillHit(const Proxy& p, const CastHit& cast, RaycastHit& out)
{
    out.point = cast.point;
    out.normal = cast.normal;
    out.distance = cast.distance;
    out.collider = Ref<Collider>(p.collider);
    out.rigidbody = Ref<Rigidbody>(p.body);
    out.transform = Ref<Transform>(p.body ? &p.body->transform() : &p.collider->transform());
}

template <typename F> void PhysicsWorld::ForEachNear(const Bounds& reach, F&& visit)
{
    SortAlongAxis();
    const size_t n = sortedCount_;
    if (n == 0) return;
    const int axis = sweepAxis_;
    const float lo = reach.min()[axis] - maxExtent_, hi = reach.max()[axis];
    const auto first = sorted_.begin();
    size_t k = static_cast<size_t>(std::partition_point(first, first + static_cast<std::ptrdiff_t>(n),
                                                        [lo](const Entry& e) { return e.low < lo; }) -
                                   first);
    for (; k < n && sorted_[k].low <= hi; ++k)
        if (boxes_[sorted_[k].proxy].Intersects(reach)) visit(sorted_[k].proxy);
}

int32_t PhysicsWorld::CastAll(Vector3 p0, Vector3 p1, float radius, bool sweep, Vector3 direction, float maxDistance,
                              std::span<RaycastHit> results, int32_t layerMask, QueryTriggerInteraction q)
{
    float len = direction.magnitude();
    if (results.empty() || !(len > 1e-12f) || maxDistance < 0.0f || std::isnan(maxDistance)) return 0;
    direction = direction / len;
    Refresh(); // shapes are placed as the query reaches them
    auto& proxies = proxies_;
    const size_t capacity = results.size();
    size_t count = 0;
    auto test = [&](uint32_t i) {
        Proxy& p = proxies[i];
        if (!QueryAccepts(p, layerMask, q)) return;
        EnsurePlaced(p);
        CastHit h;
        bool hit = sweep ? SweepCast(p0, p1, radius, direction, maxDistance, p.shape, h)
                         : RayCast(p0, direction, maxDistance, p.shape, h);
        if (!hit || h.distance > maxDistance) return;
        // Keep the nearest, in order; equal distances in creation order.
        size_t pos = count;
        while (pos > 0 && (results[pos - 1].distance > h.distance ||
                           (results[pos - 1].distance == h.distance &&
                            results[pos - 1].collider.GetUnchecked()->serial_ > p.serial)))
            --pos;
        if (pos >= capacity) return;
        for (size_t k = std::min(count, capacity - 1); k > pos; --k) results[k] = results[k - 1];
        FillHit(p, h, results[pos]);
        count = std::min(count + 1, capacity);
    };
    if (std::isfinite(maxDistance)) {
        // Only colliders in the box the cast passes through.
        Vector3 end = direction * maxDistance, e(radius, radius, radius);
        Bounds reach;
        reach.SetMinMax(Vector3::Min(Vector3::Min(p0, p1), Vector3::Min(p0, p1) + end) - e,
                        Vector3::Max(Vector3::Max(p0, p1), Vector3::Max(p0, p1) + end) + e);
        ForEachNear(reach, test);
    } else {
        for (uint32_t i = 0; i < proxies.size(); ++i) test(i);
    }
    return static_cast<int32_t>(count);
}

int32_t PhysicsWorld::OverlapAll(const WorldShape& shape, std::span<Ref<Collider>> results, int32_t layerMask,
                                 QueryTriggerInteraction q)
{
    Refresh(); // shapes are placed as the query reaches them
    auto& proxies = proxies_;
    const size_t capacity = results.size();
    size_t count = 0;
    if (capacity == 0) return 0;
    ForEachNear(shape.aabb, [&](uint32_t i) {
        Proxy& p = proxies[i];
        if (!QueryAccepts(p, layerMask, q)) return;
        EnsurePlaced(p);
        if (!Overlap(shape, p.shape)) return;
        // The first ones in creation order.
        size_t pos = count;
        while (pos > 0 && results[pos - 1].GetUnchecked()->serial_ > p.serial) --pos;
        if (pos >= capacity) return;
        for (size_t k = std::min(count, capacity - 1); k > pos; --k) results[k] = results[k - 1];
        results[pos] = Ref<Collider>(p.collider);
        count = std::min(count + 1, capacity);
    });
    return static_cast<int32_t>(count);
}

// ---- settings ----

void PhysicsWorld::EnsureSettings()
{
    if (settingsLoaded_) return;
    settingsLoaded_ = true;
    layerNames_ = {};
    layerNames_[0] = "Default";
    // Without a settings file: layer 0 "Default" only, nothing ignored.
    LoadSettingsFile(Resources::ContentFolder(), true);
}

bool PhysicsWorld::LoadSettingsFile(const std::filesystem::path& contentFolder, bool quietWhenMissing)
{
    const auto path = contentFolder / "settings/physics.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (!quietWhenMissing) Debug::LogError("Physics settings not found: " + path.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ApplySettings(text.str());
}

bool PhysicsWorld::ApplySettings(std::string_view text)
{
    using Json = nlohmann::json;
    auto fail = [](const std::string& what) {
        Debug::LogError("Physics settings: " + what);
        return false;
    };
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    std::array<std::string, 32> names{};
    names[0] = "Default";
    if (json.contains("layers")) {
        const Json& layers = json["layers"];
        if (!layers.is_array() || layers.size() > 32) return fail("\"layers\" must be a list of at most 32 names");
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) return fail("\"layers\" must be a list of at most 32 names");
            names[i] = layers[i].get<std::string>();
        }
    }
    auto find = [&](const std::string& name) {
        for (int32_t i = 0; i < 32; ++i)
            if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
        return -1;
    };
    std::array<uint32_t, 32> ignore{};
    if (json.contains("ignoreLayerCollisions")) {
        const Json& pairs = json["ignoreLayerCollisions"];
        if (!pairs.is_array()) return fail("\"ignoreLayerCollisions\" must be a list of layer name pairs");
        for (const Json& pair : pairs) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                return fail("\"ignoreLayerCollisions\" must be a list of layer name pairs");
            for (const Json& name : pair)
                if (find(name.get<std::string>()) < 0)
                    return fail("unknown layer \"" + name.get<std::string>() + "\" in \"ignoreLayerCollisions\"");
            int32_t a = find(pair[0].get<std::string>()), b = find(pair[1].get<std::string>());
            ignore[static_cast<size_t>(a)] |= 1u << b;
            ignore[static_cast<size_t>(b)] |= 1u << a;
        }
    }
    settingsLoaded_ = true;
    layerNames_ = names;
    settingsIgnore_ = ignore;
    ignore_ = ignore;
    return true;
}

int32_t PhysicsWorld::NameToLayer(std::string_view name)
{
    EnsureSettings();
    if (name.empty()) return -1;
    for (int32_t i = 0; i < 32; ++i)
        if (layerNames_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string PhysicsWorld::LayerToName(int32_t layer)
{
    EnsureSettings();
    return ValidLayer(layer) ? layerNames_[static_cast<size_t>(layer)] : std::string();
}

void PhysicsWorld::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore)
{
    EnsureSettings();
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    if (ignore) {
        ignore_[static_cast<size_t>(a)] |= 1u << b;
        ignore_[static_cast<size_t>(b)] |= 1u << a;
    } else {
        ignore_[static_cast<size_t>(a)] &= ~(1u << b);
        ignore_[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int32_t a, int32_t b) const
{
    const_cast<PhysicsWorld*>(this)->EnsureSettings();
    return ValidLayer(a) && ValidLayer(b) && (ignore_[static_cast<size_t>(a)] & (1u << b));
}

} // namespace Engine::detail
