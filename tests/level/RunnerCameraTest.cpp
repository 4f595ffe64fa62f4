// The follow cameras on a stepped scene: the rig's smoothing, its catch-up after a target change,
// its stand-still while the car is dead, the sprint's close follow; the simple follow component.
#include "level/camera/RunnerCamera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "level/camera/CameraController.h"
#include "level/camera/ICameraTarget.h"
#include "tests/level/PlayerCarFixture.h"

#include <string>

namespace cameratest {

// Stands in for the car as a camera target: a test sets the heading and the state name directly,
// while the position comes from the object's transform.
class TestTarget : public Engine::Cloneable<TestTarget, Engine::MonoBehaviour>, public ICameraTarget {
public:
    ZANDREL_OBJECT(TestTarget)
    Engine::Vector3 forward = Engine::Vector3(0, 0, 1);
    // The rig tells a dead target from a moving one by this name, so the tests steer it by writing
    // other state names here.
    std::string state = "OnGroundMovingState";
    Engine::Vector3 TargetPosition() const override { return transform().position(); }
    Engine::Vector3 TargetForward() const override { return forward; }
    std::string TargetState() const override { return state; }
};

} // namespace cameratest

// Declares the interface to the reflection data, so that a lookup by ICameraTarget can find this
// component on its object.
ZANDREL_REFLECT(cameratest::TestTarget, Engine::MonoBehaviour)
{
    implements<ICameraTarget>();
}

namespace {

using cameratest::TestTarget;
using Engine::Vector3;

class RunnerCameraTest : public PlayerCarFixture {
protected:
    // Seconds per frame. At a rate of 5 per second one frame covers 0.5 of the remaining distance,
    // which keeps the expected values easy to work out.
    static constexpr float Step = 0.1f;

    // Root (RunnerCamera) > "Pivot" > "MainCamera" (the camera), at the origin.
    void MakeRig(float baseStep = 0.0f, Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 1, 1, 1))
    {
        auto root = Engine::GameObject::Create("CameraRig");
        // Kept inactive while it is built, so that the rig wakes only once its children, its
        // camera and its settings are in place.
        root->SetActive(false);
        auto pivot = Engine::GameObject::Create("Pivot");
        pivot->transform().SetParent(&root->transform(), false);
        auto cameraGo = Engine::GameObject::Create("MainCamera");
        cameraGo->transform().SetParent(&pivot->transform(), false);
        cameraGo->AddComponent<Engine::Camera>();
        rig = root->AddComponent<RunnerCamera>();
        // x is the lateral factor that the rig starts with and takes in a sprint; y is the one for
        // normal follow.
        rig->horizontalRange = Engine::Vector2(1.0f, 0.5f);
        rig->baseForwardMoveStep = baseStep;
        // The curve multiplies baseForwardMoveStep. The default is flat at 1, and the default base
        // step is 0.
        rig->forwardMoveStepDisCurve = std::move(curve);
        root->SetActive(true);
    }
    Engine::Ref<TestTarget> MakeTarget(Vector3 at)
    {
        auto go = Engine::GameObject::Create("Target");
        go->transform().SetPosition(at);
        return go->AddComponent<TestTarget>();
    }
    Vector3 Root() const { return rig->transform().position(); }

    Engine::Ref<RunnerCamera> rig;
};

TEST_F(RunnerCameraTest, FindsItsCameraAndPivot)
{
    MakeRig();
    EXPECT_EQ(RunnerCamera::Instance(), rig);
    ASSERT_TRUE(rig->gameCamera);
    EXPECT_EQ(rig->cameraNode->name(), "MainCamera");
    EXPECT_EQ(rig->pivotNode->name(), "Pivot");
    // The factor starts at the wide value, horizontalRange.x, and eases to the normal one while
    // frames run.
    EXPECT_FLOAT_EQ(rig->currentXValue, 1.0f);
}

TEST_F(RunnerCameraTest, ExactZSmoothedXAndY)
{
    MakeRig();
    auto target = MakeTarget(Vector3(0, 0, 0.05f));
    rig->SetTarget(Engine::Ref<Engine::GameObject>(&target->gameObject()));
    // The base step is 0 here, so the catch-up could never close a gap by moving; the target has
    // to start within the end distance.
    Frames(1, Step); // within 0.1: the catch-up ends at once
    EXPECT_FALSE(rig->newTargetFlowTask);
    int updates = 0;
    auto sub = rig->OnCameraUpdated.Subscribe([&] { ++updates; });

    target->transform().SetPosition(Vector3(2, 1, 10));
    Frames(1, Step);
    // The lateral factor eases from 1 toward the normal 0.5 at 5 per s: 0.75, then 0.625.
    EXPECT_NEAR(rig->currentXValue, 0.625f, 1e-5f);
    // Lateral follow is 0.1 of the way per frame toward the scaled offset: 0.1 * 0.625 * 2 =
    // 0.125.
    EXPECT_NEAR(Root().x, 0.1f * 0.625f * 2.0f, 1e-5f);
    // Height is smoothed at the same rate but without the lateral factor: 0.1 * 1. Only z is taken
    // over exactly.
    EXPECT_NEAR(Root().y, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(Root().z, 10.0f);
    EXPECT_EQ(updates, 1);
    // In normal follow the root tends to the offset scaled by 0.5.
    Frames(200, Step);
    EXPECT_NEAR(Root().x, 1.0f, 1e-3f);
    EXPECT_NEAR(Root().y, 1.0f, 1e-3f);
}

TEST_F(RunnerCameraTest, AFarTargetIsClosedAtTheForwardStep)
{
    // The catch-up speed grows from 20 to 60 over the covered fraction.
    MakeRig(20.0f, Engine::AnimationCurve::Linear(0, 1, 1, 3));
    auto target = MakeTarget(Vector3(0, 0, 50));
    rig->SetTarget(Engine::Ref<Engine::GameObject>(&target->gameObject()));
    // The distance at the moment of the change is kept, as the covered fraction is measured
    // against it.
    EXPECT_FLOAT_EQ(rig->iniNewTargetDis, 50.0f);
    EXPECT_FLOAT_EQ(rig->ForwardMoveStep(), 20.0f);
    int frames = 0;
    // The frame limit ends the loop if the catch-up never finishes; the check after it then fails
    // instead of the test hanging.
    while (rig->newTargetFlowTask && frames < 500) {
        const float z = Root().z;
        // Read before the frame, because the rig moves by the speed that belongs to the distance
        // covered so far.
        const float step = rig->ForwardMoveStep() * Step;
        Frames(1, Step);
        ++frames;
        // The frame that ends the catch-up is left out, since its move need not be a full step.
        if (rig->newTargetFlowTask) {
            EXPECT_NEAR(Root().z - z, step, 1e-3f) << frames;
        }
    }
    EXPECT_FALSE(rig->newTargetFlowTask);
    EXPECT_GT(frames, 10);
    // At 20 per second throughout, 50 units would take 25 frames of 0.1 s, and at 60 about 9. A
    // speed that grows between the two has to land in between.
    EXPECT_LT(frames, 25);
    // Exact again: the target's z is followed at once.
    target->transform().SetPosition(Vector3(0, 0, 80));
    Frames(1, Step);
    EXPECT_FLOAT_EQ(Root().z, 80.0f);
}

TEST_F(RunnerCameraTest, StandsStillWhileTheTargetIsDead)
{
    MakeRig();
    auto target = MakeTarget(Vector3(0, 0, 0));
    rig->SetTarget(Engine::Ref<Engine::GameObject>(&target->gameObject()));
    // Ends the catch-up first, so that the death is met in normal follow.
    Frames(1, Step);
    int updates = 0;
    auto sub = rig->OnCameraUpdated.Subscribe([&] { ++updates; });
    // Position and heading change together with the state, so a rig that still followed either of
    // them would be seen to move or turn.
    target->state = "DeadState";
    target->forward = Vector3(1, 0, 0);
    target->transform().SetPosition(Vector3(3, 2, 20));
    const Vector3 before = Root();
    const Engine::Quaternion turn = rig->transform().rotation();
    Frames(10, Step);
    EXPECT_TRUE(Root() == before);
    EXPECT_TRUE(rig->transform().rotation() == turn);
    EXPECT_EQ(updates, 0);
    target->state = "ReviveState";
    Frames(1, Step);
    EXPECT_EQ(updates, 1);
    // The revival starts no new catch-up: the 20 units gained during the death are taken over in
    // one frame.
    EXPECT_FLOAT_EQ(Root().z, 20.0f);
}

// A heading straight up has no direction on the ground, so the rig keeps the one it had, even with
// a fast turn. With a roll speed of 0 its up vector does not follow the target either.
TEST_F(RunnerCameraTest, AVerticalForwardKeepsTheHeadingAndNoRollKeepsWorldUp)
{
    MakeRig();
    rig->rollSpeed = 0.0f;
    rig->turnSpeed = 10.0f;
    auto target = MakeTarget(Vector3(0, 0, 0));
    target->forward = Vector3(0, 1, 0);
    rig->SetTarget(Engine::Ref<Engine::GameObject>(&target->gameObject()));
    rig->SnapToTarget();
    Frames(5, Step);
    EXPECT_TRUE(rig->transform().forward() == Vector3(0, 0, 1));
    EXPECT_TRUE(rig->rollUp == Vector3::up());
}

// The rig follows a separate target but takes the sprint from the player car, so both have to be
// in the scene.
TEST_F(RunnerCameraTest, TheSprintWidensTheLateralFollow)
{
    Build();
    MakeRig();
    auto target = MakeTarget(Vector3(2, 0, 0));
    rig->SetTarget(Engine::Ref<Engine::GameObject>(&target->gameObject()));
    StartDriving();
    Frames(100, Dt);
    EXPECT_NEAR(rig->currentXValue, 0.5f, 1e-3f);
    car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::PowerUpSprint);
    // The factor is read only after the car reports CameraFollow, so that the single frame
    // measured next lies wholly within the sprint.
    Frames(2, Dt);
    ASSERT_TRUE(car->CameraFollow());
    const float before = rig->currentXValue;
    Frames(1, Dt);
    // Each frame covers Dt * 5 of what is left to the wide factor of 1.
    EXPECT_NEAR(rig->currentXValue, before + (1.0f - before) * Dt * 5.0f, 1e-5f);
    Frames(100, Dt);
    EXPECT_NEAR(rig->currentXValue, 1.0f, 1e-3f);
    car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::None);
    Frames(100, Dt);
    EXPECT_NEAR(rig->currentXValue, 0.5f, 1e-3f);
}

TEST_F(RunnerCameraTest, TheSimpleFollow)
{
    Build();
    auto follow = Make<CameraController>("SimpleCamera", [](CameraController& c) {
        c.offset = Vector3(0, 5, -10);
        c.heightSpringiness = Vector3(2, 2, 2);
        // Limits the camera's x to -1 and 1; the steering target of 2 lies outside that range.
        c.horizontalBlock = Engine::Vector2(-1, 1);
    });
    EXPECT_EQ(CameraController::Instacne(), follow);
    StartDriving();
    car->m_steeringTarget = 2.0f;
    Frames(1, Dt);
    const Vector3 carAt = car->transform().position();
    const Vector3 at = follow->transform().position();
    EXPECT_LE(at.x, 1.0f);
    EXPECT_GT(at.z, carAt.z - 10.0f); // eased from z 0 toward the car's z - 10
    follow->DiableForwardSmooth(true);
    Frames(1, Dt);
    // With forward smoothing off the z offset holds exactly after a single frame.
    EXPECT_FLOAT_EQ(follow->transform().position().z, car->transform().position().z - 10.0f);
    follow->StopCameraFollow(true);
    const Vector3 stopped = follow->transform().position();
    Frames(5, Dt);
    EXPECT_TRUE(follow->transform().position() == stopped);
    follow->ResumeFollowImmediately();
    // Takes effect within the call, with no frame between: the camera is at the car plus the
    // offset at once, with no easing left.
    EXPECT_TRUE(follow->transform().position() == car->transform().position() + Vector3(0, 5, -10));
}

} // namespace
