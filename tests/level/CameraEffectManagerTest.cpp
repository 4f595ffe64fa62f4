// The camera effect manager: screen effects by name, the timed pivot return and the named effects
// (their clock, pauses, argument records and the seeded shake).
#include "LevelFixture.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/camera/CameraEffectManager.h"
#include "level/camera/NamedCameraEffects.h"
#include "level/flow/LevelStateMachine.h"
#include "level/flow/TimeController.h"
#include "level/player/PlayerController.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Vector3;

// Builds a rig, pivot and camera hierarchy, gives a manager the effects placed under the rig, and
// checks the poses and field of view it produces frame by frame. Effects must be added before the
// manager is made, because it receives the list collected so far. Most tests then run one frame so
// that the start pose is recorded before anything moves the pivot. A frame lasts 0.25 s here,
// which makes the one second pivot return four frames long. Effects are started by name,
// optionally with an argument record, and are then followed through their clock, the pivot and the
// camera.
class CameraEffectManagerTest : public LevelFixture {
protected:
    const Vector3 start = Vector3(0, 6, -9);

    // rig / pivot / camera; effects under the rig; the speed lines under the camera.
    template <typename T, typename F> Ref<T> AddEffect(const std::string& name, F configure)
    {
        // The object is switched off before the component is added, so configure sets the fields
        // while the effect is still inactive. It is also queued for the next manager that is made.
        auto go = GameObject::Create(name);
        go->transform().SetParent(&rig->transform(), false);
        go->SetActive(false);
        auto effect = go->AddComponent<T>();
        configure(*effect);
        effectObjects.push_back(go);
        return effect;
    }

    void SetUp() override
    {
        LevelFixture::SetUp();
        rig = GameObject::Create("Rig");
        pivot = GameObject::Create("Pivot");
        pivot->transform().SetParent(&rig->transform(), false);
        pivot->transform().SetLocalPosition(start);
        auto camGo = GameObject::Create("MainCamera");
        camGo->transform().SetParent(&pivot->transform(), false);
        camera = camGo->AddComponent<Engine::Camera>();
        auto lines = GameObject::Create(CameraEffectManager::SpeedLine);
        lines->transform().SetParent(&camGo->transform(), false);
        // Starts hidden and without play on awake, so visible and playing lines can only come from
        // the manager's own switch.
        lines->SetActive(false);
        speedLine = lines->AddComponent<Engine::ParticleSystem>();
        speedLine->SetPlayOnAwake(false);
    }

    // By default effects ignore a paused level and run on scaled time; the pause test changes
    // both.
    Ref<CameraEffectManager> MakeManager(bool checkPause = false, bool scaled = true)
    {
        return Make<CameraEffectManager>("CameraEffectManager", [&](CameraEffectManager& m) {
            m.checkPause = checkPause;
            m.useScaledTime = scaled;
            m.resumeTime = 1.0f;
            m.originalFov = 60.0f;
            m.cameraPivot = pivot;
            m.mainCamera = camera;
            m.effectItems = effectObjects;
            m.screenEffects = {speedLine};
        });
    }

    Ref<GameObject> rig, pivot;
    Ref<Engine::Camera> camera;
    Ref<Engine::ParticleSystem> speedLine;
    std::vector<Ref<GameObject>> effectObjects;
};

TEST_F(CameraEffectManagerTest, ScreenEffectsSwitchByNameOnly)
{
    auto manager = MakeManager();
    EXPECT_EQ(CameraEffectManager::GetInstance(), manager);
    EXPECT_EQ(manager->GetSpeedLine(), speedLine);
    // Neither an empty nor an unknown name may fall back to the one registered effect.
    for (const char* name : {"", "Unknown"}) {
        manager->StartScreenEffect(name, true);
        EXPECT_FALSE(speedLine->gameObject().activeSelf()) << name;
        EXPECT_FALSE(speedLine->isPlaying()) << name;
    }
    manager->StartScreenEffect(CameraEffectManager::SpeedLine, true);
    EXPECT_TRUE(speedLine->gameObject().activeSelf());
    EXPECT_TRUE(speedLine->isPlaying());
    // The same holds for switching off: an empty name must not stop an effect that is running.
    manager->StartScreenEffect("", false);
    EXPECT_TRUE(speedLine->isPlaying());
    manager->StartScreenEffect(CameraEffectManager::SpeedLine, false);
    EXPECT_FALSE(speedLine->gameObject().activeSelf());
    EXPECT_FALSE(speedLine->isPlaying());
}

TEST_F(CameraEffectManagerTest, PivotReturnRestartsFromThePresentPose)
{
    auto manager = MakeManager();
    Frames(1); // the start pose is recorded
    // Position, rotation and field of view are all disturbed, so each part of the return can be
    // seen on its own.
    const Vector3 away(4, 6, -9);
    pivot->transform().SetLocalPosition(away);
    pivot->transform().SetLocalRotation(Quaternion::Euler(0, 40, 0));
    camera->SetFieldOfView(75.0f);
    manager->StartResumeCamera();
    // Two of the four frames bring the return to 0.5. The rotation is compared with exactly half
    // of the 40 degree turn, while the position is only required to have left one end and not yet
    // reached the other.
    Frames(2);
    const Vector3 halfway = pivot->transform().localPosition();
    EXPECT_NE(halfway, away);
    EXPECT_NE(halfway, start);
    EXPECT_EQ(pivot->transform().localRotation(),
              Quaternion::Slerp(Quaternion::Euler(0, 40, 0), Quaternion::identity(), 0.5f));

    manager->StartResumeCamera(); // again, mid-way
    // A restart takes the present pose as its new beginning and sets the clock to zero. Keeping
    // the old beginning would make the pivot jump back.
    EXPECT_EQ(manager->resumeStartPosition, halfway);
    EXPECT_EQ(manager->timer, 0.0f);
    // The restarted return needs its full second again, although only half of the way is left.
    Frames(4);
    EXPECT_EQ(pivot->transform().localPosition(), start);
    EXPECT_EQ(pivot->transform().localRotation(), Quaternion::identity());
    EXPECT_EQ(camera->fieldOfView(), 75.0f) << "the field of view is reset once the return is over";
    // The pose is complete one frame before the return is closed; the closing frame clears the
    // flag and restores the field of view.
    Frames(1);
    EXPECT_FALSE(manager->isResumingCamera);
    EXPECT_EQ(camera->fieldOfView(), 60.0f);

    pivot->transform().SetLocalPosition(away);
    manager->StartResumeCamera();
    Frames(1);
    // Cancelling leaves the pivot where it is, neither finishing the way nor going back.
    manager->CancelResumeCamera();
    const Vector3 stopped = pivot->transform().localPosition();
    Frames(2);
    EXPECT_EQ(pivot->transform().localPosition(), stopped);
}

TEST_F(CameraEffectManagerTest, APausedLevelHoldsTheEffectsClockWhenAsked)
{
    Make<TimeController>("TimeController");
    auto machine = Make<LevelStateMachine>("LevelStateMachine");
    std::vector<Ref<CameraRotateAroundEffect>> effects;
    for (bool check : {true, false}) {
        // Without this the second manager would also be given the effect destroyed at the end of
        // the first pass.
        effectObjects.clear();
        auto around = AddEffect<CameraRotateAroundEffect>("RotateAround", [](CameraRotateAroundEffect& e) {
            e.duration = 4.0f;
            e.totalAngle = 360.0f;
        });
        // Unscaled time is used, so the clock can go on during a pause and only the pause check
        // can hold it.
        auto manager = MakeManager(check, false);
        manager->StartEffect(CameraEffectManager::RotateAround);
        Frames(2);
        EXPECT_FLOAT_EQ(around->timer, 0.5f) << check;
        machine->PauseGame();
        Frames(4);
        // Four paused frames are worth 1 s: with the check the clock stays at 0.5, without it the
        // clock reaches 1.5. After the pause both gain another 0.5.
        EXPECT_FLOAT_EQ(around->timer, check ? 0.5f : 1.5f) << check;
        machine->ResetPauseGame();
        Frames(2);
        EXPECT_FLOAT_EQ(around->timer, check ? 1.0f : 2.0f) << check;
        EXPECT_FALSE(manager->CheckEffectEnd(CameraEffectManager::RotateAround));
        // At most 2 of the effect's 4 seconds have passed, so its end here comes from the stop and
        // not from its duration.
        manager->StopAllEffect();
        EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::RotateAround));
        // The manager is a single instance reached through GetInstance, so the old one has to be
        // gone before the next pass makes another.
        Engine::Object::DestroyImmediate(&manager->gameObject());
        Engine::Object::DestroyImmediate(&around->gameObject());
    }
}

TEST_F(CameraEffectManagerTest, NamedEffectsTakeTheirOwnRecordsAndEndByTime)
{
    auto player = Make<PlayerController>("Car");
    // The car stands at x = 5, beyond the offset limit of 2 used below, so the clamp has to act.
    player->transform().SetPosition(Vector3(5, 0, 0));
    auto rotate = AddEffect<CameraRotateEffect>(CameraEffectManager::RotateEffect,
                                                [](CameraRotateEffect& e) { e.duration = 1.0f; });
    auto manager = MakeManager();
    Frames(1);

    // A record marked disabled keeps the effect from starting at all, and an unknown name is
    // passed over without harm to the others.
    CameraEffectManager::CameraEffectArgs disabled;
    disabled.disabled = true;
    manager->StartEffect(CameraEffectManager::RotateEffect, &disabled);
    manager->StartEffect("Unknown");
    EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::RotateEffect));

    CameraFovEffect::FovEffectArgs other; // another kind's record is ignored
    other.duration = 9.0f;
    // The effect keeps its own duration of 1 rather than taking 9 from a record meant for another
    // kind.
    manager->StartEffect(CameraEffectManager::RotateEffect, &other);
    EXPECT_EQ(rotate->duration, 1.0f);
    manager->StopEffect(CameraEffectManager::RotateEffect);

    CameraRotateEffect::RotateCameraArgs args;
    // The x given here does not last: while the effect runs it is replaced by the car's x limited
    // to the horizontal offset, so 5 becomes 2.
    args.targetPosition = Vector3(0, 4, -7);
    args.targetRotation = Vector3(12, 0, 0);
    args.horizontalOffset = 2.0f;
    args.duration = 1.0f;
    args.enableAutoResume = true;
    manager->StartEffect(CameraEffectManager::RotateEffect, &args);
    EXPECT_FALSE(manager->CheckEffectEnd(CameraEffectManager::RotateEffect));
    Frames(3);
    EXPECT_EQ(rotate->targetPosition.x, 2.0f) << "the car's x, clamped";
    // The fourth frame completes the 1 s duration.
    Frames(1);
    EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::RotateEffect)) << "ended by its duration";
    EXPECT_TRUE(manager->isResumingCamera) << "its end starts the pivot return";
    EXPECT_EQ(manager->resumeStartPosition, Vector3(2, 4, -7)) << "from the pose it reached";
    // Four frames for the return and one more to close it.
    Frames(5);
    EXPECT_EQ(pivot->transform().localPosition(), start);
}

TEST_F(CameraEffectManagerTest, AShakeRepeatsUnderOneSeedAndPutsThePivotBack)
{
    auto shake = AddEffect<ShakeCameraController>(CameraEffectManager::ShakeEffect, [](ShakeCameraController& s) {
        s.duration = 2.0f;
        s.factor = 0.5f;
    });
    auto manager = MakeManager();
    Frames(1);
    std::vector<std::vector<Vector3>> runs;
    for (int run = 0; run < 2; ++run) {
        // Seeding right before the start matters, since a random draw in between would shift the
        // whole sequence.
        Engine::Random::InitState(7);
        manager->StartEffect(CameraEffectManager::ShakeEffect);
        std::vector<Vector3> poses;
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            poses.push_back(pivot->transform().localPosition());
            const Vector3 offset = poses.back() - start;
            // The shake moves the pivot sideways and up or down but not in depth, and by no more
            // than its factor of 0.5.
            EXPECT_EQ(offset.z, 0.0f);
            EXPECT_LE(offset.magnitude(), 0.5f + 1e-5f);
        }
        // Guards against a shake that picks one offset and keeps it, which the bounds above would
        // accept.
        EXPECT_NE(poses[0], poses[1]);
        runs.push_back(poses);
        Frames(1); // the shake's clock also runs on real time: 4 x (0.25 + 0.25) = 2 s
        EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::ShakeEffect));
        // The pivot must return exactly to the start, or the second run would be measured from a
        // shifted pose.
        EXPECT_EQ(pivot->transform().localPosition(), start);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(CameraEffectManagerTest, FieldOfViewFadesHoldsAndReturns)
{
    auto fov = AddEffect<CameraFovEffect>(CameraEffectManager::FovEffect, [](CameraFovEffect&) {});
    auto manager = MakeManager();
    Frames(1);
    camera->SetFieldOfView(50.0f); // where the fade starts; the manager returns to 60
    CameraFovEffect::FovEffectArgs args;
    args.targetFov = 80.0f;
    // The fade-in length is deliberately no multiple of the 0.25 s frame. Its last step falls at
    // 0.5 s, giving 50 + 30 x 0.5/0.6 = 75, so the target of 80 is never quite reached.
    args.fadeInDuration = 0.6f;
    args.duration = 0.5f;
    args.fadeOutDuration = 0.5f;
    manager->StartEffect(CameraEffectManager::FovEffect, &args);
    // The effect's whole length is the sum of its phases: 0.6 + 0.5 + 0.5.
    EXPECT_FLOAT_EQ(fov->duration, 1.6f);
    Frames(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f + 30.0f * (0.5f / 0.6f));
    Frames(2); // 1.0 s: past the fade-in, in the hold
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f + 30.0f * (0.5f / 0.6f)) << "the last fade-in step holds";
    Frames(1); // 1.25 s: 0.15 s into the fade-out
    // The hold ends at 1.1 s. The fade-out starts from the target of 80, not from the 75 on show,
    // and heads for the manager's 60: 80 - 20 x 0.3 = 74.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 80.0f - 20.0f * (0.15f / 0.5f));
    // 1.75 s is past the 1.6 s total, so the effect has ended with the original field of view in
    // place.
    Frames(2);
    EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::FovEffect));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
}

TEST_F(CameraEffectManagerTest, FocusAndMoveReachTheirTargetsAndTheImmediateResetRestoresAll)
{
    auto target = GameObject::Create("Boss");
    target->transform().SetPosition(Vector3(0, 0, 50));
    auto focus = AddEffect<FocusTargetEffect>(CameraEffectManager::FocusTargetEffect, [](FocusTargetEffect&) {});
    auto move = AddEffect<MoveToTargetEffect>(CameraEffectManager::MoveToTargetEffect, [](MoveToTargetEffect&) {});
    auto manager = MakeManager();
    Frames(1);

    FocusTargetEffect::FocusTargetArgs focusArgs;
    focusArgs.target = target;
    // The offset is added to the target's position: (0, 0, 50) + (0, 4, -8) = (0, 4, 42).
    focusArgs.offset = Vector3(0, 4, -8);
    focusArgs.targetRotation = Vector3(20, 0, 0);
    focusArgs.duration = 1.0f;
    manager->StartEffect(CameraEffectManager::FocusTargetEffect, &focusArgs);
    Frames(2);
    // Compared in world space. The rig stands at the origin, so the local start pose is also the
    // world one, and halfway is (0, 5, 16.5).
    EXPECT_EQ(pivot->transform().position(), Vector3::Lerp(start, Vector3(0, 4, 42), 0.5f));
    Frames(2);
    EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::FocusTargetEffect));
    EXPECT_EQ(pivot->transform().localRotation(), Quaternion::Euler(20, 0, 0));

    MoveToTargetEffect::MoveToTargetTargetArgs moveArgs;
    moveArgs.targetPosition = Vector3(3, 3, 3);
    moveArgs.targetRotation = Vector3(0, 45, 0);
    // Much longer than the single frame that follows, so the pivot can be at its target only
    // because the stop put it there.
    moveArgs.duration = 10.0f;
    manager->StartEffect(CameraEffectManager::MoveToTargetEffect, &moveArgs);
    Frames(1);
    manager->StopEffect(CameraEffectManager::MoveToTargetEffect);
    EXPECT_EQ(pivot->transform().position(), Vector3(3, 3, 3)) << "a stopped move ends at its target";
    EXPECT_EQ(pivot->transform().localRotation(), Quaternion::Euler(0, 45, 0));

    // Rig, camera and field of view are disturbed too, as the immediate reset covers more than the
    // pivot.
    rig->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    camera->SetFieldOfView(90.0f);
    camera->transform().SetLocalPosition(Vector3(1, 1, 1));
    manager->StartEffect(CameraEffectManager::MoveToTargetEffect, &moveArgs);
    // The move is running when the reset comes. Since ending a move puts the pivot at (3, 3, 3),
    // the start pose must be what remains after the effect has ended.
    manager->ResumeCameraImmediately();
    EXPECT_TRUE(manager->CheckEffectEnd(CameraEffectManager::MoveToTargetEffect));
    EXPECT_EQ(rig->transform().localRotation(), Quaternion::identity());
    EXPECT_EQ(pivot->transform().localPosition(), start);
    EXPECT_EQ(pivot->transform().localRotation(), Quaternion::identity());
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(camera->transform().localPosition(), Vector3::zero());
    (void)focus;
    (void)move;
}

} // namespace
