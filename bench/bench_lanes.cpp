// Lane movers of a busy road: 200 LaneLocomotion movers on a road of 60 joined chunks (five lanes
// each), a quarter of them switching lanes now and then, against the bare spline moves of the same
// lengths on a second road nobody listens to, measured in the same run; and the allocations made
// by the mover updates after warm-up: the goal is none for an update that keeps its splines,
// whether it passes control points (the spline's events and the connection look-ups) or not; an
// update that changes spline re-hooks the mover's handlers, which is counted apart.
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
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "level/road/Chunk.h"
#include "level/road/Lane.h"
#include "level/road/LaneLocomotion.h"
#include "level/road/SplineHelper.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Engine;

constexpr int kChunks = 60;
constexpr float kChunkLength = 20.0f;
constexpr int kMovers = 200;
constexpr int kFrames = 600; // two frames each: one counted, one timed
constexpr float kDt = 1.0f / 60.0f;

struct Road {
    std::vector<Ref<Chunk>> chunks;
    std::vector<std::array<Ref<Spline>, 5>> lanes; // by chunk, Left2 to Right2
};

Road MakeRoad(const std::string& prefix)
{
    Road road;
    for (int c = 0; c < kChunks; ++c) {
        const float z0 = static_cast<float>(c) * kChunkLength;
        auto root = GameObject::Create(prefix + std::to_string(c));
        root->transform().SetPosition(Vector3(0, 0, z0));
        auto chunk = root->AddComponent<Chunk>();
        std::array<Ref<Spline>, 5> splines;
        std::array<Ref<Lane>, 5> lanes;
        for (int i = 0; i < 5; ++i) {
            auto go = GameObject::Create(root->name() + "L" + std::to_string(i));
            go->transform().SetParent(&root->transform(), false);
            go->transform().SetLocalPosition(Vector3(static_cast<float>(i - 2) * 2.0f, 0, 0));
            splines[i] = go->AddComponent<Spline>();
            for (int k = 0; k < 3; ++k) {
                auto cp = GameObject::Create(go->name() + "." + std::to_string(k));
                cp->transform().SetParent(&go->transform(), false);
                cp->transform().SetLocalPosition(Vector3(0, 0, kChunkLength * 0.5f * static_cast<float>(k)));
                cp->AddComponent<SplineControlPoint>();
            }
            lanes[i] = go->AddComponent<Lane>();
        }
        for (int i = 0; i < 5; ++i) {
            if (i > 0) lanes[i]->leftSpline = splines[i - 1];
            if (i < 4) lanes[i]->rightSpline = splines[i + 1];
            splines[i]->Refresh();
        }
        chunk->centerLane = lanes[2];
        if (!road.chunks.empty())
            for (int index = 0; index < 5; ++index)
                SplineHelper::ConnectChunk(*road.chunks.back(), *chunk,
                                           static_cast<SplineHelper::ConnectChunkIndex>(index));
        road.chunks.push_back(chunk);
        road.lanes.push_back(splines);
    }
    return road;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A bare move along one lane of the second road: the same length a frame, the next chunk's
// spline taken by hand at each end.
struct BareMover {
    int chunk = 0;
    int lane = 0;
    float t = 0.0f;
    float speed = 0.0f;
};

} // namespace

int main()
{
    Debug::SetConsoleOutput(false);
    EngineLoop::Reset();
    Random::InitState(11);
    Road road = MakeRoad("R");
    Road bare = MakeRoad("B");

    std::vector<Ref<LaneLocomotion>> movers;
    std::vector<BareMover> bareMovers;
    long passed = 0;
    std::vector<long> passedBy(kMovers, 0);
    std::vector<Subscription> subs;
    for (int m = 0; m < kMovers; ++m) {
        std::string name = "M";
        name += std::to_string(m);
        auto go = GameObject::Create(name);
        auto mover = go->AddComponent<LaneLocomotion>();
        const int lane = m % 5;
        const float z = Random::Range(0.0f, 100.0f);
        const float speed = Random::Range(20.0f, 40.0f);
        mover->SetSpeed(speed);
        mover->switchDuration = 0.5f;
        mover->Init(road.lanes[0][static_cast<size_t>(lane)], Vector3(static_cast<float>(lane - 2) * 2.0f, 0, z));
        subs.push_back(mover->OnControlPointReached.Subscribe([&passed, &passedBy, m](SplineControlPoint&) {
            ++passed;
            ++passedBy[static_cast<size_t>(m)];
        }));
        movers.push_back(mover);
        bareMovers.push_back({0, lane, z / kChunkLength, speed});
    }
    Step(kDt); // the movers take their places on the first update
    for (auto& m : movers) m->UpdateLocomotion();

    std::vector<double> moverUs, bareUs;
    long steadyUpdates = 0, steadyAllocations = 0, passingUpdates = 0, passingAllocations = 0, otherUpdates = 0,
         otherAllocations = 0;
    for (int f = 0; f < kFrames; ++f) {
        Step(kDt);
        if (f % 30 == 0)
            for (size_t m = 0; m < movers.size(); m += 4)
                movers[m]->SwitchLane((f / 30) % 2 ? LaneLocomotion::SwitchDirection::Left
                                                   : LaneLocomotion::SwitchDirection::Right);
        // Allocations, update by update (outside the timed loop).
        for (size_t m = 0; m < movers.size(); ++m) {
            LaneLocomotion& mover = *movers[m];
            const long passedBefore = passedBy[m];
            const Spline* current = mover.CurrentSpline().Get();
            const Spline* target = mover.TargetSpline().Get();
            const long before = BenchAllocations.load();
            mover.UpdateLocomotion();
            const long made = BenchAllocations.load() - before;
            const bool sameSplines = current == mover.CurrentSpline().Get() && target == mover.TargetSpline().Get();
            if (passedBy[m] == passedBefore && sameSplines) {
                ++steadyUpdates;
                steadyAllocations += made;
            } else if (sameSplines) {
                ++passingUpdates;
                passingAllocations += made;
            } else {
                ++otherUpdates;
                otherAllocations += made;
            }
        }
        // Time: one more frame's update of every mover.
        Step(kDt);
        auto a = Clock::now();
        for (auto& m : movers) m->UpdateLocomotion();
        auto b = Clock::now();
        moverUs.push_back(std::chrono::duration<double, std::micro>(b - a).count());

        auto bareFrame = [&] {
            for (auto& m : bareMovers) {
                Spline& s = *bare.lanes[static_cast<size_t>(m.chunk)][static_cast<size_t>(m.lane)];
                int dir = 1;
                s.MoveByLength(m.t, dir, m.speed * kDt, true);
                if (m.t >= 1.0f && m.chunk + 1 < kChunks) {
                    ++m.chunk;
                    m.t = 0.0f;
                }
            }
        };
        bareFrame();
        auto c = Clock::now();
        bareFrame();
        bareUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - c).count());
    }
    const double mover = Median(moverUs), bareMove = Median(bareUs);
    std::printf("lane movers (%d, %d timed frames): %.1f us a frame\n", kMovers, kFrames, mover);
    std::printf("bare spline moves of the same lengths: %.1f us a frame\n", bareMove);
    std::printf("ratio movers / bare moves: %.2fx\n", mover / bareMove);
    std::printf("allocations of updates that pass no control point and keep their splines: %ld in %ld updates "
                "(goal: 0)\n",
                steadyAllocations, steadyUpdates);
    std::printf("allocations of updates that pass a control point and keep their splines: %ld in %ld updates "
                "(goal: 0)\n",
                passingAllocations, passingUpdates);
    std::printf("allocations of updates that change spline (the mover re-hooks its handlers): %.2f each (%ld "
                "updates; %ld control points passed in all)\n",
                otherUpdates ? static_cast<double>(otherAllocations) / static_cast<double>(otherUpdates) : 0.0,
                otherUpdates, passed);
    subs.clear();
    EngineLoop::Reset();
    return steadyAllocations == 0 && passingAllocations == 0 ? 0 : 1;
}
