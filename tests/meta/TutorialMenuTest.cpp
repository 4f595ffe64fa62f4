// The tutorial through the menu test bed: the director the start scene makes, its saves against
// the real server, a highlighted button of the menu's bar, the hollow masks and the dialogue panel.
#include "tests/meta/MenuTestBed.h"

#include "client/models/CharacterItemModel.h"
#include "core/log/ConsoleLogger.h"
#include "databinding/RelayCommand.h"
#include "engine/Screen.h"
#include "engine/physics/LayerMask.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "meta/garage/CharacterViewModel.h"
#include "meta/garage/GarageViewModel.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialAlphaRaycastImage.h"
#include "meta/tutorial/TutorialCombineAnimator.h"
#include "meta/tutorial/TutorialScript.h"
#include "server/rules/ITutorialDirector.h"

using namespace Corvane::Zandrel;

namespace {

class TutorialMenuTest : public MenuTestBed {
protected:
    bool WithTutorial() const override { return true; }
    void SetUp() override
    {
        MenuTestBed::SetUp();
        // The menu starts (its Home command runs) and lets touches in.
        Frames(InstanceManager::WaitInitFrames + 2);
    }

    static Engine::Ref<GameTutorialManager> Director() { return GameTutorialManager::Instance(); }
    static Engine::Transform& Overlay() { return Engine::GameObject::Find("TutorialOverlay")->transform(); }
    // Replaces the director's script with one read from text (scene objects by overlay path).
    static void UseScript(const std::string& json)
    {
        std::string error;
        auto script = TutorialScript::Read(json, "test", &Overlay(), error);
        ASSERT_TRUE(script) << error;
        Director()->ResetScript(std::move(*script));
    }
    static uint32_t SavedBits()
    {
        return Corvane::Zandrel::GameStateManager::Instance().StateMsg()->TriggerTutorialState();
    }
    // A player whose save holds these bits, with the shipped script started afresh.
    void SaveBitsAndRestartTheScript(uint32_t bits)
    {
        server->GetState()->SetTriggerTutorialState(bits);
        server->SyncState();
        Settle();
        std::vector<TutorialGuideStage> script = Director()->tutorialStateConfig;
        Director()->ResetScript(std::move(script));
        Director()->SetTutorialFlag(bits);
    }
    // The button is lifted into the overlay before an optional step would give up, and free to tap
    // once the last message has moved out.
    static bool Lifted(const std::string& name)
    {
        const std::string path = "TutorialOverlay/ButtonNode/" + name;
        return StepUntil([&] { return Engine::UIDriver::Find(path) != nullptr; },
                         GameTutorialManager::ButtonWaitFrames - 5) &&
               StepUntil([&] { return Engine::UIDriver::IsReachable(path); }, 60);
    }
};

TEST_F(TutorialMenuTest, TheStartSceneMakesOneDirectorKeptIntoTheMenuAndHomeStartsTheFirstStage)
{
    ASSERT_TRUE(Director());
    EXPECT_TRUE(ITutorialDirector::Exists()) << "the server's tutorial rules see it";
    EXPECT_EQ(Director()->CurrentTutorialStage(), GuideStageConfig::FirstGame);
    EXPECT_FALSE(Director()->InTutorialStep()) << "the first run's hint waits for the level";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_GE(Director()->tutorialStateConfig.size(), 17u);
}

TEST_F(TutorialMenuTest, TwoSavingStepsEndingInOneFrameBothReachTheServerAndTheStageResumesAfterTheSecond)
{
    UseScript(R"({"stages": [{"guideStage": "FirstGame", "guideStepList": [
        {"guideStep": "EnterHomeMenu", "tutorialType": "None", "savaFlag": true, "tutorialFlag": "FirstGame"},
        {"guideStep": "None", "tutorialType": "None", "savaFlag": true, "tutorialFlag": "IntroWorkshop"},
        {"guideStep": "EnterGarage", "tutorialType": "Text", "savaFlag": true, "tutorialFlag": "IntroMarket",
         "messageDescs": ["Tutorial_WellDone"], "messageNode": "DialoguePanel"}]}]})");
    // The server says when a request would have cleared a saved bit.
    const auto level = Corvane::ConsoleLogger::GetLogLevel();
    Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Warn);
    std::vector<std::string> serverLines;
    const int sink = Engine::Debug::AddSink([&](const Engine::LogEntry& e) { serverLines.push_back(e.message); });
    Director()->AchiveStage(GuideStageConfig::FirstGame);
    Director()->AchiveStep(GuideStepConfig::EnterHomeMenu);
    const uint32_t both = static_cast<uint32_t>(TutorialStorageFlag::FirstGame | TutorialStorageFlag::IntroWorkshop);
    EXPECT_EQ(Director()->PendingFlag(), both) << "both requests are out, neither confirmed";
    Settle();
    EXPECT_EQ(SavedBits(), both);
    EXPECT_EQ(Director()->tutorialFlag, both);
    EXPECT_EQ(Director()->PendingFlag(), 0u);
    Engine::Debug::RemoveSink(sink);
    Corvane::ConsoleLogger::SetLogLevel(level);
    for (const auto& line : serverLines)
        EXPECT_EQ(line.find("saved bits"), std::string::npos) << "the second request lacked the first bit: " << line;

    // A restart: the stage is gone, the director holds the saved bits.
    std::vector<TutorialGuideStage> script = Director()->tutorialStateConfig;
    Director()->ResetScript(std::move(script));
    Director()->SetTutorialFlag(SavedBits());
    Director()->AchiveStage(GuideStageConfig::FirstGame);
    ASSERT_TRUE(Director()->CurrentTutorialStep());
    EXPECT_EQ(Director()->CurrentTutorialStep()->guideStep, GuideStepConfig::EnterGarage);
}

TEST_F(TutorialMenuTest, ALiftedBarButtonSitsOverItsOldPlaceAndATapContinuesAndPutsItBack)
{
    UseScript(R"({"stages": [{"guideStage": "FirstGame", "guideStepList": [
        {"guideStep": "EnterHomeMenu", "tutorialType": "Button", "buttonConfig": "EnterGarage",
         "useHintObject": true, "hintObject": "Hints/Finger", "savaFlag": true, "tutorialFlag": "FirstGame"}]}]})");
    auto button = Engine::UIDriver::Find("MainMenuBar/GarageCommand");
    ASSERT_TRUE(button);
    Engine::Transform& node = button->transform();
    Engine::Transform* parent = node.parent();
    const int sibling = node.GetSiblingIndex();
    const int layer = button->layer();
    const Engine::Vector3 before = node.position();

    Director()->AchiveStage(GuideStageConfig::FirstGame);
    Director()->AchiveStep(GuideStepConfig::EnterHomeMenu);
    Step();
    ASSERT_NE(node.parent(), nullptr);
    EXPECT_EQ(node.parent()->gameObject().name(), "ButtonNode");
    EXPECT_EQ(button->layer(), Engine::LayerMask::NameToLayer("Tutorial"));
    EXPECT_LT((node.position() - before).magnitude(), 0.01f) << "over its old screen point";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Engine::UIDriver::Find("TutorialOverlay/Hints/Finger")) << "the hint shows";

    Press("TutorialOverlay/ButtonNode/GarageCommand");
    EXPECT_EQ(node.parent(), parent);
    EXPECT_EQ(node.GetSiblingIndex(), sibling);
    EXPECT_EQ(button->layer(), layer);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Director()->InTutorialStage());
    EXPECT_FALSE(Engine::UIDriver::Find("TutorialOverlay/Hints/Finger"));
}

TEST_F(TutorialMenuTest, TheHollowMasksLetTouchesThroughOnlyInsideTheHollow)
{
    struct Case {
        const char* name;
        bool rectangle;
        MaskHollowRaycastType area;
        Engine::Vector2 touch;
        bool hits;
    };
    using R = MaskHollowRaycastType;
    const Case cases[] = {
        {"inside the rectangle passes", true, R::RaycastOutArea, {110, 110}, false},
        {"on the rectangle's edge hits", true, R::RaycastOutArea, {125, 100}, true},
        {"All catches inside", true, R::All, {110, 110}, true},
        {"All catches the edge", true, R::All, {125, 100}, true},
        {"None lets inside through", true, R::None, {110, 110}, false},
        {"None lets the edge through", true, R::None, {125, 100}, false},
        {"29.9 from the circle's centre passes", false, R::RaycastOutArea, {129.9f, 100}, false},
        {"30 from the circle's centre hits", false, R::RaycastOutArea, {130, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = c.rectangle ? Director()->rectangleHollowMask : Director()->circleHollowMask;
        ASSERT_TRUE(mask);
        if (c.rectangle)
            mask->SetIgnoreRaycastEventRectangleArea({100, 100}, 50, 40, c.area);
        else
            mask->SetIgoneRaycastEventCircleArea({100, 100}, 30, c.area);
        EXPECT_EQ(mask->HitsHollowFilter(c.touch), c.hits);
    }
    EXPECT_NE(Director()->circleHollowMask->material(), Director()->rectangleHollowMask->material());
}

TEST_F(TutorialMenuTest, AFortyCharacterLineBlocksContinueForTwoSecondsOfRealTimeWhileTheGameIsHeld)
{
    const std::string line(40, 'x');
    UseScript(R"({"stages": [{"guideStage": "FirstGame", "guideStepList": [
        {"guideStep": "EnterHomeMenu", "tutorialType": "Text", "messageDescs": [")" +
              line + R"("], "messageNode": "DialoguePanel", "savaFlag": true, "tutorialFlag": "FirstGame"}]}]})");
    Director()->AchiveStage(GuideStageConfig::FirstGame);
    Director()->AchiveStep(GuideStepConfig::EnterHomeMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    auto panel = Overlay().Find("DialoguePanel")->gameObject().GetComponent<TutorialCombineAnimator>();
    ASSERT_TRUE(panel);
    // The speaker moves in (0.3 s) and the text waits (0.2 s): then the typing starts.
    ASSERT_TRUE(StepUntil(
        [&] {
            return TextAt("TutorialOverlay/DialoguePanel/Bubble/Message") !=
                   "<no text at TutorialOverlay/DialoguePanel/Bubble/Message>";
        },
        60));
    StepRealSeconds(1.8f);
    EXPECT_FALSE(panel->ContinueAvailable());
    Press("TutorialOverlay/DialoguePanel/Continue");
    EXPECT_TRUE(Director()->InTutorialStep()) << "a tap before the line is shown does nothing";
    StepRealSeconds(0.4f);
    EXPECT_TRUE(panel->ContinueAvailable());
    EXPECT_EQ(TextAt("TutorialOverlay/DialoguePanel/Bubble/Message"), line);
    Press("TutorialOverlay/DialoguePanel/Continue");
    EXPECT_FALSE(Director()->InTutorialStep());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    StepRealSeconds(0.2f);
    EXPECT_FALSE(Engine::UIDriver::Find("TutorialOverlay/DialoguePanel")) << "the panel goes once the speaker is out";
}

// The real script from a first garage visit: the car box stage switches the garage to the research
// tab its box button sits on, the free box is opened and the stage's bit is stored; the next stage
// points at the car tab's buttons, switches back to that tab, turns the carousel to the car the box
// made unlockable, and the player unlocks that car and puts it into use.
TEST_F(TutorialMenuTest, TheGarageStagesShowTheTabTheirButtonsSitOnAndStoreTheirBits)
{
    using F = TutorialStorageFlag;
    const uint32_t before = static_cast<uint32_t>(F::FirstGame | F::IntroWorkshop | F::IntroMarket);
    SaveBitsAndRestartTheScript(before);
    server->GetPlayer()->SetGold(0);
    server->GetPlayer()->SetDiamond(0);
    server->SyncPlayer();
    Settle();
    const auto garage = GarageViewModel::Instance();
    ASSERT_TRUE(garage);
    ASSERT_TRUE(garage->EnableCarTab()) << "a first visit opens on the cars";

    Press("MainMenuBar/HomeCommand");
    ASSERT_EQ(Director()->CurrentTutorialStage(), GuideStageConfig::GarageCarGachabox);
    ASSERT_TRUE(Lifted("GarageCommand"));
    Press("TutorialOverlay/ButtonNode/GarageCommand");
    ASSERT_TRUE(Lifted("BuyCommand")) << Engine::UITreeDump::Capture();
    EXPECT_TRUE(garage->EnableCarResearchTab()) << "the tab the box button sits on is shown";
    EXPECT_FALSE(garage->EnableCarTab());
    Press("TutorialOverlay/ButtonNode/BuyCommand");
    ASSERT_EQ(ScreenManagerEx::Instance()->GetPeekStateName(), GarageViewModel::CarBoxState);
    ASSERT_TRUE(Lifted("OpenBoxCommand"));
    Press("TutorialOverlay/ButtonNode/OpenBoxCommand");
    Settle();
    EXPECT_FALSE(Director()->InTutorialStage());
    EXPECT_EQ(SavedBits(), before | static_cast<uint32_t>(F::GarageCarGachabox));
    ASSERT_TRUE(garage->BoxRewardModel()) << "the free box was opened";
    EXPECT_EQ(garage->BoxRewardModel()->CharacterFragID(), "C2_Fragment");
    EXPECT_EQ(server->GetPlayer()->Gold(), 0);

    // The research tab stays; the next stage's buttons are on the cars' tab, which comes back. The
    // car's entry became the unlock step's target after the garage had started (the box's
    // fragments), and its page is not the one shown: the carousel turns to it, and the step lifts
    // its unlock button where a finger reaches it.
    StepRealSeconds(2.3f);
    Press("CarBoxMenu/Reward/ExitBoxRewardDetailCommand");
    Settle();
    ASSERT_TRUE(garage->EnableCarResearchTab());
    const auto cars = CharacterViewModel::Instance();
    ASSERT_TRUE(cars && cars->CurSelectCharacter());
    const std::string inUse = cars->CurSelectCharacter()->ItemID();
    Press("MainMenuBar/HomeCommand");
    Settle();
    ASSERT_EQ(Director()->CurrentTutorialStage(), GuideStageConfig::Stage4GoUnlockCarAndEquip);
    ASSERT_TRUE(Lifted("GarageCommand"));
    Press("TutorialOverlay/ButtonNode/GarageCommand");
    ASSERT_TRUE(Lifted("UnlockCarCommand")) << Engine::UITreeDump::Capture();
    EXPECT_TRUE(garage->EnableCarTab());
    ASSERT_TRUE(cars->CurSelectCharacter());
    const std::string unlocked = cars->CurSelectCharacter()->ItemID();
    EXPECT_NE(unlocked, inUse) << "the carousel shows the car the box made unlockable";
    EXPECT_EQ(cars->CurSelectCharacter()->CharacterFragID(), "C2_Fragment");
    EXPECT_TRUE(cars->CurSelectCanUnlock());
    Engine::Vector2 at;
    ASSERT_TRUE(Engine::UIDriver::ScreenPointOf("TutorialOverlay/ButtonNode/UnlockCarCommand", at));
    EXPECT_TRUE(at.x > 0 && at.x < Engine::Screen::width() && at.y > 0 && at.y < Engine::Screen::height())
        << "the lifted button is on the screen, at " << at.x << ", " << at.y;
    Press("TutorialOverlay/ButtonNode/UnlockCarCommand");
    Settle();
    EXPECT_TRUE(cars->CurSelectIsOwnItem()) << "unlocked";
    ASSERT_TRUE(Lifted("EquipCurCarCommand")) << Engine::UITreeDump::Capture();
    Press("TutorialOverlay/ButtonNode/EquipCurCarCommand");
    Settle();
    EXPECT_EQ(server->GetPlayer()->SelectedCharacter(), std::optional<std::string>(unlocked))
        << "the new car is in use";
    EXPECT_TRUE(SavedBits() & static_cast<uint32_t>(F::EnterGarageUnlockCarAndEquip));
}

// The real dispatch stage: the radar station's button, then the dispatch box, whose first mission's
// entry registers its hollow only once the box has filled its list (after the step began). The
// hollow shows then, over the whole entry: a touch inside it reaches the mission's button, a tap on
// the darkening outside continues, and the stage goes on to the wingman choice, whose confirmation
// sends the wingman and stores the stage's bit.
TEST_F(TutorialMenuTest, TheDispatchStageWaitsForItsMissionsHollowAndATapOutsideItContinues)
{
    using F = TutorialStorageFlag;
    const uint32_t before = 0x7F0003FEu; // every stage before the dispatch one
    ASSERT_EQ(before & static_cast<uint32_t>(F::IntroDispatchMission), 0u);
    // The wingman stages before it left a wingman to send, and the first mission's token.
    auto& wingman = *server->GetInventory()->WingmanItems().at("W1");
    wingman.SetLockStatus(ItemLockStatus::Unlock);
    wingman.SetLevel(1);
    server->GetInventory()->AddFragmentItem("DispatchToken_One", 1);
    server->SyncInventory();
    SaveBitsAndRestartTheScript(before);

    Press("MainMenuBar/HomeCommand");
    ASSERT_EQ(Director()->CurrentTutorialStage(), GuideStageConfig::IntroDispatchMission);
    ASSERT_TRUE(StepUntil([] { return IsShown("TutorialOverlay/ButtonNode"); }, 20)) << Engine::UITreeDump::Capture();
    std::string radar;
    for (const auto& button : Overlay().Find("ButtonNode")->gameObject().GetComponentsInChildren<Engine::Button>(false))
        if (button && button->gameObject().activeInHierarchy())
            radar = Engine::UITreeDump::PathOf(button->gameObject());
    ASSERT_FALSE(radar.empty());
    ASSERT_TRUE(StepUntil([&] { return Engine::UIDriver::IsReachable(radar); }, 200));
    Press(radar);
    ASSERT_TRUE(Lifted("OpenDispatchPanelCommand")) << Engine::UITreeDump::Capture();
    Press("TutorialOverlay/ButtonNode/OpenDispatchPanelCommand");
    ASSERT_TRUE(StepUntil([] { return IsShown("TutorialOverlay/RectangleHollowMask"); }, 10))
        << "the hollow shows once its entry registered\n"
        << Engine::UITreeDump::Capture();
    EXPECT_FALSE(Director()->WaitsForHollow());
    Settle();
    // A touch inside the hollow reaches the mission's own button (its wingman choice opens); the
    // darkening around it continues the step.
    const std::string first = "MainMenuCanvas/DispatchMessageBox/Slots/1/OpenChooseWingmanCommand";
    Press(first);
    Settle();
    EXPECT_TRUE(IsShown("MainMenuCanvas/ChooseItemMessageBox/Wingmen"));
    EXPECT_FALSE(IsShown("MainMenuCanvas/ChooseItemMessageBox/Cars")) << "only the wingmen are listed";
    EXPECT_TRUE(IsShown("TutorialOverlay/RectangleHollowMask")) << "a touch inside the hollow does not continue";
    Press("TutorialOverlay/RectangleHollowMask");
    EXPECT_FALSE(IsShown("TutorialOverlay/RectangleHollowMask")) << Engine::UITreeDump::Capture();
    ASSERT_TRUE(Director()->CurrentTutorialStep());
    EXPECT_EQ(Director()->CurrentTutorialStep()->buttonConfig, ButtonConfig::DispatchWingman0);
    ASSERT_TRUE(Lifted("WingmanEntry(Clone)")) << Engine::UITreeDump::Capture();
    Press("TutorialOverlay/ButtonNode/WingmanEntry(Clone)");
    ASSERT_TRUE(Lifted("EnsureCommand")) << Engine::UITreeDump::Capture();
    Press("TutorialOverlay/ButtonNode/EnsureCommand");
    Settle();
    EXPECT_FALSE(Director()->InTutorialStage());
    EXPECT_EQ(SavedBits(), before | static_cast<uint32_t>(F::IntroDispatchMission));
    EXPECT_TRUE(wingman.Dispatch()) << "the wingman went on the first mission";
}

} // namespace
