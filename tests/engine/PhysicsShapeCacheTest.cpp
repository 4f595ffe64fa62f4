// The physics world keeps each collider's world shape between steps and, while only the object's
// position changes, places it again instead of computing it whole: the shape it steps with is still
// exactly the one a whole computation gives, and a change of rotation, scale, parent or the
// collider's own values is taken up at the next step.
#include "EngineTestFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using detail::WorldShape;

namespace {

bool Same(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Every field, exactly.
void ExpectSameShape(const WorldShape& a, const WorldShape& b, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_TRUE(Same(a.p0, b.p0) && Same(a.p1, b.p1));
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_TRUE(Same(a.center, b.center));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Same(a.axis[i], b.axis[i])) << "axis " << i;
    EXPECT_TRUE(Same(a.half, b.half));
    EXPECT_TRUE(Same(a.aabb.center, b.aabb.center) && Same(a.aabb.extents, b.aabb.extents));
}

class PhysicsShapeCacheTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Physics::ApplySettings(R"({"layers": ["Default"]})");
    }
    // What the world holds for each collider against a whole computation now.
    void ExpectWorldShapesWhole(const std::string& when)
    {
        for (const auto& p : detail::PhysicsWorld::Get().Proxies()) {
            WorldShape whole;
            p.collider->ComputeWorldShape(whole);
            ExpectSameShape(p.shape, whole, when + ": " + p.object->name());
        }
    }
};

} // namespace

TEST_F(PhysicsShapeCacheTest, MovedCollidersKeepTheShapeAWholeComputationGives)
{
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < 3; ++i) {
        auto go = GameObject::Create(std::string("C").append(std::to_string(i)));
        go->transform().SetPosition(Vector3(0.1f * static_cast<float>(i), 0.3f, -0.7f));
        go->transform().SetLocalEulerAngles(Vector3(10.0f, 20.0f + 15.0f * static_cast<float>(i), 30.0f));
        go->transform().SetLocalScale(Vector3(1.0f, 2.0f, 0.5f));
        if (i == 0) {
            auto box = go->AddComponent<BoxCollider>();
            box->SetCenter(Vector3(0.25f, -0.5f, 1.0f / 3.0f));
            box->SetSize(Vector3(1.5f, 0.7f, 2.2f));
            colliders.push_back(box);
        } else if (i == 1) {
            auto sphere = go->AddComponent<SphereCollider>();
            sphere->SetCenter(Vector3(0.1f, 0.2f, 0.3f));
            colliders.push_back(sphere);
        } else {
            auto capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetDirection(2);
            capsule->SetCenter(Vector3(-0.3f, 0.0f, 0.7f));
            colliders.push_back(capsule);
        }
        colliders.back()->SetIsTrigger(true);
        auto body = go->AddComponent<Rigidbody>();
        body->SetVelocity(Vector3(1.0f / 7.0f, -0.3f, 3.3f));
        bodies.push_back(body);
    }
    // A child collider: always computed whole.
    auto child = GameObject::Create("Child");
    child->transform().SetParent(&colliders[0]->transform(), false);
    child->transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    child->AddComponent<SphereCollider>();

    for (int step = 0; step < 50; ++step) Step(Time::fixedDeltaTime());
    ExpectWorldShapesWhole("after moves");

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"rotation", [&] { colliders[0]->transform().SetLocalEulerAngles(Vector3(0.0f, 45.0f, 0.0f)); }},
        {"scale", [&] { colliders[1]->transform().SetLocalScale(Vector3(3.0f, 1.0f, 1.0f)); }},
        {"box size", [&] { static_cast<BoxCollider&>(*colliders[0]).SetSize(Vector3(4.0f, 4.0f, 4.0f)); }},
        {"sphere radius", [&] { static_cast<SphereCollider&>(*colliders[1]).SetRadius(2.5f); }},
        {"capsule height", [&] { static_cast<CapsuleCollider&>(*colliders[2]).SetHeight(6.0f); }},
        {"capsule direction", [&] { static_cast<CapsuleCollider&>(*colliders[2]).SetDirection(0); }},
        {"given a parent", [&] { colliders[2]->transform().SetParent(&child->transform(), true); }},
        {"parent moved", [&] { child->transform().SetPosition(Vector3(5.0f, 5.0f, 5.0f)); }},
        {"back to the root", [&] { colliders[2]->transform().SetParent(nullptr, true); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        Step(Time::fixedDeltaTime());
        ExpectWorldShapesWhole("after " + name);
        for (int step = 0; step < 3; ++step) Step(Time::fixedDeltaTime());
        ExpectWorldShapesWhole("moving after " + name);
    }
}

TEST_F(PhysicsShapeCacheTest, ANewColliderWhereAnOldOneWasIsComputedWhole)
{
    // Colliders come and go between steps; a new one may be given an old one's memory.
    for (int round = 0; round < 20; ++round) {
        auto go = GameObject::Create("Round" + std::to_string(round));
        go->transform().SetPosition(Vector3(static_cast<float>(round), 0, 0));
        if (round % 2 == 0)
            go->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f + static_cast<float>(round), 1.0f, 1.0f));
        else
            go->AddComponent<SphereCollider>()->SetRadius(0.1f * static_cast<float>(round));
        Step(Time::fixedDeltaTime());
        ExpectWorldShapesWhole("round " + std::to_string(round));
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsShapeCacheTest, TheSweepFindsThePairsThatTestingEveryPairFinds)
{
    // Crowds of moving colliders, with long runs of bounds that overlap along the sweep axis, on
    // roads along each axis in turn (the sweep takes the axis of widest spread): objects with two
    // colliders, children of bodies, static colliders and solid ones among the triggers.
    auto& world = detail::PhysicsWorld::Get();
    Random::InitState(11);
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < 160; ++i) {
            Vector3 at(Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f));
            at[axis] = Random::Range(0.0f, 30.0f);
            auto go = GameObject::Create("C" + std::to_string(i));
            go->transform().SetPosition(at);
            Collider* c = nullptr;
            if (i % 3 == 0)
                c = go->AddComponent<BoxCollider>().Get();
            else
                c = go->AddComponent<SphereCollider>().Get();
            c->SetIsTrigger(i % 4 != 3);
            if (i % 7 == 0) go->AddComponent<CapsuleCollider>()->SetIsTrigger(true);
            if (i % 5 != 4) {
                auto body = go->AddComponent<Rigidbody>();
                body->SetVelocity(
                    Vector3(Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f), Random::Range(-4.0f, 4.0f)));
                if (i % 11 == 0) {
                    auto child = GameObject::Create("Child" + std::to_string(i));
                    child->transform().SetParent(&go->transform(), false);
                    child->transform().SetLocalPosition(Vector3(0.5f, 0, 0));
                    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
                }
            }
            objects.push_back(go);
        }
        for (int step = 0; step < 12; ++step) {
            Step(Time::fixedDeltaTime());
            const size_t swept = world.CountPairs(false);
            EXPECT_EQ(swept, world.CountPairs(true)) << "axis " << axis << ", step " << step;
            EXPECT_GT(swept, 0u);
        }
        for (auto& go : objects) Object::DestroyImmediate(go);
    }
}
