/*
 * Checks how controllers and rigid bodies move through the physics world and which trigger events
 * their moves cause. A table of moves runs a character controller against walls, ground, triggers
 * and ignored layers, comparing its end position and collision flags. The body tests alternate
 * setter calls with fixed steps, since a body's velocity and MovePosition target act only when the
 * world steps, while a controller's Move acts at once. Trigger events are read as text after a
 * step.
 */
#include "PhysicsTestSupport.h"

#include "engine/Log.h"

#include <functional>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// The size is the full extent: a wall 1 wide centred at x = 2 has its near face at 1.5. With no
// Rigidbody added, the block stays where it is placed.
Ref<GameObject> Block(const std::string& name, Vector3 position, Vector3 size, bool trigger = false)
{
    auto go = Place(name, position);
    auto box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// Capsule of radius 0.5 and height 2 at the origin.
Ref<CharacterController> Controller(Vector3 position = Vector3::zero())
{
    auto go = Place("Player", position);
    auto cc = go->AddComponent<CharacterController>();
    go->AddComponent<Recorder>();
    return cc;
}

// One controller move: scene builds the obstacles, then a controller placed at start moves by
// delta and must finish at end, reporting flags.
struct MoveCase {
    const char* name;
    std::function<void()> scene;
    Vector3 start, delta;
    Vector3 end;
    CollisionFlags flags;
};

// A capsule of radius 0.5 pushed at a face at x = 1.5 ends with its centre at 1.5 - 0.5 - 0.005 =
// 0.995. On ground with its top at y = -1, the half height of 1 puts the centre at y = 0.005. The
// tests' tolerance of 0.001 is finer than the gap, so a controller that ends flush with the
// surface fails.
constexpr float kGap = 0.005f; // what the controller keeps from a blocking surface

std::vector<MoveCase> MoveCases()
{
    auto wall = [] { Block("Wall", Vector3(2, 0, 0), Vector3(1, 4, 40)); };          // face at x = 1.5
    auto ground = [] { Block("Ground", Vector3(0, -1.5f, 0), Vector3(40, 1, 40)); }; // top at y = -1
    return {
        {"FreeMove", [] {}, Vector3::zero(), Vector3(1, 2, 3), Vector3(1, 2, 3), CollisionFlags::None},
        {"SlidesAlongAWall", wall, Vector3::zero(), Vector3(3, 0, 3), Vector3(1 - kGap, 0, 3), CollisionFlags::Sides},
        {"StopsOnTheGround", ground, Vector3(0, 0.1f, 0), Vector3(0, -1, 0), Vector3(0, kGap, 0),
         CollisionFlags::Below},
        {"SlidesOnTheGround", ground, Vector3(0, 0.1f, 0), Vector3(0, -1, 2), Vector3(0, kGap, 2),
         CollisionFlags::Below},
        {"GroundAndWall",
         [=] {
             // wall and ground are locals of MoveCases and this lambda runs after it has returned,
             // so they are captured by copy; references would dangle.
             wall();
             ground();
         },
         Vector3(0, 0.1f, 0), Vector3(2, -1, 0), Vector3(1 - kGap, kGap, 0),
         CollisionFlags::Below | CollisionFlags::Sides},
        {"PassesATrigger", [] { Block("Zone", Vector3(0, 0, 3), Vector3(2, 2, 2), true); }, Vector3::zero(),
         Vector3(0, 0, 6), Vector3(0, 0, 6), CollisionFlags::None},
        {"PassesAnIgnoredLayer",
         [=] {
             wall();
             // The wall must exist before Find looks for it. Moving it to the Ground layer and
             // ignoring that layer against layer 0, the controller's, lets the full move of 3
             // through.
             GameObject::Find("Wall")->SetLayer(LayerMask::NameToLayer("Ground"));
             Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Ground"), 0);
         },
         Vector3::zero(), Vector3(3, 0, 0), Vector3(3, 0, 0), CollisionFlags::None},
    };
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControllerMoves : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ControllerMoves, EndWhereExpected)
{
    const MoveCase& c = GetParam();
    // The obstacles go in first; Move then meets them with no step in between.
    c.scene();
    auto cc = Controller(c.start);
    CollisionFlags flags = cc->Move(c.delta);
    Vector3 p = cc->transform().position();
    EXPECT_NEAR(p.x, c.end.x, 1e-3f);
    EXPECT_NEAR(p.y, c.end.y, 1e-3f);
    EXPECT_NEAR(p.z, c.end.z, 1e-3f);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(cc->collisionFlags(), c.flags);
    // Being grounded follows from the last move: it holds exactly when that move reported Below.
    EXPECT_EQ(cc->isGrounded(), HasFlag(c.flags, CollisionFlags::Below));
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Physics, ControllerMoves, ::testing::ValuesIn(MoveCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ControllerPassingATriggerReportsItThroughTheSteps)
{
    Trigger("Zone", Vector3(0, 0, 3));
    auto cc = Controller();
    std::vector<std::string> log;
    // These are deltas, not positions. Reading the events after each step gives one log entry per
    // move, so Enter, Stay and Exit can be told apart by step.
    for (float z : {0.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.5f}) {
        cc->Move(Vector3(0, 0, z));
        FixedStep();
        log.push_back(TakeEvents());
    }
    // z: 0, 1, 1.5 (touching), 2.5, 3.5 (still touching), 5 (clear).
    EXPECT_EQ(log, (std::vector<std::string>{"", "", "Zone:Enter:Player Player:Enter:Zone",
                                             "Zone:Stay:Player Player:Stay:Zone", "Zone:Stay:Player Player:Stay:Zone",
                                             "Zone:Exit:Player Player:Exit:Zone"}));
}

TEST_F(PhysicsFixture, MoveOnAnInactiveControllerIsRefused)
{
    LogCapture logs;
    auto cc = Controller();
    // Disables only the component; the object itself stays active, and Move must still refuse and
    // log.
    cc->SetEnabled(false);
    cc->Move(Vector3(1, 0, 0));
    EXPECT_EQ(cc->transform().position(), Vector3::zero());
    EXPECT_TRUE(logs.Contains("CharacterController.Move called on inactive controller"));
}

TEST_F(PhysicsFixture, KinematicBodyEntersAStaticTriggerAtTheStepOfItsMove)
{
    Trigger("Zone", Vector3(0, 0, 5));
    auto go = Mover("Car", Vector3::zero());
    auto body = go->GetComponent<Rigidbody>();
    body->SetVelocity(Vector3(0, 0, 100)); // ignored: kinematic
    FixedStep();
    EXPECT_EQ(body->position(), Vector3::zero());
    body->MovePosition(Vector3(0, 0, 5));
    EXPECT_EQ(body->position(), Vector3::zero()); // applied by the step
    // The step applies the stored target and reports the overlap at the new place in the same
    // step, not one later.
    FixedStep();
    EXPECT_EQ(body->position(), Vector3(0, 0, 5));
    EXPECT_EQ(TakeEvents(), "Zone:Enter:Car Car:Enter:Zone");
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(PhysicsFixture, DynamicBodyMovesByItsVelocityOnlyWhileActive)
{
    auto go = Mover("Car", Vector3::zero());
    auto body = go->GetComponent<Rigidbody>();
    // Mover hands out a kinematic body, which would ignore the velocity set next.
    body->SetIsKinematic(false);
    body->SetVelocity(Vector3(0, 0, 10));
    FixedStep();
    EXPECT_EQ(body->position(), Vector3(0, 0, 10 * Time::fixedDeltaTime()));
    go->SetActive(false);
    FixedStep();
    EXPECT_EQ(body->position(), Vector3(0, 0, 10 * Time::fixedDeltaTime()));
    // Unlike MovePosition, SetPosition reaches the transform without a step, even while the object
    // is inactive.
    body->SetPosition(Vector3(1, 2, 3));
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 3));
}

TEST_F(PhysicsFixture, BodySettersBetweenStepsOfMovingBodiesTakeEffectAtTheNextStep)
{
    // Once only the bodies' own moves change the world, the step moves them from its own packed
    // copy of their values: every setter must reach it.
    Trigger("Zone", Vector3(40, 0, 0));
    auto go = Mover("Car", Vector3::zero());
    auto body = go->GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    body->SetVelocity(Vector3(0, 0, 10));
    const float dt = Time::fixedDeltaTime();
    // Several steps with no other change bring the world to the state described above before the
    // setters are tried.
    for (int i = 0; i < 3; ++i) FixedStep();
    // Later positions are compared with the one read here, so rounding gathered in the first three
    // steps doesn't matter.
    Vector3 at = body->position();
    EXPECT_GT(at.z, 0.0f);
    body->SetVelocity(Vector3(1, 0, 0));
    FixedStep();
    EXPECT_EQ(body->position(), at + Vector3(1, 0, 0) * dt);
    at = body->position();
    // Turning kinematic halts the body but keeps its velocity: once it is dynamic again below, it
    // moves on by (1, 0, 0) * dt without a new SetVelocity.
    body->SetIsKinematic(true);
    FixedStep();
    EXPECT_EQ(body->position(), at);
    body->MovePosition(Vector3(40, 0, 0));
    FixedStep();
    EXPECT_EQ(body->position(), Vector3(40, 0, 0));
    EXPECT_EQ(TakeEvents(), "Zone:Enter:Car Car:Enter:Zone");
    FixedStep();
    EXPECT_EQ(body->position(), Vector3(40, 0, 0)); // the target is used once
    body->SetIsKinematic(false);
    FixedStep();
    EXPECT_EQ(body->position(), Vector3(40, 0, 0) + Vector3(1, 0, 0) * dt);
    at = body->position();
    body->SetVelocity(Vector3::zero());
    FixedStep();
    EXPECT_EQ(body->position(), at);
}

TEST_F(PhysicsFixture, InstantiatedCollidersAndBodiesTakePart)
{
    auto prefab = GameObject::CreatePrefab("Car");
    prefab->AddComponent<SphereCollider>()->SetRadius(2.0f);
    prefab->AddComponent<Rigidbody>()->SetIsKinematic(true);
    prefab->AddComponent<Recorder>();
    Trigger("Zone", Vector3(0, 0, 5));
    FixedStep();
    EXPECT_EQ(TakeEvents(), ""); // a prefab is outside every scene
    // The copy starts at the trigger's centre, so its first step must report Enter. It also
    // carries the prefab's radius, kinematic body and Recorder.
    auto copy = Object::Instantiate(*prefab, Vector3(0, 0, 5), Quaternion::identity());
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius(), 2.0f);
    FixedStep();
    EXPECT_EQ(TakeEvents(), "Zone:Enter:Car(Clone) Car(Clone):Enter:Zone");
}

} // namespace
