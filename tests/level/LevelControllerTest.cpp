/*
 * Checks LevelController against the shipped data tables without loading a scene. The fixture
 * resets the engine, loads the tables and collects error lines; its MakeLevel writes a level
 * record, creates a controller that reads it and gathers the difficulty levels it announces. Tests
 * then either call the controller directly or step engine frames, since state changes and timers
 * move only with frames. The record has to exist and the warning list has to be filled before the
 * controller's object is activated. Announced levels and errors are shared fixture state, so a
 * test that builds several levels clears or rebuilds them per case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/startup/GameGlobalManager.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelController.h"
#include "tests/support/TestSupport.h"

namespace {

using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::GameGlobalManager;
using Corvane::Zandrel::LevelDifficultyData;
using Corvane::Zandrel::StartLevelType;

class LevelControllerTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs on tables that did not
    // load. TearDown still runs.
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        // The callback captures the fixture, so it has to be removed before the fixture goes.
        // Errors logged while the tables load are collected as well.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            if (e.type == Engine::LogType::Error) errors.push_back(e.message);
        });
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        ASSERT_TRUE(GameDataSet::Instance().Initialized());
    }
    void TearDown() override
    {
        // Reset comes before the sink is removed, so errors logged while the objects are torn down
        // still reach a living list.
        Engine::EngineLoop::Reset();
        Engine::Debug::RemoveSink(sink);
    }

    // The level record, then the controller reading it; the difficulty levels it announces.
    Engine::Ref<LevelController> MakeLevel(int32_t levelID, StartLevelType type, bool battle = false)
    {
        GameGlobalManager::GlobalLevelMessage info;
        info.curLevelID = levelID;
        info.curStartLevelType = type;
        Engine::GameObject::Create("GameGlobalManager")->AddComponent<GameGlobalManager>()->SetGlobalLevelInfo(info);
        auto go = Engine::GameObject::Create("LevelController");
        // Kept inactive while the hint node and the warnings are filled in, so that the controller
        // finds its configuration complete when it is activated below.
        go->SetActive(false);
        auto level = go->AddComponent<LevelController>();
        level->missileHintNode = &Engine::GameObject::Create("MissileHint")->transform();
        // Road1 is listed twice to show that the first entry, at -2, wins over the one at 9. Road2
        // is left out on purpose as the road without a warning.
        for (const auto& [road, x] : std::vector<std::pair<RoadNumberID, float>>{
                 {RoadNumberID::Road1, -2.0f}, {RoadNumberID::Road3, 2.0f}, {RoadNumberID::Road1, 9.0f}}) {
            auto effect = Engine::GameObject::Create("Hint");
            effect->transform().SetPosition(Engine::Vector3(x, 0, 0));
            // Hidden at first, so an active effect later proves that EnableMissileHint switched it
            // on.
            effect->SetActive(false);
            level->onGroundMissileHintConfig.push_back({road, effect, -1.0f});
        }
        go->SetActive(true);
        // Drops what an earlier level in the same test announced. Subscribing comes after
        // activation, so the list holds only what later calls and frames announce.
        announced.clear();
        subscription = level->DifficultyLevelChanged.Subscribe(
            [this](const LevelDifficultyData* step) { announced.push_back(step ? step->difficultyLevel : -1); });
        // Steps of zero seconds let the state changes happen while the run's clock stays at 0, so
        // a test can count time from its own first step.
        if (battle) {
            // Frames of no time: the start state, then the run.
            Engine::Step(0.0f);
            level->StartGame();
            Engine::Step(0.0f);
        }
        return level;
    }

    int sink = 0;
    Engine::Subscription subscription;
    std::vector<std::string> errors;
    // Difficulty levels in the order announced; a null step would show as -1.
    std::vector<int32_t> announced;
};

// A step is taken only when the time passed in is greater than its required time, and a call takes
// one step at most.
TEST_F(LevelControllerTest, DifficultyStepsFollowRequireTimeOneStepPerCall)
{
    // Sub-level 101 ships steps at 0 s, 30 s and 60 s.
    struct Case {
        const char* name;
        int32_t levelID;
        StartLevelType type;
        // Elapsed times handed to CaculateDifficultyLevel, one call after the other on the same
        // level.
        std::vector<float> calls;
        std::vector<int32_t> announced;
        bool error;
    };
    // In the second case 1.0 is past 0 and gives level 1, 30.0 is not past 30 and gives nothing,
    // 30.5 gives level 2. In the third, 100 s is past all the steps at once, yet three calls are
    // needed to reach level 3 and the fourth announces nothing.
    const std::vector<Case> cases{
        {"first step past 0 s", 101, StartLevelType::Normal, {0.0f, 1.0f}, {1}, false},
        {"equal time does not advance", 101, StartLevelType::Normal, {1.0f, 30.0f, 30.5f}, {1, 2}, false},
        {"one step per call", 101, StartLevelType::Normal, {100.0f, 100.0f, 100.0f, 100.0f}, {1, 2, 3}, false},
        {"endless runs have no steps", 101, StartLevelType::Endless, {100.0f, 100.0f}, {}, false},
        {"a record without a sub-level row", 987654, StartLevelType::Normal, {100.0f}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the level is made, because an error may come from the controller's
        // creation as well as from the calls.
        errors.clear();
        auto level = MakeLevel(c.levelID, c.type);
        EXPECT_EQ(level->levelType, c.type);
        for (const float t : c.calls) level->CaculateDifficultyLevel(t);
        EXPECT_EQ(announced, c.announced);
        // With nothing announced there must be no current step either; otherwise the current step
        // is the last one announced.
        if (c.announced.empty())
            EXPECT_EQ(level->CurrentDifficultyData(), nullptr);
        else
            EXPECT_EQ(level->CurrentDifficultyData()->difficultyLevel, c.announced.back());
        EXPECT_EQ(!errors.empty(), c.error);
        // Removed at once, as no frame runs between the cases and the next one makes its own
        // controller.
        Engine::Object::DestroyImmediate(&level->gameObject());
    }
}

// Here no time is passed in by hand: the controller adds up the frames of the run itself.
TEST_F(LevelControllerTest, ARunInBattleReachesTheShippedStepsOnItsElapsedGameTime)
{
    auto level = MakeLevel(101, StartLevelType::Normal, true);
    std::vector<std::pair<float, int32_t>> reached; // (game time, level)
    float time = 0.0f;
    // Steps of 0.5 s add up exactly in a float, which is why the times below can be compared for
    // equality.
    while (time < 61.0f) {
        Engine::Step(0.5f);
        time += 0.5f;
        if (announced.size() > reached.size()) reached.emplace_back(time, announced.back());
    }
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_EQ(reached[0], std::make_pair(0.5f, 1));
    // The frame ending at 30.0 s only equals the required time, so the step falls in the next one,
    // at 30.5 s.
    EXPECT_EQ(reached[1], std::make_pair(30.5f, 2));
    EXPECT_EQ(reached[2], std::make_pair(60.5f, 3));

    // The state is looked at after a frame, since the request is carried out by the state
    // machine's step.
    level->ChangeLevelControllerState(LevelController::LevelControllerState::BossCounter_PrepareState);
    Engine::Step(0.5f); // out of battle the run's clock stands still
    EXPECT_FALSE(level->InBattleState());
    Engine::Step(30.0f);
    EXPECT_EQ(announced.size(), 3u);
}

// Asking for the value already held raises nothing.
TEST_F(LevelControllerTest, ProcessEventsOnlyOnChange)
{
    auto level = MakeLevel(101, StartLevelType::Normal);
    std::vector<int> game, process;
    auto a = level->OnGameProcessStateChanged.Subscribe(
        [&](LevelController::GameProcess p) { game.push_back(static_cast<int>(p)); });
    auto b = level->OnLevelProcessStateChanged.Subscribe(
        [&](LevelController::LevelProcess p) { process.push_back(static_cast<int>(p)); });
    level->ChangeGameProcessState(LevelController::GameProcess::During);
    level->ChangeGameProcessState(LevelController::GameProcess::End);
    level->ChangeGameProcessState(LevelController::GameProcess::End);
    level->SetLevelProcessState(LevelController::LevelProcess::Nomal);
    level->SetLevelProcessState(LevelController::LevelProcess::Boss);
    level->SetLevelProcessState(LevelController::LevelProcess::Boss);
    level->SetLevelProcessState(LevelController::LevelProcess::Nomal);
    // During is the value held at the start and End is 1: three calls, one event.
    EXPECT_EQ(game, (std::vector<int>{1}));
    // Nomal (0) is held at the start, so the first call is silent. Boss (2) is raised once for two
    // calls, then the return to 0.
    EXPECT_EQ(process, (std::vector<int>{2, 0}));
}

// Entering is refused outside the normal run, but leaving sets the normal run whatever the process
// was: the Boss case stays Boss on true and still ends as Nomal on false.
TEST_F(LevelControllerTest, TheVariantFormEntersFromTheNormalRunOnlyAndAlwaysLeavesToIt)
{
    using P = LevelController::LevelProcess;
    struct Case {
        P before;
        P entered;
    };
    for (const auto& c : {Case{P::Nomal, P::Variant}, Case{P::Boss, P::Boss}}) {
        auto level = MakeLevel(101, StartLevelType::Normal);
        level->SetLevelProcessState(c.before);
        level->OnPlayerVarianed(true);
        EXPECT_EQ(level->LevelProcessState(), c.entered);
        level->OnPlayerVarianed(false);
        EXPECT_EQ(level->LevelProcessState(), P::Nomal);
        Engine::Object::DestroyImmediate(&level->gameObject());
    }
}

// Covers the lookups by road and position first, then the timing of one warning that is enabled
// again while it still shows.
TEST_F(LevelControllerTest, MissileWarningsRestartAndHideOnTime)
{
    auto level = MakeLevel(101, StartLevelType::Normal, true); // started: the warnings by road
    const auto& hints = level->onGroundMissileHintConfig;
    auto road1 = hints[0].effect;
    auto road3 = hints[1].effect;

    EXPECT_TRUE(level->CheckMissileHintAvailible(RoadNumberID::Road1));
    EXPECT_FALSE(level->CheckMissileHintAvailible(RoadNumberID::Road2));
    EXPECT_EQ(level->GetMissilePositionX(RoadNumberID::Road3), 2.0f);
    EXPECT_EQ(level->GetMissilePositionX(RoadNumberID::Road1), -2.0f) << "each road once, the first entry";
    // A road without a warning gives 0, which is also a valid position, so callers have to ask
    // CheckMissileHintAvailible first.
    EXPECT_EQ(level->GetMissilePositionX(RoadNumberID::Road2), 0.0f);
    // Road1 at -2 and Road3 at 2 are both 2 away from 0.
    EXPECT_EQ(level->GetMissileIDByPosition(0.0f), RoadNumberID::Road1) << "a tie goes to the earlier";
    // 1.5 is 0.5 away from Road3 and 3.5 away from Road1.
    EXPECT_EQ(level->GetMissileIDByPosition(1.5f), RoadNumberID::Road3);

    level->EnableMissileHint(RoadNumberID::Road2); // no warning there: nothing
    level->EnableMissileHint(RoadNumberID::Road1);
    EXPECT_TRUE(road1->activeSelf());
    EXPECT_FALSE(road3->activeSelf());
    for (int i = 0; i < 4; ++i) Engine::Step(0.5f);
    level->EnableMissileHint(RoadNumberID::Road1); // restarted at 2 s
    // 4.5 s after the first call but 2.5 s after the second: without the restart the warning would
    // already be hidden.
    for (int i = 0; i < 5; ++i) Engine::Step(0.5f);
    EXPECT_TRUE(road1->activeSelf()) << "2.5 s after the restart";
    // Ends at 3.5 s after the restart, so the result does not hang on whether the frame at exactly
    // 3 s already hides it.
    for (int i = 0; i < 2; ++i) Engine::Step(0.5f);
    EXPECT_FALSE(road1->activeSelf()) << "3 s after the restart";
}

// Compares names only, so it needs neither the engine nor the fixture.
TEST(LevelControllerStateNames, BossSubStatesAreQualifiedByTheirComposite)
{
    using S = LevelController::LevelControllerState;
    const std::string boss = S::BossCounterState;
    for (const std::string name : {S::BossCounter_GameState, S::BossCounter_PrepareState, S::BossCounter_AmendState,
                                   S::BossCounter_AnimationState, S::BossCounter_PlayerChaseState,
                                   S::BossCounter_ShowBossDeadState, S::BossCounter_WaitInputState})
        EXPECT_EQ(name.rfind(boss + "::", 0), 0u) << name;
}

} // namespace
