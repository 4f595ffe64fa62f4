// The player car's states on a stepped scene: variant requests, the win request and its finish
// on real time, the dead countdown and the settlement's pause.
#include "databinding/AnimatorTrigger.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "level/flow/EventDrivenController.h"
#include "level/flow/LevelStateMachine.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ItemEffects.h"
#include "tests/level/EffectTemplates.h"
#include "level/screens/ReviveViewModel.h"
#include "tests/level/PlayerCarFixture.h"

#include <functional>
#include <string>

namespace statestest {

// Stands in for the revive screen: both overrides count the call and skip the base class, so a
// test can tell how often the dead state opened and closed the menu.
class RecordingRevive : public Engine::Cloneable<RecordingRevive, ReviveViewModel> {
public:
    void ShowReviveMenu() override { ++shown; }
    void CloseReviveMenu() override { ++closed; }
    int shown = 0;
    int closed = 0;
};

class RecordingMenu : public Engine::Cloneable<RecordingMenu, GameMenuViewModel> {
public:
    void SettlementGame() override { ++settlements; }
    int settlements = 0;
};

} // namespace statestest

namespace {

using statestest::RecordingMenu;
using statestest::RecordingRevive;

// Adds real-time stepping to the car fixture. Dt is 0.02 s here (24 frames make 0.48 s), and the
// frame counts in these tests rest on that.
class PlayerStatesTest : public PlayerCarFixture {
protected:
    // Steps whole frames of real time until `seconds` have passed.
    void RealSeconds(float seconds)
    {
        // The added half rounds to the nearest frame. A quotient such as 1.9 / 0.02 may come out
        // just under 95 in floating point, and plain truncation would then step one frame too few.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        Frames(frames, Dt);
    }
};

TEST_F(PlayerStatesTest, AVariantRequestInTheBossProcessIsDropped)
{
    Build();
    StartDriving();
    level->SetLevelProcessState(LevelController::LevelProcess::Boss);
    // The request comes while the car is in its normal driving state, so the boss process is what
    // stands in its way here, not the state.
    car->ChangeToVariantState();
    Frames(2, Dt);
    EXPECT_FALSE(car->pendingVariantFlag);
    EXPECT_EQ(State(), "OnGroundMovingState");
    // Back in the normal process with no new request. If the earlier one had merely been
    // postponed, it would now apply and change the state.
    level->SetLevelProcessState(LevelController::LevelProcess::Nomal);
    Frames(2, Dt);
    EXPECT_EQ(State(), "OnGroundMovingState");

    // Made in another state it waits for normal driving, then applies.
    car->ChangeToChaseBossState();
    Frames(1, Dt);
    ASSERT_EQ(State(), "ChaseBossAnimState");
    car->ChangeToVariantState();
    // Three frames in a state other than normal driving must leave the flag set. The process is
    // still Nomal from above, so the request is held, not dropped.
    Frames(3, Dt);
    EXPECT_TRUE(car->pendingVariantFlag);
    // Returning to normal driving lets the held request through, and applying it must also clear
    // the flag.
    car->ChangePlayerState("OnGroundMovingState");
    Frames(3, Dt);
    EXPECT_EQ(State(), "VariantState");
    EXPECT_FALSE(car->pendingVariantFlag);
}

TEST_F(PlayerStatesTest, TheWinRequestWaitsThenFinishesOnRealTime)
{
    Build();
    auto menu = Make<RecordingMenu>("Menu");
    int hints = 0;
    auto hint = menu->ComplateHintTrigger->SetEvent.Subscribe([&] { ++hints; });
    StartDriving();
    // A non-zero marker: the first timed step below is recognised by this value being set back to
    // 0.
    car->m_steeringTarget = 2.0f;

    // Requested in a boss state: it waits for normal driving.
    car->ChangeToChaseBossState();
    Frames(1, Dt);
    car->ChangeFinishTutorialState();
    // The level's process ends with the request itself, long before the car leaves the boss state.
    EXPECT_EQ(level->GameProcessState(), LevelController::GameProcess::End);
    // A full second is longer than the half second a win request waits while driving, so what
    // holds it back here is the boss state.
    RealSeconds(1.0f);
    EXPECT_EQ(hints, 0);
    EXPECT_TRUE(car->pendingWinFlag);
    car->ChangePlayerState("OnGroundMovingState");
    // One frame is enough, because the half-second wait has already run out during the boss state.
    Frames(1, Dt);
    EXPECT_EQ(hints, 1);
    EXPECT_FALSE(car->pendingWinFlag);

    // 1 s, 1 s and 3 s of real time at half the time scale (each wait ends in the first frame
    // past it).
    Engine::Time::SetTimeScale(0.5f);
    // Taken once, so the three times below add up from the same start: 1, then 1 + 1 plus one
    // frame of 0.02, then 1 + 1 + 3 plus two frames. Waits counted in scaled time would take about
    // twice as long.
    const float t0 = Engine::Time::realtimeSinceStartup();
    const auto secondsUntil = [&](const std::function<bool()>& done) {
        // The condition is tested before each step, and the guard gives up after 1000 frames (20
        // s), so a state that is not reached fails on its time and does not hang the run.
        for (int guard = 0; guard < 1000 && !done(); ++guard) Frames(1, Dt);
        return Engine::Time::realtimeSinceStartup() - t0;
    };
    EXPECT_NEAR(secondsUntil([&] { return car->m_steeringTarget == 0.0f; }), 1.0f, 0.03f);
    EXPECT_NEAR(secondsUntil([&] { return State() == "BattleWinKingState"; }), 2.02f, 0.05f);
    EXPECT_NEAR(secondsUntil([&] { return State() == "SettlementState"; }), 5.04f, 0.08f);
    EXPECT_EQ(menu->settlements, 1);
}

TEST_F(PlayerStatesTest, TheWinRequestWaitsHalfASecondOfGameTime)
{
    Build();
    Make<RecordingMenu>("Menu");
    StartDriving();
    car->m_steeringTarget = 2.0f;
    car->ChangeFinishTutorialState();
    // 24 frames end just short of the half second and the next two reach 0.52 s, so the wait is
    // pinned between these two values.
    Frames(24, Dt); // 0.48 s
    EXPECT_TRUE(car->pendingWinFlag);
    Frames(2, Dt);
    EXPECT_FALSE(car->pendingWinFlag);
}

class DeadCountdownTest : public PlayerStatesTest {
protected:
    // Kills the car and steps until the dead panel is up, so the tests start with a fresh
    // countdown. A failed ASSERT leaves just this helper, not the test that called it.
    void Die()
    {
        Build([](PlayerController& c) {
            EventDrivenController::Action show;
            // A coded action is found by the name in its string value. This one opens the dead
            // panel 0.5 s into the state.
            show.function = EventDrivenController::Function::Coded;
            show.stringValue = "DrivenDo_ShowDeadPanel";
            show.time = 0.5f;
            c.deadStateEventController.actionList.push_back(show);
        });
        revive = Make<RecordingRevive>("Revive");
        StartDriving();
        car->DoTestDead();
        Frames(1, Dt);
        ASSERT_EQ(State(), "DeadState");
        // Stops on the very frame that shows the panel, so hardly any of the countdown is spent.
        // The limit of 100 frames is 2 s, which leaves room for the half time scale one test sets
        // first.
        for (int guard = 0; guard < 100 && !car->showedDeadPanel; ++guard) Frames(1, Dt);
        ASSERT_TRUE(car->showedDeadPanel);
        EXPECT_EQ(revive->shown, 1);
    }
    Engine::Ref<RecordingRevive> revive;
};

TEST_F(DeadCountdownTest, RunsAtHalfRealSpeedAndHoldsDuringAnAd)
{
    // Set before the death so the whole countdown runs under it. The rate must still be half of
    // real time: slowed by the scale as well, 2.1 s would take off just 0.525 and the display
    // would stay at 5.
    Engine::Time::SetTimeScale(0.5f);
    Die();
    EXPECT_EQ(revive->ReviveCountDown(), 5);
    RealSeconds(2.1f); // 5 - 1.05
    // The display rounds up: 3.95 reads as 4, and the 1.45 left at the end reads as 2.
    EXPECT_EQ(revive->ReviveCountDown(), 4);
    revive->DuringShowReviveAd = true;
    // Without the hold these 3 s would take off 1.5 and the display would drop to 3.
    RealSeconds(3.0f);
    EXPECT_EQ(revive->ReviveCountDown(), 4);
    revive->DuringShowReviveAd = false;
    RealSeconds(5.0f); // 3.95 - 2.5
    EXPECT_EQ(revive->ReviveCountDown(), 2);
    EXPECT_EQ(State(), "DeadState");
    EXPECT_EQ(revive->closed, 0);
}

TEST_F(DeadCountdownTest, TwoSpeedUpsLeaveOneSecond)
{
    Die();
    // Both raises arrive before the next frame and both must count.
    revive->SpeedUpReviveCountDownCallBack.Raise();
    revive->SpeedUpReviveCountDownCallBack.Raise();
    Frames(1, Dt);
    EXPECT_EQ(revive->ReviveCountDown(), 1);
    // At half speed the last second lasts 2 s of real time: 1.9 s leaves about 0.05 on the
    // countdown, and another 0.2 s carries it past zero into settlement.
    RealSeconds(1.9f);
    EXPECT_EQ(State(), "DeadState");
    RealSeconds(0.2f);
    EXPECT_EQ(State(), "SettlementState");
    EXPECT_EQ(revive->closed, 1);
    // Once left, the screen's speed-up reaches the dead state no more.
    EXPECT_EQ(revive->SpeedUpReviveCountDownCallBack.SubscriberCount(), 0u);
}

TEST_F(PlayerStatesTest, WithoutALevelToReviveInTheCarSettles)
{
    Build([](PlayerController& c) {
        EventDrivenController::Action show;
        show.function = EventDrivenController::Function::Coded;
        show.stringValue = "DrivenDo_ShowDeadPanel";
        show.time = 0.1f;
        c.deadStateEventController.actionList.push_back(show);
    });
    int deaths = 0;
    auto sub = car->OnPlayerDead.Subscribe([&] { ++deaths; });
    StartDriving();
    // Destroyed at once, not at the end of the frame, so the level is already gone when the car
    // dies. The checks that follow read just the car.
    Engine::Object::DestroyImmediate(&level->gameObject());
    car->DoTestDead();
    RealSeconds(0.3f);
    EXPECT_EQ(State(), "SettlementState");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(car->HP(), 0);
}

TEST_F(PlayerStatesTest, ARevivePicksTheSpeedOfTheLevelProcess)
{
    // A distinct base health lets the check at the end of each case show that the revive restored
    // all of it.
    Build([](PlayerController& c) { c.baseHealthPoint = 200; });
    auto effects = Engine::GameObject::Create("Effects")->AddComponent<ItemEffectManager>();
    AddEffectTemplate<ReviveSprintEffect>(*effects, "ReviveInvincibleEffect", 3.0f);
    car->playerEffectManager = effects;
    // The three targets differ (30, 25 and 10), so the speed found after a revive tells which
    // process it was chosen for.
    level->battleBossSpeed = 30.0f;
    level->variantSpeed = 25.0f;
    StartDriving();
    const struct {
        LevelController::LevelProcess process;
        float target;
        bool speedAtOnce;
    } cases[] = {{LevelController::LevelProcess::Boss, 30.0f, true},
                 {LevelController::LevelProcess::Variant, 25.0f, false},
                 {LevelController::LevelProcess::Nomal, 10.0f, false}};
    // The same car goes through all cases. Each ends in normal driving with its health restored,
    // which is what lets the next one kill it again.
    for (const auto& c : cases) {
        level->SetLevelProcessState(c.process);
        int revived = 0;
        auto sub = car->OnPlayerRevived.Subscribe([&] { ++revived; });
        car->DoTestDead();
        Frames(1, Dt);
        ASSERT_EQ(State(), "DeadState");
        car->ChangePlayerState("ReviveState");
        Frames(1, Dt);
        ASSERT_EQ(State(), "ReviveState");
        RealSeconds(2.0f);
        EXPECT_EQ(State(), "ReviveState");
        // Stopped just before the state ends, so any speed found afterwards was given on leaving
        // the revive.
        car->SetMoveSpeed(0.0f);
        RealSeconds(0.06f); // past 2 s: requested, then left
        EXPECT_EQ(State(), "OnGroundMovingState");
        EXPECT_EQ(revived, 1);
        EXPECT_FLOAT_EQ(car->moveSpeedBackup, c.target);
        // The bound is 30 - 100 * 0.02 * 2 = 26. The boss case must be back at or above it within
        // three frames of standing still, and the other two must not.
        EXPECT_EQ(car->MoveSpeed() >= 30.0f - 100.0f * Dt * 2, c.speedAtOnce);
        EXPECT_EQ(car->HP(), 200);
        EXPECT_TRUE(effects->CheckEffectActived("ReviveInvincibleEffect"));
    }
}

TEST_F(PlayerStatesTest, SettlementPausesFromTenSeconds)
{
    Build();
    auto machine = Make<LevelStateMachine>("LevelStateMachine");
    auto menu = Make<RecordingMenu>("Menu");
    StartDriving();
    car->ChangePlayerState("SettlementState");
    Frames(1, Dt);
    ASSERT_EQ(State(), "SettlementState");
    EXPECT_EQ(menu->settlements, 1);
    // 9.9 s and then 0.2 s bracket the ten-second mark from both sides.
    RealSeconds(9.9f);
    EXPECT_FALSE(machine->IsPaused());
    RealSeconds(0.2f);
    EXPECT_TRUE(machine->IsPaused());
    // The state change still goes through while the machine is paused, and leaving settlement
    // lifts the pause.
    car->ChangePlayerState("OnGroundMovingState");
    Frames(1, Dt);
    EXPECT_FALSE(machine->IsPaused());
}

TEST_F(PlayerStatesTest, TheSprintAddsAndRemovesTheSameBonus)
{
    Build();
    StartDriving();
    level->SetLevelProcessState(LevelController::LevelProcess::Variant); // the target stays put
    const float target = car->moveSpeedBackup;
    store->SetAttributeValue("InvincibleSprintSpeedRatio", 1.0f);
    car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::SlopeSprint);
    Frames(1, Dt);
    ASSERT_EQ(State(), "InvincibleSprintState");
    EXPECT_FLOAT_EQ(car->moveSpeedBackup, target + 6.0f);
    // Changed in mid-sprint on purpose: a bonus worked out again on exit would no longer match the
    // 6 that was added, and the target would not return to its old value.
    store->SetAttributeValue("InvincibleSprintSpeedRatio", 3.0f);
    car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::None);
    Frames(1, Dt);
    EXPECT_EQ(State(), "OnGroundMovingState");
    EXPECT_FLOAT_EQ(car->moveSpeedBackup, target);
}

} // namespace
