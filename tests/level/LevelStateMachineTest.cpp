/*
 * Steps the level's state machine frame by frame and compares its state name, the engine's time
 * scale, the machine's own time factor and the input block. A default frame is 0.25 s of real
 * time, which the expected frame counts and curve values rest on. Machine events and input
 * switches go into one list, so their order among each other is checked too. Reading that list
 * empties it, so a check covers only what happened since the last reading. PauseGame,
 * ResetPauseGame and ChangeState act within the call, whereas InitState's own request for a next
 * state waits for the following update.
 */
#include "level/flow/LevelStateMachine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "level/input/GameInput.h"
#include "level/input/InputControl.h"
#include "level/flow/TimeController.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

// Holds the objects the machine works with and records what it does to them. They are separate
// objects, so a test can destroy one and see how the machine gets on without it.
class LevelStateMachineTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        gameInput = Make<GameInput>("GameInput");
        // Switched on before the handler is added, so this change stays out of the list and the
        // first entry comes from the machine.
        gameInput->SetEnableInput(true);
        gameInput->AddPropertyChanged(Corvane::DataBinding::PropertyChangedHandler(
            [this](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
                // The notification carries just the property's name, so the value is read back
                // from the input object.
                if (name == "EnableInput") calls.push_back(gameInput->EnableInput() ? "input on" : "input off");
            }));
        inputControl = Make<InputControl>("InputControl");
        timeController = Make<TimeController>("TimeController");
    }

    Engine::Ref<LevelStateMachine> MakeMachine(bool intro = false, float preload = 0.5f)
    {
        // The settings go in through the callback because the machine enters InitState while it is
        // being made. Set afterwards, they would come too late for that state.
        auto machine = Make<LevelStateMachine>("LevelStateMachine", [&](LevelStateMachine& m) {
            m.enableGameIntro = intro;
            m.preloadDuration = preload;
            m.curveDuration = 1.0f;
            m.pauseCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
        });
        // Subscribed once the machine exists, so events raised during its creation would not be in
        // the list.
        subs += machine->GameInitialized.Subscribe([this] { calls.push_back("GameInitialized"); });
        subs += machine->GameStarted.Subscribe([this] { calls.push_back("GameStarted"); });
        subs += machine->GamePaused.Subscribe([this] { calls.push_back("GamePaused"); });
        subs += machine->GameResumed.Subscribe([this] { calls.push_back("GameResumed"); });
        return machine;
    }
    // The calls made since the last look.
    std::vector<std::string> Calls()
    {
        // A moved-from vector has unspecified contents; the clear makes sure that it is empty.
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
    // The machine's own entry in the time controller, not the engine's resulting scale. A missing
    // entry gives -1, which no test expects, so it can't pass for a real factor.
    float Factor() const
    {
        for (const auto& [key, value] : timeController->TimeScaleDictionary())
            if (key == "LevelStateMachine") return value;
        return -1.0f;
    }

    bool Blocked() const { return Engine::HasFlag(inputControl->InputBlockState(), InputBlock::PauseGame); }

    Engine::Ref<TimeController> timeController;
    Engine::Ref<GameInput> gameInput;
    Engine::Ref<InputControl> inputControl;
    std::vector<std::string> calls;
    // Declared after the list, so it is destroyed first, while the list its handlers write to
    // still exists.
    Engine::SubscriptionSet subs;
};

using Strings = std::vector<std::string>;

TEST_F(LevelStateMachineTest, InitStateLastsItsPreloadTimeThenMovesOn)
{
    struct Case {
        bool intro;
        float preload;
        float engineScale;
        // The preload time divided by the game time of a frame: 0.5 / 0.25 gives 2, and at half
        // speed 0.5 / 0.125 gives 4. A preload time of zero still needs one frame, as the check is
        // made in an update.
        int framesUntilInitialized;
        const char* next;
    };
    const Case cases[] = {
        {false, 0.5f, 1.0f, 2, "NormalState"},
        {true, 0.5f, 1.0f, 2, "IntroState"},
        {false, 0.0f, 1.0f, 1, "NormalState"}, // requests its next state in its first frame
        {false, 0.5f, 0.5f, 4, "NormalState"}, // game time, not real time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.next << " after " << c.preload << " s at scale " << c.engineScale);
        Engine::Time::SetTimeScale(c.engineScale);
        auto machine = MakeMachine(c.intro, c.preload);
        EXPECT_EQ(machine->CurrentStateName(), "InitState"); // entered when created
        // Stops one frame short. In the half-speed case three frames make 0.375 s and must stay
        // silent; the fourth reaches 0.5 s.
        Frames(c.framesUntilInitialized - 1);
        EXPECT_TRUE(Calls().empty());
        Frames(1);
        EXPECT_EQ(Calls(), Strings{"GameInitialized"});
        EXPECT_EQ(machine->CurrentStateName(), "InitState"); // the request waits for the next update
        Frames(1);
        EXPECT_EQ(machine->CurrentStateName(), c.next);
        EXPECT_EQ(Calls(), c.intro ? Strings{"input off"} : Strings{});
        Engine::Object::DestroyImmediate(&machine->gameObject());
        // Drops whatever the destruction added, or the next case would fail its check for an empty
        // list.
        Calls();
    }
}

TEST_F(LevelStateMachineTest, PauseStopsTheGameAndResetResumesIt)
{
    auto machine = MakeMachine();
    machine->PauseGame(); // the level controller's start state, before the preload time is over
    EXPECT_TRUE(machine->IsPaused());
    EXPECT_TRUE(machine->GameTimeFrozon());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Calls(), (Strings{"input off", "GamePaused"}));
    EXPECT_TRUE(Blocked());
    // Two seconds of real time, four times the preload time, so a preload that still ran would
    // show up.
    Frames(8);
    EXPECT_TRUE(Calls().empty()); // InitState was left: no GameInitialized

    machine->ResetPauseGame();
    EXPECT_EQ(machine->CurrentStateName(), "NormalState");
    EXPECT_FALSE(machine->IsPaused());
    EXPECT_FALSE(machine->GameTimeFrozon());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Calls(), (Strings{"input on", "GameResumed"}));
    EXPECT_FALSE(Blocked());
    // Long enough to show that the interrupted InitState doesn't come back after the pause.
    Frames(8);
    EXPECT_EQ(machine->CurrentStateName(), "NormalState");
}

TEST_F(LevelStateMachineTest, PauseWhilePausedLeavesAndReentersWithinTheCall)
{
    auto machine = MakeMachine();
    machine->PauseGame();
    Calls();
    machine->PauseGame(); // the settlement state does this every frame
    // The first pair comes from leaving the pause, the second from entering it again. Listeners
    // therefore hear a resume although the game stays stopped once the call returns.
    EXPECT_EQ(Calls(), (Strings{"input on", "GameResumed", "input off", "GamePaused"}));
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(machine->IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
}

TEST_F(LevelStateMachineTest, CurvedPauseFollowsItsCurveOnRealTimeThenHolds)
{
    auto machine = MakeMachine();
    machine->ResetPauseGame();
    Calls();
    machine->ChangeState("CurvedPauseState");
    EXPECT_EQ(Calls(), Strings{"input off"});
    EXPECT_FALSE(machine->IsPaused()); // a curved pause is no pause

    // The curve goes from 1 to 0.5 over one second of real time, however much it slows the game.
    const float expected[] = {0.875f, 0.75f, 0.625f};
    // With 0.25 s a frame, 1 - 0.5 * 0.25 gives 0.875, then 0.75 and 0.625. On game time the
    // second step would be shorter, about 0.22 s, and give about 0.766.
    for (float value : expected) {
        Frames(1);
        EXPECT_NEAR(Factor(), value, 1e-5f);
        EXPECT_NEAR(Engine::Time::timeScale(), value, 1e-5f);
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Blocked());
    // The fourth frame completes the second of the curve. The factor is 0 here, not the curve's
    // 0.5, and GamePaused is not raised.
    Frames(1); // the end: stopped for one frame, and the input blocked
    EXPECT_FLOAT_EQ(Factor(), 0.0f);
    EXPECT_TRUE(machine->GameTimeFrozon());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Blocked());
    Frames(2); // then the curve's end value each frame
    EXPECT_FLOAT_EQ(Factor(), 0.5f);
    EXPECT_FALSE(machine->GameTimeFrozon());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(machine->CurrentStateName(), "CurvedPauseState");

    machine->ResetPauseGame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    // GameResumed comes without a GamePaused before it, so a listener can't count on the two in
    // pairs.
    EXPECT_EQ(Calls(), (Strings{"input on", "GameResumed"}));
    EXPECT_FALSE(Blocked());
}

TEST_F(LevelStateMachineTest, ResetBeforeTheCurveEndsClearsTheBlockAnyway)
{
    auto machine = MakeMachine();
    machine->ChangeState("CurvedPauseState");
    // Half way along the curve, before the frame that sets the block. The reset must still bring
    // the factor back from 0.75 to 1.
    Frames(2);
    Calls();
    machine->ResetPauseGame();
    EXPECT_FLOAT_EQ(Factor(), 1.0f);
    EXPECT_EQ(Calls(), (Strings{"input on", "GameResumed"}));
    EXPECT_FALSE(Blocked());
}

TEST_F(LevelStateMachineTest, FrozenFollowsTheEngineScaleWhateverTheCause)
{
    auto machine = MakeMachine();
    machine->ResetPauseGame();
    // The limit lies at 0.001 and is itself not frozen: 0.0009 counts as stopped, 0.001 as
    // running. IsPaused goes by the state, so it stays false even at 0.
    const std::pair<float, bool> cases[] = {{0.0f, true}, {0.0009f, true}, {0.001f, false}, {1.0f, false}};
    for (const auto& [scale, frozen] : cases) {
        Engine::Time::SetTimeScale(scale); // the tutorial writes the engine's scale directly
        EXPECT_EQ(machine->GameTimeFrozon(), frozen) << scale;
        EXPECT_FALSE(machine->IsPaused());
    }
}

TEST_F(LevelStateMachineTest, IntroWaitsForItsEndFlag)
{
    auto machine = MakeMachine(true, 0.0f);
    // The first frame raises GameInitialized and requests the intro, the second enters it and
    // switches the input off.
    Frames(2);
    EXPECT_EQ(machine->CurrentStateName(), "IntroState");
    EXPECT_EQ(Calls(), (Strings{"GameInitialized", "input off"}));
    Frames(4);
    EXPECT_TRUE(Calls().empty());

    machine->isIntroEnd = true;
    Frames(1);
    EXPECT_EQ(Calls(), Strings{"GameStarted"});
    // The machine takes the flag back, so GameStarted is raised once and not again in the frames
    // that follow.
    EXPECT_FALSE(machine->isIntroEnd);
    Frames(4);
    EXPECT_EQ(machine->CurrentStateName(), "IntroState"); // only the operations leave it
    EXPECT_TRUE(Calls().empty());

    machine->ResetPauseGame();
    // Leaving the intro gives the input back but raises no GameResumed, unlike leaving a pause.
    EXPECT_EQ(Calls(), Strings{"input on"});
}

TEST_F(LevelStateMachineTest, InstanceUnknownStatesAndAMissingTimeController)
{
    auto machine = MakeMachine();
    EXPECT_EQ(LevelStateMachine::GetInstance().Get(), machine.Get());

    machine->ChangeState("Bogus");
    EXPECT_EQ(CountLogs("Invalid state name: Bogus", Engine::LogType::Error), 1u);
    // An unknown name is logged and the current state is kept.
    EXPECT_EQ(machine->CurrentStateName(), "InitState");

    // Without a time controller (or input) the states change all the same.
    Engine::Object::DestroyImmediate(&timeController->gameObject());
    Engine::Object::DestroyImmediate(&gameInput->gameObject());
    Engine::Object::DestroyImmediate(&inputControl->gameObject());
    machine->PauseGame();
    EXPECT_TRUE(machine->IsPaused());
    EXPECT_EQ(CountLogs("Can not find TimeController instance", Engine::LogType::Log), 1u);
    // The state has changed, but the scale is set through the time controller, so without one the
    // game runs on at 1.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

    machine->SetEnabled(false);
    machine->SetEnabled(true);
    EXPECT_EQ(LevelStateMachine::GetInstance().Get(), machine.Get()); // found in the scene again
    Engine::Object::DestroyImmediate(&machine->gameObject());
    EXPECT_FALSE(LevelStateMachine::GetInstance());
    // The count of one also shows that the earlier lookups found the machine without a message.
    EXPECT_EQ(CountLogs("Can not find LevelStateMachine instance", Engine::LogType::Log), 1u);
}

TEST_F(LevelStateMachineTest, PreloadsItsTemplatesAndUnloadsAssetsLater)
{
    TestSupport::TempDir content("level-preload");
    std::filesystem::create_directories(content.Path() / "Resources");
    for (const char* name : {"Kept", "Dropped"})
        std::ofstream(content.Path() / "Resources" / (std::string(name) + ".txt")) << name;
    Engine::Resources::SetContentFolder(content.Str());
    auto kept = Engine::Resources::Load("Kept");
    // A weak pointer doesn't keep the asset alive, so it tells when the cache has let go of it.
    std::weak_ptr<Engine::TextAsset> dropped = Engine::Resources::Load("Dropped");
    ASSERT_TRUE(kept);
    ASSERT_EQ(Engine::Resources::CachedCount(), 2u); // "Dropped" is held by nobody but the cache

    auto effect = Engine::GameObject::CreatePrefab("Effect");
    auto machine = Make<LevelStateMachine>("LevelStateMachine", [&](LevelStateMachine& m) {
        // The empty second entry must be passed over without harm.
        m.preloadResourceList = {effect, {}};
    });
    EXPECT_TRUE(Engine::GameObject::Find("Effect(Clone)"));
    EXPECT_TRUE(dropped.expired()); // unused assets unloaded when InitState was entered
    EXPECT_EQ(Engine::Resources::CachedCount(), 1u);

    machine->StartUnloadAssets({kept});
    Engine::Time::SetTimeScale(0.5f);
    // Each frame is 0.125 s of game time, so the wait ends after 1.875 s and by 2.125 s. On real
    // time these 15 frames would be 3.75 s, and the cache would be empty already.
    Frames(15); // 1.875 s of game time
    EXPECT_EQ(Engine::Resources::CachedCount(), 1u);
    Frames(2);
    EXPECT_EQ(Engine::Resources::CachedCount(), 0u);
    EXPECT_TRUE(kept); // holders keep theirs
}

} // namespace
