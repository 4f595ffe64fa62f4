#pragma once
// Road pieces for the lane tests: chunks of five parallel lanes along +z (x = -4, -2, 0, 2, 4,
// from Left2 to Right2), each lane a straight spline of three control points, and a driver that
// advances a mover once per frame as its owner would.
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "level/road/Chunk.h"
#include "level/road/Lane.h"
#include "level/road/LaneLocomotion.h"
#include "tests/engine/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace RoadTest {

using Engine::GameObject;
using Engine::Ref;
using Engine::Spline;
using Engine::SplineControlPoint;
using Engine::Vector3;

constexpr float kLaneWidth = 2.0f;

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A straight spline through the given points (local to an object placed at `origin`).
inline Ref<Spline> MakeSpline(const std::string& name, Vector3 origin, const std::vector<Vector3>& points,
                              Ref<Engine::Transform> parent = {})
{
    auto go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent.Get(), false);
    go->transform().SetPosition(origin);
    auto spline = go->AddComponent<Spline>();
    for (size_t i = 0; i < points.size(); ++i) {
        auto cp = GameObject::Create(name + "." + std::to_string(i));
        cp->transform().SetParent(&go->transform(), false);
        cp->transform().SetLocalPosition(points[i]);
        cp->AddComponent<SplineControlPoint>();
    }
    return spline;
}

inline SplineControlPoint& Cp(const Ref<Spline>& s, size_t i)
{
    return *s->ControlPoints().at(i);
}

struct TestChunk {
    Ref<Chunk> chunk;
    std::array<Ref<Lane>, 5> lanes;
    Ref<Engine::Spline> Spline(size_t i) const { return lanes.at(i)->spline(); }
};

// Five lanes from z0 to z0 + length, linked to their neighbours; the centre lane is the chunk's.
// The splines are refreshed at once (as a placed chunk's are) unless `refresh` is off, when they
// initialise at the next frame.
inline TestChunk MakeChunk(const std::string& name, float z0, float length, bool refresh = true)
{
    TestChunk c;
    auto root = GameObject::Create(name);
    root->transform().SetPosition(Vector3(0, 0, z0));
    c.chunk = root->AddComponent<Chunk>();
    for (size_t i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * kLaneWidth;
        auto s =
            MakeSpline(name + ".Lane" + std::to_string(i), Vector3(x, 0, z0),
                       {{0, 0, 0}, {0, 0, length / 2}, {0, 0, length}}, Ref<Engine::Transform>(&root->transform()));
        c.lanes[i] = s->gameObject().AddComponent<Lane>();
    }
    for (size_t i = 0; i < 5; ++i) {
        if (i > 0) c.lanes[i]->leftSpline = c.lanes[i - 1]->spline();
        if (i < 4) c.lanes[i]->rightSpline = c.lanes[i + 1]->spline();
    }
    c.chunk->centerLane = c.lanes[2];
    if (refresh)
        for (auto& lane : c.lanes) lane->spline()->Refresh();
    return c;
}

// Joins all five lanes of two consecutive chunks.
void ConnectChunks(const Chunk& first, const Chunk& next);
inline void ConnectChunks(const TestChunk& first, const TestChunk& next)
{
    ConnectChunks(*first.chunk, *next.chunk);
}

class LocomotionDriver : public Engine::Cloneable<LocomotionDriver, Engine::MonoBehaviour> {
public:
    Ref<LaneLocomotion> mover;

protected:
    void Update() override
    {
        if (mover) mover->UpdateLocomotion();
    }
};

// `count` chunks named A, B, C, ... laid end to end from z 0, each `length` long, all lanes joined.
inline std::vector<TestChunk> MakeRoad(size_t count, float length)
{
    std::vector<TestChunk> road;
    for (size_t i = 0; i < count; ++i) {
        road.push_back(MakeChunk(std::string(1, static_cast<char>('A' + i)), static_cast<float>(i) * length, length));
        if (i > 0) ConnectChunks(road[i - 1], road[i]);
    }
    return road;
}

// A mover on its own object, advanced every frame by a driver.
inline Ref<LaneLocomotion> MakeMover(const std::string& name, float speed)
{
    auto go = GameObject::Create(name);
    auto mover = go->AddComponent<LaneLocomotion>();
    mover->SetSpeed(speed);
    go->AddComponent<LocomotionDriver>()->mover = mover;
    return mover;
}

class RoadFixture : public EngineFixture {
protected:
    // Frames of dt seconds of game time.
    static void Frames(int count, float dt = 0.25f)
    {
        for (int i = 0; i < count; ++i) Engine::Step(dt);
    }
};

} // namespace RoadTest
