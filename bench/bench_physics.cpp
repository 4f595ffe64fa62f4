// The physics fixed step of a road of moving triggers, at 100, 500 and 2,000 colliders, against a
// plain sort-and-sweep over arrays of the same boxes measured step by step in the same run; the
// allocations made by the steps after warm-up (the goal is none); and the ray queries apart.
//
// The step: bodies move, world shapes are taken, the sorted sweep finds the pairs, the exact shape
// test sorts out the pairs whose bounds meet, the events go to a counting behaviour on every
// object. The floor moves the same boxes (centre += velocity x dt in plain arrays), sorts them along
// the road by their low end (an insertion sort from the last step's order) and sweeps, testing the
// bounds of each candidate pair: what any broad phase over these boxes must do. The road grows with the count, so the
// pairs grow in proportion and a ratio that grows with the size says our step does not scale. The sweep's pairs are
// also checked against a test of every pair (outside the timing).
#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchPairs.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {

using namespace Engine;

long events = 0;

class Counter : public MonoBehaviour {
protected:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

constexpr int kRays = 40;
constexpr float kHalfWidth = 10.0f;
constexpr float kLengthPer500 = 400.0f;

Vector3 RandomPoint(float x0, float x1, float y, float z0, float z1)
{
    float x = Random::Range(x0, x1);
    float z = Random::Range(z0, z1);
    return {x, y, z};
}

// The floor: the same boxes in plain arrays.
struct PlainSweep {
    std::vector<Vector3> center, half, velocity;
    std::vector<float> lo, hi; // along z
    std::vector<uint32_t> order;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    float halfWidth = 0, length = 0;
    bool sorted = false;

    size_t Step(float dt)
    {
        const size_t n = center.size();
        for (size_t i = 0; i < n; ++i) {
            Vector3& c = center[i];
            Vector3& v = velocity[i];
            c += v * dt;
            if ((c.x < -halfWidth && v.x < 0) || (c.x > halfWidth && v.x > 0)) v.x = -v.x;
            if ((c.z < 0 && v.z < 0) || (c.z > length && v.z > 0)) v.z = -v.z;
            lo[i] = c.z - half[i].z;
            hi[i] = c.z + half[i].z;
        }
        // The last order is nearly right: an insertion sort (a full sort the first time).
        if (!sorted) {
            std::iota(order.begin(), order.end(), 0u);
            std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return lo[a] < lo[b]; });
            sorted = true;
        } else {
            for (size_t k = 1; k < n; ++k) {
                const uint32_t v = order[k];
                size_t m = k;
                for (; m > 0 && lo[v] < lo[order[m - 1]]; --m) order[m] = order[m - 1];
                order[m] = v;
            }
        }
        pairs.clear();
        for (size_t ii = 0; ii < n; ++ii) {
            const uint32_t i = order[ii];
            for (size_t jj = ii + 1; jj < n; ++jj) {
                const uint32_t j = order[jj];
                if (lo[j] > hi[i]) break;
                const Vector3 d = center[i] - center[j];
                if (std::abs(d.x) <= half[i].x + half[j].x && std::abs(d.y) <= half[i].y + half[j].y)
                    pairs.emplace_back(i, j);
            }
        }
        return pairs.size();
    }
};

struct Result {
    int colliders = 0;
    Bench::Paired step;
    double raysUs = 0;
    double allocationsPerStep = 0;
    size_t sweepPairs = 0, brutePairs = 0, plainPairs = 0;
};

Result Run(int count)
{
    EngineLoop::Reset();
    Physics::ApplySettings(R"({"layers": ["Default"]})");
    Random::InitState(7);
    const float length = kLengthPer500 * static_cast<float>(count) / 500.0f;

    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < count; ++i) {
        std::string name = "C";
        name += std::to_string(i);
        auto go = GameObject::Create(name);
        go->transform().SetPosition(RandomPoint(-kHalfWidth, kHalfWidth, 0, 0.0f, length));
        Collider* c = nullptr;
        switch (i % 3) {
        case 0:
            c = go->AddComponent<BoxCollider>().Get();
            break;
        case 1:
            c = go->AddComponent<SphereCollider>().Get();
            break;
        default:
            c = go->AddComponent<CapsuleCollider>().Get();
            break;
        }
        c->SetIsTrigger(true);
        auto body = go->AddComponent<Rigidbody>();
        body->SetVelocity(RandomPoint(-3.0f, 3.0f, 0, -20.0f, 20.0f));
        bodies.push_back(body);
        go->AddComponent<Counter>();
    }
    std::array<RaycastHit, 10> hits;
    std::vector<Vector3> origins(kRays);
    for (auto& o : origins) o = RandomPoint(-kHalfWidth, kHalfWidth, 5, 0.0f, length);

    auto& world = detail::PhysicsWorld::Get();
    const float dt = Time::fixedDeltaTime();
    auto keepOnRoad = [&] {
        for (auto& b : bodies) {
            Vector3 p = b->position(), v = b->velocity();
            if ((p.x < -kHalfWidth && v.x < 0) || (p.x > kHalfWidth && v.x > 0)) v.x = -v.x;
            if ((p.z < 0 && v.z < 0) || (p.z > length && v.z > 0)) v.z = -v.z;
            b->SetVelocity(v);
        }
    };
    long found = 0;
    auto rays = [&] {
        for (const Vector3& o : origins) found += Physics::RaycastNonAlloc(o, Vector3::down(), hits, 10.0f);
    };
    for (int i = 0; i < 100; ++i) {
        world.Step(dt);
        rays();
        keepOnRoad();
    }

    // The floor starts from the same boxes and velocities.
    PlainSweep plain;
    plain.halfWidth = kHalfWidth;
    plain.length = length;
    for (const auto& p : world.Proxies()) {
        plain.center.push_back(p.shape.aabb.center);
        plain.half.push_back(p.shape.aabb.extents);
        plain.velocity.push_back(p.body->velocity());
    }
    plain.lo.resize(plain.center.size());
    plain.hi.resize(plain.center.size());
    plain.order.resize(plain.center.size());
    plain.pairs.reserve(plain.center.size() * 4);

    Result r;
    r.colliders = count;
    const int steps = count >= 2000 ? 200 : 400;
    long allocated = 0;
    std::vector<double> rayUs;
    r.step = Bench::TimePaired(
        steps,
        [&](int) {
            const long before = BenchAllocations.load();
            world.Step(dt);
            allocated += BenchAllocations.load() - before;
        },
        [&](int) { r.plainPairs = plain.Step(dt); }, [&](int) { keepOnRoad(); });
    for (int i = 0; i < steps / 4; ++i) {
        rayUs.push_back(Bench::TimeUs(rays));
        keepOnRoad();
        world.Step(dt);
    }
    r.raysUs = Bench::Median(rayUs);
    r.allocationsPerStep = static_cast<double>(allocated) / steps;
    r.sweepPairs = world.CountPairs(false);
    r.brutePairs = world.CountPairs(true);
    EngineLoop::Reset();
    return r;
}

} // namespace

int main()
{
    Debug::SetConsoleOutput(false);
    bool same = true;
    std::printf("physics step of moving triggers against a plain sort-and-sweep of the same boxes\n");
    for (int count : {100, 500, 2000}) {
        const Result r = Run(count);
        char label[96];
        std::snprintf(label, sizeof label, "step, %d colliders (%zu pairs; plain sweep %zu box pairs)", r.colliders,
                      r.sweepPairs, r.plainPairs);
        Bench::Print(label, r.step, " (goal 2x or less)");
        std::printf("  allocations per step after warm-up: %.2f (goal 0); %d rays: %.1f us\n", r.allocationsPerStep,
                    kRays, r.raysUs);
        if (r.sweepPairs != r.brutePairs) {
            std::printf("  MISMATCH: sweep %zu pairs, every pair tested %zu\n", r.sweepPairs, r.brutePairs);
            same = false;
        }
    }
    std::printf("events delivered: %ld\n", events);
    return same ? 0 : 1;
}
