// The content the meta autoplay leans on: every key the tutorial script highlights is placed by the
// scenes' recipes, and the main menu holds every screen state and box the screens name outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/startup/StartupScenes.h"
#include "engine/Clock.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/UIDriver.h"
#include "level/LevelScenes.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MetaScenes.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialButton.h"
#include "meta/tutorial/TutorialMaskHollowBase.h"
#include "tests/support/TestSupport.h"
#include "tools/autoplay/MetaSession.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"

using namespace Corvane::Zandrel;

namespace {

// Each test gets a fresh session driven from the "Splash" scene to a menu that accepts touches.
// All log entries whose type is not Log are gathered on the way, so a test can also judge the
// start-up that led to its scene.
class MetaContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameAudioContent::RegisterClipForm();
        RegisterMetaScenes();
        RegisterStartupScenes();
        RegisterLevelScenes();
        // The sink goes in before the session starts, so messages logged during start-up are
        // caught too. It captures this, which is why TearDown has to remove it before the fixture
        // is destroyed.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            if (e.type != Engine::LogType::Log) problems.push_back(e.message);
        });
        ASSERT_TRUE(session.Start());
        // In the first steps there may be no InstanceManager yet, hence the null check before
        // TouchEnabled. The limit of 900 turns a start-up that never gets there into a failed
        // assertion instead of an endless run.
        ASSERT_TRUE(Engine::UIDriver::StepUntil(
            [] {
                const auto registry = InstanceManager::Instance();
                return registry && registry->TouchEnabled();
            },
            900));
    }
    void TearDown() override
    {
        session.Stop();
        Engine::Debug::RemoveSink(sink);
        Engine::Clock::UseSystemTime();
    }

    // Must stay declared above session: members are initialised in declaration order and session's
    // initialiser reads saveDir.Str(). Destruction runs in reverse, so the folder also outlives
    // the session.
    TestSupport::TempDir saveDir{"zandrel-meta-content"};
    Zandrel::Autoplay::MetaSession session{{saveDir.Str(), 3, "Splash"}};
    std::vector<std::string> problems;
    int sink = 0;
};

// Collects placed and named targets as prefixed strings and subtracts one set from the other. The
// "button " and "hollow " prefixes keep the two enums apart, so a button cannot stand in for a
// hollow whose key has the same name.
TEST_F(MetaContentTest, EveryButtonAndHollowTargetOfTheTutorialScriptIsPlacedByARecipe)
{
    const auto director = GameTutorialManager::Instance();
    ASSERT_TRUE(director);
    ASSERT_FALSE(director->tutorialStateConfig.empty());
    std::set<std::string> placed;
    for (const auto& button : Engine::Object::FindObjectsOfType<TutorialButton>(true))
        placed.insert("button " + std::string(Engine::EnumName(button->stepType)));
    // Press-down buttons are a separate search but share the "button " prefix, so a step is
    // satisfied by either kind of button.
    for (const auto& button : Engine::Object::FindObjectsOfType<TutorialOnPointDownButton>(true))
        placed.insert("button " + std::string(Engine::EnumName(button->stepType)));
    for (const auto& hollow : Engine::Object::FindObjectsOfType<TutorialMaskHollowBase>(true))
        placed.insert("hollow " + std::string(Engine::EnumName(hollow->Type())));

    std::set<std::string> named;
    for (const auto& stage : director->tutorialStateConfig)
        for (const auto& step : stage.guideStepList) {
            // Only the field that belongs to the step's type is read. Steps of other types add
            // nothing to the set.
            if (step.tutorialType == TutorialType::Button)
                named.insert("button " + std::string(Engine::EnumName(step.buttonConfig)));
            if (step.tutorialType == TutorialType::MaskHollow)
                named.insert("hollow " + std::string(Engine::EnumName(step.hollowObjectConfig)));
        }
    // Guards against an empty pass: with no names collected, the difference below would be empty
    // as well.
    ASSERT_GT(named.size(), 10u);
    std::vector<std::string> missing;
    // Both inputs must be sorted, which std::set guarantees. The result holds names without a
    // placed object; extra placed objects are allowed. Named {button A, hollow B} against placed
    // {button A, button C} leaves {hollow B}.
    std::set_difference(named.begin(), named.end(), placed.begin(), placed.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "not placed: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(MetaContentTest, TheMainMenuHoldsEveryScreenStateAndBoxTheScreensName)
{
    const auto screens = Engine::Object::FindObjectOfType<ScreenManagerEx>();
    const auto boxes = Engine::Object::FindObjectOfType<MessageBoxManager>();
    ASSERT_TRUE(screens && boxes);
    std::set<std::string> states, boxNames;
    // Null slots are skipped, so an unfilled entry shows up as a missing name below and not as a
    // crash.
    for (const auto& state : screens->screenStates)
        if (state) states.insert(state->name);
    for (const auto& box : boxes->messageBoxList)
        if (box) boxNames.insert(box->name());
    // EXPECT inside the loop lets one run report all missing names. The check goes one way: states
    // beyond this list are accepted.
    for (const char* state :
         {"HomeMessageBox", "GarageMessageBox", "WingmanMessageBox", "StoryMessageBox", "LevelMapMenu", "CarBoxMenu",
          "WingmanBoxMenu", "LuckSpinMenu", "MasterDefenseMapPanel", "MasterDefense"})
        EXPECT_TRUE(states.count(state)) << "state " << state;
    for (const char* box :
         {"EnsureMessageBox", "UnlockMessageBox", "UnlockSimpleItemMessageBox", "ExitGameMessageBox",
          "PlayerInfoMessagebox", "PlayerLevelUpMessageBox", "BattleWinBossRewardMessageBox", "DailyRewardMessageBox",
          "MasterDefenseHintMessageBox", "SettingMessageBox", "BreakThroughMessageBox", "MaskMessageBox",
          "BossMessageBox", "EndLessMessageBox", "ChooseItemMessageBox", "HomeBuildUpLevelMessageBox",
          "MarketSellMessageBox", "DispatchMessageBox", "DailyAndWeeklyMissionMessageBox"})
        EXPECT_TRUE(boxNames.count(box)) << "box " << box;
    EXPECT_TRUE(screens->GetPanel("HeadPanel")) << "panel HeadPanel";
}

} // namespace
