// The missions box, the seven-day sign-in and the radar station's dispatch missions through the real
// menu: claims pressed by path with the confirmation box that lists the granted rewards, the
// points bar's automatic claims, the sign-in over days on the settable clock, a dispatch from the
// radar station to its reward, and requests the server refuses.
#include "tests/meta/MenuTestBed.h"

#include "tests/client/MirrorTestSupport.h"

#include "client/models/DailyRewardItemModel.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/RewardItemModel.h"
#include "client/models/WingmanItemModel.h"
#include "client/startup/GlobalManager.h"
#include "core/util/TimeUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/DataContext.h"
#include "databinding/ICommand.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/State.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "meta/home/HomeViewModel.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/missions/DailyAndWeeklyMissionViewModel.h"
#include "meta/missions/DailyRewardViewModel.h"
#include "platform/ads/AdvertisementHelper.h"
#include "ui/shell/ScreenPanelsContainer.h"

using namespace Corvane::Zandrel;

namespace {

// The box constants end in a slash so that child names can be appended directly. Ensure has none,
// because it is compared whole with the name OpenBox() returns.
constexpr const char* MissionBox = "DailyAndWeeklyMissionMessageBox/";
constexpr const char* SignBox = "DailyRewardMessageBox/";
constexpr const char* DispatchBox = "DispatchMessageBox/";
constexpr const char* Ensure = "EnsureMessageBox";
constexpr const char* EnsureYes = "EnsureMessageBox/Frame/Layouts/CancelAndEnsure/YesCommand";

// Shared fixture for the missions, sign-in and dispatch tests. It adds waiting for a usable menu,
// presses that settle, and helpers that compare the confirmation box with the rewards in the
// server's reply.
class MissionsScreenTest : public MenuTestBed {
protected:
    // The base set-up ends as soon as the last loaded scene is "MainMenu", and the registry may
    // not take touches yet at that point. Without this wait of at most 60 frames (one second) a
    // first press could come too early.
    void SetUp() override
    {
        MenuTestBed::SetUp();
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
    }
    // A press followed by three frames, so that the request it queues has run and its pushes and
    // reply have arrived before the next line checks anything. A refused tap records a failure but
    // does not stop the test.
    void Tap(const std::string& path)
    {
        Press(path);
        Settle();
    }
    // Executes a command directly, past its widget, so a claim can be sent whatever the button
    // looks like. It does not step frames: a caller that expects an answer has to call Settle()
    // afterwards.
    static void Run(const std::shared_ptr<Corvane::DataBinding::ICommand>& command)
    {
        ASSERT_TRUE(command);
        command->Execute();
    }
    static std::shared_ptr<EnsureViewModel::RewardList> EnsureRewards()
    {
        return EnsureViewModel::Instance()->RewardItemModels();
    }
    // The item ids and amounts the confirmation box lists.
    static std::vector<std::pair<std::string, int32_t>> Listed()
    {
        // Gives the same shape and order as Pairs(), so comparing the two checks ids, amounts,
        // sequence and duplicates in one go.
        std::vector<std::pair<std::string, int32_t>> out;
        for (const auto& entry : *EnsureRewards()) out.emplace_back(entry->ItemID(), entry->Amount());
        return out;
    }
    static std::vector<std::pair<std::string, int32_t>> Pairs(const RewardList& rewards)
    {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const auto& r : rewards) out.emplace_back(r.ItemID, r.Amount);
        return out;
    }
    // Presses Yes and answers how many listed rewards flew.
    int YesAndCountFlights()
    {
        // The subscriptions must exist before Yes is pressed, because the flights are raised by
        // that press, and subs holds them until the count is returned. Entries without a fly event
        // are skipped, so a result equal to the number of granted rewards means that none lacked
        // one. It counts raises, not distinct entries.
        int flights = 0;
        std::vector<Engine::Subscription> subs;
        for (const auto& entry : *EnsureRewards())
            if (entry->FlyEvent()) subs.push_back(entry->FlyEvent()->Subscribe([&](bool) { ++flights; }));
        Tap(EnsureYes);
        return flights;
    }
    // Enters the menu again in the same run without passing through "Start". It waits for
    // homeViewModel as well as touch, since the callers go on to use the new menu's view models.
    // Fetch those through Registry() after this call instead of keeping ones from before.
    void ReloadMenu()
    {
        Engine::SceneManager::LoadScene("MainMenu");
        ASSERT_TRUE(
            StepUntil([] { return Registry() && Registry()->TouchEnabled() && Registry()->homeViewModel; }, 120));
        Settle();
    }
    // Takes local time, unlike SetClock(), which parses a text. The sign-in cases need this
    // because they turn on local midnight.
    static void SetLocalClock(int year, int month, int day, int hour, int minute)
    {
        Engine::Clock::Set(Engine::DateTime(year, month, day, hour, minute, 0, Engine::DateTimeKind::Local));
    }
};

// ---------------------------------------------------------------- missions box

TEST_F(MissionsScreenTest, DailyAndWeeklyClaimsListTheGrantedRewardsAndYesFliesThem)
{
    // A reset is asked for only when the save holds no daily missions, so missions already there
    // keep their progress.
    if (server->GetState()->DailyMissions().empty()) server->ResetAllDailyMission();
    Settle();
    auto& dailies = GameStateManager::Instance().DailyMissionItemModels();
    auto& weeklies = GameStateManager::Instance().WeeklyMissionItemModels();
    ASSERT_GT(dailies.Count(), 0);
    ASSERT_GT(weeklies.Count(), 0);
    // Both models are taken before the server documents change. The later IsDone() check therefore
    // also shows that a push updates the existing model instead of leaving this one stale.
    const auto daily = dailies[0];
    const auto weekly = weeklies[0];
    // Every dot already claimed: the points a claim grants ask for none, so the box lists the claim alone.
    for (const auto& [id, points] : server->GetState()->DailyPointsMissions())
        points->SetPointDotRewardsFlag(0xFFFFFFFFu);
    // Pairs each server document with its own mission's target. The value is set exactly to the
    // target and the state to Completed, since writing the document's value here is separate from
    // writing its state.
    for (const auto& [doc, target] :
         {std::pair{server->GetState()->DailyMissions().at(daily->MissionID()), daily->TargetValue()},
          std::pair{server->GetState()->WeeklyMissions().at(weekly->MissionID()), weekly->TargetValue()}}) {
        doc->SetCurrentValue(target);
        doc->SetState(MissionState::Completed);
    }
    // Edits made straight on the server's documents reach the mirrors only through a sync, and the
    // push needs the frames that Settle() steps.
    server->SyncState();
    Settle();
    ASSERT_TRUE(daily->IsDone());

    // Both subscriptions write to the same list, so it holds the rewards of the latest claim
    // reply, daily or weekly. It is declared before them and therefore outlives them.
    RewardList granted;
    auto reply = ClientService::Instance().ReplyClaimDailyMissionRewardEvent.Subscribe(
        [&](InventoryResult, MissionResult, int32_t, const RewardList& rewards) { granted = rewards; });
    auto weeklyReply = ClientService::Instance().ReplyClaimWeeklyMissionRewardEvent.Subscribe(
        [&](InventoryResult, MissionResult, int32_t, const RewardList& rewards) { granted = rewards; });

    Tap("HomeMessageBox/MissionButton/MissionCommand");
    ASSERT_EQ(OpenBox(), DailyAndWeeklyMissionViewModel::MessageBoxName);
    EXPECT_TRUE(IsShown(std::string(MissionBox) + "DailyPanel"));
    EXPECT_FALSE(IsShown(std::string(MissionBox) + "WeeklyPanel"));
    // Each mission's row is named by its mission id, which lets the test press the row belonging
    // to the model it holds.
    const std::string dailyEntry =
        std::string(MissionBox) + "DailyPanel/Missions/" + std::to_string(daily->MissionID());
    EXPECT_EQ(TextAt(dailyEntry + "/Name"), daily->MissionName());
    Tap(dailyEntry + "/ClaimRewardCommand");
    ASSERT_EQ(OpenBox(), Ensure);
    ASSERT_FALSE(granted.empty());
    EXPECT_EQ(Listed(), Pairs(granted));
    EXPECT_EQ(YesAndCountFlights(), static_cast<int>(granted.size()));
    // Yes closes only the confirmation box; the missions box it was opened over has to remain.
    EXPECT_FALSE(IsShown("EnsureMessageBox"));
    EXPECT_TRUE(IsShown("DailyAndWeeklyMissionMessageBox"));

    // The weekly switch shows its panel once; a second press changes nothing.
    const auto screen = Registry()->dailyAndWeeklyMissionViewModel;
    int switches = 0;
    // Counts change notices by property name: each logged line equal to DailyAndWeeklyPanelState
    // adds one. Two presses must give exactly 1, the first for the real switch and none for the
    // repeat.
    MirrorTest::PropertyLog log;
    log.Watch(*screen, "");
    Tap(std::string(MissionBox) + "Tabs/SwitchWeeklyPanelCommand");
    Tap(std::string(MissionBox) + "Tabs/SwitchWeeklyPanelCommand");
    for (const auto& line : log.Take()) switches += line == "DailyAndWeeklyPanelState";
    EXPECT_EQ(switches, 1);
    ASSERT_TRUE(IsShown(std::string(MissionBox) + "WeeklyPanel"));
    // Emptied so that the weekly comparison cannot pass on rewards left over from the daily claim.
    granted.clear();
    Tap(std::string(MissionBox) + "WeeklyPanel/Missions/" + std::to_string(weekly->MissionID()) +
        "/ClaimRewardCommand");
    ASSERT_EQ(OpenBox(), Ensure);
    EXPECT_EQ(Listed(), Pairs(granted));
    EXPECT_EQ(YesAndCountFlights(), static_cast<int>(granted.size()));

    // A claim the server refuses (already claimed) shows nothing.
    Run(weekly->ClaimRewardCommand());
    // The refusal also travels through the queue, so the check for no box means something only
    // after these frames.
    Settle();
    EXPECT_FALSE(IsShown("EnsureMessageBox"));
    Tap(std::string(MissionBox) + "CloseCommand");
    EXPECT_EQ(OpenBox(), "");
    Tap("HomeMessageBox/MissionButton/MissionCommand");
    EXPECT_TRUE(IsShown(std::string(MissionBox) + "WeeklyPanel")) << "the panel survives closing the box";
}

TEST_F(MissionsScreenTest, APointsChangeClaimsTheReachedDotsInOrderAndOutsideTheScreenWithoutABox)
{
    if (server->GetState()->DailyPointsMissions().empty()) server->ResetAllDailyMission();
    Settle();
    const auto screen = Registry()->dailyAndWeeklyMissionViewModel;
    const auto points = screen->DailyPointMissionItemModel();
    ASSERT_TRUE(points) << "a running points mission";
    const auto& dots = *points->DailyPointDotItemModels();
    ASSERT_GE(dots.Count(), 3);
    // The server's document for the same mission the screen shows. Points are raised here and the
    // client learns of them by push.
    auto doc = server->GetState()->DailyPointsMissions().at(points->MissionID());

    // Records each reply in order, refusals included, so the comparison below catches a repeated,
    // missing or misordered claim.
    std::vector<std::pair<InventoryResult, int32_t>> answers;
    auto reply = ClientService::Instance().ReplyClaimDailyPointRewardEvent.Subscribe(
        [&](InventoryResult result, int32_t index, const RewardList&) { answers.emplace_back(result, index); });
    Tap("HomeMessageBox/MissionButton/MissionCommand");
    // Takes the value of the second dot, so dots 0 and 1 are reached by a single push and neither
    // may be skipped.
    doc->SetCurrentValue(dots[1]->Point()); // past the first two dots at once
    server->SyncState();
    Settle();
    // One claim per dot is expected, in index order. With four dots the list reads Success 0,
    // Success 1, NotEnoughPoint 2, NotEnoughPoint 3: dots not yet reached are asked for too, and
    // it is the server that turns them down.
    std::vector<std::pair<InventoryResult, int32_t>> expected{{InventoryResult::Success, 0},
                                                              {InventoryResult::Success, 1}};
    for (int32_t i = 2; i < dots.Count(); ++i) expected.emplace_back(InventoryResult::NotEnoughPoint, i);
    EXPECT_EQ(answers, expected);
    EXPECT_TRUE(dots[0]->RewardClaimed());
    EXPECT_TRUE(dots[1]->RewardClaimed());
    EXPECT_FALSE(dots[2]->RewardClaimed());
    ASSERT_EQ(OpenBox(), Ensure) << "a granted dot opens the confirmation box once";
    Tap(EnsureYes);
    EXPECT_TRUE(IsShown(std::string(MissionBox) + "DailyPanel/PointsBar/Dots/0/Claimed"));

    // Without the missions screen (a level run, say) a reached dot is still granted, without a box.
    Tap(std::string(MissionBox) + "CloseCommand");
    // Removes the screen's object while its Ref is still held, then steps two frames so the
    // removal takes effect before the next push. The points model is held separately, so dots can
    // still be read afterwards.
    Engine::Object::Destroy(&screen->gameObject());
    Frames(2);
    // Cleared so that front() is the first reply to the new push. Only that reply is compared; any
    // later ones are left unchecked.
    answers.clear();
    doc->SetCurrentValue(dots[2]->Point());
    server->SyncState();
    Settle();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.front(), std::make_pair(InventoryResult::Success, 2));
    EXPECT_TRUE(dots[2]->RewardClaimed());
    EXPECT_EQ(OpenBox(), "");
}

// ---------------------------------------------------------------- sign-in

class SignInTest : public MissionsScreenTest {
protected:
    // Makes HoldDailyReward() return before it sets isPopDailyReward, so the start-up leaves the
    // box free to open by itself.
    bool PopsDailyReward() const override { return true; }
    // Looked up on each call, so it yields the current menu's view model after ReloadMenu().
    static Engine::Ref<DailyRewardViewModel> SignIn() { return Registry()->dailyRewardViewModel; }
    // A missing widget, or one without a Button, also reads as not interactable.
    static bool Interactable(const std::string& path)
    {
        const auto go = Engine::UIDriver::Find(path);
        const auto button = go ? go->GetComponent<Engine::Button>() : Engine::Ref<Engine::Button>();
        return button && button->interactable();
    }
    // The days that read current, by day number.
    static std::vector<int32_t> CurrentDays()
    {
        // Returns a list instead of a single day, so a check also notices two days marked current
        // at once, or none.
        std::vector<int32_t> days;
        for (const auto& day : *SignIn()->SignInItemList())
            if (day->IsCurrentSign()) days.push_back(day->Day());
        return days;
    }
    // Writes the sign state on the server's player and pushes it, so the client takes it in as it
    // would any other server change. The clock is left alone; set it first, as whether a day is
    // due depends on both.
    void SetSigned(int32_t days, Engine::DateTime last)
    {
        server->GetPlayer()->SetSignDays(days);
        server->GetPlayer()->SetLastSignTime(last);
        server->SyncPlayer();
        Settle();
    }
    // Counts every sign reply, whatever its result. The subscription is made when the fixture is
    // constructed, ahead of SetUp(), so a sign sent during start-up would be counted too.
    int signReplies = 0;
    Engine::Subscription replies = ClientService::Instance().ReplyClaimDailyRewardEvent.Subscribe(
        [this](DailyRewardResult, const std::shared_ptr<RewardReplyMessage>&) { ++signReplies; });
};

TEST_F(SignInTest, TheFirstDayPopsTheBoxOnceSignsOnceAndClosesWhenTheRewardHasFlown)
{
    ASSERT_TRUE(StepUntil([] { return OpenBox() == ScreenPanelsContainer::DailyRewardMessageBox; }, 120))
        << "the new player can sign: the box pops";
    // This flag is what keeps the box from popping a second time. It survives a reload of the
    // menu, which the checks after ReloadMenu() rely on.
    EXPECT_TRUE(GlobalManager::Instance()->isPopDailyReward);
    EXPECT_EQ(SignIn()->CurrentDay(), 1);
    EXPECT_EQ(CurrentDays(), std::vector<int32_t>{1});
    // The banner state is a set of bits, one per opener, so only the sign-in bit is tested. It is
    // set while the box is open and has to be gone once the box has closed.
    EXPECT_TRUE(AdvertisementHelper::OpenBannerState() &
                static_cast<uint32_t>(AdvertisementHelper::OpenBannerType::DailySignIn));
    EXPECT_TRUE(Interactable(std::string(SignBox) + "SignCommand"));

    // The gold, the day's model and the flight subscription are all taken before the press,
    // because the reply and the pushed player arrive within that one Tap().
    const int64_t gold = PlayerCharacter::Instance().Gold();
    const auto day1 = (*SignIn()->SignInItemList())[0];
    int flights = 0;
    auto fly = day1->GoldFlyTrigger()->Subscribe([&](bool) { ++flights; });
    Tap(std::string(SignBox) + "SignCommand");
    EXPECT_EQ(signReplies, 1);
    EXPECT_EQ(PlayerMirror().SignDays(), 1);
    EXPECT_EQ(flights, 1) << "the pushed day fires its reward's flight";
    EXPECT_GT(PlayerCharacter::Instance().Gold(), gold);
    EXPECT_TRUE(day1->IsSignIn());
    // One sign turns off both buttons, the plain one and the video one, so the same day cannot be
    // signed again by the other route.
    EXPECT_FALSE(Interactable(std::string(SignBox) + "SignCommand"));
    EXPECT_FALSE(Interactable(std::string(SignBox) + "MultipleRewardSignCommand"));
    // Nothing is pressed here: the box has to close by itself within 240 frames, four seconds at
    // 60 frames a second.
    ASSERT_TRUE(StepUntil([] { return OpenBox().empty(); }, 240)) << "the end of the flight closes the box";
    EXPECT_TRUE(day1->FlyDone());
    EXPECT_FALSE(AdvertisementHelper::OpenBannerState() &
                 static_cast<uint32_t>(AdvertisementHelper::OpenBannerType::DailySignIn));

    // Back in the menu in the same run: signed today, nothing is current and the box stays shut.
    ReloadMenu();
    // Half a second of frames gives a box that wrongly pops again the time to appear before it is
    // ruled out.
    Frames(30);
    EXPECT_EQ(OpenBox(), "");
    EXPECT_TRUE(CurrentDays().empty());
    EXPECT_FALSE(SignIn()->CanGetAward());
    EXPECT_TRUE(SignIn()->SignInComplete());
    // The current day stays at 1 because one day is signed and none is due; it moves to 2 only
    // when the next day can be signed.
    EXPECT_EQ(SignIn()->CurrentDay(), 1);
}

TEST_F(SignInTest, TheClockDecidesWhetherADayCanBeSigned)
{
    ASSERT_TRUE(StepUntil([] { return OpenBox() == ScreenPanelsContainer::DailyRewardMessageBox; }, 120));
    Tap(std::string(SignBox) + "CloseCommand");
    ASSERT_EQ(OpenBox(), "");
    // One row of the table: the days signed and the time of the last sign, the time it is now, and
    // what the menu must then report. The last field expects the state in which no day is left to
    // sign.
    struct Case {
        const char* name;
        int32_t signedDays;
        int lastDay, lastHour, lastMinute; // March 2024, local time
        int nowDay, nowHour, nowMinute;
        bool canSign;
        int32_t currentDay;
        std::vector<int32_t> current;
        bool allClaimed;
    };
    // The calendar date decides, not the hours passed. A sign on the 6th at 23:59 allows another
    // on the 7th at 00:01, two minutes later, while 08:00 to 22:00 on one date does not. A last
    // sign dated after the clock allows none either. The current day is the signed count plus one
    // when a sign is due (2 gives 3) and the count itself when it is not (2 stays 2), except that
    // seven signed days read 8 on a new day.
    const std::vector<Case> cases = {
        {"the next morning", 2, 5, 10, 0, 6, 9, 0, true, 3, {3}, false},
        {"one minute before midnight", 3, 5, 10, 0, 6, 23, 59, true, 4, {4}, false},
        {"one minute after midnight", 4, 6, 23, 59, 7, 0, 1, true, 5, {5}, false},
        {"later the same day", 2, 6, 8, 0, 6, 22, 0, false, 2, {}, false},
        {"the clock set back a day", 2, 7, 9, 0, 6, 9, 0, false, 2, {}, false},
        {"day seven is due", 6, 5, 9, 0, 6, 9, 0, true, 7, {7}, false},
        {"all seven signed, a new day", 7, 5, 9, 0, 6, 9, 0, false, 8, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the clock first, then the server's player, then the reload, so that
        // the new menu is built with both already in place.
        SetLocalClock(2024, 3, c.nowDay, c.nowHour, c.nowMinute);
        SetSigned(c.signedDays,
                  Engine::DateTime(2024, 3, c.lastDay, c.lastHour, c.lastMinute, 0, Engine::DateTimeKind::Local));
        ReloadMenu();
        EXPECT_EQ(SignIn()->CanGetAward(), c.canSign);
        EXPECT_EQ(SignIn()->ClaimedAllDailyReward(), c.allClaimed);
        EXPECT_EQ(Menu()->ClaimedAllDailyReward(), c.allClaimed);
        EXPECT_EQ(SignIn()->CurrentDay(), c.currentDay);
        EXPECT_EQ(CurrentDays(), c.current);
        if (c.allClaimed) EXPECT_FALSE(SignIn()->CurrencyReward());
        EXPECT_EQ(OpenBox(), "") << "the box pops once per run";

        Tap("HomeMessageBox/DailyRewardButton/OpenCommand");
        ASSERT_EQ(OpenBox(), ScreenPanelsContainer::DailyRewardMessageBox);
        EXPECT_EQ(Interactable(std::string(SignBox) + "SignCommand"), c.canSign);
        EXPECT_EQ(Interactable(std::string(SignBox) + "MultipleRewardSignCommand"), c.canSign);
        // The reply count runs on through all the cases, so each one compares against its own
        // starting value.
        const int before = signReplies;
        // Calls the driver directly because in some rows the tap has to be refused, and Press()
        // would report that as a failure. The driver's own answer must match canSign.
        EXPECT_EQ(Engine::UIDriver::Tap(std::string(SignBox) + "SignCommand"), c.canSign);
        Settle();
        EXPECT_EQ(signReplies, before + (c.canSign ? 1 : 0)) << "a sign is sent only while one is due";
        EXPECT_EQ(PlayerMirror().SignDays(), c.signedDays + (c.canSign ? 1 : 0));
        EXPECT_FALSE(Engine::UIDriver::Tap(std::string(SignBox) + "SignCommand")) << "off after the sign";
        Settle();
        EXPECT_EQ(signReplies, before + (c.canSign ? 1 : 0)) << "a second press sends nothing";
        // Shuts the box so that the next case starts with none open; its check after the reload
        // expects an empty OpenBox().
        Boxes()->CloseCurrentMessagebox(true);
        Frames(2);
    }
}

TEST_F(SignInTest, TheVideoSignNeedsAFinishedVideo)
{
    ASSERT_TRUE(StepUntil([] { return OpenBox() == ScreenPanelsContainer::DailyRewardMessageBox; }, 120));
    const std::string video = std::string(SignBox) + "MultipleRewardSignCommand";
    // The script has to name Skipped, since the provider answers Finished once its list is empty.
    // The answer comes inside Show(), so the frames in Tap() are enough for a sign to be sent and
    // answered.
    ScriptAds({AdsResult::Skipped});
    Tap(video);
    EXPECT_EQ(signReplies, 0) << "skipped: nothing sent, the button stays";
    EXPECT_TRUE(Interactable(video));
    ScriptAds({AdsResult::Finished});
    Tap(video);
    EXPECT_EQ(signReplies, 1);
    // Exactly one day is signed across both videos, so the skipped one has left nothing behind to
    // be counted later.
    EXPECT_EQ(PlayerMirror().SignDays(), 1);
    EXPECT_FALSE(Interactable(video));
}

// ---------------------------------------------------------------- dispatch

class DispatchTest : public MissionsScreenTest {
protected:
    // Gives the server two unlocked level 1 wingmen and two tokens of each kind, then syncs so the
    // menu knows of them before a panel opens. A start spends one token, so the starting stock
    // covers it and the change can be measured.
    void SetUp() override
    {
        MissionsScreenTest::SetUp();
        for (const char* id : {"W1", "W2"}) {
            auto& wingman = *server->GetInventory()->WingmanItems().at(id);
            wingman.SetLockStatus(ItemLockStatus::Unlock);
            wingman.SetLevel(1);
        }
        server->GetInventory()->AddFragmentItem("DispatchToken_One", 2);
        server->GetInventory()->AddFragmentItem("DispatchToken_Two", 2);
        server->SyncInventory();
        Settle();
        radar = Registry()->homeViewModel->HomeRadarStation();
        ASSERT_TRUE(radar);
    }
    // Tokens() and Away() read the server's inventory, not the mirror, so they show what the
    // server has really done. Mission() reads the client's side.
    int64_t Tokens(const std::string& id) const { return server->GetInventory()->FragmentItems().at(id)->Amount(); }
    bool Away(const std::string& id) const { return server->GetInventory()->WingmanItems().at(id)->Dispatch(); }
    static std::shared_ptr<HomeDispatchMissionItemModel> Mission(int32_t id)
    {
        return GameStateManager::Instance().GetHomeDispatchMissionItemModel(id);
    }
    // Names the chooser's wingman views by wingman id, so that they are pressed by path.
    static void NameWingmanViews()
    {
        // Follows each child view's data context to its chooser entry and on to the bound wingman,
        // then renames the view to that id. Views with no wingman behind them keep their names.
        // The views must already exist, so this runs only after the chooser has been open for a
        // few frames.
        const auto list = Engine::UIDriver::Find("ChooseItemMessageBox/Wingmen");
        ASSERT_TRUE(list);
        for (int32_t i = 0; i < list->transform().childCount(); ++i) {
            auto& view = list->transform().GetChild(i).gameObject();
            const auto context = view.GetComponent<Corvane::DataBinding::DataContext>();
            const auto entry =
                context ? std::dynamic_pointer_cast<ChooseItemModel>(context->Source().AsObject()) : nullptr;
            const auto wingman = entry ? std::dynamic_pointer_cast<WingmanItemModel>(entry->BindObject()) : nullptr;
            if (wingman) view.SetName(wingman->ItemID());
        }
    }
    // Finds the chooser's entry for a wingman id, or null when none is bound to it. Entries bound
    // to something else fail the cast and are passed over.
    static std::shared_ptr<ChooseItemModel> EntryOf(const std::string& id)
    {
        for (const auto& entry : *Registry()->chooseItemViewModel->ChooseWingmanItemModels()) {
            const auto wingman = std::dynamic_pointer_cast<WingmanItemModel>(entry->BindObject());
            if (wingman && wingman->ItemID() == id) return entry;
        }
        return nullptr;
    }
    // Needs the dispatch box to be open, with its slots named by mission id. The views are named
    // on each opening, after two more frames, so paths such as "ChooseItemMessageBox/Wingmen/W1"
    // work only through this helper.
    void OpenChooser(int32_t missionID)
    {
        Tap(std::string(DispatchBox) + "Slots/" + std::to_string(missionID) + "/OpenChooseWingmanCommand");
        ASSERT_EQ(OpenBox(), ChooseItemViewModel::MessageBoxName);
        Frames(2);
        NameWingmanViews();
    }
    std::shared_ptr<HomeRadarStationItemModel> radar;
    std::vector<std::pair<InventoryResult, std::string>> starts;
    // Keeps the result and wingman id of each start reply, refusals included. An empty list
    // therefore means that no start was answered, not merely that none succeeded.
    Engine::Subscription startReplies = ClientService::Instance().ReplyClaimStartDispatchMissionEvent.Subscribe(
        [this](InventoryResult result, MissionResult, int32_t, const std::string& id) {
            starts.emplace_back(result, id);
        });
};

TEST_F(DispatchTest, AWingmanGoesOutAndItsRewardFliesOnlyWhenTheServerGrantsIt)
{
    Tap("HomeMessageBox/Buildings/RadarStation/OpenDispatchPanelCommand");
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::DispatchMessageBox);
    EXPECT_TRUE(radar->InDispatchPanel());
    EXPECT_EQ(Registry()->homeViewModel->CurChooseBuildType(), HomeBuildType::RadarStation);
    const auto mission = Mission(1);
    ASSERT_TRUE(mission);
    EXPECT_EQ(TextAt(std::string(DispatchBox) + "Slots/1/Name"), mission->MissionName());

    // Read before the chooser opens, so that the check after the start measures exactly one token
    // spent.
    const int64_t tokens = Tokens("DispatchToken_One");
    OpenChooser(1);
    EXPECT_TRUE(radar->InChooseItemPanel());
    Tap("ChooseItemMessageBox/Wingmen/W1");
    Tap("ChooseItemMessageBox/EnsureCommand");
    // Compares the whole list, so a second start sent by the same confirmation would fail here.
    ASSERT_EQ(starts, (std::vector<std::pair<InventoryResult, std::string>>{{InventoryResult::Success, "W1"}}));
    EXPECT_EQ(Tokens("DispatchToken_One"), tokens - 1) << "the slot's material is spent";
    EXPECT_TRUE(Away("W1"));
    EXPECT_FALSE(radar->InChooseItemPanel());
    EXPECT_FALSE(IsShown(ChooseItemViewModel::MessageBoxName));
    EXPECT_TRUE(IsShown("DispatchMessageBox"));
    EXPECT_EQ(mission->CurDispatchItemID(), "W1");
    // The mission must point to the very object that the chooser's entry is bound to, not to an
    // equal copy.
    EXPECT_EQ(mission->CurDispatchItemModel(), EntryOf("W1")->BindObject());
    EXPECT_EQ(mission->CurMissionState(), MissionState::Underway);
    EXPECT_TRUE(IsShown(std::string(DispatchBox) + "Slots/1/Away/RemainTime"));

    // Claimed early: the server refuses, nothing flies and no box opens.
    int flights = 0;
    // The same counter serves both claims: it has to stay at 0 through the refused one and reach 1
    // with the granted one.
    auto fly = mission->FlyEvent()->Subscribe([&](bool) { ++flights; });
    Run(mission->ClaimRewardCommand());
    Settle();
    EXPECT_EQ(flights, 0);
    EXPECT_FALSE(IsShown("EnsureMessageBox"));

    // Past the mission's time the next countdown refresh shows it done.
    Engine::Clock::Advance(Engine::TimeSpan::FromMinutes(radar->OverriteMissionTime() + 1));
    // 70 frames of 1/60 second are about 1.17 seconds, so at least one refresh falls within them.
    // With fewer than 60 the state could still read Underway.
    Frames(70); // the countdown refreshes once a second while the box is open
    EXPECT_EQ(mission->CurMissionState(), MissionState::Completed);
    // The clock is a minute past the end, and the text has to stop at zero instead of running on
    // below it.
    EXPECT_EQ(mission->RemainTimeString(), "00:00:00");
    RewardList granted;
    auto claim = ClientService::Instance().ReplyClaimDispatchMissionRewardEvent.Subscribe(
        [&](InventoryResult, MissionResult, int32_t, const RewardList& rewards) { granted = rewards; });
    const int64_t gold = PlayerCharacter::Instance().Gold();
    Tap(std::string(DispatchBox) + "Slots/1/Away/ClaimRewardCommand");
    EXPECT_EQ(flights, 1) << "the gold reward flies on the granted claim";
    ASSERT_EQ(OpenBox(), Ensure);
    ASSERT_FALSE(granted.empty());
    EXPECT_EQ(Listed(), Pairs(granted));
    EXPECT_GT(PlayerCharacter::Instance().Gold(), gold);
    EXPECT_FALSE(Away("W1"));
    // After the claim the slot is back to its unstarted state and the wingman is home again.
    EXPECT_EQ(mission->State(), MissionState::UnStart);
    EXPECT_EQ(YesAndCountFlights(), static_cast<int>(granted.size()));
    EXPECT_TRUE(IsShown("DispatchMessageBox"));
    Tap(std::string(DispatchBox) + "CloseDispatchPanelCommand");
    EXPECT_EQ(OpenBox(), "");
    // Closing has to clear every panel bit and the chosen building, the two things that opening
    // the box had set.
    EXPECT_EQ(radar->CurHomeRadarStationPanelFlag(), 0u);
    EXPECT_EQ(Registry()->homeViewModel->CurChooseBuildType(), HomeBuildType::None);
}

TEST_F(DispatchTest, ATakeOutThenConfirmSendsNothingAndSpendsNothing)
{
    const int64_t tokens = Tokens("DispatchToken_Two");
    Tap("HomeMessageBox/Buildings/RadarStation/OpenDispatchPanelCommand");
    OpenChooser(2);
    const auto entry = EntryOf("W2");
    ASSERT_TRUE(entry);
    auto& chooser = *Registry()->chooseItemViewModel;
    const auto slot = (*chooser.ChooseItemGridModels())[0];
    // The order counts: the entry is selected, prepared for putting, and then the slot takes it
    // in. The check that follows makes sure the wingman really was in the slot, as otherwise
    // taking it out would prove nothing.
    Run(entry->SelectCommand);
    Run(entry->PreparePutCommand);
    Run(slot->ReplaceCommmand);
    ASSERT_EQ(slot->CurPutItemModel(), entry);
    Run(slot->ClickCommand);      // the put wingman selected in its slot
    Run(entry->CancelPutCommand); // and taken out
    ASSERT_NE(slot->CurPutItemModel(), entry);
    // Confirming with the slot emptied still closes the chooser and returns to the dispatch box,
    // but sends no start.
    Tap("ChooseItemMessageBox/EnsureCommand");
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(Tokens("DispatchToken_Two"), tokens);
    EXPECT_FALSE(Away("W2"));
    EXPECT_TRUE(IsShown("DispatchMessageBox"));
    EXPECT_FALSE(radar->InChooseItemPanel());

    // Closed from outside, both boxes give their bits back and open again.
    OpenChooser(2);
    // The chooser lies on top, so the first close takes it and clears its bit; the second takes
    // the dispatch box and leaves the flag at 0. A bit left set would make the station believe a
    // panel was still open.
    Boxes()->CloseCurrentMessagebox(true);
    Frames(2);
    EXPECT_FALSE(radar->InChooseItemPanel());
    Boxes()->CloseCurrentMessagebox(true);
    Frames(2);
    EXPECT_EQ(radar->CurHomeRadarStationPanelFlag(), 0u);
    Tap("HomeMessageBox/Buildings/RadarStation/OpenDispatchPanelCommand");
    EXPECT_TRUE(IsShown("DispatchMessageBox"));
}

TEST_F(DispatchTest, HostileStartsAndRepliesChangeNothing)
{
    // Requests go straight to the service, past the chooser, which offers only its own entries.
    auto& service = ClientService::Instance().ServerService();
    const int64_t tokens = Tokens("DispatchToken_One");
    // Only the id changes between the passes. Each request must be answered once, with
    // InvalidItemID, and must cost no token and leave the mission unstarted.
    for (const std::string& id : {std::string(), std::string("W9"), std::string("C1")}) {
        SCOPED_TRACE(id);
        starts.clear();
        service.ClaimStartDispatchMission(1, id);
        Settle();
        // Stops the test unless there is exactly one reply, which also protects the read of
        // starts[0].
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].first, InventoryResult::InvalidItemID);
        EXPECT_EQ(Tokens("DispatchToken_One"), tokens);
        EXPECT_EQ(Mission(1)->State(), MissionState::UnStart);
    }
    // A granted claim for a mission the menu does not know opens nothing and flies nothing.
    int flights = 0;
    std::vector<Engine::Subscription> subs;
    // Listens on every dispatch mission the client holds, so a reward credited to the wrong
    // mission would be noticed as well.
    for (const auto& [id, mission] : GameStateManager::Instance().HomeDispatchMissionItemModelDic())
        subs.push_back(mission->FlyEvent()->Subscribe([&](bool) { ++flights; }));
    // Raises the reply on the client directly, without any request to the server. Both results say
    // Success and a reward is attached, so the unknown mission id 99 is the only reason left for
    // nothing to happen.
    ClientService::Instance().RaiseReplyClaimDispatchMissionRewardEvent(
        InventoryResult::Success, MissionResult::Success, 99, RewardList{Reward(ItemType::Currency, "Gold_One", 5)});
    Frames(2);
    EXPECT_EQ(flights, 0);
    EXPECT_EQ(OpenBox(), "");
}

} // namespace
