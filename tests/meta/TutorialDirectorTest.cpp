// The tutorial director on small scripts of its own: how stages start and resume from the saved
// bits, how steps are achieved, shown and ended, the time scale they set and the callbacks they raise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "databinding/RelayCommand.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDriver.h"
#include "gamedata/model/GuideStageConfig.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialButton.h"
#include "server/rules/ITutorialDirector.h"

using namespace Corvane::Zandrel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TutorialGuideStep Step(GuideStepConfig trigger, TutorialType type = TutorialType::Text)
{
    TutorialGuideStep step;
    step.guideStep = trigger;
    step.tutorialType = type;
    return step;
}

TutorialGuideStep Saving(TutorialGuideStep step, TutorialStorageFlag flag)
{
    step.savaFlag = true;
    step.tutorialFlag = flag;
    return step;
}

constexpr uint32_t Bit(TutorialStorageFlag flag)
{
    return static_cast<uint32_t>(flag);
}

class TutorialDirectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        GameTutorialManager::ResetInstance();
        messageNode = Engine::GameObject::Create("Message");
        messageNode->SetActive(false);
        director = Engine::GameObject::Create("GameTutorialManager")->AddComponent<GameTutorialManager>();
        stageEvents =
            director->ITutorialManager::InTutorialStageCallBack.Subscribe([this](bool v) { stageCalls.push_back(v); });
        stepEvents =
            director->ITutorialManager::InTutorialStepCallBack.Subscribe([this](bool v) { stepCalls.push_back(v); });
        Engine::Step(kFrame); // Start
    }
    void TearDown() override
    {
        stageEvents.Reset();
        stepEvents.Reset();
        Engine::EngineLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    // A text step that shows (it has a message panel).
    TutorialGuideStep Text(GuideStepConfig trigger)
    {
        auto step = Step(trigger);
        step.messageNode = messageNode;
        step.messageDescs = {"Tutorial_Test"};
        return step;
    }
    void Script(std::vector<TutorialGuideStage> stages) { director->ResetScript(std::move(stages)); }
    const TutorialGuideStep* Head() const { return director->CurrentTutorialStep(); }
    const TutorialGuideStep& StepOf(size_t stage, size_t index) const
    {
        return director->tutorialStateConfig[stage].guideStepList[index];
    }

    Engine::Ref<Engine::GameObject> messageNode;
    Engine::Ref<GameTutorialManager> director;
    std::vector<bool> stageCalls;
    std::vector<bool> stepCalls;
    Engine::Subscription stageEvents;
    Engine::Subscription stepEvents;
};

TEST_F(TutorialDirectorTest, InstallsItselfBehindTheThreeInterfacesWhileAlive)
{
    EXPECT_EQ(ITutorialManager::Current(), static_cast<ITutorialManager*>(director.Get()));
    EXPECT_EQ(ITutorialDirector::Current(), static_cast<ITutorialDirector*>(director.Get()));
    EXPECT_EQ(FindTutorialStepDirector(), static_cast<ITutorialStepDirector*>(director.Get()));
    Engine::Object::Destroy(director);
    Engine::Step(kFrame);
    EXPECT_EQ(ITutorialManager::Current(), nullptr);
    EXPECT_FALSE(ITutorialDirector::Exists());
    EXPECT_EQ(FindTutorialStepDirector(), nullptr);
    EXPECT_FALSE(GameTutorialManager::Instance());
}

// The edge cases, each on its own small script (the calls of the director's start are not counted).
class TutorialDirectorCases : public TutorialDirectorTest {
protected:
    using G = GuideStageConfig;
    using S = GuideStepConfig;
    using F = TutorialStorageFlag;
    void SetUp() override
    {
        TutorialDirectorTest::SetUp();
        stageCalls.clear();
        stepCalls.clear();
    }
    // Stage A: s0 saves x, s1, s2 saves y.
    TutorialGuideStage StageA()
    {
        return TutorialGuideStage{G::FirstGame,
                                  {Saving(Text(S::EnterHomeMenu), F::FirstGame), Text(S::None),
                                   Saving(Text(S::EnterGarage), F::IntroWorkshop)}};
    }
};

// X saved: the stage resumes at s1
TEST_F(TutorialDirectorCases, XSavedTheStageResumesAtS1)
{
    Script({StageA()});
    director->tutorialFlag = Bit(F::FirstGame);
    director->AchiveStage(G::FirstGame);
    ASSERT_TRUE(Head());
    EXPECT_EQ(Head(), &StepOf(0, 1));
    EXPECT_TRUE(director->InTutorialStage());
}

// Nothing saved: the stage starts at s0
TEST_F(TutorialDirectorCases, NothingSavedTheStageStartsAtS0)
{
    Script({StageA()});
    director->tutorialFlag = 0;
    director->AchiveStage(G::FirstGame);
    EXPECT_EQ(Head(), &StepOf(0, 0));
}

// Both saved: nothing starts and InTutorialStage stays false
TEST_F(TutorialDirectorCases, BothSavedNothingStartsAndInTutorialStageStaysFalse)
{
    Script({StageA()});
    director->tutorialFlag = Bit(F::FirstGame) | Bit(F::IntroWorkshop);
    director->AchiveStage(G::FirstGame);
    EXPECT_EQ(Head(), nullptr);
    EXPECT_FALSE(director->InTutorialStage());
    EXPECT_TRUE(stageCalls.empty());
}

// A stage without a saving step never starts
TEST_F(TutorialDirectorCases, AStageWithoutASavingStepNeverStarts)
{
    Script({{G::FirstGame, {Text(S::None)}}});
    director->AchiveStage(G::FirstGame);
    EXPECT_FALSE(director->InTutorialStage());
}

// A stage asked for while another runs is ignored
TEST_F(TutorialDirectorCases, AStageAskedForWhileAnotherRunsIsIgnored)
{
    Script({StageA(), {G::IntroMarket, {Saving(Text(S::EnterHomeMenu), F::IntroMarket)}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStage(G::IntroMarket);
    EXPECT_EQ(director->CurrentTutorialStage(), G::FirstGame);
    EXPECT_EQ(stageCalls, (std::vector<bool>{true}));
}

// The Home chain starts the first stage with an unsaved saving step
TEST_F(TutorialDirectorCases, TheHomeChainStartsTheFirstStageWithAnUnsavedSavingStep)
{
    Script({{G::FirstGame, {Saving(Text(S::EnterHomeMenu), F::FirstGame)}},
            {G::IntroWorkshop, {Saving(Text(S::EnterHomeMenu), F::IntroWorkshop)}},
            {G::IntroMarket, {Saving(Text(S::EnterHomeMenu), F::IntroMarket)}}});
    director->tutorialFlag = Bit(F::FirstGame);
    for (G stage : {G::FirstGame, G::IntroWorkshop, G::IntroMarket}) director->AchiveStage(stage);
    EXPECT_EQ(director->CurrentTutorialStage(), G::IntroWorkshop);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(messageNode->activeSelf(), true);
}

// A first step with trigger None waits for AchiveStep(None); a None step after it runs at once
TEST_F(TutorialDirectorCases, AFirstStepWithTriggerNoneWaitsForAchiveStepNoneANoneStepAfterItRunsAtOnce)
{
    Script({{G::FirstGame, {Text(S::None), Saving(Text(S::None), F::FirstGame)}}});
    director->AchiveStage(G::FirstGame);
    EXPECT_FALSE(director->InTutorialStep());
    director->AchiveStep(S::None);
    EXPECT_TRUE(director->InTutorialStep());
    EXPECT_EQ(Head(), &StepOf(0, 0));
    director->ContinueStep(ButtonConfig::None);
    EXPECT_EQ(Head(), &StepOf(0, 1));
    EXPECT_TRUE(director->InTutorialStep()) << "the None step runs by itself";
}

// A later forceStep step drops the steps before it without saving them
TEST_F(TutorialDirectorCases, ALaterForceStepStepDropsTheStepsBeforeItWithoutSavingThem)
{
    auto forced = Saving(Text(S::EnterGarage), F::IntroWorkshop);
    forced.forceStep = true;
    Script({{G::FirstGame, {Saving(Text(S::EnterHomeMenu), F::FirstGame), Text(S::EnterWingmanMenu), forced}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterWingmanMenu);
    EXPECT_FALSE(director->InTutorialStep()) << "a later step without forceStep is not reached";
    director->AchiveStep(S::EnterGarage);
    EXPECT_EQ(Head(), &StepOf(0, 2));
    EXPECT_TRUE(director->InTutorialStep());
    EXPECT_EQ(director->PendingFlag(), 0u) << "the dropped steps saved nothing";
}

// An optional Button step whose button never registers ends after its wait and still saves its bit
TEST_F(TutorialDirectorCases, AnOptionalButtonStepWhoseButtonNeverRegistersEndsAfterItsWaitAndStillSavesItsBit)
{
    auto button = Saving(Step(S::EnterHomeMenu, TutorialType::Button), F::FirstGame);
    button.buttonConfig = ButtonConfig::EnterGarage;
    button.isOptionalButton = true;
    Script({{G::FirstGame, {button, Text(S::EnterGarage)}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_TRUE(director->WaitsForButton());
    for (int i = 1; i < GameTutorialManager::ButtonWaitFrames; ++i) Engine::Step(kFrame);
    EXPECT_EQ(Head(), &StepOf(0, 0)) << "still waiting one frame before the end of its wait";
    Engine::Step(kFrame);
    EXPECT_EQ(Head(), &StepOf(0, 1));
    EXPECT_EQ(director->PendingFlag(), Bit(F::FirstGame));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// A Button step shows its button the frame it registers: a panel opened with the step starts later
TEST_F(TutorialDirectorCases, AButtonStepShowsItsButtonTheFrameItRegistersAPanelOpenedWithTheStepStartsLater)
{
    for (const bool optional : {true, false}) {
        SCOPED_TRACE(optional ? "optional" : "not optional");
        TearDown();
        SetUp();
        auto button = Saving(Step(S::EnterHomeMenu, TutorialType::Button), F::FirstGame);
        button.buttonConfig = ButtonConfig::EnterGarage;
        button.isOptionalButton = optional;
        Script({{G::FirstGame, {button}}});
        auto overlay = Engine::GameObject::Create("Overlay");
        director->buttonNode = Engine::Ref<Engine::Transform>(&overlay->transform());
        director->AchiveStage(G::FirstGame);
        director->AchiveStep(S::EnterHomeMenu);
        // The panel opens with the step; its button starts (and registers) with the next frame.
        auto panel = Engine::GameObject::Create("Panel");
        auto go = Engine::GameObject::Create("EnterGarage");
        go->transform().SetParent(&panel->transform(), false);
        auto late = go->AddComponent<TutorialButton>();
        late->stepType = ButtonConfig::EnterGarage;
        late->buttonNode = Engine::Ref<Engine::Transform>(&go->transform());
        Engine::Step(kFrame);
        EXPECT_FALSE(director->WaitsForButton());
        EXPECT_EQ(Head(), &StepOf(0, 0)) << "it shows until tapped";
        EXPECT_EQ(go->transform().parent(), &overlay->transform()) << "lifted into the overlay";
        late->OnClick();
        EXPECT_EQ(Head(), nullptr);
        EXPECT_EQ(director->PendingFlag(), Bit(F::FirstGame));
        EXPECT_EQ(go->transform().parent(), &panel->transform()) << "put back";
    }
}

// A pausing step holds the game; continuing sets the scale to 1 whatever it was
TEST_F(TutorialDirectorCases, APausingStepHoldsTheGameContinuingSetsTheScaleTo1WhateverItWas)
{
    Script({{G::FirstGame, {Saving(Text(S::EnterHomeMenu), F::FirstGame)}}});
    Engine::Time::SetTimeScale(0.5f);
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    director->NextCommand()->Execute();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(director->InTutorialStage());
}

// A None step with enablePauseGame ends with the time scale at 1
TEST_F(TutorialDirectorCases, ANoneStepWithEnablePauseGameEndsWithTheTimeScaleAt1)
{
    Script({{G::FirstGame, {Saving(Step(S::EnterHomeMenu, TutorialType::None), F::FirstGame)}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(director->InTutorialStage());
}

// ContinueStep with an empty queue only sets the time scale to 1
TEST_F(TutorialDirectorCases, ContinueStepWithAnEmptyQueueOnlySetsTheTimeScaleTo1)
{
    Script({});
    Engine::Time::SetTimeScale(0.0f);
    director->ContinueStep(ButtonConfig::None);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(stepCalls.empty());
}

// A pausing step's delay counts real time, so it runs out at time scale 0
TEST_F(TutorialDirectorCases, APausingStepsDelayCountsRealTimeSoItRunsOutAtTimeScale0)
{
    auto delayed = Saving(Text(S::EnterHomeMenu), F::FirstGame);
    delayed.useDelayTime = true;
    delayed.delayTime = 1.0f;
    Script({{G::FirstGame, {delayed}}});
    director->AchiveStage(G::FirstGame);
    Engine::Time::SetTimeScale(0.0f);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_TRUE(director->InTutorialStep());
    for (int i = 0; i < 50; ++i) Engine::Step(kFrame);
    EXPECT_FALSE(messageNode->activeSelf()) << "still waiting";
    for (int i = 0; i < 20; ++i) Engine::Step(kFrame);
    EXPECT_TRUE(messageNode->activeSelf());
}

// A delay of a step that does not pause counts game time and stands still at scale 0
TEST_F(TutorialDirectorCases, ADelayOfAStepThatDoesNotPauseCountsGameTimeAndStandsStillAtScale0)
{
    auto delayed = Saving(Text(S::EnterHomeMenu), F::FirstGame);
    delayed.useDelayTime = true;
    delayed.delayTime = 1.0f;
    delayed.enablePauseGame = false;
    Script({{G::FirstGame, {delayed}}});
    director->AchiveStage(G::FirstGame);
    Engine::Time::SetTimeScale(0.0f);
    director->AchiveStep(S::EnterHomeMenu);
    for (int i = 0; i < 120; ++i) Engine::Step(kFrame);
    EXPECT_FALSE(messageNode->activeSelf());
    Engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 70; ++i) Engine::Step(kFrame);
    EXPECT_TRUE(messageNode->activeSelf());
}

// The step callback fires on changes only: achieving the showing head again raises nothing
TEST_F(TutorialDirectorCases, TheStepCallbackFiresOnChangesOnlyAchievingTheShowingHeadAgainRaisesNothing)
{
    Script({{G::FirstGame, {Saving(Text(S::EnterHomeMenu), F::FirstGame), Text(S::EnterGarage)}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(stepCalls, (std::vector<bool>{true}));
    director->ContinueStep(ButtonConfig::None);
    EXPECT_EQ(stepCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(stageCalls, (std::vector<bool>{true})) << "the stage still runs";
}

// The last step with useAchiveStage starts the next stage and achieves its trigger in the same call
TEST_F(TutorialDirectorCases, TheLastStepWithUseAchiveStageStartsTheNextStageAndAchievesItsTriggerInTheSameCall)
{
    auto last = Saving(Text(S::EnterHomeMenu), F::FirstGame);
    last.useAchiveStage = true;
    last.nextGuideStage = G::IntroWorkshop;
    last.nextGuideStep = S::None;
    Script({{G::FirstGame, {last}}, {G::IntroWorkshop, {Saving(Text(S::None), F::IntroWorkshop)}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    director->ContinueStep(ButtonConfig::None);
    EXPECT_EQ(director->CurrentTutorialStage(), G::IntroWorkshop);
    EXPECT_TRUE(director->InTutorialStep());
    EXPECT_EQ(stageCalls, (std::vector<bool>{true})) << "no change is raised across the chain";
}

// A step that shows nothing holds nothing: a missing non-optional button leaves the scale at 1
TEST_F(TutorialDirectorCases, AStepThatShowsNothingHoldsNothingAMissingNonOptionalButtonLeavesTheScaleAt1)
{
    auto button = Saving(Step(S::EnterHomeMenu, TutorialType::Button), F::FirstGame);
    button.buttonConfig = ButtonConfig::EnterGarage;
    Script({{G::FirstGame, {button}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Head(), &StepOf(0, 0)) << "it stays at the head until its trigger comes again";
}

// A non-optional button that asks to be skipped shows nothing and applies no pause
TEST_F(TutorialDirectorCases, ANonOptionalButtonThatAsksToBeSkippedShowsNothingAndAppliesNoPause)
{
    auto go = Engine::GameObject::Create("Skipped");
    auto skipped = go->AddComponent<TutorialCollectionBinderItemButton>();
    skipped->stepType = ButtonConfig::EnterGarage;
    skipped->SetShouldSkipFlag(true);
    director->PutButtonToDic(ButtonConfig::EnterGarage, *skipped);
    auto button = Saving(Step(S::EnterHomeMenu, TutorialType::Button), F::FirstGame);
    button.buttonConfig = ButtonConfig::EnterGarage;
    Script({{G::FirstGame, {button}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Head(), &StepOf(0, 0));
    EXPECT_EQ(go->transform().parent(), nullptr) << "nothing was lifted";
}

// A hollow step without a registered target applies no pause
TEST_F(TutorialDirectorCases, AHollowStepWithoutARegisteredTargetAppliesNoPause)
{
    auto hollow = Saving(Step(S::EnterHomeMenu, TutorialType::MaskHollow), F::FirstGame);
    hollow.hollowObjectConfig = MaskHollowObjectConfig::DispatchMissionOne;
    Script({{G::FirstGame, {hollow}}});
    director->AchiveStage(G::FirstGame);
    director->AchiveStep(S::EnterHomeMenu);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

} // namespace

// A highlighted button on a list entry is lifted where the player sees it: an entry scrolled out of
// its list's view is scrolled into it first, and an entry the list moved in this frame is lifted at
// its new place. Then a finger presses it on the screen and the step ends.
class TutorialListButtonTest : public TutorialDirectorTest {
protected:
    static Engine::Ref<Engine::RectTransform> AddRect(Engine::Transform& parent, const std::string& name,
                                                      Engine::Vector2 size)
    {
        auto rt = Engine::GameObject::Create(name)->AddComponent<Engine::RectTransform>();
        rt->SetParent(&parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }
    // A 1080 x 600 list at the middle of the screen (y 660 to 1260) of `entries` 100 high, laid out
    // from the top; the one at `target` carries the tutorial's button; and the overlay.
    void MakeList(int entries, int target)
    {
        Engine::Screen::SetResolution(1080, 1920);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto menu = Engine::GameObject::Create("Menu")->AddComponent<Engine::RectTransform>();
        menu->gameObject().AddComponent<Engine::Canvas>();
        auto view = AddRect(*menu, "List", {1080, 600});
        view->gameObject().AddComponent<Engine::RectMask2D>();
        scroll = view->gameObject().AddComponent<Engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = Engine::ScrollRect::MovementType::Clamped;
        content = AddRect(*view, "Content", {1080, 100.0f * static_cast<float>(entries)});
        content->SetAnchorMin(Engine::Vector2(0, 1));
        content->SetAnchorMax(Engine::Vector2(0, 1));
        content->SetPivot(Engine::Vector2(0, 1));
        auto layout = content->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        scroll->content = content;
        for (int i = 0; i < entries; ++i) {
            auto entry = AddRect(*content, "Entry" + std::to_string(i), {1080, 100});
            entry->gameObject().AddComponent<Engine::Image>();
            entry->gameObject().AddComponent<Engine::Button>();
            if (i != target) continue;
            auto button = entry->gameObject().AddComponent<TutorialButton>();
            button->stepType = ButtonConfig::EnterGarage;
            button->buttonNode = button->buttonTransform = Engine::Ref<Engine::Transform>(&entry->transform());
        }
        auto overlay = Engine::GameObject::Create("Overlay")->AddComponent<Engine::RectTransform>();
        overlay->gameObject().AddComponent<Engine::Canvas>()->SetSortingOrder(10);
        auto node = AddRect(*overlay, "ButtonNode", {0, 0});
        node->gameObject().SetActive(false);
        director->buttonNode = Engine::Ref<Engine::Transform>(&node->transform());
        auto step = Saving(Step(GuideStepConfig::EnterHomeMenu, TutorialType::Button), TutorialStorageFlag::FirstGame);
        step.buttonConfig = ButtonConfig::EnterGarage;
        Script({TutorialGuideStage{GuideStageConfig::FirstGame, {step}}});
        Engine::Step(kFrame); // the entries start (the button registers) and are laid out
    }
    // The lifted entry's centre on the screen.
    static Engine::Vector2 CentreOf(const std::string& path)
    {
        Engine::Vector2 at;
        EXPECT_TRUE(Engine::UIDriver::ScreenPointOf(path, at));
        return at;
    }
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> content;
};

TEST_F(TutorialListButtonTest, AnEntryOutOfViewIsScrolledInAndAnEntryMovedThisFrameIsLiftedAtItsPlace)
{
    struct Case {
        const char* what;
        int entries, target;
        // Entry 1 is hidden until the frame the step shows, and shown in it just before.
        bool showAbove;
        float centreY; // where the entry shows when it is lifted
    };
    const Case cases[] = {
        // Entry 15 of 20 sits at y -240 to -340, below the view and the screen: the list scrolls up
        // by 1000 to bring it just inside the view's bottom edge.
        {"scrolled away", 20, 15, false, 710.0f},
        // Entry 3 of 5, with entry 1 hidden, sits in the third row (y 1010); showing entry 1 in the
        // frame of the step moves it to the fourth (y 910) only in the canvas pass.
        {"moved by the list in this frame", 5, 3, true, 910.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        MakeList(c.entries, c.target);
        const std::string name = "Entry" + std::to_string(c.target);
        if (c.showAbove) {
            content->GetChild(1).gameObject().SetActive(false);
            Engine::Step(kFrame);
            content->GetChild(1).gameObject().SetActive(true);
        }
        director->AchiveStage(GuideStageConfig::FirstGame);
        director->AchiveStep(GuideStepConfig::EnterHomeMenu);
        ASSERT_TRUE(Engine::UIDriver::Find("ButtonNode/" + name)) << "lifted into the overlay";
        const Engine::Vector2 at = CentreOf("ButtonNode/" + name);
        EXPECT_NEAR(at.x, 540.0f, 0.01f);
        EXPECT_NEAR(at.y, c.centreY, 0.01f);
        EXPECT_TRUE(Engine::UIDriver::Tap("ButtonNode/" + name)) << Engine::UIDriver::lastFailure();
        EXPECT_FALSE(director->InTutorialStep()) << "the tap ended the step";
        EXPECT_EQ(&content->GetChild(c.target).gameObject(), Engine::UIDriver::Find("Content/" + name).Get())
            << "back in its list";
    }
}
