/*
 * Drives camera effects through a CameraEffectController and checks which ones run together, when
 * they end, and what they do to the camera's pose or field of view. A test first registers
 * effects, which gathers their objects in container, then calls Build to hand camera and container
 * to a new controller, then starts and ends effects by name. That order matters, because Build is
 * the one place where container reaches the controller. Time advances through Frames, a quarter of
 * a second per frame: four frames bring a waiting effect's timer to 1.0. The stub effects show
 * arbitration and follow-ups; the real effects are checked against frame counts.
 */
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "level/camera/CameraEffectController.h"
#include "level/camera/CameraEffects.h"
#include "tests/level/LevelFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;

// An effect with a settable type that only counts its starts and removals.
class StubEffect : public Engine::Cloneable<StubEffect, CameraEffectBase> {
public:
    // Set through Stub before the effect reaches the controller, so one class can stand for a
    // single type or for a combination such as Pos | Rot.
    CameraEffectType type = CameraEffectType::Position;
    // Starts and removals are counted apart because they need not match: an effect released while
    // idle is still removed, so removes can run ahead of adds.
    int adds = 0;
    int removes = 0;
    CameraEffectType EffectType() const override { return type; }
    void OnAddEffect(const Engine::Ref<Engine::Camera>& camera,
                     const Engine::Ref<Engine::GameObject>& transmitPivot) override
    {
        // The base call has to stay. This class sets neither the active flag nor cacheCamera
        // itself, yet Running and the tests read both from stubs.
        ++adds;
        CameraEffectBase::OnAddEffect(camera, transmitPivot);
    }
    void OnRemoveEffect() override
    {
        // The follow-up named in nextEffectName and the emptied cacheCamera that the tests expect
        // come from the base, so a stub that stopped at counting would break them.
        ++removes;
        CameraEffectBase::OnRemoveEffect();
    }
};

// Moves its object forward every LateUpdate, as the follow rig does.
class RigMover : public Engine::Cloneable<RigMover, Engine::MonoBehaviour> {
protected:
    // The step is one unit per frame whatever the frame time, so the rig's z position equals the
    // number of frames since the component was added.
    void LateUpdate() override { transform().SetPosition(transform().position() + Vector3(0.0f, 0.0f, 1.0f)); }
};

// Fixture that owns the rig, the camera, the registered effect objects and the controller. SetUp
// makes just the rig; a test adds its effects and calls Build itself. A test may also start over
// inside its body by clearing container and calling MakeRig again, as the arbitration cases do.
class CameraEffectTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        MakeRig();
    }
    // The follow rig with the game camera inside.
    void MakeRig()
    {
        rig = Engine::GameObject::Create("Rig");
        auto cameraObject = Engine::GameObject::Create("Camera");
        // As a child of the rig the camera keeps its local position when the rig moves, while its
        // world position changes. Tests with a still rig therefore compare localPosition, and the
        // one with a moving rig compares position.
        cameraObject->transform().SetParent(&rig->transform(), false);
        camera = cameraObject->AddComponent<Engine::Camera>();
    }

    // An effect object, inactive as the scene holds it, registered with the controller made by Build.
    template <typename T, typename F> Engine::Ref<T> Effect(const std::string& name, F configure)
    {
        auto go = Engine::GameObject::Create(name);
        // Switched off before the component is added, so the effect is at no time part of an
        // active object while configure has yet to set its values.
        go->SetActive(false);
        auto effect = go->AddComponent<T>();
        configure(*effect);
        container.push_back(go);
        return effect;
    }
    Engine::Ref<StubEffect> Stub(const std::string& name, CameraEffectType type, CameraEffectPriority priority,
                                 const std::string& next = "")
    {
        // Capturing by reference is fine here because Effect calls the lambda before it returns,
        // while the parameters still exist.
        return Effect<StubEffect>(name, [&](StubEffect& e) {
            e.type = type;
            e.effecyPriority = priority;
            e.nextEffectName = next;
        });
    }
    // Has to come after the last Effect or Stub call of a test: an effect made later would land in
    // the fixture's container without being assigned to the controller.
    void Build()
    {
        controller = Make<CameraEffectController>("CameraEffectController", [&](CameraEffectController& c) {
            c.targetCamera = camera;
            c.effectContainer = container;
        });
    }
    // Needs Build first, since it reads through controller. The names come in the order of the
    // controller's dictionary, and the callers compare whole vectors, so expected lists have to
    // use that order too, for example "A" before "N".
    std::vector<std::string> Running() const
    {
        std::vector<std::string> names;
        for (const auto& [name, effect] : controller->EffectNameDictionary())
            if (effect->IsEffectActive()) names.push_back(name);
        return names;
    }
    Engine::Transform& Cam() const { return camera->transform(); }

    Engine::Ref<Engine::GameObject> rig;
    Engine::Ref<Engine::Camera> camera;
    std::vector<Engine::Ref<Engine::GameObject>> container;
    Engine::Ref<CameraEffectController> controller;
};

// The types combine with the | operator, and two effects overlap when they share one: Pos | Rot
// overlaps Pos and Rot but not Size.
constexpr auto Pos = CameraEffectType::Position;
constexpr auto Size = CameraEffectType::CameraOrthographicSize;
constexpr auto Rot = CameraEffectType::Rotation;
using P = CameraEffectPriority;

struct ArbitrationCase {
    const char* what;
    // The position in the list gives the name, so the third entry is "C". The entries are started
    // in this order through the same arbitration as the newcomer, so an earlier one may already be
    // displaced by a later one. With {Pos, Higher} ahead of {Size, Lower}, both are running when
    // "N" arrives.
    std::vector<std::pair<CameraEffectType, CameraEffectPriority>> running; // named "A", "B", ...
    CameraEffectType newType;
    CameraEffectPriority newPriority;
    std::vector<std::string> expected; // running afterwards; the newcomer is "N"
};

TEST_F(CameraEffectTest, ArbitrationByPriorityAndType)
{
    // The outcome depends on each running effect's priority against the newcomer's. Equal or lower
    // ones go, even when the types are unrelated; higher ones stay, and refuse the newcomer if
    // they overlap it. In the fourth case "A" holds Pos at Higher and "N" wants Pos | Rot at
    // Default, so "N" is refused. "B" is lower than "N" but survives, which shows that a refusal
    // has to be settled before something is removed.
    const std::vector<ArbitrationCase> cases = {
        {"equal priority, overlapping: the newcomer replaces", {{Pos, P::Default}}, Pos, P::Default, {"N"}},
        {"equal priority, unrelated types: the newcomer still replaces", {{Pos, P::Default}}, Size, P::Default, {"N"}},
        {"higher running, unrelated types: both run", {{Pos, P::Higher}}, Size, P::Default, {"A", "N"}},
        {"higher running, overlapping: refused, nothing removed",
         {{Pos, P::Higher}, {Size, P::Lower}},
         Pos | Rot,
         P::Default,
         {"A", "B"}},
        {"a Higher newcomer removes every Higher or lower effect",
         {{Size, P::Default}, {Rot, P::Higher}, {Rot, P::Higher2}},
         Pos,
         P::Higher,
         {"C", "N"}},
        {"lower running, overlapping: removed", {{Pos | Rot, P::Lower3}}, Rot, P::Lower2, {"N"}},
        {"a higher unrelated effect stays while an overlapping lower one goes",
         {{Size, P::Higher3}, {Pos, P::Lower}},
         Pos,
         P::Default,
         {"A", "N"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::EngineLoop::Reset();
        // Without this the effects called "A" and "N" from the previous case would be handed to
        // the next controller along with the new ones.
        container.clear();
        MakeRig();
        std::string name = "A";
        for (const auto& [type, priority] : c.running) {
            Stub(name, type, priority);
            // Steps the one-letter name from "A" to "B" and so on. A case may list at most 13
            // running effects, "A" to "M"; a fourteenth would be called "N" like the newcomer.
            ++name[0];
        }
        Stub("N", c.newType, c.newPriority);
        Build();
        name = "A";
        for (size_t i = 0; i < c.running.size(); ++i, ++name[0]) controller->AddCameraEffect(name, nullptr);
        controller->AddCameraEffect("N", nullptr);
        EXPECT_EQ(Running(), c.expected);
    }
}

TEST_F(CameraEffectTest, IgnoredNamesAndRunningEffectsChangeNothing)
{
    // The 10 second wait is far longer than the test runs, so Move stays in its delay and its
    // timer simply shows the time since the last start.
    auto move = Effect<SplineMoveEffect>("Move", [](SplineMoveEffect& e) {
        e.delayMoveTime = 10.0f;
        e.moveDuration = 1.0f;
    });
    auto other = Stub("Other", Size, P::Default);
    Build();
    // An empty name and an unknown one are passed over without an entry and without a message; the
    // check of logs at the end of the test covers these calls as well.
    controller->AddCameraEffect("", nullptr);
    controller->AddCameraEffect("Missing", nullptr);
    controller->ReleaseEffectOfName("Missing");
    EXPECT_TRUE(controller->ActiveEffectDictionary().empty());

    controller->AddCameraEffect("Move", nullptr);
    Frames(4);
    EXPECT_FLOAT_EQ(move->timer, 1.0f);
    controller->AddCameraEffect("Move", nullptr); // running: not restarted, not re-arbitrated
    EXPECT_FLOAT_EQ(move->timer, 1.0f);
    EXPECT_EQ(move->cacheCamera, camera);

    // Entered once, in the order of first start; restarts add nothing.
    controller->AddCameraEffect("Other", nullptr); // equal priority: replaces Move
    // The third start takes Move back from Other. Move still comes first in the dictionary and the
    // size stays 2, so a restart neither adds an entry nor moves one to the end. The timer does
    // begin again at 0.
    controller->AddCameraEffect("Move", nullptr);
    ASSERT_EQ(controller->ActiveEffectDictionary().size(), 2u);
    EXPECT_EQ(controller->ActiveEffectDictionary()[0].first, "Move");
    EXPECT_EQ(controller->ActiveEffectDictionary()[1].first, "Other");
    EXPECT_FLOAT_EQ(move->timer, 0.0f);
    EXPECT_EQ(Running(), std::vector<std::string>{"Move"});
    // Being replaced clears the camera an effect took when it started; compare Move above, which
    // holds the camera while it runs.
    EXPECT_EQ(other->cacheCamera, nullptr);
    EXPECT_TRUE(logs.empty());
}

TEST_F(CameraEffectTest, EveryRemovalStartsTheFollowUp)
{
    // First and Newcomer have equal priority, so the newcomer will displace First. FollowUp is
    // higher and shares no type with Newcomer, which lets it survive the arbitration it is started
    // in.
    auto first = Stub("First", Pos, P::Default, "FollowUp");
    auto followUp = Stub("FollowUp", Size, P::Higher);
    auto newcomer = Stub("Newcomer", Rot, P::Default);
    Build();

    // Released by name while idle: the removal still runs and starts the follow-up.
    controller->ReleaseEffectOfName("First");
    EXPECT_EQ(followUp->adds, 1);
    EXPECT_EQ(Running(), std::vector<std::string>{"FollowUp"});

    // Displaced by the arbitration: the follow-up starts in the middle of the pass; being higher
    // and of an unrelated type, it keeps running beside the newcomer.
    controller->ReleaseEffectOfName("FollowUp");
    // The earlier release of FollowUp leaves nothing running, so the displacement below starts
    // from First alone.
    controller->AddCameraEffect("First", nullptr);
    controller->AddCameraEffect("Newcomer", nullptr);
    // One removal came from the release while idle and one from the displacement, although First
    // was started just once. Both started FollowUp, hence its two adds.
    EXPECT_EQ(first->removes, 2);
    EXPECT_EQ(followUp->adds, 2);
    EXPECT_EQ(newcomer->adds, 1);
    EXPECT_EQ(Running(), (std::vector<std::string>{"FollowUp", "Newcomer"}));

    controller->ReleaseAllEffect();
    EXPECT_TRUE(Running().empty());
}

TEST_F(CameraEffectTest, InstanceIsRegisteredFoundOrLogged)
{
    // Asked before a controller exists, the lookup gives an empty reference and logs once. The
    // same count of 1 at the end of the test shows that the later lookups found their controller
    // without logging.
    EXPECT_FALSE(CameraEffectController::Instance());
    EXPECT_EQ(CountLogs("Can not find CameraEffectController instance", Engine::LogType::Log), 1u);

    Build();
    EXPECT_EQ(CameraEffectController::Instance(), controller);
    controller->gameObject().SetActive(false); // clears the registration
    controller->gameObject().SetActive(true);  // not created again: found by the scene search
    EXPECT_EQ(CameraEffectController::Instance(), controller);
    EXPECT_EQ(CountLogs("Can not find CameraEffectController instance", Engine::LogType::Log), 1u);
}

TEST_F(CameraEffectTest, ForceSetTargetPosAppliesThePoseAfterItsWaitUnlessRemoved)
{
    // A wait of 1.0 second is four frames: after three (0.75 s) the camera is still at its start,
    // and the fourth applies the pose, ends the effect and starts After.
    auto force = Effect<ForceSetTargetPosEffect>("Force", [](ForceSetTargetPosEffect& e) {
        e.delayMoveTime = 1.0f;
        e.targetPos = Vector3(1.0f, 2.0f, 3.0f);
        e.targetAngle = Vector3(10.0f, 0.0f, 0.0f);
        e.nextEffectName = "After";
    });
    auto after = Stub("After", Size, P::Lower);
    Build();

    controller->AddCameraEffect("Force", nullptr);
    Frames(3);
    EXPECT_EQ(Cam().localPosition(), Vector3::zero());
    EXPECT_TRUE(force->IsEffectActive());
    Frames(1);
    EXPECT_EQ(Cam().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(Cam().localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_FALSE(force->IsEffectActive());
    EXPECT_EQ(after->adds, 1);

    // Removed during the wait, and even started again before it would have ended: the first
    // wait is killed and never applies its pose.
    Cam().SetLocalPosition(Vector3::zero());
    controller->ReleaseEffectOfName("After");
    controller->AddCameraEffect("Force", nullptr);
    Frames(2);
    controller->ReleaseEffectOfName("Force");
    Frames(1);
    controller->AddCameraEffect("Force", nullptr);
    // The first wait had used 0.5 s at its release and would stand at 0.75 s now, so it would end
    // within these two frames. The second wait is then at 0.5 s. A camera still at zero therefore
    // proves the first wait is gone, and two more frames finish the second.
    Frames(2);
    EXPECT_EQ(Cam().localPosition(), Vector3::zero());
    EXPECT_TRUE(force->IsEffectActive());
    Frames(2);
    EXPECT_EQ(Cam().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraEffectTest, FieldOfViewTweenOutlivesAnEarlyRemoval)
{
    auto fov = Effect<FiledOfViewEffect>("Fov", [](FiledOfViewEffect& e) {
        e.delayMoveTime = 0.5f;
        e.duration = 1.0f;
        e.targetSize = 80.0f;
        e.nextEffectName = "After";
    });
    auto after = Stub("After", Pos, P::Lower);
    Build();
    camera->SetFieldOfView(60.0f);

    controller->AddCameraEffect("Fov", nullptr);
    // Two frames use up the 0.5 s delay with the view still at 60; the third is the first to show
    // the tween between 60 and 80.
    Frames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    Frames(1);
    const float moving = camera->fieldOfView();
    EXPECT_GT(moving, 60.0f);
    EXPECT_LT(moving, 80.0f);

    controller->ReleaseEffectOfName("Fov");
    EXPECT_FALSE(fov->IsEffectActive());
    EXPECT_EQ(after->adds, 1);
    // After has to be idle again before the tween completes. A running effect is not started a
    // second time, so otherwise its count could not reach 2.
    controller->ReleaseEffectOfName("After");

    Frames(1);
    EXPECT_GT(camera->fieldOfView(), moving);
    // Six frames in total make 1.5 s, the delay plus the duration, so the released effect still
    // reaches its target on its original schedule.
    Frames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 80.0f);
    EXPECT_EQ(after->adds, 2); // the completed tween ran the removal again
    // Further frames check that the completed tween does not run the removal over and over.
    Frames(4);
    EXPECT_EQ(after->adds, 2);
}

TEST_F(CameraEffectTest, SplineMoveFollowsItsCurveOnScaledTime)
{
    auto move = Effect<SplineMoveEffect>("Move", [](SplineMoveEffect& e) {
        e.delayMoveTime = 0.5f;
        e.moveDuration = 1.0f;
        e.targetPos = Vector3(0.0f, 4.0f, 0.0f);
        e.targetAngle = Vector3(0.0f, 90.0f, 0.0f);
        // On this line the curve's value equals the time, so the expected poses can be read off
        // directly: halfway through the move gives half of the way.
        e.moveCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    });
    Build();
    Cam().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));

    controller->AddCameraEffect("Move", nullptr);
    Frames(3); // the third frame passes the delay; nothing moves yet
    EXPECT_EQ(move->curState, SplineMoveEffect::State::DoEffect);
    EXPECT_EQ(Cam().localPosition(), Vector3(0.0f, 2.0f, 0.0f));

    Engine::Time::SetTimeScale(0.0f); // a scaled timer stands still
    Frames(4);
    EXPECT_EQ(Cam().localPosition(), Vector3(0.0f, 2.0f, 0.0f));
    Engine::Time::SetTimeScale(1.0f);

    // The move is timed from the end of the delay, so two frames are 0.5 of the 1.0 second and the
    // curve gives 0.5. The position is 2 + (4 - 2) * 0.5 = 3 and the turn is 45 of 90 degrees.
    Frames(2);
    EXPECT_EQ(Cam().localPosition(), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(Engine::Quaternion::Angle(Cam().localRotation(), Engine::Quaternion::Euler(0.0f, 45.0f, 0.0f)) < 0.5f);
    // Exactly 1.0 second does not yet end the effect: the full pose is shown while it is still
    // active, and the next frame removes it.
    Frames(2);
    EXPECT_EQ(Cam().localPosition(), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_TRUE(move->IsEffectActive());
    Frames(1); // past the duration: removed, the pose of the last frame stays
    EXPECT_FALSE(move->IsEffectActive());
    EXPECT_EQ(Cam().localPosition(), Vector3(0.0f, 4.0f, 0.0f));
}

TEST_F(CameraEffectTest, SplineMoveAndShakeMovesThenShakesOnUnscaledTime)
{
    auto shake = Effect<SplineMoveAndShakeEffect>("Shake", [](SplineMoveAndShakeEffect& e) {
        e.delayMoveTime = 0.5f;
        e.moveDuration = 0.5f;
        e.shakeDuration = 1.0f;
        e.targetPos = Vector3(0.0f, 0.0f, -5.0f);
        e.targetAngle = Vector3(20.0f, 0.0f, 0.0f);
        e.shakeCurveX = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        e.shakeCurveY = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    });
    Build();

    controller->AddCameraEffect("Shake", nullptr);
    // Four frames are 1.0 second, the 0.5 s delay plus the 0.5 s move.
    Frames(4); // wait and move: the tweens reach the target pose
    EXPECT_EQ(Cam().localPosition(), Vector3(0.0f, 0.0f, -5.0f));
    EXPECT_NEAR(Cam().localEulerAngles().x, 20.0f, 1e-3f);
    // The shake began in the frame the move ended (the tweens' last write came after it).
    EXPECT_FLOAT_EQ(shake->shakeTimer, 0.25f);

    // The shake timer goes from 0.25 to 0.5. The X curve gives 0.5 there and the constant Y curve
    // 0.5, both added to the target pose, whose z stays at -5.
    Frames(1);
    EXPECT_EQ(Cam().localPosition(), Vector3(0.5f, 0.5f, -5.0f));
    Engine::Time::SetTimeScale(0.0f); // timers and shake stand still
    // Three frames of running time would have taken the shake timer from 0.5 to 1.25, so an
    // unchanged 0.5 shows that it obeys the time scale.
    Frames(3);
    EXPECT_FLOAT_EQ(shake->shakeTimer, 0.5f);
    EXPECT_EQ(Cam().localPosition(), Vector3(0.5f, 0.5f, -5.0f));
    Engine::Time::SetTimeScale(1.0f);

    // Together with the five frames before the pause this makes eight, or 2.0 seconds. The X
    // offset has reached the curve's end value of 1, and the effect ends one frame later.
    Frames(3); // up to exactly delay + move + shake
    EXPECT_EQ(Cam().localPosition(), Vector3(1.0f, 0.5f, -5.0f));
    EXPECT_TRUE(shake->IsEffectActive());
    Frames(1);
    EXPECT_FALSE(shake->IsEffectActive());
}

TEST_F(CameraEffectTest, SplineMoveAndShakeRemovedEarlyStopsItsTweens)
{
    Effect<SplineMoveAndShakeEffect>("Shake", [](SplineMoveAndShakeEffect& e) {
        e.moveDuration = 1.0f;
        e.shakeDuration = 1.0f;
        e.targetPos = Vector3(0.0f, 0.0f, -8.0f);
    });
    Build();
    controller->AddCameraEffect("Shake", nullptr);
    Frames(2);
    controller->ReleaseEffectOfName("Shake");
    // The position is taken after this frame, not at the release, because the last tween step
    // would otherwise be mistaken for continued movement.
    Frames(1); // the tweens' last step, then they are killed
    const Vector3 stopped = Cam().localPosition();
    EXPECT_GT(stopped.z, -8.0f);
    // Four frames are a full second, long enough for a surviving tween to come closer to z = -8
    // and give itself away.
    Frames(4);
    EXPECT_EQ(Cam().localPosition(), stopped);
}

TEST_F(CameraEffectTest, FixableWorldPositionHoldsTheCameraWhileTheRigMoves)
{
    auto fix = Effect<FixableWorldPositionEffect>("Fix", [](FixableWorldPositionEffect&) {});
    Build();
    rig->AddComponent<RigMover>(); // made after the effect: its LateUpdate runs later
    // Two frames put the rig, and the camera with it, at z = 2, so the position to hold differs
    // from the origin.
    Frames(2);
    const Vector3 held = Cam().position();

    controller->AddCameraEffect("Fix", nullptr);
    // The position is taken at the start itself, before a frame has passed.
    EXPECT_EQ(fix->prePosition, held);
    Frames(3);
    EXPECT_EQ(Cam().position(), held);
    // The rig went on from 2 to 5 during the three held frames, so the camera is now three units
    // behind it.
    EXPECT_EQ(rig->transform().position(), Vector3(0.0f, 0.0f, 5.0f));

    controller->ReleaseEffectOfName("Fix");
    Frames(1);
    // The camera keeps the offset it had at the release instead of jumping back to the rig: the
    // rig goes from 5 to 6 and the camera from 2 to 3.
    EXPECT_FLOAT_EQ(Cam().position().z, held.z + 1.0f); // follows the rig again
}

} // namespace
