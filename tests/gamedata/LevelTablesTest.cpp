// The level table: weighted road styles, the values derived while it is built, and the tables it refuses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/TableLoad.h"
#include "tests/gamedata/TableTestSupport.h"

namespace Corvane::Zandrel {
namespace {

using TableTest::TextSource;

// BuildValidWeightList must run after both lists are filled, because it turns the weights into the
// running sums that a draw is compared with.
ChunkModelGroupData Group(std::vector<std::string> styles, std::vector<float> weights)
{
    ChunkModelGroupData g;
    g.ItemID = "G";
    g.ModelStyles = std::move(styles);
    g.StyleRandomWeight = std::move(weights);
    g.BuildValidWeightList();
    return g;
}

// With the sums 1, 2, 4 a draw of 1.5 passes 1 and stops at 2, which gives b. A draw equal to a
// sum belongs to that sum's style, so 2.0 is still b. A draw above the last sum, such as 4.5,
// falls back to the first style.
TEST(LevelTablesTest, StyleForDrawTakesTheFirstRunningSumAtOrAboveTheDraw)
{
    const ChunkModelGroupData g = Group({"a", "b", "c"}, {1, 1, 2});
    EXPECT_EQ(g.ValidWeightList, (std::vector<float>{1, 2, 4}));
    const struct {
        float draw;
        const char* style;
    } cases[] = {{0.0f, "a"}, {1.0f, "a"}, {1.5f, "b"}, {2.0f, "b"}, {2.01f, "c"}, {4.0f, "c"}, {4.5f, "a"}};
    for (const auto& c : cases) EXPECT_EQ(g.StyleForDraw(c.draw), c.style) << c.draw;

    // A style of weight 0 is reached only by a draw equal to the sum before it, which the earlier style takes.
    const ChunkModelGroupData zero = Group({"a", "never", "c"}, {1, 0, 1});
    // The sums are 1, 1, 2: a draw of 1.0 stops at the first of the equal sums and 1.0001 passes
    // both, so no draw ends on the second.
    for (const float draw : {0.0f, 0.5f, 1.0f, 1.0001f, 1.5f, 2.0f})
        EXPECT_NE(zero.StyleForDraw(draw), "never") << draw;
    EXPECT_EQ(zero.StyleForDraw(1.0f), "a");

    // Weights missing or longer than the styles never reach past the style list.
    EXPECT_EQ(Group({"a", "b"}, {}).StyleForDraw(0.5f), "a");
    // Counting all three weights, the sums would be 1, 2, 7 and a draw of 4 would land on a third
    // entry that has no style; the first style is returned instead.
    EXPECT_EQ(Group({"a", "b"}, {1, 1, 5}).StyleForDraw(4.0f), "a");
    // Without styles there is no first one to fall back on, so the result is an empty text.
    EXPECT_EQ(Group({}, {1}).StyleForDraw(0.5f), "");
    EXPECT_EQ(Group({}, {}).GetRandomStyle(), "");
}

TEST(LevelTablesTest, ASingleStyleIsReturnedWithoutADraw)
{
    const ChunkModelGroupData g = Group({"only"}, {0});
    Engine::Random::InitState(7);
    // Equal generator states before and after show that no number was consumed; an extra draw
    // would shift every later result of the same seed. The single style is returned even though
    // its weight is 0.
    const auto before = Engine::Random::GetState();
    EXPECT_EQ(g.GetRandomStyle(), "only");
    EXPECT_EQ(Engine::Random::GetState(), before);
}

TEST(LevelTablesTest, GetRandomStyleFollowsTheWeightsOfASeededSource)
{
    const ChunkModelGroupData g = Group({"a", "b", "c", "d"}, {1, 0, 2, 5});
    constexpr int draws = 40000;
    // Seeds the shared generator on each call, so a run does not depend on what was drawn before
    // it. Returns the count per style over all draws and the first 64 styles joined into one text,
    // which serves to compare the order of two runs.
    const auto run = [&](int32_t seed) {
        Engine::Random::InitState(seed);
        std::map<std::string, int> counts;
        std::string sequence;
        for (int i = 0; i < draws; ++i) {
            const std::string style = g.GetRandomStyle();
            ++counts[style];
            if (i < 64) sequence += style;
        }
        return std::make_pair(counts, sequence);
    };
    const auto [counts, sequence] = run(12345);
    EXPECT_EQ(counts.count("b"), 0u);
    // The weights add up to 8, hence the shares 1/8, 2/8 and 5/8. With 40000 draws the standard
    // deviation of a share is at most about 0.0024, so the tolerance of 0.01 is about four of
    // them; fewer draws would need a wider one.
    EXPECT_NEAR(counts.at("a") / double(draws), 1.0 / 8, 0.01);
    EXPECT_NEAR(counts.at("c") / double(draws), 2.0 / 8, 0.01);
    EXPECT_NEAR(counts.at("d") / double(draws), 5.0 / 8, 0.01);
    // The same seed draws the same styles.
    EXPECT_EQ(run(12345).second, sequence);
    EXPECT_NE(run(54321).second, sequence);
}

// A small table: two main levels, a sub-level no main level lists, endless rewards out of order.
const char* const kLevels = R"({
  "LevelItems": [
    {"LevelID": 1, "SubLevels": [11, 12], "LevelBossID": "B1", "LevelMasterID": "M1"},
    {"LevelID": 2, "SubLevels": [21]}
  ],
  "LevelOffLineGridItems": [{"itemID": 1, "OwnLevelID": 1}, {"itemID": 2, "OwnLevelID": 2}],
  "SubLevelItems": [
    {"LevelID": 11, "ChallengeScore": 100, "EnemyLevelRange": {"MinValue": 1, "MaxValue": 3},
     "LevelReward": {"ItemType": "Currency", "ItemID": "Gold_Small", "Amount": 2},
     "LevelDifficulty": [{"RequireTime": 30, "AddNomalEnemyHPRatio": 0.5, "difficultyLevel": 2}]},
    {"LevelID": 12, "ChallengeScore": 250, "HasMaster": true},
    {"LevelID": 99, "ChallengeScore": 300},
    {"LevelID": 21, "ChallengeScore": 400}
  ],
  "LevelBossItems": [{"ItemID": "B1", "LevelBossScore": 500}],
  "LevelMasterItems": [{"ItemID": "M1", "Duration": "02:30:00", "FixedAIRobPlayerInterval": "1.00:00:00",
                        "UpdateConfig": ["U1"]}],
  "EndlessPlayItems": [{"DailyTime": 5, "SpendHeart": 1}, {"DailyTime": 99}],
  "EndlessRewardItems": [{"Order": 3, "Score": 30}, {"Order": 1, "Score": 10}, {"Order": 2, "Score": 20}],
  "EndlessBossItems": [{"ItemID": "E1", "BossDataID": "B1", "Distance": 800}],
  "LevelChunkItems": [{"LevelID": 11, "NomalChunkPools": ["P1"]}],
  "ChunkPoolItems": [{"ItemID": "P1", "ModelGroups": ["G1"], "ChangeDistance": [600, 0]}],
  "ModelGroupItems": [{"ItemID": "G1", "ModelStyles": ["x", "y"], "StyleRandomWeight": [1, 3]}],
  "MasterUpdateConfigs": [{"ItemID": "U1", "Duration": "06:00:00"}]
})";

TEST(LevelTablesTest, BuildDerivesScoresOrdersAndWeights)
{
    LevelDataTable levels;
    TextSource source{kLevels};
    Engine::LogCapture log;
    ASSERT_TRUE(LoadTable(levels, source));
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(levels.minGameLevel, 11);
    // The maximum is 21 although SubLevelItems also has a row 99, which no main level lists.
    EXPECT_EQ(levels.maxGameLevel, 21);
    // lastScore is the ChallengeScore of the preceding row in SubLevelItems, whoever owns that
    // row: 21 gets 300 from row 99, not 250 from row 12, and the first row gets 0. order counts
    // from 1 within the owning main level; 0 means that no main level lists the sub-level.
    const struct {
        int32_t id, lastScore, order;
    } subs[] = {{11, 0, 1}, {12, 100, 2}, {99, 250, 0}, {21, 300, 1}};
    for (const auto& s : subs) {
        const auto sub = levels.subLevelDataDic.Get(s.id);
        ASSERT_NE(sub, nullptr) << s.id;
        EXPECT_EQ(sub->LastSubLevelScore, s.lastScore) << s.id;
        EXPECT_EQ(sub->OrderInMainLevel, s.order) << s.id;
    }
    // This dictionary leads from a sub-level to the main level that lists it, so the unlisted 99
    // has no entry.
    EXPECT_FALSE(levels.subRequireLevelDataDic.Contains(99));
    EXPECT_EQ(levels.subRequireLevelDataDic.Get(12)->LevelID, 1);
    EXPECT_EQ(levels.subRequireLevelDataDic.Get(21)->LevelID, 2);
    const auto first = levels.levelDataDictionary.Get(1);
    const auto second = levels.levelDataDictionary.Get(2);
    // A main level starts at the score where the one before it ended: level 1 runs from 0 to 250,
    // the score of its sub-level 12, and level 2 from 250 to 400, the score of its sub-level 21.
    EXPECT_EQ(first->LastLevelNodeScore, 0);
    EXPECT_EQ(first->CurLevelNodeScore, 250);
    EXPECT_EQ(second->LastLevelNodeScore, 250);
    EXPECT_EQ(second->CurLevelNodeScore, 400);

    // Nested values and time spans as the table writes them.
    const auto sub11 = levels.subLevelDataDic.Get(11);
    EXPECT_EQ(sub11->EnemyLevelRange.MaxValue, 3);
    EXPECT_EQ(sub11->LevelReward.ItemID, "Gold_Small");
    EXPECT_EQ(sub11->LevelReward.Amount, 2);
    ASSERT_EQ(sub11->LevelDifficulty.size(), 1u);
    EXPECT_FLOAT_EQ(sub11->LevelDifficulty[0].AddNomalEnemyHPRatio, 0.5f);
    const auto master = levels.levelMasterDataDictionary.Get("M1");
    // "02:30:00" is 150 minutes; in "1.00:00:00" the part before the dot counts days.
    EXPECT_EQ(master->Duration, Engine::TimeSpan::FromMinutes(150));
    EXPECT_EQ(master->FixedAIRobPlayerInterval, Engine::TimeSpan::FromDays(1));
    EXPECT_EQ(levels.masterUpdateConfigDic.Get("U1")->Duration, Engine::TimeSpan::FromHours(6));

    // Only the first endless entry is used; the rewards are sorted by order in the table itself.
    ASSERT_NE(levels.endlessPlayData, nullptr);
    EXPECT_EQ(levels.endlessPlayData->DailyTime, 5);
    std::vector<int32_t> orders;
    for (const auto& r : levels.table->EndlessRewardItems) orders.push_back(r.Order);
    EXPECT_EQ(orders, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(levels.endlessRewardDataDic.Get(3)->Score, 30);
    EXPECT_EQ(levels.endlessRewardDataDic.First()->first, 1);

    EXPECT_EQ(levels.chunkModelGroupDic.Get("G1")->ValidWeightList, (std::vector<float>{1, 4}));
    EXPECT_EQ(levels.chunkPoolDictionary.Get("P1")->ChangeDistance, (std::vector<float>{600, 0}));
    EXPECT_EQ(levels.levelChunkDataDictionary.Get(11)->NomalChunkPools, (std::vector<std::string>{"P1"}));
    EXPECT_EQ(levels.endlessBossDataDic.Get("E1")->BossDataID, "B1");
    EXPECT_EQ(levels.levelOffLineGridDataDic.Get(2)->OwnLevelID, 2);

    // Building again from the same container (a retried load) gives the same values.
    std::string error;
    // The container keeps what the first pass did to it, such as the sorted rewards, so Build has
    // to cope with its own output. A weight list that was appended to instead of rebuilt would
    // hold four sums here rather than two.
    ASSERT_TRUE(levels.Build(levels.table, error)) << error;
    EXPECT_EQ(levels.subLevelDataDic.Get(21)->LastSubLevelScore, 300);
    EXPECT_EQ(levels.chunkModelGroupDic.Get("G1")->ValidWeightList, (std::vector<float>{1, 4}));
}

// Replaces the first match only, in its own copy of the text. A missing match fails the test, so a
// case whose search text no longer occurs in the table is reported by that text instead of just
// loading the unchanged table.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Each case breaks the small table at one spot and expects one log message, the prefix plus the
// reason. The texts are compared whole, so rewording a reason in the loader means changing it here
// as well. Giving level 2 the sub-level 12, for example, clashes with level 1, which already lists
// it.
TEST(LevelTablesTest, RefusedTablesLogWhy)
{
    const std::string prefix = "Failed to load table Common/LevelData: ";
    const struct {
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {
        {R"("Order": 3,)", R"("Order": 32,)", "endless reward order 32 is outside 0..31 (one claim bit per order)"},
        {R"("Order": 3,)", R"("Order": -1,)", "endless reward order -1 is outside 0..31 (one claim bit per order)"},
        {R"("Order": 3,)", R"("Order": 1,)", "duplicate key 1 in EndlessRewardItems"},
        {R"({"LevelID": 99,)", R"({"LevelID": 12,)", "duplicate key 12 in SubLevelItems"},
        {R"("SubLevels": [21])", R"("SubLevels": [21, 77])", "level 2 names sub-level 77, which SubLevelItems lacks"},
        {R"("SubLevels": [21])", R"("SubLevels": [12])", "sub-level 12 belongs to two levels (again in level 2)"},
        {R"({"LevelID": 2,)", R"({"LevelID": 1,)", "duplicate key 1 in LevelItems"},
        {R"("EndlessPlayItems": [{"DailyTime": 5, "SpendHeart": 1}, {"DailyTime": 99}])", R"("EndlessPlayItems": [])",
         "EndlessPlayItems is empty"},
        {R"("MasterUpdateConfigs": [{"ItemID": "U1", "Duration": "06:00:00"}])",
         R"("MasterUpdateConfigs": [{"ItemID": "U1"}, {"ItemID": "U1"}])", "duplicate key U1 in MasterUpdateConfigs"},
        {R"("ModelGroupItems": [)", R"("ModelGroupItems": [{"ItemID": "G1"}, )", "duplicate key G1 in ModelGroupItems"},
        {R"({"itemID": 2, "OwnLevelID": 2})", R"({"itemID": 1, "OwnLevelID": 2})",
         "duplicate key 1 in LevelOffLineGridItems"},
        {R"("Duration": "02:30:00")", R"("Duration": 150)",
         "member LevelMasterItems[0].Duration: expected a time span text (\"hh:mm:ss\"), found a number (150)"},
    };
    for (const auto& c : cases) {
        // A new table for each case keeps one refused load from affecting the next.
        LevelDataTable levels;
        TextSource source{Replace(kLevels, c.from, c.to)};
        Engine::LogCapture log;
        EXPECT_FALSE(LoadTable(levels, source)) << c.reason;
        // This has to be an ASSERT because front() on an empty list is undefined; a failure here
        // ends the test and skips the remaining cases.
        ASSERT_EQ(log.Messages().size(), 1u) << c.reason;
        EXPECT_EQ(log.Messages().front(), prefix + c.reason);
    }
    // Orders 0 and 31 are the ends of the claim flag and load.
    for (const char* order : {R"("Order": 0,)", R"("Order": 31,)"}) {
        LevelDataTable levels;
        TextSource source{Replace(kLevels, R"("Order": 3,)", order)};
        EXPECT_TRUE(LoadTable(levels, source)) << order;
    }
}

TEST(LevelTablesTest, AnEmptySubLevelListIsRefused)
{
    LevelDataTable levels;
    std::string error;
    auto container = std::make_shared<LevelDataContainer>();
    // Without this entry the container would have two empty lists that are refused, and the reason
    // reported would depend on which is checked first.
    container->EndlessPlayItems.resize(1);
    EXPECT_FALSE(levels.Build(container, error));
    EXPECT_EQ(error, "SubLevelItems is empty");
    // A null container is refused with a reason of its own, which replaces the earlier text in
    // error.
    EXPECT_FALSE(levels.Build(nullptr, error));
    EXPECT_EQ(error, "no table");
}

} // namespace
} // namespace Corvane::Zandrel
