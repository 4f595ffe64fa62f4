// Level rivals, the master reward and the offline grids: rival renewal with a seeded generator, the
// daily rival roll, the master timer and its notice, the grid request as a table, and the offline
// timers on the settable clock stepped in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/text/Localization.h"
#include "platform/ILocalNotificationService.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::TimeUtility;
using Engine::DateTime;
using Engine::TimeSpan;

// Takes the place of the notification service and writes each call as one line of text, so a test
// can compare the id, texts, delay and repetition in a single string.
struct RecordingNotifications : ILocalNotificationService {
    Strings calls;
    void CancelNotification(int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
    void ShowNotification(int32_t id, const std::string& app, const std::string& title, const std::string& text,
                          int64_t delay, bool repeat) override
    {
        calls.push_back("show " + std::to_string(id) + " " + app + "|" + title + "|" + text + " " +
                        std::to_string(delay) + (repeat ? " daily" : " once"));
    }
};

// Runs the rules on a fixed clock that moves with the stepped frames, and adds helpers that put
// chapters and cars into a wanted state by writing to the documents directly.
class RivalRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        // The clock and the notification recorder are in place before Start(), so the server's own
        // start already sees the fixed noon time and the recorder.
        Engine::Clock::Set(DateTime(2026, 6, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        // Engine::Step now moves the clock too. Timers count stepped time while due times are
        // compared with the clock, so the tests need both to advance together.
        Engine::Clock::SetFollowFrames(true);
        ILocalNotificationService::Install(notifications);
        Start();
        // Turns the reply into text such as "Success 1 1 C1", which the tests then find in Take()
        // as "reply Success 1 1 C1".
        OnReply(ClientService::Instance().ReplyChangeLevelOffLineGridItemEvent,
                [](InventoryResult r, int32_t level, int32_t grid, const std::string& item) {
                    return Engine::EnumToString(r) + " " + std::to_string(level) + " " + std::to_string(grid) + " " +
                           item;
                });
    }
    void TearDown() override
    {
        ILocalNotificationService::Install(nullptr);
        Engine::Clock::SetFollowFrames(false);
        RuleTest::RuleTest::TearDown();
    }

    std::shared_ptr<LevelState> Chapter(int32_t id) { return StateDoc().GetLevelState(id); }
    // Unlocks the car in the inventory document, because a locked one is refused on a grid. The id
    // must exist there, since the result is used without a check.
    std::shared_ptr<CharacterItem> Car(const std::string& id, int32_t level = 1, int32_t breakThrough = 0)
    {
        auto car = InventoryDoc().GetCharacterItem(id);
        car->SetLockStatus(ItemLockStatus::Unlock);
        car->SetLevel(level);
        car->SetBreakThroughTime(breakThrough);
        return car;
    }
    // A grid that never had a car and one that was emptied both read as "". A grid without a state
    // makes at() throw.
    std::string Grid(int32_t id) { return StateDoc().LevelOffLineGridStates().at(id)->FillItemID().value_or(""); }
    // Occupies chapter 1 (master: one hour) with its reward waiting since `waited` ago.
    std::shared_ptr<LevelState> Occupy(TimeSpan waited, MissionState claim = MissionState::UnStart)
    {
        auto chapter = Chapter(1);
        chapter->SetAttackByPlayer(true);
        chapter->SetClaimState(claim);
        // The waiting time is set by moving the last claim into the past: 50 minutes waited out of
        // the hour leaves 10.
        chapter->SetLastClaimTime(TimeUtility::Now() - waited);
        return chapter;
    }
    // Steps real time (and the clock with it) by `step` seconds until `seconds` have passed.
    static void StepSeconds(double seconds, float step = 0.5f)
    {
        // Rounds up to whole steps: 595 seconds at 5 make 119 steps, while a length that is no
        // multiple of the step overshoots it.
        for (double t = 0; t < seconds; t += step) Engine::Step(step);
    }
    // Both ends count as inside, so a value dated exactly at the limit or exactly now passes.
    static bool Between(DateTime value, DateTime from, DateTime to) { return from <= value && value <= to; }

    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
};

// Renewal needs more than the 2 hours of Update_Short: exactly 2 hours ago changes nothing. The
// new date is drawn from the past, so it is checked against a range and not one value.
TEST_F(RivalRulesTest, ADueRivalIsRenewedAndBackDatedWithinItsLimit)
{
    // Chapter 1's master offers Update_Short (2 hours) and Update_Long.
    struct Case {
        double hoursAgo;
        bool renewed;
        // The greatest age the new date may have. After 3 hours it may lie up to 3 hours back,
        // after 5 hours only 2. It has no meaning in rows that are not renewed.
        double limitHours;
    } cases[] = {{3, true, 3}, {5, true, 2}, {1.5, false, 0}, {2, false, 0}};
    const auto& names = Data().nameDataList;
    const auto& icons = Data().headNameList;
    for (const Case& c : cases) {
        // Several seeds test the ranges on different draws, and the seed is in the label so that a
        // failing draw can be repeated.
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            server->Random().seed(seed);
            // Nothing steps the engine inside the loop, so this stays the time that the server
            // sees during the check.
            const DateTime now = TimeUtility::Now();
            auto chapter = Chapter(1);
            chapter->SetAiDurationID(std::string("Update_Short"));
            chapter->SetAiName(std::string("Old"));
            chapter->SetLastAIDate(now - TimeSpan::FromHours(c.hoursAgo));
            server->CheckLevelAIPlayer();
            const std::string label = std::to_string(c.hoursAgo) + " h, seed " + std::to_string(seed);
            // Name and date must both be untouched; the date alone would not show a rival replaced
            // in place.
            if (!c.renewed) {
                EXPECT_EQ(chapter->AiName(), std::optional<std::string>("Old")) << label;
                EXPECT_EQ(chapter->LastAIDate(), now - TimeSpan::FromHours(c.hoursAgo)) << label;
                continue;
            }
            EXPECT_TRUE(Between(chapter->LastAIDate(), now - TimeSpan::FromHours(c.limitHours), now)) << label;
            EXPECT_EQ(chapter->AiDurationID(), std::optional<std::string>("Update_Short")) << label;
            // Names and icons are drawn from the data lists. A missing name reads as "" and fails
            // here unless the list itself holds an empty one.
            EXPECT_NE(std::find(names.begin(), names.end(), chapter->AiName().value_or("")), names.end()) << label;
            EXPECT_NE(std::find(icons.begin(), icons.end(), chapter->AiHeadIcon().value_or("")), icons.end()) << label;
            EXPECT_TRUE(chapter->AiLevel() >= 1 && chapter->AiLevel() <= 4) << label;
            for (const int32_t level :
                 {chapter->CenterLauncherLevel(), chapter->TopLancherLevel(), chapter->LeftLauncherLevel(),
                  chapter->RightLauncherLevel(), chapter->ArmorLevel()})
                EXPECT_TRUE(level >= 1 && level <= 3) << label;
        }
    }
}

// Chapter 2 has neither a config nor a date, so its first renewal must choose one of the configs
// its master offers. Chapter 3 is just as overdue but held by the player, so its rival stays.
TEST_F(RivalRulesTest, TheFirstRenewalKeepsItsConfigAndAnOccupiedChapterIsSkipped)
{
    const DateTime now = TimeUtility::Now();
    auto free = Chapter(2);
    free->SetAiDurationID(std::nullopt);
    free->SetLastAIDate(DateTime());
    auto held = Chapter(3);
    held->SetAttackByPlayer(true);
    held->SetAiName(std::string("Kept"));
    held->SetLastAIDate(DateTime());
    server->CheckLevelAIPlayer();

    const std::string config = free->AiDurationID().value_or("");
    const auto& offered = Data().GetLevelMasterData("Master2")->UpdateConfig;
    EXPECT_NE(std::find(offered.begin(), offered.end(), config), offered.end()) << config;
    // Years since the zero date: the limit is the config's own Duration.
    EXPECT_TRUE(Between(free->LastAIDate(), now - Data().GetMasterUpdateConfig(config)->Duration, now));
    EXPECT_EQ(held->AiName(), std::optional<std::string>("Kept"));
    EXPECT_EQ(held->LastAIDate(), DateTime());

    // The same seed gives the same rivals.
    const std::string name = free->AiName().value_or("");
    // The date has to be zeroed before each check. Otherwise the chapter would not be due, the
    // name would simply stay, and the comparison would pass without a draw.
    free->SetLastAIDate(DateTime());
    server->Random().seed(7);
    server->CheckLevelAIPlayer();
    const std::string first = free->AiName().value_or("");
    free->SetLastAIDate(DateTime());
    server->Random().seed(7);
    server->CheckLevelAIPlayer();
    EXPECT_EQ(free->AiName().value_or(""), first);
    // Guards the value_or("") reads: a chapter left without a name would otherwise go unnoticed.
    EXPECT_FALSE(name.empty());
}

TEST_F(RivalRulesTest, AChapterWithoutAMasterRowIsSkipped)
{
    // Points chapter 1 at a master id without a row for the length of this scope.
    ScopedRow<int32_t, LevelData> noMaster(Data().levelDataDictionary, 1,
                                           [](LevelData& d) { d.LevelMasterID = "Master_None"; });
    Chapter(1)->SetAiName(std::string("Old"));
    Chapter(1)->SetLastAIDate(DateTime());
    // Chapter 2 is made due as well, to show that the bad row skips one chapter and does not end
    // the loop.
    Chapter(2)->SetLastAIDate(DateTime());
    server->CheckLevelAIPlayer();
    EXPECT_EQ(Chapter(1)->AiName(), std::optional<std::string>("Old"));
    EXPECT_GT(Chapter(2)->LastAIDate(), DateTime()) << "the other chapters are renewed";
    const auto messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("chapter 1 has no master row") != std::string::npos;
    }));
}

TEST_F(RivalRulesTest, TheDailyRollDrawsTheOccupiedChaptersCounts)
{
    // Equal ends fix the attack count at 3, while 5 to 6 leaves a draw in which both ends are
    // allowed.
    ScopedRow<std::string, LevelMasterData> ranges(Data().levelMasterDataDictionary, "Master1", [](LevelMasterData& d) {
        d.AIAttackProbability = {3, 3};
        d.AIRobbedProbability = {5, 6};
    });
    // -1 lies outside both ranges, so finding it again proves that no draw was stored.
    StateDoc().SetAIAttackAmount(-1);
    StateDoc().SetAIRobbedAmount(-1);
    server->DailyResetAIStatus();
    EXPECT_EQ(StateDoc().AIAttackAmount(), -1) << "no occupied chapter: nothing";
    Occupy(TimeSpan());
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        server->Random().seed(seed);
        server->DailyResetAIStatus();
        EXPECT_EQ(StateDoc().AIAttackAmount(), 3);
        EXPECT_TRUE(StateDoc().AIRobbedAmount() == 5 || StateDoc().AIRobbedAmount() == 6);
    }
}

// Covers both ways at the start of play: a wait of 61 minutes is over and completes inside the
// call, while 50 minutes leave 600 seconds for the timer.
TEST_F(RivalRulesTest, TheMasterRewardCompletesAfterItsWaitingTime)
{
    // Waited longer than the hour: complete at once, no timer.
    auto chapter = Occupy(TimeSpan::FromMinutes(61));
    server->BeginGameCheckMasterRewardTask();
    EXPECT_EQ(chapter->ClaimState(), MissionState::Completed);
    EXPECT_FALSE(server->MasterRewardRunning());

    // Ten minutes left: the timer completes it, saves and pushes the state.
    chapter = Occupy(TimeSpan::FromMinutes(50));
    server->BeginGameCheckMasterRewardTask();
    EXPECT_TRUE(server->MasterRewardRunning());
    // Stops 5 seconds before the timer is due; the 10 seconds below carry it past the 600.
    StepSeconds(595, 5.0f);
    EXPECT_EQ(chapter->ClaimState(), MissionState::UnStart);
    // Empties the record of earlier calls, so the next Take() shows only what the timer's
    // completion does.
    Take();
    StepSeconds(10, 5.0f);
    EXPECT_EQ(chapter->ClaimState(), MissionState::Completed);
    EXPECT_EQ(Take(), (Strings{"save State", "push State"}));
    EXPECT_FALSE(server->MasterRewardRunning());
}

// A new start replaces the running timer. At 15 seconds the first one would have fired at 10, and
// at 21 seconds the second has passed its 20.
TEST_F(RivalRulesTest, ASecondMasterStartReschedules)
{
    auto chapter = Occupy(TimeSpan());
    server->DoStartMasterRewardTask(TimeSpan::FromSeconds(10));
    server->DoStartMasterRewardTask(TimeSpan::FromSeconds(20));
    StepSeconds(15);
    EXPECT_EQ(chapter->ClaimState(), MissionState::UnStart) << "the first timer was stopped";
    EXPECT_TRUE(server->MasterRewardRunning());
    StepSeconds(6);
    EXPECT_EQ(chapter->ClaimState(), MissionState::Completed);
    // A later start still schedules.
    chapter->SetClaimState(MissionState::UnStart);
    server->DoStartMasterRewardTask(TimeSpan::FromSeconds(1));
    StepSeconds(2);
    EXPECT_EQ(chapter->ClaimState(), MissionState::Completed);
}

TEST_F(RivalRulesTest, TheNoticeIsScheduledInWholeSecondsWhenAtLeastOneRemains)
{
    const auto& texts = Localization::Instance();
    // Text 141 is the title and text 140 the body, followed by the delay in seconds and a single
    // showing.
    const std::string notice =
        "show 100000 Zandrel|" + texts.Get(141).value_or("") + "|" + texts.Get(140).value_or("") + " 90 once";
    struct Case {
        std::string name;
        double secondsLeft;
        MissionState claim;
        Strings expected;
    } cases[] = {
        {"90.7 s left", 90.7, MissionState::UnStart, {notice}},
        {"0.4 s left", 0.4, MissionState::UnStart, {}},
        {"already complete", 90.7, MissionState::Completed, {}},
    };
    for (const Case& c : cases) {
        notifications->calls.clear();
        // Subtracting the seconds left from the one-hour wait gives the time already waited.
        Occupy(TimeSpan::FromHours(1) - TimeSpan::FromSeconds(c.secondsLeft), c.claim);
        server->BegainMasterRewardNoticeboard();
        EXPECT_EQ(notifications->calls, c.expected) << c.name;
    }
    // Without this, missing texts would read as "" on both sides and the comparison above would
    // still pass.
    EXPECT_FALSE(texts.Get(141).value_or("").empty());
    notifications->calls.clear();
    Chapter(1)->SetAttackByPlayer(false);
    server->BegainMasterRewardNoticeboard();
    EXPECT_TRUE(notifications->calls.empty()) << "no occupied chapter";
}

// The rows share one state and must run in this order: "success" puts C1 on grid 1, which is why
// the next row is refused, and the last row takes it away again.
TEST_F(RivalRulesTest, PlacingACarChecksInOrder)
{
    LocalServerService& s = *server;
    // C1 is the one car unlocked here, so C2 serves as the locked car below.
    Car("C1");
    // Removes the state of grid 2 while chapter 1 still lists the grid, which separates "no state"
    // from "grid of another chapter".
    StateDoc().LevelOffLineGridStates().erase(2);
    struct Row {
        std::string name;
        std::function<void()> request;
        Strings expected;
    };
    // A refusal consists of the reply alone. A success saves both documents, pushes both, writes
    // the analytics record and replies last, so the client already has the new data when the reply
    // arrives.
    const std::vector<Row> rows = {
        {"unknown chapter", [&] { s.ChangeLevelOffLineGridItem(9, 1, "C1"); }, {"reply InvalidItemID 9 1 C1"}},
        {"grid of another chapter", [&] { s.ChangeLevelOffLineGridItem(1, 3, "C1"); }, {"reply InvalidItemID 1 3 C1"}},
        {"car outside the chapter's range", [&] { s.ChangeLevelOffLineGridItem(1, 1, "C4"); }, {"reply Fail 1 1 C4"}},
        {"grid without a state", [&] { s.ChangeLevelOffLineGridItem(1, 2, "C1"); }, {"reply InvalidItemID 1 2 C1"}},
        {"a locked car", [&] { s.ChangeLevelOffLineGridItem(1, 1, "C2"); }, {"reply InvalidItemID 1 1 C2"}},
        {"success",
         [&] { s.ChangeLevelOffLineGridItem(1, 1, "C1"); },
         {"save Inventory", "save State", "push Inventory", "push State",
          "analytics LevelOffLineGridChange LevelID=1 GridID=1 CarID=C1", "reply Success 1 1 C1"}},
        {"the same car on a second grid", [&] { s.ChangeLevelOffLineGridItem(2, 3, "C1"); }, {"reply Fail 2 3 C1"}},
        {"emptied",
         [&] { s.ChangeLevelOffLineGridItem(1, 1, ""); },
         {"save Inventory", "save State", "push Inventory", "push State",
          "analytics LevelOffLineGridChange LevelID=1 GridID=1 CarID=None", "reply Success 1 1 "}},
    };
    for (const Row& row : rows) {
        // Drops whatever the previous row or the setup recorded, so the row is compared with its
        // own calls.
        Take();
        const Documents before = Saved();
        row.request();
        EXPECT_EQ(Take(), row.expected) << row.name;
        // One expected entry means a refusal, and then the saved documents must be the same as
        // before the request.
        if (row.expected.size() == 1) {
            EXPECT_EQ(Saved(), before) << row.name;
        }
        // Checked here and not after the loop, because the last row undoes the placement.
        if (row.name == "success") {
            EXPECT_EQ(Grid(1), "C1");
            EXPECT_TRUE(InventoryDoc().GetCharacterItem("C1")->Dispatch());
            EXPECT_TRUE(s.OffLineRewardRunning(1));
        }
    }
    EXPECT_EQ(Grid(1), "");
    EXPECT_FALSE(InventoryDoc().GetCharacterItem("C1")->Dispatch());
    EXPECT_FALSE(s.OffLineRewardRunning(1));
}

// Placing C2 on an occupied grid needs no emptying first: the request itself clears the dispatch
// mark of C1, which could otherwise not be placed elsewhere.
TEST_F(RivalRulesTest, ReplacingACarFreesTheOneBefore)
{
    Car("C1");
    Car("C2");
    server->ChangeLevelOffLineGridItem(1, 1, "C1");
    server->ChangeLevelOffLineGridItem(1, 1, "C2");
    EXPECT_EQ(Grid(1), "C2");
    EXPECT_FALSE(InventoryDoc().GetCharacterItem("C1")->Dispatch());
    EXPECT_TRUE(InventoryDoc().GetCharacterItem("C2")->Dispatch());
}

// Each grant is 2 gold times ratio 3, so 6. The timer still fires after 300 stepped seconds, but
// the clock is then 12.5 minutes past the due time: 12 whole minutes plus one make 13 grants, or
// 78 gold.
TEST_F(RivalRulesTest, ALateOfflineTimerGrantsOncePerMinuteLatePlusOneThenAFullPeriod)
{
    // Both grids of chapter 1 filled with level-1 cars: ratio 1 + 1 + 1; sub-level 101 pays 2 gold.
    Car("C1");
    Car("C2");
    server->ChangeLevelOffLineGridItem(1, 1, "C1");
    server->ChangeLevelOffLineGridItem(1, 2, "C2");
    PlayerDoc().SetGold(0);
    // The chapter's period is 5 minutes; the clock jumps 12.5 minutes ahead before the timer fires.
    Engine::Clock::Set(TimeUtility::Now() + TimeSpan::FromMinutes(12.5));
    // Nothing is paid at 299 seconds although the clock has long passed the due time, because the
    // timer counts stepped time and not the clock.
    StepSeconds(299, 1.0f);
    EXPECT_EQ(PlayerDoc().Gold(), 0);
    Take();
    StepSeconds(2, 1.0f);
    EXPECT_EQ(PlayerDoc().Gold(), 13 * 6);
    EXPECT_EQ(Take(), (Strings{"save Player", "save State", "push Player", "push State"}));
    EXPECT_TRUE(server->OffLineRewardRunning(1));
    // The next due time is counted from the payment, not from the missed date. The tolerance of
    // 0.05 minutes is 3 seconds, enough for the 1-second steps.
    EXPECT_NEAR((Chapter(1)->NextAddRewardTime() - TimeUtility::Now()).TotalMinutes(), 5, 0.05);
    // The next one pays once, a full period later.
    StepSeconds(301, 1.0f);
    // Thirteen grants from before plus a single one, so the lateness is not paid twice.
    EXPECT_EQ(PlayerDoc().Gold(), 14 * 6);
}

// Calls the grant directly instead of waiting for a timer, so the gold equals one payment at the
// ratio under test.
TEST_F(RivalRulesTest, TheOfflineRatioAddsEachCarAndOneWhenEveryGridIsFilled)
{
    ScopedRow<int32_t, PlayerOffLineLevelData> pay(Data().playerOffLineLevelDatas, 101, [](PlayerOffLineLevelData& d) {
        d.Rewards = {Reward(ItemType::Currency, "Gold_Small", 1)};
    });
    // 500 gold per grant times the ratio: C2 at level 21 gives 1.25, its second break-through step 0.1,
    // C1 at level 1 gives 1; a fully filled chapter adds 1.
    struct Case {
        std::string name;
        int32_t breakThrough;
        bool both;
        int32_t gold;
    } cases[] = {
        {"one of two grids", 0, false, 625}, {"with a break-through", 2, false, 675}, {"both grids", 0, true, 1625}};
    for (const Case& c : cases) {
        Car("C1");
        Car("C2", 21, c.breakThrough);
        // Grid 2 is set first, with "" to keep it empty in the one-car rows. C2 then goes onto
        // grid 1 as the last request before the payment.
        server->ChangeLevelOffLineGridItem(1, 2, c.both ? "C1" : "");
        server->ChangeLevelOffLineGridItem(1, 1, "C2");
        PlayerDoc().SetGold(0);
        // Stops the timer started by the placements, so it cannot add a payment of its own.
        server->StopLevelOffLineRewardTask(1);
        // Due exactly now means zero minutes late, which pays one grant.
        Chapter(1)->SetNextAddRewardTime(TimeUtility::Now());
        server->AddCurLevelOffLineReward(1);
        // Float sums of table values: within one gold of the exact product.
        EXPECT_NEAR(PlayerDoc().Gold(), c.gold, 1) << c.name;
    }
}

TEST_F(RivalRulesTest, EmptyingOneOfTwoGridsStopsTheChapterUntilACarIsPlacedAgain)
{
    Car("C1");
    Car("C2");
    server->ChangeLevelOffLineGridItem(1, 1, "C1");
    server->ChangeLevelOffLineGridItem(1, 2, "C2");
    server->ChangeLevelOffLineGridItem(1, 2, "");
    EXPECT_FALSE(server->OffLineRewardRunning(1));
    PlayerDoc().SetGold(0);
    // 900 seconds cover three periods of 5 minutes, so a running timer would have paid.
    StepSeconds(900, 5.0f);
    EXPECT_EQ(PlayerDoc().Gold(), 0) << "C1 still stands on grid 1 but its chapter's timer is stopped";
    server->ChangeLevelOffLineGridItem(1, 2, "C2");
    EXPECT_TRUE(server->OffLineRewardRunning(1));
}

// A period of zero minutes is refused when the timer is scheduled. The car is still placed, but
// the chapter has no running task and pays nothing.
TEST_F(RivalRulesTest, AChapterWithAnOfflinePeriodOfZeroGetsNoTimer)
{
    ScopedRow<int32_t, LevelData> instant(Data().levelDataDictionary, 1,
                                          [](LevelData& d) { d.LevelOffLineMinute = 0; });
    Car("C1");
    PlayerDoc().SetGold(0);
    // Cleared so that the count of 1 below covers this request alone.
    log.Clear();
    server->ChangeLevelOffLineGridItem(1, 1, "C1");
    StepSeconds(3, 0.5f);
    EXPECT_FALSE(server->OffLineRewardRunning(1));
    EXPECT_EQ(PlayerDoc().Gold(), 0);
    EXPECT_EQ(log.Count("Offline reward of chapter 1: a repeating period of 0 s is refused, the task is not scheduled"),
              1u);
}

TEST_F(RivalRulesTest, StartOfPlayTimesEveryChapterWithAFilledGrid)
{
    Car("C1");
    // Writes the grids straight into the document, as a loaded save would hold them. Grid 2 is
    // enough to start chapter 1, while the empty string on grid 5 must not count as a car.
    StateDoc().LevelOffLineGridStates().at(2)->SetFillItemID(std::string("C1"));
    StateDoc().LevelOffLineGridStates().at(5)->SetFillItemID(std::string(""));
    server->InitLevelOffLineRewardTask();
    EXPECT_TRUE(server->OffLineRewardRunning(1));
    EXPECT_FALSE(server->OffLineRewardRunning(2));
    EXPECT_FALSE(server->OffLineRewardRunning(3));
    EXPECT_NEAR((Chapter(1)->NextAddRewardTime() - TimeUtility::Now()).TotalMinutes(), 5, 0.01);
}

// When the timer fires after 300 seconds, the clock stands 5 minutes before the starting time and
// the due time 5 minutes after it. It must wait those 10 minutes again and pay nothing yet.
TEST_F(RivalRulesTest, AnOfflineTimerBeforeItsDueTimeWaitsAgain)
{
    Car("C1");
    Car("C2");
    server->ChangeLevelOffLineGridItem(1, 1, "C1");
    server->ChangeLevelOffLineGridItem(1, 2, "C2");
    PlayerDoc().SetGold(0);
    // The clock goes back ten minutes: the timer fires before the due time and schedules again.
    Engine::Clock::Set(TimeUtility::Now() - TimeSpan::FromMinutes(10));
    StepSeconds(301, 1.0f);
    EXPECT_EQ(PlayerDoc().Gold(), 0);
    EXPECT_TRUE(server->OffLineRewardRunning(1));
    // Together with the 301 seconds above this passes the 900 needed, and the late start adds no
    // extra grant.
    StepSeconds(600, 5.0f);
    EXPECT_EQ(PlayerDoc().Gold(), 6) << "2 gold at ratio 3";
}

// The challenge rules of an occupied chapter (no caller in the game yet).
class RivalChallengeTest : public RivalRulesTest {};

// The first robbery takes the single protection and leaves the robbed count at 0. The second finds
// none left and is counted.
TEST_F(RivalChallengeTest, ARobberyUsesAProtectionFirst)
{
    auto chapter = Chapter(1);
    chapter->SetProtectCount(1);
    server->FinishRobOtherLevelMaster(*chapter);
    EXPECT_EQ(chapter->ProtectCount(), 0);
    EXPECT_EQ(chapter->RobbedCount(), 0);
    server->FinishRobOtherLevelMaster(*chapter);
    EXPECT_EQ(chapter->RobbedCount(), 1);
}

// A protection or a failed chance keeps the chapter with the player. Otherwise the call returns
// true, releases the chapter and puts a newly drawn rival on it.
TEST_F(RivalChallengeTest, TheRivalAttacksTheOccupiedChapter)
{
    struct Case {
        std::string name;
        int32_t protect;
        // 0 and 100 percent make the chance certain, so the result does not depend on the seed.
        int32_t failPercent;
        bool takenBack;
    } cases[] = {{"protected", 1, 0, false}, {"failed by chance", 0, 100, false}, {"taken back", 0, 0, true}};
    for (const Case& c : cases) {
        ScopedRow<std::string, LevelMasterData> master(
            Data().levelMasterDataDictionary, "Master1",
            [&](LevelMasterData& d) { d.AIAttackFailProbability = c.failPercent; });
        auto chapter = Occupy(TimeSpan(), MissionState::Completed);
        // The protection decides the first row: its fail chance is 0, so without it the chapter
        // would be lost.
        chapter->SetProtectCount(c.protect);
        chapter->SetRobbedCount(2);
        chapter->SetAiName(std::string("Old"));
        std::string name, icon;
        EXPECT_EQ(server->SimulateAttackPlayer(*chapter, name, icon), c.takenBack) << c.name;
        EXPECT_EQ(chapter->AttackByPlayer(), !c.takenBack) << c.name;
        // Holds for each row: the first uses up its one protection, and the others start with
        // none.
        EXPECT_EQ(chapter->ProtectCount(), 0) << c.name;
        if (c.protect > 0) {
            EXPECT_FALSE(name.empty() || icon.empty()) << "the notice names a rival";
        }
        // The checks below describe the new rival and the reset counters, which apply only to a
        // lost chapter.
        if (!c.takenBack) continue;
        EXPECT_EQ(chapter->ClaimState(), MissionState::UnStart);
        EXPECT_EQ(chapter->RobbedCount(), 0);
        // A rival that takes the chapter is dated now, unlike a normal renewal, whose date is
        // drawn from the past. The clock does not move in this test, so the comparison can be
        // exact.
        EXPECT_EQ(chapter->LastAIDate(), TimeUtility::Now());
        EXPECT_EQ(chapter->StartTime(), TimeUtility::Now());
        // The name handed out for the notice must be that of the rival now stored in the chapter.
        EXPECT_EQ(name, chapter->AiName().value_or("?"));
        EXPECT_NE(name, "Old");
        EXPECT_TRUE(chapter->AiLevel() >= 1 && chapter->AiLevel() <= 4);
        const auto& offered = Data().GetLevelMasterData("Master1")->UpdateConfig;
        EXPECT_NE(std::find(offered.begin(), offered.end(), chapter->AiDurationID().value_or("")), offered.end());
    }
}

// The loss is 200 * 2 = 400. From 1000 gold that leaves 600, while 300 gold stops at 0 instead of
// going to -100.
TEST_F(RivalChallengeTest, TheRivalRobsTheScaledCurrenciesNeverBelowZero)
{
    // Master1 robs 200 Gold_One, scaled here by exactly 2.
    struct Case {
        std::string name;
        int32_t protect;
        int32_t protectPercent;
        int64_t gold;
        bool robbed;
        int64_t goldAfter;
    } cases[] = {{"protected", 1, 0, 1000, false, 1000},
                 {"turned away by chance", 0, 100, 1000, false, 1000},
                 {"robbed", 0, 0, 1000, true, 600},
                 {"robbed of more than held", 0, 0, 300, true, 0}};
    for (const Case& c : cases) {
        ScopedRow<std::string, LevelMasterData> master(Data().levelMasterDataDictionary, "Master1",
                                                       [&](LevelMasterData& d) {
                                                           d.ProtectProbability = c.protectPercent;
                                                           // Equal ends turn the random factor into a fixed 2,
                                                           // which allows exact amounts below.
                                                           d.RobbedRewardFactor = {2, 2};
                                                       });
        auto chapter = Occupy(TimeSpan());
        chapter->SetProtectCount(c.protect);
        chapter->SetRobbedCount(0);
        PlayerDoc().SetGold(c.gold);
        std::vector<Reward> robbed;
        EXPECT_EQ(server->SimulateRobPlayer(*chapter, robbed), c.robbed) << c.name;
        EXPECT_EQ(PlayerDoc().Gold(), c.goldAfter) << c.name;
        EXPECT_EQ(chapter->RobbedCount(), c.robbed ? 1 : 0) << c.name;
        // The list stays empty when the robbery is turned away; otherwise it has one entry, for
        // the single currency.
        EXPECT_EQ(robbed.size(), c.robbed ? 1u : 0u) << c.name;
        if (c.robbed) {
            // The list reports the full scaled amount even in the last row, where the player held
            // only 300.
            EXPECT_EQ(robbed[0].Amount, 400) << c.name;
        }
    }
}

} // namespace
