// The server's missions: starting and stopping the objectives, the draws of a new day and week, the
// weekly test, the three claims, and progress that comes only from the server's own KPI posts.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "gamedata/model/MissionMessages.h"
#include "server/rules/ObjectiveManager.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::Zandrel::ItemType;
using Engine::DateTime;

// Starts a server for each test and gives short access to the missions in its live state document.
// Tests change these documents directly to set up a situation, then act through the server.
class MissionRulesTest : public RuleTest::RuleTest {
protected:
    // The base fixture is prepared first, because Start builds the server on top of it.
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        Start();
    }

    // Looks the mission up in the live document at each call, so it also finds entries that a
    // reset has replaced. An id that is not in the set is an error and adds no entry.
    std::shared_ptr<MissionMessage> Daily(int32_t id) { return StateDoc().DailyMissions().at(id); }
    std::shared_ptr<MissionMessage> Weekly(int32_t id) { return StateDoc().WeeklyMissions().at(id); }
    // Puts a mission into the set under its id, replacing one already there. The returned pointer
    // is the stored message itself, so later changes by the server can be read through it.
    std::shared_ptr<MissionMessage> AddDaily(int32_t id, int32_t value, MissionState state)
    {
        auto m = std::make_shared<MissionMessage>();
        m->SetMissionID(id);
        m->SetCurrentValue(value);
        m->SetState(state);
        StateDoc().DailyMissions()[id] = m;
        return m;
    }
    // Besides collecting the ids, checks that each key matches its mission and that a fresh draw
    // has not been started yet.
    std::set<int32_t> DailyIds()
    {
        std::set<int32_t> ids;
        for (const auto& [id, m] : StateDoc().DailyMissions()) {
            EXPECT_EQ(m->MissionID(), id);
            EXPECT_EQ(m->State(), MissionState::UnStart);
            ids.insert(id);
        }
        return ids;
    }
};

// BeginMission starts only entries in UnStart, and EndMission returns running ones to UnStart with
// their values kept. An entry saved as Underway is therefore passed over by the next start.
TEST_F(MissionRulesTest, BeginAndEndRoundTripKeepsValuesAndSkipsAnEntrySavedUnderway)
{
    LocalServerService& s = *server;
    s.ResetDailyPointMission();
    s.ReserAllWeeklyMission();
    // Leaves the daily set to the three entries below, one for each state of interest.
    StateDoc().DailyMissions().clear();
    AddDaily(4, 0, MissionState::UnStart);                     // CharacterCarLevelUp, target 2
    const auto stale = AddDaily(1, 2, MissionState::Underway); // play ended without its end step
    const auto done = AddDaily(2, 30, MissionState::Completed);
    // Empties the record of saves and pushes made by the set-up, so the next Take shows
    // BeginMission alone.
    Take();

    s.BeginMission();
    EXPECT_EQ(Take(), (Strings{"save State", "push State", "save State", "push State", "save State", "push State"}));
    const size_t weekly = StateDoc().WeeklyMissions().size();
    // Of the three daily entries only mission 4 gets an objective, as mission 1 is already
    // Underway and mission 2 is Completed.
    EXPECT_EQ(s.Objectives()->Objectives().size(), 1 + 1 + weekly) << "daily points, one daily, every weekly";
    EXPECT_EQ(Daily(4)->State(), MissionState::Underway);
    EXPECT_EQ(StateDoc().DailyPointsMissions().begin()->second->State(), MissionState::Underway);
    // The objective is looked up by its mission message, and none was created for the stale entry.
    EXPECT_FALSE(s.Objectives()->FindWithTag(static_cast<IMissionMessage*>(stale.get())));
    EXPECT_EQ(done->State(), MissionState::Completed);

    // Each post moves the running missions of its type by the amount given: mission 4 of the daily
    // set goes from 0 to 1, mission 4 of the weekly set from 0 to 2.
    s.PostKPIEvent(KPIType::CharacterCarLevelUp, 1);
    s.PostKPIEvent(KPIType::WingmanLevelUp, 2);
    s.PostKPIEvent(KPIType::StartNormalLevel, 1); // mission 1 runs no objective
    EXPECT_EQ(Daily(4)->CurrentValue(), 1);
    EXPECT_EQ(Weekly(4)->CurrentValue(), 2);
    EXPECT_EQ(stale->CurrentValue(), 2);

    // Removes the objectives but keeps the counts. Only running missions go back to UnStart, so
    // the completed one stays completed.
    s.EndMission();
    EXPECT_TRUE(s.Objectives()->Objectives().empty());
    EXPECT_EQ(Daily(4)->State(), MissionState::UnStart);
    EXPECT_EQ(Daily(4)->CurrentValue(), 1);
    EXPECT_EQ(Weekly(4)->State(), MissionState::UnStart);
    EXPECT_EQ(Weekly(4)->CurrentValue(), 2);
    EXPECT_EQ(StateDoc().DailyPointsMissions().begin()->second->State(), MissionState::UnStart);
    EXPECT_EQ(done->State(), MissionState::Completed);

    // The next start picks up from the saved values; a target met completes the mission.
    s.BeginMission();
    // The saved 1 plus this 1 reaches the target of 2. Had the value been lost, the mission would
    // still be running.
    s.PostKPIEvent(KPIType::CharacterCarLevelUp, 1);
    EXPECT_EQ(Daily(4)->State(), MissionState::Completed);
}

// No KPI is posted by hand here: adding items and upgrading a character have to post their own.
TEST_F(MissionRulesTest, RulesAdvanceMissionsThroughTheirKpiPosts)
{
    LocalServerService& s = *server;
    s.ResetDailyPointMission();
    s.ReserAllWeeklyMission();
    StateDoc().DailyMissions().clear();
    AddDaily(4, 0, MissionState::UnStart);
    s.BeginMission();
    // Two items of 20 points make the 40 expected below, and the single weekly item makes 10.
    s.AddItem(ItemType::SpecialItem, "DailyPoint_20", 2, GainedAssetType::None, 1.0f);
    s.AddItem(ItemType::SpecialItem, "WeeklyPoint_10", 1, GainedAssetType::None, 1.0f);
    EXPECT_EQ(StateDoc().DailyPointsMissions().begin()->second->CurrentValue(), 40);
    EXPECT_EQ(Weekly(1)->CurrentValue(), 10);
    // Enough gold for both upgrades, which together meet the target of 2 for daily mission 4.
    PlayerDoc().SetGold(100000);
    s.UpgradeItemLevel(ItemType::Character, "C1");
    s.UpgradeItemLevel(ItemType::Character, "C1");
    EXPECT_EQ(Daily(4)->State(), MissionState::Completed);
}

// Draws from small made-up tables, so that the ids and the number of rows are known.
TEST_F(MissionRulesTest, DailyDrawsGiveDistinctMissionsRepeatablyWithASeed)
{
    const auto table = [](int32_t rows) {
        RecordIndex<int32_t, MissionData> index;
        for (int32_t i = 0; i < rows; ++i) {
            auto row = std::make_shared<MissionData>();
            row->MissionID = 100 + i;
            row->Type = KPIType::StartNormalLevel;
            // A different starting value for each row, so a mission built from the wrong row would
            // be noticed.
            row->InitialValue = i;
            row->TargetValue = 50;
            index.TryAdd(row->MissionID, row);
        }
        return index;
    };
    {
        // Puts the small table in place for this scope only. With four rows there are fewer than
        // the six missions of a full draw, so each row is taken once and none is repeated.
        ScopedValue<RecordIndex<int32_t, MissionData>> four(Data().dailyMissionDic, table(4));
        server->ResetAllDailyMission();
        EXPECT_EQ(DailyIds(), (std::set<int32_t>{100, 101, 102, 103}));
        EXPECT_EQ(Daily(102)->CurrentValue(), 2) << "starts at the row's initial value";
    }
    ScopedValue<RecordIndex<int32_t, MissionData>> ten(Data().dailyMissionDic, table(10));
    // Each draw gets its own folder and a new server, so nothing but the seed can make two draws
    // differ.
    const auto draw = [&](uint32_t seed) {
        TestSupport::TempDir folder("zandrel-daily");
        Start(seed, folder.Str());
        server->ResetAllDailyMission();
        const auto ids = DailyIds();
        server->Shutdown();
        // The server is released before the temporary folder goes out of scope and is removed.
        server.reset();
        return ids;
    };
    const auto first = draw(5);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(draw(5), first);
    std::set<std::set<int32_t>> draws;
    // Ten rows allow 210 different sets of six, so two seeds may agree by chance. The check asks
    // only for more than one distinct set.
    for (uint32_t seed = 1; seed <= 6; ++seed) draws.insert(draw(seed));
    EXPECT_GT(draws.size(), 1u) << "the draw follows the seed";
}

// An empty table is not an error: the reset leaves no mission and writes a warning.
TEST_F(MissionRulesTest, AnEmptyDailyPointsTableLeavesTheSetEmptyWithAWarning)
{
    ScopedValue<RecordIndex<int32_t, DailyPointMissionData>> none(Data().dailyPointMissionDic, {});
    log.Clear();
    server->ResetDailyPointMission();
    EXPECT_TRUE(StateDoc().DailyPointsMissions().empty());
    EXPECT_TRUE(log.Contains("No daily-points mission in the table"));
}

// The week counts as seen at the later of the last log-in and the last log-out. A rebuild is due
// when a Monday 00:00 lies after that moment and not after now.
TEST_F(MissionRulesTest, TheWeeklyTestRebuildsOnceAMondayHasBegunSinceTheWeekWasLastSeen)
{
    // 2026-11-30 is a Monday.
    const auto at = [](int month, int day, int hour) {
        // Local time, because the week turns at local midnight.
        return DateTime(2026, month, day, hour, 0, 0, Engine::DateTimeKind::Local);
    };
    const DateTime monday = at(11, 30, 10);
    struct Case {
        std::string name;
        DateTime lastLogin, lastLogout, now;
        bool weeklyEmpty;
        bool due;
    };
    // Saturday 20:00 to Monday 10:00 crosses Monday 00:00, so the rebuild is due. A log-out at
    // exactly Monday 00:00 already belongs to the new week, so it is not. With a log-in on Monday
    // and a log-out on Saturday the log-in counts. With the clock set back, the last visit lies
    // after now and nothing is due. A player who has never logged in gets a rebuild when the
    // weekly set is empty.
    const Case cases[] = {
        {"Saturday evening to Monday", at(11, 28, 19), at(11, 28, 20), monday, false, true},
        {"Monday to Wednesday", monday, monday.AddHours(1), at(12, 2, 10), false, false},
        {"Sunday night to Monday 00:00", at(11, 29, 22), at(11, 29, 23), at(11, 30, 0), false, true},
        {"a log-out at Monday 00:00 to later that week", at(11, 29, 23), at(11, 30, 0), at(12, 3, 10), false, false},
        {"a log-out a full week ago", monday.AddDays(-7), monday.AddDays(-7).AddHours(1), monday.AddHours(1), false,
         true},
        {"Sunday to the Sunday after", at(11, 29, 9), at(11, 29, 10), at(12, 6, 10), false, true},
        {"Wednesday to Sunday", at(11, 25, 9), at(11, 25, 10), at(11, 29, 10), false, false},
        {"a clock set back across Monday", at(12, 1, 9), at(12, 1, 10), at(11, 29, 10), false, false},
        {"a log-in this week after a log-out of last week (no log-out written)", at(11, 30, 1), at(11, 28, 20),
         at(12, 1, 10), false, false},
        {"never logged in, no weekly missions", DateTime(), DateTime(), monday, true, true},
        {"never logged in, with weekly missions", DateTime(), monday.AddHours(-1), monday, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDoc().SetLastLogin(c.lastLogin);
        PlayerDoc().SetLastLogout(c.lastLogout);
        StateDoc().WeeklyMissions().clear();
        // Fills the set so that an empty one cannot be the reason for a rebuild.
        if (!c.weeklyEmpty) server->ReserAllWeeklyMission();
        EXPECT_EQ(server->IsWeeklyMissionResetDue(c.now), c.due);
        // Once: the start of play stamps the log-in, and the week has been seen.
        server->ReserAllWeeklyMission();
        PlayerDoc().SetLastLogin(c.now);
        // Twelve hours later is still the same week in each row, the latest being a Sunday from
        // 10:00 to 22:00.
        EXPECT_FALSE(server->IsWeeklyMissionResetDue(c.now.AddHours(12)));
    }
}

// The cases run in order on the same documents, and several rely on what an earlier one left, such
// as a second claim of the same mission.
TEST_F(MissionRulesTest, ClaimsPayCompletedMissionsOnceWithTheirChecksInOrder)
{
    LocalServerService& s = *server;
    auto& client = ClientService::Instance();
    // Turns a reply into text with the number of rewards last, so a refusal ends in 0.
    const auto mission = [](InventoryResult r, MissionResult m, int32_t id, const RewardList& rewards) {
        return Engine::EnumToString(r) + " " + Engine::EnumToString(m) + " " + std::to_string(id) + " " +
               std::to_string(rewards.size());
    };
    OnReply(client.ReplyClaimDailyMissionRewardEvent, mission);
    OnReply(client.ReplyClaimWeeklyMissionRewardEvent, mission);
    OnReply(client.ReplyClaimDailyPointRewardEvent, [](InventoryResult r, int32_t dot, const RewardList& rewards) {
        return Engine::EnumToString(r) + " dot " + std::to_string(dot) + " " + std::to_string(rewards.size());
    });
    s.ReserAllWeeklyMission();
    s.ResetDailyPointMission();
    // Shares the live mission, so the cases can change its state and points through this pointer.
    const auto points = StateDoc().DailyPointsMissions().begin()->second;
    // A paid claim saves all three documents, then pushes them, and replies last.
    const Strings paid = {"save Player", "save Inventory", "save State", "push Player", "push Inventory", "push State"};
    const auto withReply = [&](const std::string& reply) {
        Strings s = paid;
        s.push_back("reply " + reply);
        return s;
    };
    struct Case {
        std::string name;
        std::function<void()> setup;
        std::function<void()> claim;
        Strings expected;
    };
    const auto noSetup = [] {};
    // A mission must be in both the set and the table, otherwise the answer is InvalidItemID. Only
    // then is its state looked at, and a claimed mission is no longer Completed, so a second claim
    // gives UncompletedMission.
    const Case cases[] = {
        {"daily", [&] { AddDaily(1, 3, MissionState::Completed); }, [&] { s.ClaimDailyMissionReward(1); },
         withReply("Success Success 1 2")},
        {"daily claimed twice", noSetup, [&] { s.ClaimDailyMissionReward(1); }, {"reply Fail UncompletedMission 1 0"}},
        {"daily still running",
         [&] { AddDaily(2, 3, MissionState::Underway); },
         [&] { s.ClaimDailyMissionReward(2); },
         {"reply Fail UncompletedMission 2 0"}},
        {"daily not in the set",
         noSetup,
         [&] { s.ClaimDailyMissionReward(3); },
         {"reply InvalidItemID NeedOnline 3 0"}},
        {"daily not in the table",
         [&] { AddDaily(99, 3, MissionState::Completed); },
         [&] { s.ClaimDailyMissionReward(99); },
         {"reply InvalidItemID NeedOnline 99 0"}},
        {"weekly", [&] { Weekly(2)->SetState(MissionState::Completed); }, [&] { s.ClaimWeeklyMissionReward(2); },
         withReply("Success Success 2 2")},
        {"weekly claimed twice",
         noSetup,
         [&] { s.ClaimWeeklyMissionReward(2); },
         {"reply Fail UncompletedMission 2 0"}},
        {"weekly unknown", noSetup, [&] { s.ClaimWeeklyMissionReward(42); }, {"reply InvalidItemID NeedOnline 42 0"}},
        {"points before the mission runs", noSetup, [&] { s.ClaimDailyPointReward(0); }, {"reply Fail dot 0 0"}},
        {"points dot",
         [&] {
             points->SetState(MissionState::Underway);
             // With 45 points dot 1 can be claimed but dot 2 cannot. Claiming dot 1 again gives
             // AlreadyClaimed, not another payment.
             points->SetCurrentValue(45);
         },
         [&] { s.ClaimDailyPointReward(1); }, withReply("Success dot 1 1")},
        {"points dot claimed twice", noSetup, [&] { s.ClaimDailyPointReward(1); }, {"reply AlreadyClaimed dot 1 0"}},
        {"points short", noSetup, [&] { s.ClaimDailyPointReward(2); }, {"reply NotEnoughPoint dot 2 0"}},
        {"points dot past the row", noSetup, [&] { s.ClaimDailyPointReward(5); }, {"reply InvalidItemID dot 5 0"}},
        {"points negative dot", noSetup, [&] { s.ClaimDailyPointReward(-1); }, {"reply InvalidItemID dot -1 0"}},
    };
    for (const Case& c : cases) {
        c.setup();
        // Drops whatever the set-up step recorded, so the expected list covers the claim alone.
        Take();
        const Documents before = Saved();
        const int64_t wealth = PlayerDoc().Gold() + PlayerDoc().Diamond();
        c.claim();
        EXPECT_EQ(Take(), c.expected) << c.name;
        // A single expected entry is a bare reply, which marks a refusal, and the saved documents
        // must then be unchanged.
        if (c.expected.size() == 1) {
            EXPECT_EQ(Saved(), before) << c.name;
        } else {
            // Gold and diamonds are added up because the currency paid differs between claims.
            EXPECT_GT(PlayerDoc().Gold() + PlayerDoc().Diamond(), wealth) << c.name << " paid nothing";
        }
    }
    EXPECT_EQ(Daily(1)->State(), MissionState::Claimed);
    EXPECT_EQ(PlayerDoc().Diamond(), 10) << "the points dot paid 10 diamonds";
    EXPECT_TRUE(points->CheckRewardClaimd(1));
}

} // namespace
