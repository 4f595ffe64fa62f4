// The item models of features the game does not run yet: remaining-time texts of collect and
// challenge missions, the wrapper without a source, score-reward nodes, ranking rows and the
// master-defence parts' price, upgrade check and red dot.
#include <gtest/gtest.h>

#include "client/models/FeatureItemModels.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/ScreenItemRecords.h"
#include "tests/client/MirrorTestSupport.h"
#include "ui/shell/RedPointManager.h"

using namespace Corvane::Zandrel;

namespace {

// Adds a red-dot manager and a wallet setter to the mirror fixture. Tests that create a manager
// destroy its object themselves at their end.
class FeatureItemModelsTest : public MirrorTest::MirrorTest {
protected:
    void SetUp() override
    {
        MirrorTest::SetUp();
        PushAll();
    }
    // A scene red-dot manager with the mission category only.
    static Engine::Ref<RedPointManager> MissionRedDots()
    {
        auto go = Engine::GameObject::Create("MissionRedPoints");
        // The arrays are filled while the object is inactive, so the manager has its nodes and
        // observers when it becomes active.
        go->SetActive(false);
        auto manager = go->AddComponent<RedPointManager>();
        auto node = std::make_shared<RedPointManager::RedNodeItem>();
        node->category = BaseNodeType::Mission;
        // The node and the observer entry belong together through the same ObserverType; the node
        // lists the types it depends on.
        node->observerNodes = {ObserverType::Mission};
        auto observer = std::make_shared<RedPointManager::RedNodeObserverItem>();
        observer->observer = ObserverType::Mission;
        manager->itemArray = {node};
        manager->observerArray = {observer};
        go->SetActive(true);
        return manager;
    }
    void SetWallet(int64_t gold, int64_t diamonds)
    {
        // Both amounts are written to the player document first and then go out in one sync, so a
        // test does not see the new gold with the old diamonds.
        PlayerDoc().SetGold(gold);
        PlayerDoc().SetDiamond(diamonds);
        server->SyncPlayer();
    }
};

TEST(MissionRemainTimeTest, OnlyAClaimedMissionCountsDownToItsRefresh)
{
    // A fixed time is passed in as the present, so the texts do not depend on the clock.
    const Engine::DateTime now(2024, 3, 4);
    // No text and "00:00:00" are different results: the first is for a mission that is not
    // claimed, the second for a claimed one whose refresh time has come or passed. For a claimed
    // mission, 11045 seconds are 3 hours, 4 minutes and 5 seconds, hence "03:04:05".
    struct Case {
        MissionState state;
        double secondsToRefresh;
        std::optional<std::string> text;
    } cases[] = {
        {MissionState::Completed, 3600, std::nullopt},
        {MissionState::Underway, -10, std::nullopt},
        {MissionState::Claimed, -1, "00:00:00"},
        {MissionState::Claimed, 0, "00:00:00"},
        {MissionState::Claimed, 3 * 3600 + 4 * 60 + 5, "03:04:05"},
        {MissionState::Claimed, 59, "00:00:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionRemainTimeFormat(c.state, now.AddSeconds(c.secondsToRefresh), now), c.text)
            << Engine::EnumToString(c.state) << " " << c.secondsToRefresh;
}

TEST_F(FeatureItemModelsTest, CollectAndChallengeModelsReadTheirMessagesAndFollowThem)
{
    auto group = std::make_shared<CollectMissionGroupData>();
    group->MaxLevel = 5;
    group->GroupIconName = "Group_Icon";
    auto collectMsg = std::make_shared<CollectMissionMessage>();
    collectMsg->SetCurrentLevel(2);
    collectMsg->SetState(MissionState::Underway);
    collectMsg->SetRefreshMissionTime(Engine::DateTime::Now().AddHours(1));
    // The model gets a group and a message but no mission record. The icon then comes from the
    // group, and ValidMission is false.
    CollectMissionItemModel collect(group, nullptr, collectMsg);
    EXPECT_EQ(collect.GroupMissionMaxLevel(), 5);
    EXPECT_EQ(collect.GroupMissionCurrentLevel(), 2);
    EXPECT_EQ(collect.MissionIconName(), "Group_Icon");
    EXPECT_FALSE(collect.ValidMission());
    EXPECT_EQ(collect.RemainTimeFormat(), std::nullopt) << "not claimed yet";

    ::MirrorTest::PropertyLog changes;
    changes.Watch(collect, "");
    // Only the state changes; the refresh time was set before. The text appears because the model
    // reads the message anew on each call.
    collectMsg->SetState(MissionState::Claimed);
    EXPECT_FALSE(changes.lines.empty()) << "a message change re-announces the model";
    ASSERT_TRUE(collect.RemainTimeFormat());
    // This model uses the real clock. Slightly less than an hour is left by now, about "00:59:59",
    // so only the hours are compared.
    EXPECT_EQ(collect.RemainTimeFormat()->substr(0, 3), "00:");

    auto challengeMsg = std::make_shared<ChallengeMissionMessage>();
    challengeMsg->SetState(MissionState::Claimed);
    // Five seconds in the past: the text stops at zero and does not turn negative.
    challengeMsg->SetRefreshMissionTime(Engine::DateTime::Now().AddSeconds(-5));
    ChallengeMissionItemModel challenge(nullptr, challengeMsg);
    EXPECT_EQ(challenge.RemainTimeFormat(), "00:00:00") << "a passed refresh time";
    EXPECT_FALSE(challenge.ValueGreaterZero());
    challengeMsg->SetCurrentValue(1);
    EXPECT_TRUE(challenge.ValueGreaterZero());

    // With neither record nor message, the getters give no value and do not fail.
    ChallengeMissionItemModel empty;
    EXPECT_EQ(empty.RemainTimeFormat(), std::nullopt);
    EXPECT_EQ(empty.NpcIconName(), std::nullopt);
}

TEST_F(FeatureItemModelsTest, AWrapperWithoutSourceShowsAnEmptyModelAndFollowsAReplacement)
{
    CollectMissionItemModelWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.ValidSource());
    // Without a source the wrapper still hands out a model, so readers need no null check;
    // ValidSource is what tells the two cases apart.
    ASSERT_TRUE(wrapper.SourceModel());
    // The maximum level reported when there is no group record; the current level is 0 in the same
    // case.
    EXPECT_EQ(wrapper.GroupMissionMaxLevel(), 999);
    EXPECT_EQ(wrapper.MissionIconName(), std::nullopt);
    EXPECT_FALSE(wrapper.ValidMission());
    EXPECT_EQ(wrapper.GroupMissionCurrentLevel(), 0);
    EXPECT_EQ(wrapper.RefreshMissionTime(), Engine::DateTime());

    auto msg = std::make_shared<CollectMissionMessage>();
    auto first = std::make_shared<CollectMissionItemModel>(nullptr, nullptr, msg);
    wrapper.ReplaceSource(first);
    EXPECT_TRUE(wrapper.ValidSource());
    ::MirrorTest::PropertyLog changes;
    changes.Watch(wrapper, "w");
    msg->SetCurrentValue(4);
    EXPECT_FALSE(changes.lines.empty()) << "the source's changes come through the wrapper";
    // This model has no record and so no target to limit the value. The next test has a target,
    // and there the value is capped.
    EXPECT_EQ(wrapper.CurrentValue(), 4);

    wrapper.ReplaceSource(nullptr);
    // Cleared after the replacement, so that announcements made by the replacement itself do not
    // count.
    changes.lines.clear();
    // The old model is still held by a local variable and still follows this message. Silence
    // therefore means that the wrapper let go of it, not that the model is gone.
    msg->SetCurrentValue(5);
    EXPECT_TRUE(changes.lines.empty()) << "the old source is no longer followed";
    EXPECT_FALSE(wrapper.ValidSource());
}

TEST_F(FeatureItemModelsTest, AWrapperShowsEveryPropertyOfItsSourceByNameAndFollowsARecordReplacement)
{
    auto group = std::make_shared<CollectMissionGroupData>();
    group->MaxLevel = 3;
    group->GroupIconName = "Group_Icon";
    auto record = std::make_shared<MissionData>();
    record->MissionID = 7;
    record->MissionName = "Mission_Collect";
    // The target is below the message's value of 12 on purpose: CurrentValue is the smaller of the
    // two, 10 here and 12 once the target rises to 20.
    record->TargetValue = 10;
    record->Rewards = {Reward(ItemType::Currency, "Gold_One", 40)};
    auto msg = std::make_shared<CollectMissionMessage>();
    msg->SetMissionID(7);
    msg->SetCurrentLevel(2);
    msg->SetCurrentValue(12);
    msg->SetState(MissionState::Completed);
    msg->SetNpcIcon("Npc_1");
    msg->SetRefreshMissionTime(Engine::DateTime(2030, 1, 2));
    // Created before the model, so the manager is already there when a completed mission is built.
    const auto redDots = MissionRedDots();
    auto source = std::make_shared<CollectMissionItemModel>(group, record, msg);
    CollectMissionItemModelWrapper wrapper(source);

    const Engine::Type& wrapperType = Engine::Type::Of<CollectMissionItemModelWrapper>();
    const Engine::Type& sourceType = Engine::Type::Of<CollectMissionItemModel>();
    // The names by which bindings look up properties. A property added to the source model needs a
    // matching one on the wrapper and an entry here.
    for (const char* name : {"RefreshMissionTime",
                             "GroupMissionCurrentLevel",
                             "NpcIconName",
                             "GroupMissionMaxLevel",
                             "MissionName",
                             "MissionIconName",
                             "ValidMission",
                             "RemainTimeFormat",
                             "NestData",
                             "NestMessage",
                             "Description",
                             "TargetValue",
                             "CurrentDoneRatio",
                             "CurrentValue",
                             "CurrentValueDesc",
                             "State",
                             "IsDone",
                             "IsGainedReward",
                             "RewardList",
                             "ClaimRewardTrigger",
                             "ClaimRewardCommand",
                             "ResetMissionCommand"}) {
        // Null when the wrapper has no property of that name, so it is checked before its value is
        // read.
        const auto* shown = wrapperType.FindProperty(name);
        ASSERT_TRUE(shown) << name;
        // The records the source keeps without a bindable name are compared below.
        if (const auto* own = sourceType.FindProperty(name))
            EXPECT_EQ(shown->GetValue(wrapper), own->GetValue(*source)) << name;
    }
    EXPECT_EQ(wrapper.NestData(), record);
    EXPECT_EQ(wrapper.NestMessage(), msg);
    // Read by name as well, because the loop skips the comparison for names the source does not
    // offer.
    EXPECT_FALSE(wrapperType.FindProperty("NestData")->GetValue(wrapper).IsNull());
    EXPECT_EQ(wrapper.CurrentValue(), 10) << "the source's value, within the target";
    EXPECT_EQ(wrapper.NpcIconName(), "Npc_1");
    EXPECT_TRUE(wrapper.IsDone());
    EXPECT_EQ(wrapper.RewardList()->Count(), 1u);
    EXPECT_EQ(wrapper.SourceModel(), source);
    EXPECT_TRUE(wrapper.ValidSource());
    EXPECT_TRUE(redDots->MissionIcon()) << "a completed collect mission";

    // A new record for the same message: announced through the wrapper, the rewards kept.
    ::MirrorTest::PropertyLog changes;
    changes.Watch(wrapper, "w");
    // A copy, so the old record stays unchanged and the pointer check on NestData can tell the two
    // apart.
    auto next = std::make_shared<MissionData>(*record);
    next->MissionID = 8;
    next->TargetValue = 20;
    // Empties the rewards of the new record only. The count of 1 further down then shows that the
    // list built from the first record is still in use.
    next->Rewards.clear();
    source->ReplaceNewMissionData(next);
    EXPECT_FALSE(changes.lines.empty());
    EXPECT_EQ(wrapper.NestData(), next);
    EXPECT_EQ(wrapper.TargetValue(), 20);
    EXPECT_EQ(wrapper.CurrentValue(), 12);
    EXPECT_EQ(wrapper.RewardList()->Count(), 1u) << "the reward list is not rebuilt";

    // Claimed: the red dot goes with the message's change.
    msg->SetState(MissionState::Claimed);
    // The dot goes out through the message's change alone; the manager is not told directly.
    EXPECT_FALSE(redDots->MissionIcon());
    EXPECT_TRUE(wrapper.IsGainedReward());
    Engine::Object::DestroyImmediate(Engine::Ref<Engine::GameObject>(&redDots->gameObject()));
}

TEST_F(FeatureItemModelsTest, ScoreRewardNodesReadTheirRecordOrLevel)
{
    // A node with neither a reward record nor a level: ids fall back to 0, the type to None, and
    // the name has no value.
    BattleRewardItemModel none(-1);
    EXPECT_EQ(none.RequireItemID(), 0);
    EXPECT_FALSE(none.HasReward());
    EXPECT_EQ(none.RewardType(), ItemType::None);
    EXPECT_EQ(none.RewardFlyType(), 1) << "gold without a reward";
    EXPECT_EQ(none.LevelNameFormat(), std::nullopt);
    EXPECT_FALSE(none.ComplateStage_BestScore());

    BattleRewardItemModel stage(0);
    auto level = std::make_shared<LevelData>();
    level->LevelID = 3;
    // With no reward record, the level's id 3 serves as the required item.
    stage.SetLevelData(level);
    EXPECT_EQ(stage.RequireItemID(), 3);
    EXPECT_TRUE(stage.IsLevelStage());
    ASSERT_TRUE(stage.LevelNameFormat());
    // Checks only that the text starts with "3."; the rest of the name is left open.
    EXPECT_EQ(stage.LevelNameFormat()->rfind("3.", 0), 0u);
    EXPECT_TRUE(stage.ComplateStage_BestScore());

    auto reward = std::make_shared<BattleRewardData>();
    reward->IntItemID = 77;
    reward->Reward = Reward(ItemType::Currency, "Diamond", 5);
    // Now the node has both a level and a record, and the record's id 77 wins over the level's 3.
    stage.SetBattleRewardData(reward);
    EXPECT_EQ(stage.RequireItemID(), 77) << "the reward record comes first";
    EXPECT_EQ(stage.RequireRewardID(), "Diamond");
    EXPECT_EQ(stage.RewardType(), ItemType::Currency);
    EXPECT_EQ(stage.RequireScore(), 0);
    BattleRewardItemModel other;
    // The two rank as equal although only one of them has a level and a reward.
    EXPECT_EQ(stage.CompareTo(other), 0);
}

TEST_F(FeatureItemModelsTest, RankingRowsAreSelfByInstanceAndACopyKeepsItsOwnFlags)
{
    PlayerRankInfo mine;
    // The row counts as the player's own because of this id; the name plays no part.
    mine.instanceId = Character().PlayerMsg()->InstanceId();
    mine.itemName = "me";
    mine.bestScore = 900;
    PlayerRankInfo theirs;
    // One more than the player's own id, so the two are certain to differ.
    theirs.instanceId = mine.instanceId + 1;
    theirs.itemName = "rival";
    theirs.level = 12;
    theirs.isRankUp = 1;

    RankItemModel self(mine, 1);
    RankItemModel rival(theirs, 2);
    EXPECT_TRUE(self.IsSelf());
    EXPECT_FALSE(rival.IsSelf());
    self.SetIsBoss(true);
    self.SetShowingRankingIndex(4);
    // The index counts from 0 and the number shown from 1: index 4 gives 5.
    EXPECT_EQ(self.ShowingRankingNo(), 5);

    // Takes over the rank number and the player's data. Whether the row is the player's own, the
    // boss flag and the shown index stay with the row.
    self.CopyDataFromOtherItemModel(rival);
    EXPECT_EQ(self.RankNo(), 2);
    EXPECT_EQ(self.PlayerName(), "rival");
    EXPECT_EQ(self.PlayerLevel(), 12);
    EXPECT_EQ(self.IsRankUp(), 1);
    EXPECT_TRUE(self.IsSelf()) << "the copy keeps its own IsSelf";
    EXPECT_TRUE(self.IsBoss());
    EXPECT_EQ(self.ShowingRankingIndex(), 4);
    EXPECT_EQ(RankItemModel().ShowingRankingIndex(), -1);
}

TEST_F(FeatureItemModelsTest, MasterPartsPriceTheNextStepAndHoldTheRedDotOnlyWhileAffordable)
{
    auto go = Engine::GameObject::Create("RedPoints");
    // Set up in the same way as the mission manager above: filled while inactive, then switched
    // on.
    go->SetActive(false);
    auto manager = go->AddComponent<RedPointManager>();
    auto node = std::make_shared<RedPointManager::RedNodeItem>();
    node->category = BaseNodeType::MasterDefenseUpgrade;
    node->observerNodes = {ObserverType::MasterDefenseUpgrade};
    auto observer = std::make_shared<RedPointManager::RedNodeObserverItem>();
    observer->observer = ObserverType::MasterDefenseUpgrade;
    manager->itemArray = {node};
    manager->observerArray = {observer};
    go->SetActive(true);

    auto record = std::make_shared<MasterPartialItemData>();
    record->MaxLevel = 3;
    record->MaxStarLevel = 2;
    record->AssetName = {"Star1", "Star2"};
    // Row 1 is the first entry, so the required star for level n is at position n - 1: levels 1
    // and 2 need none.
    record->NeedStarLevels.rowStart = 1;
    record->NeedStarLevels.valueList = {0, 0, 1}; // level 3 needs star 1
    auto price = [](CurrencyType c, int32_t p) {
        auto pay = std::make_shared<Payment>();
        pay->Currency = c;
        pay->Price = p;
        return pay;
    };
    // The price is picked by the current level: level 0 pays 10, level 1 pays 20 and level 2 pays
    // 30.
    record->CurrencyColumn.valueList = {price(CurrencyType::Gold, 10), price(CurrencyType::Gold, 20),
                                        price(CurrencyType::Gold, 30)};
    // A single star price, paid in diamonds in place of the level price when the next level needs
    // a star the part does not have.
    record->StarPaymentColumn.valueList = {price(CurrencyType::Diamond, 7)};

    // At level 2 the next level is 3, which needs star 1. With star 0 the step costs 7 diamonds,
    // and exactly 7 are enough even with no gold. With star 2 it costs 30 gold. The last row's
    // price is not compared.
    struct Case {
        int32_t level, star;
        int64_t gold, diamonds;
        std::optional<CurrencyType> currency;
        int32_t price;
        bool canUpgrade;
        const char* asset;
    } cases[] = {
        {0, 0, 100, 0, CurrencyType::Gold, 10, true, "Star1"},     // star 0 shows the first model
        {1, 0, 15, 0, CurrencyType::Gold, 20, false, "Star1"},     // too little gold
        {2, 0, 0, 7, CurrencyType::Diamond, 7, true, "Star1"},     // the next level needs a star
        {2, 2, 1000, 1000, CurrencyType::Gold, 30, true, "Star2"}, // the star is there: the level price
        {3, 1, 1000, 1000, CurrencyType::Gold, 0, false, "Star1"}, // at the maximum level
    };
    // One part goes through all the cases, so each result must come from the latest changes and
    // not from construction.
    MasterPartialItemModel part(record);
    auto state = std::make_shared<MasterPartialItem>();
    part.SetMasterPartialItem(state);
    for (const auto& c : cases) {
        // Wallet, star and level change one after the other, so the checks wait until all three
        // are set.
        SetWallet(c.gold, c.diamonds);
        state->SetStarLevel(c.star);
        state->SetLevel(c.level);
        const std::string at = std::to_string(c.level) + "/" + std::to_string(c.star);
        // No payment is looked up at the maximum level, where there is no next step.
        if (c.level < 3 && c.currency) {
            ASSERT_TRUE(part.UpgradePayment()) << at;
            EXPECT_EQ(part.UpgradePayment()->Currency, *c.currency) << at;
            EXPECT_EQ(part.UpgradePayment()->Price, c.price) << at;
        }
        EXPECT_EQ(part.CanUpgrade(), c.canUpgrade) << at;
        // The dot has to go on, off, on and off again over the cases, so a part that fails to
        // release it is noticed.
        EXPECT_EQ(manager->MasterDefenseUpgradeIcon(), c.canUpgrade) << at;
        EXPECT_EQ(part.AssetName(), c.asset) << at;
        EXPECT_EQ(part.IsMaxLevel(), c.level >= 3) << at;
    }
    // The loop leaves the part at level 3 and star 1. Both progress values are one below their
    // level: 2 and 0.
    EXPECT_EQ(part.LevelDesc(), "3/3");
    EXPECT_EQ(part.LevelProgress(), 2);
    EXPECT_EQ(part.StarLevelProgress(), 0);
    // An empty list gives an empty name and is not indexed. In the cases above, stars 0 and 1 both
    // use the first entry and star 2 the second.
    EXPECT_EQ(MasterPartialItemModel(std::make_shared<MasterPartialItemData>()).AssetName(), "") << "no model list";
    Engine::Object::DestroyImmediate(go);
}

} // namespace
