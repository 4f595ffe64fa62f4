// One run's state with no scene: the score cap, the threshold rule and the order a kill's score is
// built in.
#include "level/flow/RunState.h"
#include "gamedata/tables/LevelDataContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Corvane::Zandrel::BattleWinType;
using Corvane::Zandrel::RunState;
using Corvane::Zandrel::StartLevelType;
using Corvane::Zandrel::SubLevelData;

// Gives an open story run whose cap is challengeScore. Without a record subLevel stays null, a
// state that CheckThreshold answers differently from a record with no master.
RunState StoryRun(float challengeScore, bool hasMaster = false, bool withRecord = true)
{
    RunState run;
    // The score is captured by value, since the run keeps calling this function after StoryRun has
    // returned.
    run.SetChallengeScoreSource([challengeScore] { return challengeScore; });
    run.Open(StartLevelType::Normal, 101);
    // The record has to be set after Open, because Open resets subLevel to null.
    if (withRecord) {
        auto sub = std::make_shared<SubLevelData>();
        sub->HasMaster = hasMaster;
        run.subLevel = sub;
    }
    return run;
}

TEST(RunStateTest, AdditionsFitUnderTheStoryCap)
{
    RunState run = StoryRun(100.0f);
    EXPECT_FLOAT_EQ(run.ScoreCap(), 100.0f);
    EXPECT_FLOAT_EQ(run.ValidScoreValue(30.0f), 30.0f);
    run.totalDamageScore = 90.0f;
    // With 90 of 100 already scored, only 10 of the 30 fit.
    EXPECT_FLOAT_EQ(run.ValidScoreValue(30.0f), 10.0f); // only the part up to the cap
    run.totalDamageScore = 100.0f;
    EXPECT_FLOAT_EQ(run.ValidScoreValue(30.0f), 0.0f);
    // The field itself may hold more than the cap; TotalScore limits what it returns, so 140 reads
    // as 100.
    run.totalDamageScore = 140.0f; // never shown above the cap
    EXPECT_FLOAT_EQ(run.TotalScore(), 100.0f);
    // The story total is the kill score alone.
    run.totalDamageScore = 10.0f;
    // Both values are set high enough to show up if the story total included them: it would then
    // be 100 after the cap instead of 10.
    run.moveDistanceScore = 50.0f;
    run.dropCollectionScore = 50.0f;
    EXPECT_FLOAT_EQ(run.TotalScore(), 10.0f);
}

TEST(RunStateTest, EndlessTotalIsDistanceAndBossesUnderItsCap)
{
    RunState run;
    // A cap of 5 would cut the total of 500 below, so using this source for an endless run would
    // fail the test.
    run.SetChallengeScoreSource([] { return 5.0f; }); // not an endless run's cap
    run.Open(StartLevelType::Endless, 0);
    EXPECT_FLOAT_EQ(run.ScoreCap(), RunState::EndlessScoreCap);
    run.endlessMoveDistanceScore = 300.0f;
    run.beatEndlessBossScore = 200.0f;
    // The kill score is left out of an endless total: 300 + 200 gives 500, not 507.
    run.totalDamageScore = 7.0f;
    EXPECT_FLOAT_EQ(run.TotalScore(), 500.0f);
    // Distance alone now fills the cap and the 200 for bosses is still set, so the sum has to be
    // cut back and a further point has no room.
    run.endlessMoveDistanceScore = RunState::EndlessScoreCap;
    EXPECT_FLOAT_EQ(run.TotalScore(), RunState::EndlessScoreCap);
    EXPECT_FLOAT_EQ(run.ValidScoreValue(1.0f), 0.0f);
}

// Every value changed here belongs to one run and must not leak into the next. The cap source is
// set once from outside and has to survive Open, or the second run would have no cap of 100.
TEST(RunStateTest, OpenStartsEveryValueAgainAndKeepsTheCapSource)
{
    RunState run = StoryRun(100.0f, true);
    run.totalDamageScore = 50.0f;
    run.curEndlessZone = 3;
    run.AddCollectItem("gem", Corvane::Zandrel::ItemType::ValuableItem, 2);
    run.AddWinType(BattleWinType::BattleWinBoss);
    run.Open(StartLevelType::Normal, 102);
    EXPECT_TRUE(run.IsOpen());
    EXPECT_EQ(run.SubLevelID(), 102);
    EXPECT_FLOAT_EQ(run.totalDamageScore, 0.0f);
    EXPECT_EQ(run.curEndlessZone, 0);
    EXPECT_TRUE(run.collectItems.empty());
    EXPECT_EQ(run.battleWinType, 0);
    EXPECT_EQ(run.subLevel, nullptr);
    EXPECT_FLOAT_EQ(run.ScoreCap(), 100.0f);
}

// One row of the outcome table: how the run is set up, the two flags given to CheckThreshold and
// the answer expected.
struct ThresholdCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    StartLevelType type;
    bool withRecord;
    bool hasMaster;
    float total;
    bool nomal;
    bool protectedLevel;
    RunState::Threshold expected;
};

class RunStateThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

// At its cap a story run wins only with nomal true, protectedLevel false and a record present;
// HasMaster then chooses BossSection over Complete. An endless run at its cap gets Clamp, even
// with a record that has a master.
TEST_P(RunStateThresholdTest, Outcome)
{
    const auto& c = GetParam();
    RunState run;
    run.SetChallengeScoreSource([] { return 100.0f; });
    run.Open(c.type, 101);
    // Set after Open, which would clear it.
    if (c.withRecord) {
        auto sub = std::make_shared<SubLevelData>();
        sub->HasMaster = c.hasMaster;
        run.subLevel = sub;
    }
    // The total goes into a field that counts for the run's type, as TotalScore ignores the kill
    // score in endless runs and the distance in story runs.
    if (c.type == StartLevelType::Endless)
        run.endlessMoveDistanceScore = c.total;
    else
        run.totalDamageScore = c.total;
    EXPECT_EQ(run.CheckThreshold(c.nomal, c.protectedLevel), c.expected);
    // Clamp also means that the cap was reached, but it is not a win and must leave the
    // EnoughScore bit unset.
    const bool won = c.expected == RunState::Threshold::BossSection || c.expected == RunState::Threshold::Complete;
    // battleWinType is a set of bits, so the one bit is masked out rather than the whole value
    // compared. It is read after CheckThreshold, which sets it.
    EXPECT_EQ((run.battleWinType & static_cast<int32_t>(BattleWinType::EnoughScore)) != 0, won);
}

using T = RunState::Threshold;
constexpr auto Story = StartLevelType::Normal;
constexpr auto Endless = StartLevelType::Endless;
INSTANTIATE_TEST_SUITE_P(
    Cases, RunStateThresholdTest,
    ::testing::Values(ThresholdCase{"BelowTheCap", Story, true, true, 99.0f, true, false, T::NotReached},
                      ThresholdCase{"AtTheCapWithABoss", Story, true, true, 100.0f, true, false, T::BossSection},
                      ThresholdCase{"AtTheCapWithoutABoss", Story, true, false, 100.0f, true, false, T::Complete},
                      ThresholdCase{"AtTheCapOutsideNomal", Story, true, true, 100.0f, false, false, T::NotReached},
                      ThresholdCase{"ProtectedByTheTutorial", Story, true, true, 100.0f, true, true, T::NotReached},
                      ThresholdCase{"StoryWithoutItsRecord", Story, false, false, 100.0f, true, false, T::Clamp},
                      ThresholdCase{"EndlessOnlyClamps", Endless, true, true, RunState::EndlessScoreCap, true, false,
                                    T::Clamp},
                      ThresholdCase{"EndlessBelowTheCap", Endless, true, true, 10.0f, true, false, T::NotReached}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

TEST(RunStateTest, KillScoreAddsTheBonusThenDoublesThenAppliesTheWeaponRatio)
{
    // (10 + 5) * 2 * 1.5: the bonus is doubled with the base, and the ratio scales both.
    EXPECT_FLOAT_EQ(RunState::KillScore(10.0f, 5.0f, true, 0.5f), 45.0f);
    // Without doubling, (10 + 5) * 1.5 = 22.5. The last argument is an addition to 1, so 0 leaves
    // the score as it is.
    EXPECT_FLOAT_EQ(RunState::KillScore(10.0f, 5.0f, false, 0.5f), 22.5f);
    EXPECT_FLOAT_EQ(RunState::KillScore(10.0f, 0.0f, false, 0.0f), 10.0f);
    // The cap comes last: the whole built score is fitted, not its parts.
    RunState run = StoryRun(100.0f);
    run.totalDamageScore = 80.0f;
    // The built score is 45 and 100 - 80 leaves room for 20.
    EXPECT_FLOAT_EQ(run.ValidScoreValue(RunState::KillScore(10.0f, 5.0f, true, 0.5f)), 20.0f);
}

// An entry is identified by id and type together. The four additions make three entries: a as
// Fragment with 2 + 3 = 5, a as ValuableItem with 1, and b as ValuableItem with 4.
TEST(RunStateTest, CollectedItemsAddUpByIdAndType)
{
    using Corvane::Zandrel::ItemType;
    RunState run = StoryRun(100.0f);
    run.AddCollectItem("a", ItemType::Fragment, 2);
    run.AddCollectItem("a", ItemType::Fragment, 3);
    run.AddCollectItem("a", ItemType::ValuableItem, 1);
    run.AddCollectItem("b", ItemType::ValuableItem, 4);
    ASSERT_EQ(run.collectItems.size(), 3u);
    EXPECT_EQ(run.collectItems[0].count, 5);
    ASSERT_NE(run.CollectItem("a"), nullptr);
    // Lookup by id alone ignores the type, so with two entries for a the order of collection
    // decides.
    EXPECT_EQ(run.CollectItem("a")->ItemType, ItemType::Fragment); // the first entry of the id
    EXPECT_EQ(run.CollectItem("c"), nullptr);
    EXPECT_EQ(run.CollectItemsOf(ItemType::ValuableItem).size(), 2u);
    // This is the count of one entry, not the sum over both valuable entries, which would be 5.
    EXPECT_EQ(run.CollectValuable(), 1); // the first valuable entry
}

TEST(RunStateTest, EndlessBossFollowsTheZoneAndRepeatsTheLast)
{
    RunState run;
    run.Open(StartLevelType::Endless, 0);
    // An empty boss list answers with an empty id instead of being indexed.
    EXPECT_EQ(run.CurEndlessBossID(), "");
    run.endlessBossList = {"b1", "b2"};
    EXPECT_EQ(run.CurEndlessBossID(), "b1");
    run.curEndlessZone = 1;
    EXPECT_EQ(run.CurEndlessBossID(), "b2");
    // Zone 5 is past the end of a list of two, so the index stays at the last entry and later
    // zones meet b2 again.
    run.curEndlessZone = 5;
    EXPECT_EQ(run.CurEndlessBossID(), "b2");
}

} // namespace
