// The main menu as a player meets it: the touch block of its first frames, the announcement queue,
// the bar pressed by path, the backdrops, the purchase-wait mask and the boss-fail hint.
#include "tests/meta/MenuTestBed.h"

#include "core/tasks/TimeService.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/RelayCommand.h"
#include "engine/EngineLoop.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/MainMenuSceneController.h"
#include "platform/ads/AdvertisementHelper.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "ui/effects/UIItemFlyManager.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;
using Touch = InstanceManager::IgnoreTouchType;
using Panel = PendingPanel::PendingPanelType;
using PanelState = MainMenuViewModel::MainMenuPanelState;
using Strings = std::vector<std::string>;

namespace {

// Tests one bit of the stored flag word in the client's state message. Without a state message the
// answer is false, the same as for a flag that was never set.
bool FlagSet(NewUserTutorialAnalyticsFlag flag)
{
    const auto& state = GameStateManager::Instance().StateMsg();
    return state && (state->GameStorageFlagState() & static_cast<uint32_t>(flag)) != 0;
}

// "<name>" for every property change of the menu while it lives.
class MenuLog {
public:
    // Keeps a reference to the menu, so the log must be destroyed before the menu is. A change
    // announced without a property name is logged as "*".
    explicit MenuLog(MainMenuViewModel& menu) : menu(menu)
    {
        handler = Corvane::DataBinding::PropertyChangedHandler(
            [this](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
                lines.push_back(name ? std::string(*name) : "*");
            });
        menu.AddPropertyChanged(handler);
    }
    // Removes the same handler object that was added, which is why it is kept as a member; a
    // handler left behind would write into a destroyed log.
    ~MenuLog() { menu.RemovePropertyChanged(handler); }
    Strings lines;

private:
    MainMenuViewModel& menu;
    Corvane::DataBinding::PropertyChangedHandler handler;
};

class MainMenuTest : public MenuTestBed {
protected:
    // Leaves the bare menu (a box over it) and comes back to it.
    void LeaveAndReturn()
    {
        // Any box will do here: what matters is that the menu stops being on top and then becomes
        // so again, since that return is when a queued announcement may open.
        Boxes()->Open(ScreenPanelsContainer::SettingMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
        Frames(2);
        CloseBox();
    }
    void CloseBox()
    {
        // Closing a box that lies directly over the menu counts as a return to it, so the two
        // frames that follow may already open the next announcement.
        Boxes()->CloseCurrentMessagebox(false);
        Frames(2);
    }
    // Changes the client's mirror directly, without a request to the server, so the bar's lock
    // rules can be tested at a chosen battle count.
    void SetBattleCount(int32_t count) { PlayerMirror().BattleState()->SetBattleCount(count); }
};

TEST_F(MainMenuTest, TheSceneOpensOnTheHomePanelWithTheBarAndItsTexts)
{
    Frames(1); // the menu starts before its first update
    EXPECT_EQ(Screens()->GetPeekStateName(), "HomeMessageBox");
    EXPECT_EQ(Menu()->CurMainMenuPanelState(), PanelState::HomePanel);
    EXPECT_TRUE(Engine::UIDriver::Find("MainMenuBar/MapCommand"));
    EXPECT_EQ(TextAt("HomeMessageBox/PlayerName"), PlayerCharacter::Instance().PlayerName());
    EXPECT_EQ(TextAt("HeadPanel/Heart/Value"), PlayerCharacter::Instance().HeartFormatView());
    // The counters of the top bar are the targets reward icons fly to.
    ASSERT_TRUE(UIItemFlyManager::Instance());
    // Each counter has to be registered with a live transform; a missing one would leave its
    // reward icons without a place to fly to.
    for (auto target : {UIItemFlyManager::TargetType::Gold, UIItemFlyManager::TargetType::Diamond,
                        UIItemFlyManager::TargetType::Energy}) {
        const auto* config = UIItemFlyManager::Instance()->GetTargetConfig(target, "");
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->targetTransform);
    }
    EXPECT_EQ(TextAt("MainMenuBar/SettingCommand/Label"), Localization::Instance().Get("Setting").value_or("?"));
    // The first visit is marked once; without a director every side button shows.
    Settle();
    EXPECT_TRUE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstEnterMainMenu));
    EXPECT_TRUE(Menu()->ShouPowerUpButton());
    EXPECT_TRUE(Menu()->ShowWingmanButton());
    EXPECT_TRUE(Menu()->ShowMasterSystemButton());
    EXPECT_TRUE(Menu()->ShowDailyRewardButton());
    EXPECT_EQ(Menu()->DefGarageButtonState(), MainMenuViewModel::SystemButtonState::Lock);
}

// Touch block, frame by frame from the registry's first frame. Each case sets and clears reasons
// before given frames and names the last of the first 20 frames whose touch routing was blocked.
TEST(MainMenuTouchBlock, ReasonsAreBitsAndWaitInitLastsTenFrames)
{
    struct Action {
        // The action is applied just before this frame is stepped, so it already affects the touch
        // routing of the same frame.
        int frame;
        bool set;
        Touch reason;
    };
    struct Case {
        std::string name;
        std::vector<Action> actions;
        // A clear before frame 14 makes 13 the last blocked frame. 10 means that only the initial
        // wait blocked touch, and 20 means that touch was still off when the run ended.
        int lastBlockedFrame;
    };
    const std::vector<Case> cases = {
        {"nothing else", {}, 10},
        {"a reason set meanwhile keeps touch off", {{4, true, Touch::StartGameHeartFly}}, 20},
        {"and its clearing brings it back",
         {{4, true, Touch::StartGameHeartFly}, {14, false, Touch::StartGameHeartFly}},
         13},
        {"set twice, cleared once",
         {{12, true, Touch::StartGameHeartFly},
          {12, true, Touch::StartGameHeartFly},
          {13, false, Touch::StartGameHeartFly}},
         12},
        {"two reasons need two clears",
         {{12, true, Touch::LukySpineRolling},
          {12, true, Touch::MainMenuAnimation},
          {13, false, Touch::MainMenuAnimation},
          {15, false, Touch::LukySpineRolling}},
         14},
        {"clearing a clear bit changes nothing", {{5, false, Touch::Tutorial}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::EngineLoop::Reset();
        Engine::Debug::SetConsoleOutput(false);
        auto input = Engine::GameObject::Create("EventSystem");
        auto go = Engine::GameObject::Create("InstanceManager");
        // The registry is attached while its object is inactive, so the input object is assigned
        // before activation, when the first block is applied to it.
        go->SetActive(false);
        auto registry = go->AddComponent<InstanceManager>();
        registry->inputEventObject = input;
        go->SetActive(true); // created: frame 1 is the next one
        EXPECT_FALSE(input->activeSelf()) << "touch is off from the first frame";
        std::vector<bool> routed; // whether the event system was live when frame N routed touch
        int frame = 0;
        // The sample is taken at the start of the frame, before the updates. A block lifted during
        // the update of frame 10 therefore still counts frame 10 as blocked, and frame 11 is the
        // first free one.
        auto watch = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::PreUpdate,
                                                          [&] { routed.push_back(input->activeSelf()); });
        for (frame = 1; frame <= 20; ++frame) {
            for (const auto& a : c.actions)
                if (a.frame == frame) {
                    // Reasons are bits, not counters: setting one twice needs a single clear,
                    // while two different reasons each need their own. The rows that start at
                    // frame 12 lie after the initial wait, so only their own reasons block touch
                    // there.
                    if (a.set)
                        registry->SetInputBlockState(a.reason);
                    else
                        registry->RemoveInputBlockState(a.reason);
                }
            Engine::Step(1.0f / 60.0f);
        }
        int lastBlocked = 0;
        // Entry i belongs to frame i + 1, so the index is moved up by one to match the numbering
        // of the cases.
        for (size_t i = 0; i < routed.size(); ++i)
            if (!routed[i]) lastBlocked = static_cast<int>(i) + 1;
        ASSERT_EQ(routed.size(), 20u);
        EXPECT_FALSE(routed[0]);
        EXPECT_EQ(lastBlocked, c.lastBlockedFrame);
        Engine::EngineLoop::Reset();
    }
}

TEST_F(MainMenuTest, TheSceneBlocksTouchForItsFirstTenFrames)
{
    // The bed stops at the frame the scene was loaded in; the block started with it.
    EXPECT_FALSE(Registry()->TouchEnabled());
    int frames = 0;
    // The limit of 30 frames turns a block that is never lifted into a failed comparison instead
    // of an endless loop.
    while (!Registry()->TouchEnabled() && frames < 30) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, InstanceManager::WaitInitFrames);
    EXPECT_TRUE(Engine::UIDriver::Find("EventSystem"));
}

TEST_F(MainMenuTest, ThePumpOpensOneAnnouncementAtEachReturnLowestKindFirst)
{
    // Twelve frames take the menu past its ten blocked ones; the other tests here begin the same
    // way before they press or queue anything.
    Frames(12);
    // The daily reward is queued first, yet the level-up has to open first, so the order comes
    // from the kind of the entry and not from the time it was added.
    Menu()->AddMainMenuPendingPanel(Panel::DailyReward, nullptr);
    Menu()->AddMainMenuPendingPanel(Panel::LevelUp, nullptr);
    Frames(5);
    EXPECT_EQ(OpenBox(), "") << "an entry added while the menu is on top waits";
    LeaveAndReturn();
    EXPECT_EQ(OpenBox(), "PlayerLevelUpMessageBox");
    // This close is itself a return to the menu, so it brings up the second entry without another
    // LeaveAndReturn.
    CloseBox();
    EXPECT_EQ(OpenBox(), "DailyRewardMessageBox");
    CloseBox();
    EXPECT_EQ(OpenBox(), "");
    EXPECT_EQ(Menu()->PendingPanelCount(), 0u);
}

TEST_F(MainMenuTest, ALuckySpinEntryIsConsumedSilentlyAndTheOneBehindItWaits)
{
    Frames(12);
    int callbacks = 0;
    Menu()->AddMainMenuPendingPanel(Panel::MasterDefense, [&callbacks] { ++callbacks; });
    // Adding 10 here and 1 for the other entry makes the sum tell which callbacks ran: 10 after
    // the first return means this one alone, and 11 after the second means both, once each.
    Menu()->AddMainMenuPendingPanel(Panel::LuckySpin, [&callbacks] { callbacks += 10; });
    LeaveAndReturn();
    EXPECT_EQ(OpenBox(), "");
    EXPECT_EQ(callbacks, 10) << "the consumed entry's callback still runs";
    EXPECT_EQ(Menu()->PendingPanelCount(), 1u);
    // The consumed entry has used up this return although it showed no box. Further frames on the
    // menu must not open the one behind it.
    Frames(5);
    EXPECT_EQ(OpenBox(), "");
    LeaveAndReturn();
    EXPECT_EQ(OpenBox(), "MasterDefenseHintMessageBox");
    EXPECT_EQ(callbacks, 11);
}

TEST_F(MainMenuTest, AStatePushAlsoTakesTheMenuOffTheTop)
{
    Frames(12);
    Menu()->AddMainMenuPendingPanel(Panel::MasterDefense, nullptr);
    Press("MainMenuBar/MapCommand");
    EXPECT_EQ(Screens()->GetPeekStateName(), "LevelMapMenu");
    Frames(2);
    EXPECT_EQ(OpenBox(), "");
    // Pushing the home state makes the menu the top again just as closing a box does, and so lets
    // the waiting entry open.
    Screens()->PushState("HomeMessageBox");
    Frames(2);
    EXPECT_EQ(OpenBox(), "MasterDefenseHintMessageBox");
}

TEST_F(MainMenuTest, HomeOnTopAgainChangesNoStackAndNoPanelState)
{
    Frames(12);
    const int32_t depth = Screens()->StateStackCount();
    // The log starts after the opening frames, so changes made while the menu was starting are not
    // counted against the press.
    MenuLog log(*Menu());
    Press("MainMenuBar/HomeCommand");
    EXPECT_EQ(Screens()->StateStackCount(), depth);
    EXPECT_EQ(Screens()->GetPeekStateName(), "HomeMessageBox");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MainMenuTest, APanelChangeIsAnnouncedBeforeTheThreeButtonStatesAndALevelRaisesTheWingmanButton)
{
    Frames(12);
    MenuLog log(*Menu());
    Press("MainMenuBar/GarageCommand");
    // The whole list is compared, so a missing, repeated or reordered announcement fails.
    // Listeners hear of the panel first and of the button states that depend on it afterwards.
    EXPECT_EQ(log.lines,
              (Strings{"CurMainMenuPanelState", "GarageButtonState", "WingmanButtonState", "HomeButtonState"}));
    EXPECT_EQ(Menu()->GarageButtonState(), MainMenuViewModel::SystemButtonState::Select);
    EXPECT_EQ(Menu()->HomeButtonState(), MainMenuViewModel::SystemButtonState::Normal);
    EXPECT_EQ(Screens()->GetPeekStateName(), "GarageMessageBox");
    log.lines.clear();
    // Raises the level in the client's mirror; the menu must pass this on as a change of the
    // wingman button alone.
    PlayerMirror().SetLevel(PlayerMirror().Level() + 1);
    EXPECT_EQ(log.lines, Strings{"ShowWingmanButton"});
}

TEST_F(MainMenuTest, UAVOpensFromTheSecondBattleAndMarksTheFirstThenTheSecondVisit)
{
    Frames(12);
    SetBattleCount(1);
    // One battle is still too few: the button stays locked, and a press neither changes the screen
    // nor marks a visit.
    EXPECT_EQ(Menu()->WingmanButtonState(), MainMenuViewModel::SystemButtonState::Lock);
    Press("MainMenuBar/UAVCommand");
    Settle();
    EXPECT_EQ(Screens()->GetPeekStateName(), "HomeMessageBox");
    EXPECT_FALSE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstEnterWingmanMenu));

    SetBattleCount(2);
    Press("MainMenuBar/UAVCommand");
    Settle();
    EXPECT_EQ(Screens()->GetPeekStateName(), "WingmanMessageBox");
    EXPECT_EQ(Menu()->CurMainMenuPanelState(), PanelState::UAVPanel);
    EXPECT_EQ(Menu()->WingmanButtonState(), MainMenuViewModel::SystemButtonState::Select);
    EXPECT_TRUE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstEnterWingmanMenu));
    EXPECT_FALSE(FlagSet(NewUserTutorialAnalyticsFlag::TSecondEnterWingmanMenu));

    // The panel has to be left before it can be entered again, so the way through Home is what
    // makes the next press a second visit.
    Press("MainMenuBar/HomeCommand");
    Press("MainMenuBar/UAVCommand");
    // The visit flags are read from the state message, so the exchange with the server has to
    // finish before they are checked.
    Settle();
    EXPECT_TRUE(FlagSet(NewUserTutorialAnalyticsFlag::TSecondEnterWingmanMenu));
}

TEST_F(MainMenuTest, TheLockedButtonsOnlyToastAndTheBackdropsFollowThePanel)
{
    Frames(12);
    const std::string locked =
        Localization::Instance().Get(static_cast<int32_t>(TranslationID::Unlock_DecalTab)).value_or("");
    // A missing translation would turn into an empty string here; stopping at once keeps the toast
    // comparisons below from running against an empty text.
    ASSERT_FALSE(locked.empty());
    for (const char* path : {"MainMenuBar/ShopCommand", "MainMenuBar/DefGarageCommand"}) {
        const int32_t depth = Screens()->StateStackCount();
        Press(path);
        Frames(1);
        EXPECT_EQ(Screens()->StateStackCount(), depth) << path;
        const auto& toasts = ToastController::Instance()->ItemList();
        ASSERT_GT(toasts->Count(), 0) << path;
        // The newest toast is the last in the list, so earlier ones still on show do not disturb
        // the check.
        EXPECT_EQ((*toasts)[toasts->Count() - 1]->ItemText(), locked) << path;
    }
    // The toasts show over the screen.
    Frames(1);
    EXPECT_TRUE(Engine::UIDriver::FindText(locked, "Toasts/List")) << Engine::UITreeDump::Capture();
    EXPECT_EQ(Menu()->CurMainMenuPanelState(), PanelState::HomePanel);

    auto scenes = MainMenuSceneController::Instance();
    ASSERT_TRUE(scenes);
    ASSERT_EQ(scenes->MainMenuSceneItems.size(), 2u);
    // The entries are told apart by position: the first is the garage backdrop and the second is
    // the hangar shown for the UAV panel. The checks below expect at most one to be active, and
    // neither on Home.
    auto garageNode = scenes->MainMenuSceneItems[0].sceneNode;
    auto hangarNode = scenes->MainMenuSceneItems[1].sceneNode;
    EXPECT_FALSE(garageNode->activeSelf());
    EXPECT_FALSE(hangarNode->activeSelf());
    Press("MainMenuBar/GarageCommand");
    EXPECT_TRUE(garageNode->activeSelf());
    EXPECT_FALSE(hangarNode->activeSelf());
    SetBattleCount(2);
    Press("MainMenuBar/UAVCommand");
    EXPECT_FALSE(garageNode->activeSelf());
    EXPECT_TRUE(hangarNode->activeSelf());
    Press("MainMenuBar/HomeCommand");
    EXPECT_FALSE(garageNode->activeSelf());
    EXPECT_FALSE(hangarNode->activeSelf());
    Settle();
    EXPECT_TRUE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstEnterGarage));
}

TEST_F(MainMenuTest, APressOnAMissingOrCoveredWidgetIsRefusedAndSendsNothing)
{
    Frames(12);
    // Earlier warnings are dropped, so whatever is found after the tap was caused by the tap.
    warnings.clear();
    EXPECT_FALSE(Engine::UIDriver::Tap("MainMenuBar/NoSuchCommand"));
    ASSERT_FALSE(warnings.empty());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test: 0
    // means that the warning starts with the driver's name.
    EXPECT_EQ(warnings.back().rfind("UIDriver: ", 0), 0u) << warnings.back();

    Press("MainMenuBar/SettingCommand");
    Frames(2);
    EXPECT_EQ(OpenBox(), "SettingMessageBox");
    warnings.clear();
    // The garage button still exists under the box. The driver must refuse the tap because the
    // button is covered, not because it cannot be found.
    EXPECT_FALSE(Engine::UIDriver::Tap("MainMenuBar/GarageCommand")) << "the box covers the bar";
    EXPECT_FALSE(warnings.empty());
    Settle();
    EXPECT_EQ(Screens()->GetPeekStateName(), "HomeMessageBox");
    EXPECT_FALSE(FlagSet(NewUserTutorialAnalyticsFlag::TFirstEnterGarage)) << "no request went out";
    EXPECT_EQ(OpenBox(), "SettingMessageBox");
}

TEST_F(MainMenuTest, TheMaskEndsByItsRealTimeOutOrByTheReply)
{
    Frames(12);
    Menu()->maskTimeout = 2.0f;
    Menu()->StartMask();
    EXPECT_TRUE(Menu()->MaskRunning());
    // Scaled time does not run it down.
    Engine::Time::SetTimeScale(1.0f);
    StepRealSeconds(1.0f);
    EXPECT_TRUE(Menu()->MaskRunning());
    Menu()->StartMask(); // a running one is kept
    // Since the first start 1.0 + 1.2 = 2.2 s have passed, more than the 2 s allowed. Had the
    // second StartMask restarted the count, only 1.2 s would have run and the mask would still be
    // up.
    StepRealSeconds(1.2f);
    EXPECT_FALSE(Menu()->MaskRunning());

    // The reply's stop ends it early.
    Menu()->StartMask();
    EXPECT_TRUE(Menu()->MaskRunning());
    Menu()->StopMaskTask();
    EXPECT_FALSE(Menu()->MaskRunning());
    // Stopping a mask that is no longer running must change nothing, as a reply can arrive after
    // the time-out has already ended it.
    Menu()->StopMaskTask();
    EXPECT_FALSE(Menu()->MaskRunning());
}

TEST_F(MainMenuTest, TheMaskDoesNotOutliveTheMenu)
{
    Frames(12);
    Menu()->StartMask();
    // Reloading the scene replaces the menu while its mask is still running, so the checks below
    // look at the new menu and not at the one that started the mask.
    Engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    StepRealSeconds(31.0f); // the old menu's time-out would run here
    EXPECT_TRUE(Menu());
    EXPECT_FALSE(Menu()->MaskRunning());
}

TEST_F(MainMenuTest, TheBossFailHintEndsAfterFiveSecondsOfUnscaledTime)
{
    Frames(12);
    int fired = 0;
    auto sub = Menu()->FailedBossShowTrigger()->SetEvent.Subscribe([&fired] { ++fired; });
    Menu()->SetFailedBossShowing(true);
    // With the time scale at 0 any timer on scaled time stands still, so the hint can end only if
    // it counts unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    // At 60 steps a second, 240 steps are 4 s, so the hint must still show. The 70 steps that
    // follow bring the total to 310, about 5.17 s, just past the limit.
    for (int i = 0; i < 4 * 60; ++i) Step();
    EXPECT_TRUE(Menu()->FailedBossShowing());
    for (int i = 0; i < 70; ++i) Step();
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(Menu()->FailedBossShowing());
    // The trigger fires when the hint is shown; a second count would mean that hiding the hint had
    // fired it again.
    EXPECT_EQ(fired, 1);
}

TEST_F(MainMenuTest, TheBedScriptsTheRewardedVideosAndTheClock)
{
    // The scripted results are handed out in the order of the calls, whatever category is asked
    // for: the gold video gets the first and the diamond video the second.
    ScriptAds({AdsResult::Skipped, AdsResult::Finished});
    std::vector<AdsResult> results;
    auto record = [&results](AdsResult r) { results.push_back(r); };
    EXPECT_TRUE(AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeGold));
    AdvertisementHelper::ShowVideoAD(AdCategory::FreeGold, record);
    AdvertisementHelper::ShowVideoAD(AdCategory::FreeDiamond, record);
    EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::Skipped, AdsResult::Finished}));
    EXPECT_EQ(ads->shown.size(), 2u);
    // The second argument turns availability off, so the same category that could be shown before
    // is now reported as unavailable.
    ScriptAds({}, false);
    EXPECT_FALSE(AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeGold));

    SetClock("2024-03-05T23:59:00Z");
    EXPECT_EQ(Engine::DateTime::UtcNow().Day(), 5);
    // 61 s after 23:59:00 is 00:00:01 on the next day, so the scripted clock must advance with the
    // stepped real time and carry over into the new date.
    StepRealSeconds(61.0f);
    EXPECT_EQ(Engine::DateTime::UtcNow().Day(), 6);
}

// The director's view of the Home command.
class RecordingTutorial : public ITutorialManager {
public:
    // Stages and steps go into one list with a prefix for each kind, so their order relative to
    // each other can be checked too.
    std::vector<std::string> calls;
    GuideStageConfig current = GuideStageConfig::None;
    void AchiveStage(GuideStageConfig stage) override { calls.push_back("stage " + Engine::EnumToString(stage)); }
    void AchiveStep(GuideStepConfig step) override { calls.push_back("step " + Engine::EnumToString(step)); }
    bool InTutorialStep() const override { return false; }
    GuideStageConfig CurrentTutorialStage() const override { return current; }
};

TEST_F(MainMenuTest, HomeAsksADirectorForTheStagesInOrderSkippingTheSavedLeaves)
{
    Frames(12);
    auto director = std::make_shared<RecordingTutorial>();
    ITutorialManager::Install(director);
    // Saves one stage as already left. The expected calls below therefore hold no Stage7 entry,
    // while the stages around it are still asked for.
    GameStateManager::Instance().StateMsg()->SetTriggerTutorialState(
        static_cast<uint32_t>(TutorialStorageFlag::LeaveStage7UnlockWingmanAndEquip));
    Press("MainMenuBar/HomeCommand");
    // Home is already on top when it is pressed, so the director is asked even though no panel
    // changes. All the stages come first and the two steps last.
    EXPECT_EQ(director->calls,
              (Strings{"stage FirstGame", "stage IntroWorkshop", "stage IntroMarket", "stage GarageCarGachabox",
                       "stage Stage4GoUnlockCarAndEquip", "stage PutLevelOffLineCar", "stage HomeCarAnimAndSecondGame",
                       "stage WingmanGachaboxOne", "stage ThirdGame", "stage WingmanGachaboxTwo",
                       "stage Stage9GoUnlockWingmanAndEquip", "stage IntroDispatchMission", "step EnterHomeMenu",
                       "step ExitMarketOrEnterHomeMenu"}));
    // With a director the side buttons follow the saved progress of a fresh player.
    EXPECT_FALSE(Menu()->ShowMasterSystemButton());
    EXPECT_FALSE(Menu()->ShowDailyRewardButton());
}

} // namespace
