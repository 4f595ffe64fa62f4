// The physics fixed step with 500 moving trigger colliders and 40 ray queries, against a brute-force
// test of every pair of the same colliders, measured in the same run; and the allocations made by
// the steps after warm-up (the goal is none).
//
// The step: bodies move, world shapes are taken, the sorted sweep finds the pairs, the events go to
// a counting behaviour on every object, then the rays are cast. The brute force tests every pair
// of the same shapes with the same rules (bounds first, then the exact shape test); it finds the
// same pairs, which the program checks.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Engine;

long events = 0;

class Counter : public MonoBehaviour {
protected:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

constexpr int kColliders = 500;
constexpr int kRays = 40;
constexpr float kHalfWidth = 10.0f;
constexpr float kLength = 400.0f;

// A point of the plane at height y, x and z drawn in that order.
Vector3 RandomPoint(float x0, float x1, float y, float z0, float z1)
{
    float x = Random::Range(x0, x1);
    float z = Random::Range(z0, z1);
    return {x, y, z};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    Debug::SetConsoleOutput(false);
    EngineLoop::Reset();
    Physics::ApplySettings(R"({"layers": ["Default"]})");
    Random::InitState(7);

    // A road of moving triggers: boxes, spheres and capsules, each with its own body.
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < kColliders; ++i) {
        std::string name = "C";
        name += std::to_string(i);
        auto go = GameObject::Create(name);
        go->transform().SetPosition(RandomPoint(-kHalfWidth, kHalfWidth, 0, 0.0f, kLength));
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
    std::array<Vector3, kRays> origins;
    for (auto& o : origins) o = RandomPoint(-kHalfWidth, kHalfWidth, 5, 0.0f, kLength);

    auto& world = detail::PhysicsWorld::Get();
    const float dt = Time::fixedDeltaTime();
    long found = 0;
    auto oneStep = [&] {
        world.Step(dt);
        for (const Vector3& o : origins) found += Physics::RaycastNonAlloc(o, Vector3::down(), hits, 10.0f);
    };
    auto keepOnRoad = [&] {
        for (auto& b : bodies) {
            Vector3 p = b->position(), v = b->velocity();
            if ((p.x < -kHalfWidth && v.x < 0) || (p.x > kHalfWidth && v.x > 0)) v.x = -v.x;
            if ((p.z < 0 && v.z < 0) || (p.z > kLength && v.z > 0)) v.z = -v.z;
            b->SetVelocity(v);
        }
    };

    for (int i = 0; i < 100; ++i) {
        oneStep();
        keepOnRoad();
    }
    const int steps = 400;
    std::vector<double> stepUs, bruteUs;
    long allocatedBySteps = 0;
    size_t sweepPairs = 0, brutePairs = 0;
    for (int i = 0; i < steps; ++i) {
        long before = BenchAllocations.load();
        auto a = Clock::now();
        oneStep();
        auto b = Clock::now();
        allocatedBySteps += BenchAllocations.load() - before;
        stepUs.push_back(std::chrono::duration<double, std::micro>(b - a).count());
        keepOnRoad();
        if (i % 8 == 0) {
            sweepPairs = world.CountPairs(false);
            auto c = Clock::now();
            brutePairs = world.CountPairs(true);
            bruteUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - c).count());
        }
    }
    const double step = Median(stepUs), brute = Median(bruteUs);
    std::printf("physics step (%d moving triggers, %d rays): %.1f us\n", kColliders, kRays, step);
    std::printf("brute-force all-pairs test of the same colliders: %.1f us\n", brute);
    std::printf("ratio brute-force / step: %.1fx (goal: at least 5x)\n", brute / step);
    std::printf("pairs: sweep %zu, brute force %zu%s\n", sweepPairs, brutePairs,
                sweepPairs == brutePairs ? "" : "  MISMATCH");
    std::printf("allocations per step after warm-up: %.2f (goal: 0)\n", static_cast<double>(allocatedBySteps) / steps);
    std::printf("events delivered: %ld, ray hits: %ld\n", events, found);
    EngineLoop::Reset();
    return sweepPairs == brutePairs ? 0 : 1;
}
