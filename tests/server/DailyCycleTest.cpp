// The frame of a day of play: the start of play on saves of every kind of last visit (as a table),
// the midnight task on the settable clock stepped in real time, and the end of play written before
// the save worker stops and found again after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "platform/ILocalNotificationService.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::TimeUtility;
using Engine::DateTime;
using Engine::TimeSpan;

// Gives local times in 2026, so a row of a test names just month, day and hour.
DateTime At(int month, int day, int hour, int minute = 0, int second = 0)
{
    return DateTime(2026, month, day, hour, minute, second, Engine::DateTimeKind::Local);
}

// Keeps each call as one text line, in call order, so a test can compare the whole list at once.
// The strings and the flag of ShowNotification are dropped: id 100000 with a delay of 80 is kept
// as "show 100000 80".
struct RecordingNotifications : ILocalNotificationService {
    Strings calls;
    void CancelNotification(int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
    void ShowNotification(int32_t id, const std::string&, const std::string&, const std::string&, int64_t delay,
                          bool) override
    {
        calls.push_back("show " + std::to_string(id) + " " + std::to_string(delay));
    }
};

class DailyCycleTest : public RuleTest::RuleTest {
protected:
    // With frame following on, Engine::Step moves the clock too, which is how the tests reach
    // midnight.
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        Engine::Clock::SetFollowFrames(true);
        ILocalNotificationService::Install(notifications);
    }
    // Undoes SetUp in reverse order. The installed service and the clock mode are static state, so
    // they would otherwise carry over into later tests.
    void TearDown() override
    {
        ILocalNotificationService::Install(nullptr);
        Engine::Clock::SetFollowFrames(false);
        RuleTest::RuleTest::TearDown();
    }

    // Ends play and starts a new server on the same save folder.
    LocalServerService& Restart(const std::string& folder)
    {
        // Ending play saves the documents, so values a test set directly on them are found by the
        // new server.
        server->EndGame();
        return Start(7, folder);
    }
    // Goes up by one with each daily reset, so the tests use it to count resets.
    int32_t Days() { return PlayerDoc().BattleState()->TotalGameDays(); }
    // A daily reset puts this back to 0; a test sets it to something else first to see whether one
    // ran.
    int32_t DispatchCount() { return PlayerDoc().DailyDispatchOne()->inGameTodayCount; }
    // Looked up again at each call, so a check after a reset reads the mission the state holds by
    // then.
    std::shared_ptr<MissionMessage> Weekly(int32_t id) { return StateDoc().WeeklyMissions().at(id); }
    // Takes the first entry unchecked, so the daily points missions must exist before the call.
    std::shared_ptr<DailyPointMissionMessage> DailyPoints() { return StateDoc().DailyPointsMissions().begin()->second; }
    // Runs whole frames until the time is reached, so it overshoots when the step does not divide
    // it: 3601 s in steps of 5 gives 721 frames, or 3605 s.
    static void StepSeconds(double seconds, float step)
    {
        for (double t = 0; t < seconds; t += step) Engine::Step(step);
    }

    // The fixture shares this object with the installed service, so tests can read and clear the
    // calls.
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
};

TEST_F(DailyCycleTest, StartOfPlayResetsOncePerCalendarDay)
{
    // 2026-06-01 is a Monday.
    struct Case {
        std::string name;
        DateTime now;
        // The previous visit: none (a fresh save), else its log-in and log-out.
        bool fresh;
        DateTime lastLogin, lastLogout;
        // Expected results. Any other calendar date gives a daily reset, an earlier one too. Weeks
        // start on Monday: from Sunday 31 May to Monday 1 June both reset, from Saturday 30 May to
        // Sunday 31 May just the day does.
        bool dailyReset, weeklyReset;
    } cases[] = {
        {"a zero-date save", At(6, 1, 12), true, {}, {}, true, true},
        {"a second start the same day", At(6, 1, 12), false, At(6, 1, 8), At(6, 1, 9), false, false},
        {"a clock set back a day", At(6, 1, 12), false, At(6, 2, 8), At(6, 2, 9), true, false},
        {"Monday 10:00 after a Saturday 20:00 log-out", At(6, 1, 10), false, At(5, 30, 19), At(5, 30, 20), true, true},
        {"Monday 10:00 after a Sunday log-out", At(6, 1, 10), false, At(5, 31, 19), At(5, 31, 20), true, true},
        {"a Sunday after a Saturday log-out", At(5, 31, 12), false, At(5, 30, 19), At(5, 30, 20), true, false},
        {"Wednesday after a Monday log-out", At(6, 3, 10), false, At(6, 1, 9), At(6, 1, 10), true, false},
    };
    // Gives each case its own folder, so none loads the save of the case before.
    int row = 0;
    for (const Case& c : cases) {
        Engine::Clock::Set(c.now);
        Start(7, saveDir.Str() + "/row" + std::to_string(row++));
        LocalServerService& s = *server;
        // Makes up the previous visit on a new save. The counters start at 3, so a start with a
        // daily reset must give 4 days and 4 runs.
        if (!c.fresh) {
            PlayerDoc().SetLastLogin(c.lastLogin);
            PlayerDoc().SetLastLogout(c.lastLogout);
            PlayerDoc().SetRunGameTime(3);
            PlayerDoc().BattleState()->SetTotalGameDays(3);
            // Bit 0 marks the first-entry milestone as already reported; without it these rows
            // would send the analytics line too.
            StateDoc().SetGameStorageFlagState(1);
        }
        // The missions of an earlier day, and markers: a daily counter and a weekly mission's progress.
        s.ResetDailyPointMission();
        s.ReserAllWeeklyMission();
        Weekly(4)->SetCurrentValue(5);
        // Not 0, so that a reset can be told from a value left alone.
        PlayerDoc().DailyDispatchOne()->inGameTodayCount = 7;
        const int32_t days = Days();
        const int32_t runs = PlayerDoc().RunGameTime();
        // Empties the record, so the next Take holds just what BeginGame did.
        Take();

        s.BeginGame();
        const Strings taken = Take();
        EXPECT_EQ(DispatchCount(), c.dailyReset ? 0 : 7) << c.name;
        EXPECT_EQ(Weekly(4)->CurrentValue(), c.weeklyReset ? 0 : 5) << c.name;
        EXPECT_EQ(Days(), days + (c.dailyReset ? 1 : 0)) << c.name;
        // Counts starts of play, so it goes up without a daily reset as well.
        EXPECT_EQ(PlayerDoc().RunGameTime(), runs + 1) << c.name;
        EXPECT_EQ(PlayerDoc().LastLogin(), c.now) << c.name;
        EXPECT_TRUE(s.DailyResetPending()) << c.name;
        EXPECT_EQ(DailyPoints()->State(), MissionState::Underway) << c.name << ": missions start after the reset";
        // The documents are saved, then pushed, last.
        ASSERT_GE(taken.size(), 6u);
        // The size check above keeps end() - 6 inside the list.
        EXPECT_EQ(Strings(taken.end() - 6, taken.end()), (Strings{"save Player", "save State", "save Inventory",
                                                                  "push Player", "push Inventory", "push State"}))
            << c.name;
        const bool milestone = std::find(taken.begin(), taken.end(),
                                         "analytics NewUserTutorialConfig Type=TFirstEnterMainMenu") != taken.end();
        EXPECT_EQ(milestone, c.fresh) << c.name;
        if (c.fresh) {
            EXPECT_EQ(StateDoc().GameStorageFlagState() & 1u, 1u);
            EXPECT_EQ(PlayerDoc().RunGameTime(), 1);
            EXPECT_EQ(Days(), 1);
            for (const auto& [id, level] : StateDoc().LevelStates()) EXPECT_EQ(level->StartTime(), c.now) << id;
        }
    }
}

TEST_F(DailyCycleTest, PlayPastMidnightResetsAtMidnightAndARestartThatDayDoesNot)
{
    Engine::Clock::Set(At(6, 1, 23, 59, 0));
    const std::string folder = saveDir.Str();
    Start(7, folder);
    server->BeginGame();
    EXPECT_EQ(Days(), 1);
    // The reset starts the same mission over rather than choosing another, which is checked below.
    const int32_t firstPointsMission = DailyPoints()->MissionID();
    DailyPoints()->SetCurrentValue(40);
    PlayerDoc().DailyDispatchOne()->inGameTodayCount = 7;

    // Brings the clock to 23:59:59, one second short of the reset.
    StepSeconds(59, 1.0f);
    EXPECT_EQ(Days(), 1) << "not yet midnight";
    EXPECT_EQ(DispatchCount(), 7);
    Take();
    // Eight quarter-second frames cross midnight and end at 00:00:01. The fine step lets the
    // reset's log-in time be pinned to the first second of the day.
    StepSeconds(2, 0.25f);
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(DispatchCount(), 0);
    EXPECT_GE(PlayerDoc().LastLogin(), At(6, 2, 0));
    EXPECT_LT(PlayerDoc().LastLogin(), At(6, 2, 0, 0, 1));
    const Strings taken = Take();
    ASSERT_GE(taken.size(), 6u);
    // The midnight reset saves and pushes Inventory first, unlike the start of play, which begins
    // with Player.
    EXPECT_EQ(Strings(taken.end() - 6, taken.end()),
              (Strings{"save Inventory", "save Player", "save State", "push Inventory", "push Player", "push State"}));
    EXPECT_TRUE(server->DailyResetPending()) << "the next midnight is scheduled";

    // The new day's missions run from midnight on.
    EXPECT_EQ(DailyPoints()->MissionID(), firstPointsMission);
    EXPECT_EQ(DailyPoints()->State(), MissionState::Underway);
    EXPECT_EQ(DailyPoints()->CurrentValue(), 0);
    server->AddItem(ItemType::SpecialItem, "DailyPoint_20", 1, GainedAssetType::None, 1.0f);
    EXPECT_EQ(DailyPoints()->CurrentValue(), 20);

    // A restart later that day runs no second reset.
    PlayerDoc().DailyDispatchOne()->inGameTodayCount = 3;
    // Moved before the restart, so the log-out and the next log-in both fall on 2 June.
    Engine::Clock::Set(At(6, 2, 8));
    Restart(folder);
    server->BeginGame();
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(DispatchCount(), 3);
    EXPECT_EQ(DailyPoints()->CurrentValue(), 20);
}

TEST_F(DailyCycleTest, AWeekAwayResetsTheWeeklyMissionsOnceThroughTheNextMidnight)
{
    // Away from Monday 10:00 to the next Monday 23:59: the start of play resets the week, the
    // midnight into Tuesday does not again.
    Engine::Clock::Set(At(6, 1, 23, 59, 0));
    Start();
    PlayerDoc().SetLastLogin(At(5, 25, 9));
    PlayerDoc().SetLastLogout(At(5, 25, 10));
    server->ReserAllWeeklyMission();
    Weekly(4)->SetCurrentValue(5);
    server->BeginGame();
    EXPECT_EQ(Weekly(4)->CurrentValue(), 0);
    // Set again after the first reset, so a second one at midnight would show as 0.
    Weekly(4)->SetCurrentValue(5);
    StepSeconds(120, 1.0f);
    // Without this the next check would also pass if midnight had not been handled at all.
    EXPECT_EQ(Days(), 2) << "the midnight reset ran";
    EXPECT_EQ(Weekly(4)->CurrentValue(), 5);
}

TEST_F(DailyCycleTest, TheMidnightTaskIsScheduledOnce)
{
    Engine::Clock::Set(At(6, 1, 23, 0));
    Start();
    // BeginGame is not called here, so these two calls do the scheduling. Two pending tasks would
    // take the days from 5 to 7.
    server->DailyResetCountdownTask();
    server->DailyResetCountdownTask();
    PlayerDoc().BattleState()->SetTotalGameDays(5);
    StepSeconds(3601, 5.0f);
    EXPECT_EQ(Days(), 6) << "one reset at midnight";
}

TEST_F(DailyCycleTest, EndOfPlayIsWrittenBeforeTheWorkerStopsAndFoundAfterARestart)
{
    Engine::Clock::Set(At(6, 1, 12));
    const std::string folder = saveDir.Str();
    Start(7, folder);
    server->BeginGame();
    // A heart refill and the missions run; the occupied chapter's reward is 90 s away.
    server->DoUseHeart(1);
    ASSERT_TRUE(server->HeartRefillRunning());
    server->AddItem(ItemType::SpecialItem, "DailyPoint_20", 1, GainedAssetType::None, 1.0f);
    auto chapter = StateDoc().GetLevelState(1);
    chapter->SetAttackByPlayer(true);
    chapter->SetClaimState(MissionState::UnStart);
    // Leaves 90.5 s of the 3600 s. After the ten seconds below 80.5 s remain, and the notification
    // gets the whole seconds, 80. The half second keeps the result away from a rounding edge.
    chapter->SetLastClaimTime(TimeUtility::Now() - TimeSpan::FromSeconds(3600 - 90.5));
    notifications->calls.clear();
    StepSeconds(10, 1.0f);
    Take();

    // The clock moves with the frames, so the log-out time can be compared exactly.
    const DateTime end = TimeUtility::Now();
    server->EndGame();
    EXPECT_EQ(notifications->calls, (Strings{"show 100000 80"}));
    EXPECT_FALSE(server->HeartRefillRunning());
    EXPECT_FALSE(server->DailyResetPending());
    // Ending play stops the mission but keeps its 20 points, as the reload below shows.
    EXPECT_EQ(DailyPoints()->State(), MissionState::UnStart);
    EXPECT_EQ(PlayerDoc().LastLogout(), end);
    const Strings taken = Take();
    ASSERT_GE(taken.size(), 3u);
    EXPECT_EQ(Strings(taken.end() - 3, taken.end()), (Strings{"save Player", "save Inventory", "save State"}));
    const int32_t hearts = PlayerDoc().PlayerHeart()->Amount();

    // The timers stay stopped; the next process finds everything.
    StepSeconds(3600, 10.0f);
    // The reward was 80.5 s away and an hour has passed, so a running timer would have changed
    // this state.
    EXPECT_EQ(chapter->ClaimState(), MissionState::UnStart);
    // Ends the first server's saving before the second one reads the same folder.
    server->Shutdown();
    Start(7, folder);
    EXPECT_FALSE(server->CreatedNewSave());
    EXPECT_LT((PlayerDoc().LastLogout() - end).Duration().TotalSeconds(), 1.0);
    EXPECT_EQ(DailyPoints()->State(), MissionState::UnStart);
    EXPECT_EQ(DailyPoints()->CurrentValue(), 20);
    EXPECT_EQ(PlayerDoc().PlayerHeart()->Amount(), hearts);
    // Start only loads; the count would go up with BeginGame, which is not called on the second
    // server.
    EXPECT_EQ(PlayerDoc().RunGameTime(), 1);
}

} // namespace
