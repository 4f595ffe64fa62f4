// The level map's item models on the server's real pushes: level and sub-level texts by unlock
// state, master rewards, the master's time held, heart costs during the tutorial, the clear-reward
// claim, the furthest offline reward and the offline income ratio, the offline slot models and the
// endless score ladder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/models/CharacterItemModel.h"
#include "client/models/LevelItemModels.h"
#include "client/models/LevelOffLineItemModels.h"
#include "client/models/RewardItemModel.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/rules/ITutorialDirector.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using MirrorTest::PropertyLog;
using Strings = std::vector<std::string>;

std::string Text(int32_t id)
{
    return Localization::Instance().Get(id).value_or("<none>");
}

// Reports no tutorial flags of its own. What matters to the tests is that a director is installed
// at all; the bits they vary are in the stored state.
struct FakeDirector : ITutorialDirector {
    uint32_t TutorialFlag() const override { return 0; }
};

// LevelDoc and SubDoc give the server's records to edit, Level and Sub the client's models to
// check. An edit reaches the models only through SyncState.
class LevelItemModelsTest : public MirrorTest::MirrorTest {
protected:
    void TearDown() override
    {
        // The director is global; left installed, it could make hearts free in a later test.
        ITutorialDirector::Install(nullptr);
        MirrorTest::MirrorTest::TearDown();
    }
    static std::shared_ptr<LevelItemModel> Level(int32_t id) { return GameState().LevelNodeDic().at(id); }
    static std::shared_ptr<SubLevelItemModel> Sub(int32_t id) { return GameState().GetSubLevelItemModel(id); }
    // Dereferenced without a check, here and in SubDoc, so the server must already hold a state
    // for the ID.
    LevelState& LevelDoc(int32_t id) { return *StateDoc().GetLevelState(id); }
    SubLevelState& SubDoc(int32_t id) { return *StateDoc().GetSubLevelState(id); }
};

TEST_F(LevelItemModelsTest, AFreshLevelReadsLockedUntilItsStateArrives)
{
    // Nothing has been pushed in this test: the models already exist with the mirrors, before any
    // state document arrives.
    const auto level = Level(1);
    ASSERT_TRUE(level->LevelStateMsg()) << "a fresh locked state stands in";
    EXPECT_EQ(level->UnlockState(), LevelUnlockState::Lock);
    EXPECT_EQ(level->LevelForamtName(), "1. ? ? ? ? ?");
    EXPECT_EQ(level->BestScoreFormat(), Text(TranslationID::LevelItem_Lock_Score));
    EXPECT_TRUE(level->IsLock());
    EXPECT_FLOAT_EQ(level->ControlProgress(), 0.0f);
    // Without an entry the loop below would pass without checking anything.
    ASSERT_GT(level->MasterRewardItems().Count(), 0);
    for (const auto& entry : level->MasterRewardItems())
        EXPECT_EQ(entry->CollectCount(), Text(TranslationID::LevelItem_Lock_Score));
    const auto sub = Sub(101);
    EXPECT_EQ(sub->UnlockState(), LevelUnlockState::Lock);
    EXPECT_EQ(sub->BestScore(), 0);
    EXPECT_EQ(sub->LevelRewardState(), RewardState::NonReward);
    EXPECT_EQ(sub->MapNodeTitle(), "1-1");
    EXPECT_EQ(SubLevelItemModel().MapNodeTitle(), "") << "the placeholder has no level";
}

TEST_F(LevelItemModelsTest, LevelTextsFollowTheUnlockState)
{
    PushAll();
    struct Case {
        LevelUnlockState state;
        bool isLock, isFinish;
        std::string bestScore;
        bool named;
    };
    // IsLock stays true for Unlock and turns false only at Finish, so it does not tell whether a
    // level is open. The score of 1234 is set in every row but shows only for Unlock; the name is
    // hidden only for Lock.
    const std::vector<Case> cases = {
        {LevelUnlockState::Lock, true, false, Text(TranslationID::LevelItem_Lock_Score), false},
        {LevelUnlockState::Unlock, true, false, "1234", true},
        {LevelUnlockState::Finish, false, true, Text(TranslationID::LevelItem_FinishLevel), true},
    };
    const auto level = Level(2);
    for (const auto& c : cases) {
        // The same model goes through all the rows, so each sync must also replace the texts of
        // the state before.
        LevelDoc(2).SetUnlockState(c.state);
        LevelDoc(2).SetBestScore(1234);
        server->SyncState();
        SCOPED_TRACE(Engine::EnumToString(c.state));
        EXPECT_EQ(level->IsLock(), c.isLock);
        EXPECT_EQ(level->IsFinish(), c.isFinish);
        EXPECT_EQ(level->BestScoreFormat(), c.bestScore);
        EXPECT_EQ(level->LevelForamtName(), c.named ? "2. " + level->LevelName() : "2. ? ? ? ? ?");
        EXPECT_FALSE(level->LevelName().empty());
    }
    // The best score is drawn in a colour run the rich text reads ("#" and six hex digits).
    EXPECT_EQ(level->CurScoreOfLevelFormat().rfind("<color=#B1E50A>", 0), 0u) << level->CurScoreOfLevelFormat();
}

TEST_F(LevelItemModelsTest, ClaimCountScalesTheOwnMasterRewardsAndOpenLevelsShowTheirCounts)
{
    PushAll();
    LevelDoc(1).SetUnlockState(LevelUnlockState::Unlock);
    server->SyncState();
    const auto level = Level(1);
    // The unlock has to be pushed before this, so that the state attached here already reads as
    // open; the claim count then arrives by an ordinary push.
    level->SetLevelStateMsg(level->LevelStateMsg()); // as the next start of the game attaches it
    LevelDoc(1).SetClaimCount(3);
    server->SyncState();
    const auto& master = level->MasterData()->RewardItems;
    ASSERT_EQ(level->OwnMasterRewardItems().Count(), static_cast<int32_t>(master.size()));
    for (size_t i = 0; i < master.size(); ++i) {
        const auto at = static_cast<int32_t>(i);
        // The expected count goes through RewardItemModel as well, so it follows the same counting
        // rules for every item type. With 3 claims, an amount of 20 is compared as 60.
        const RewardItemModel tripled(Reward(master[i].ItemType, master[i].ItemID, 3 * master[i].Amount));
        EXPECT_EQ(level->OwnMasterRewardItems()[at]->Count(), tripled.Count()) << master[i].ItemID;
        // MasterRewardItems keeps the counts of a single claim; only the own rewards grow with the
        // claim count.
        const auto& entry = level->MasterRewardItems()[at];
        EXPECT_EQ(entry->CollectCount(), std::to_string(entry->Count())) << "an open level shows its counts";
    }
    ASSERT_EQ(master.front().ItemType, ItemType::Currency);
    EXPECT_EQ(level->OwnMasterRewardItems()[0]->Count(), 3 * level->MasterRewardItems()[0]->Count());
}

TEST_F(LevelItemModelsTest, TheLaterOfTwoMasterSubLevelsIsTheMasterOneAndOrdersFollowPositions)
{
    // Rows are copied before they are changed, because the tables are shared with the other tests.
    auto row = std::make_shared<LevelData>(*GameDataSet::Instance().GetLevelData(1));
    auto level = std::make_shared<LevelItemModel>(row);
    std::vector<std::shared_ptr<SubLevelItemModel>> subs;
    for (int32_t id : {101, 102, 103}) {
        auto subRow = std::make_shared<SubLevelData>(*GameDataSet::Instance().GetSubLevelData(id));
        // 101 has no master while 102 and 103 both do, so adding 103 must replace the choice made
        // for 102.
        subRow->HasMaster = id != 101;
        subs.push_back(std::make_shared<SubLevelItemModel>(subRow, level));
        level->AddSubLevel(subs.back());
    }
    EXPECT_EQ(level->MasterSubLevelModel(), subs[2]);
    // Orders count from 1: subs[2], the third one added, has order 3 and therefore the title
    // "1-3".
    EXPECT_EQ(subs[2]->SubLevelOrder(), 3);
    EXPECT_EQ(subs[2]->MapNodeTitle(), "1-3");
}

TEST_F(LevelItemModelsTest, MasterElapseCountsWholeHoursBeyondADay)
{
    PushAll();
    // This flag picks the time to count from: the start time when the player attacked, the last AI
    // date otherwise.
    LevelDoc(1).SetAttackByPlayer(true);
    // 100 hours are 4 days and 4 hours; the text must keep all 100 and not show just the 4 left
    // over.
    LevelDoc(1).SetStartTime(Engine::DateTime::Now() - Engine::TimeSpan(100, 5, 7));
    server->SyncState();
    EXPECT_EQ(Level(1)->MasterElapse(), "100:05:07");
    LevelDoc(1).SetAttackByPlayer(false);
    // The start time still lies 100 hours back, so a result of about a minute can only come from
    // the AI date.
    LevelDoc(1).SetLastAIDate(Engine::DateTime::Now() - Engine::TimeSpan(0, 1, 2));
    server->SyncState();
    EXPECT_EQ(Level(1)->MasterElapse(), "00:01:02");
}

TEST_F(LevelItemModelsTest, HeartCostIsFreeDuringTheFirstTutorialGames)
{
    PushAll();
    const auto sub = Sub(103);
    const int32_t configured = sub->NestData()->HeartCost;
    // With a configured cost of 0 the free and the paid rows could not be told apart.
    ASSERT_GT(configured, 0);
    const uint32_t first = static_cast<uint32_t>(TutorialStorageFlag::FirstGame);
    const uint32_t second = static_cast<uint32_t>(TutorialStorageFlag::HomeCarAnimAndSecondGame);
    const uint32_t third = static_cast<uint32_t>(TutorialStorageFlag::ThirdGame);
    struct Case {
        bool director;
        uint32_t bits;
        int32_t cost;
    };
    // Hearts are free only with a director installed and the third game's bit still missing.
    // Without a director the full cost applies even when no bit is set; with all three bits set it
    // applies again.
    const std::vector<Case> cases = {
        {false, 0u, configured},
        {true, 0u, 0},
        {true, first | second, 0},
        {true, first | second | third, configured},
    };
    for (const auto& c : cases) {
        // Every row sets or removes the director, so none inherits it from the row before.
        ITutorialDirector::Install(c.director ? std::make_shared<FakeDirector>() : nullptr);
        StateDoc().SetTriggerTutorialState(c.bits);
        server->SyncState();
        EXPECT_EQ(sub->HeartCost(), c.cost) << "director " << c.director << " bits " << c.bits;
    }
}

TEST_F(LevelItemModelsTest, AClaimableRewardIsAnnouncedTwiceClaimedOnceAndFliesOnlyOnSuccess)
{
    PushAll();
    const auto sub = Sub(101);
    PropertyLog log;
    log.Watch(*sub, "");
    // The command checks the reward state itself and sends nothing unless it is CanClaim.
    sub->ClaimLevelRewardCommand->Execute();
    EXPECT_TRUE(requests->calls.empty()) << "nothing to claim yet";

    SubDoc(101).SetLevelRewardState(RewardState::CanClaim);
    server->SyncState();
    // One change of state gives exactly two announcements; Take also empties the log.
    EXPECT_EQ(log.Take(), (Strings{"LevelRewardState", "LevelRewardState"}));

    int flights = 0;
    // Subscribed before the claim, so that a flight started too early, by the request itself,
    // would be counted as well.
    const auto fly = sub->LevelRewardModel()->FlyEvent()->Subscribe([&](bool) { ++flights; });
    sub->ClaimLevelRewardCommand->Execute();
    EXPECT_EQ(requests->calls, Strings{"ClaimSubLevelReward(101)"});
    EXPECT_EQ(flights, 0) << "nothing flies before the server answers";
    auto& client = ClientService::Instance();
    client.RaiseReplyClaimSubLevelRewardEvent(ClaimRewardResult::UnfulfilledCondition,
                                              std::make_shared<RewardReplyMessage>());
    EXPECT_EQ(flights, 0) << "a refused claim shows no reward arriving";

    // The refusal ended the first claim, so a new one is needed. It can be made because the
    // recorder never ran the request and the state is still CanClaim.
    sub->ClaimLevelRewardCommand->Execute();
    client.RaiseReplyClaimSubLevelRewardEvent(ClaimRewardResult::Success, std::make_shared<RewardReplyMessage>());
    EXPECT_EQ(flights, 1);
    // No claim is waiting for this second answer, so it must not start another flight.
    client.RaiseReplyClaimSubLevelRewardEvent(ClaimRewardResult::Success, std::make_shared<RewardReplyMessage>());
    EXPECT_EQ(flights, 1) << "one flight per claim";
}

TEST_F(LevelItemModelsTest, TheFurthestOpenSubLevelGivesTheOfflineReward)
{
    PushAll();
    const auto level = Level(2);
    // All four are locked first, so the result does not depend on which ones a new game opens.
    for (int32_t id : {201, 202, 203, 204}) SubDoc(id).SetUnlockState(LevelUnlockState::Lock);
    server->SyncState();
    // Rules out an empty model, as two null pointers would also compare equal below.
    ASSERT_TRUE(Sub(201)->OfflineRewardModel());
    EXPECT_EQ(level->BestSubOfflineRewardModel(), Sub(201)->OfflineRewardModel()) << "none open: the first";
    SubDoc(201).SetUnlockState(LevelUnlockState::Finish);
    SubDoc(202).SetUnlockState(LevelUnlockState::Finish);
    // Both Finish and Unlock count as open. With 201 and 202 finished, 203 unlocked and 204
    // locked, the furthest open one is 203 and the progress is 3 of 4, or 0.75.
    SubDoc(203).SetUnlockState(LevelUnlockState::Unlock);
    server->SyncState();
    EXPECT_EQ(level->BestSubOfflineRewardModel(), Sub(203)->OfflineRewardModel());
    EXPECT_FLOAT_EQ(level->ControlProgress(), 0.75f);
    EXPECT_EQ(level->BestSubOfflineRewardGet(), "x" + Sub(203)->OfflineRewardModel()->CollectCount() + "/min");
}

TEST_F(LevelItemModelsTest, OfflineRatioAddsTheCarsRatiosToTheFilledShare)
{
    PushAll();
    const auto level = Level(1);
    EXPECT_FLOAT_EQ(level->OfflineRewardRatio(), 0.0f);
    EXPECT_FALSE(level->OffLineCarsPlay());
    const auto car = Bag().CharacterItemDic().at("C1");
    // Puts the car into one offline slot of the server's state; the level's ratio follows after
    // the sync.
    StateDoc().LevelOffLineGridStates().at(1)->SetFillItemID(std::string("C1"));
    server->SyncState();
    // 0.5 is the filled share, one slot out of two, and the car's two ratios are added to it. If
    // they were 0.1 and 0.05, the sum would be 0.65 and the text "65%".
    const float expected = car->LevelOffLine() + car->BreakThroughOffLine() + 0.5f;
    EXPECT_FLOAT_EQ(level->OfflineRewardRatio(), expected);
    EXPECT_TRUE(level->OffLineCarsPlay());
    EXPECT_EQ(level->OfflineRewardRatioPercentFormat(),
              Engine::Format::Composite("{0:0%}", expected));

    auto row = std::make_shared<LevelData>(*GameDataSet::Instance().GetLevelData(1));
    // No grid rows belong to this ID, so there are no slots to take a share of; the text must
    // still be a plain 0% and not the result of a division by zero.
    row->LevelID = 77;
    const LevelItemModel withoutGrids(row);
    EXPECT_EQ(withoutGrids.OfflineRewardRatioPercentFormat(), "0%") << "a level without grid rows reads 0%";
}

TEST_F(LevelItemModelsTest, ALevelWithoutItsBossOrMasterRowIsBuiltEmptyWithOneWarning)
{
    std::vector<std::string> warnings;
    // Added before the level is built, because the warning comes from its constructor. The sink
    // writes to a local vector, so it is removed before that vector goes.
    const int sink = Engine::Debug::AddSink([&](const Engine::LogEntry& e) {
        if (e.type == Engine::LogType::Warning) warnings.push_back(e.message);
    });
    auto row = std::make_shared<LevelData>(*GameDataSet::Instance().GetLevelData(1));
    row->LevelBossID = "NoSuchBoss";
    row->LevelMasterID = "NoSuchMaster";
    const LevelItemModel level(row);
    Engine::Debug::RemoveSink(sink);
    int naming = 0;
    // Counts only the warnings that name this level; the space after the 1 keeps "Level 10" from
    // matching. Two rows are missing, yet there must be one warning and not two.
    for (const auto& w : warnings) naming += w.find("Level 1 ") != std::string::npos;
    EXPECT_EQ(naming, 1);
    // Everything read from the missing rows must come back empty or 0, so callers need no check of
    // their own.
    EXPECT_EQ(level.BossRewardItems().Count(), 0);
    EXPECT_EQ(level.MasterRewardItems().Count(), 0);
    EXPECT_EQ(level.OwnMasterRewardItems().Count(), 0);
    EXPECT_EQ(level.BossName(), "");
    EXPECT_EQ(level.BossScore(), 0);
    EXPECT_EQ(level.RobRewardCountRangeDesc(), "");
}

TEST_F(LevelItemModelsTest, AGridSlotFollowsItsCarAndReadsFreeWhenEmptied)
{
    PushAll();
    const auto grid = StateDoc().LevelOffLineGridStates().at(1);
    // The client's copy of the same slot. The item model must be built on this one, since the
    // server's record above is only the source of the pushes.
    const auto mirrored = GameState().StateMsg()->LevelOffLineGridStates().At(1);
    LevelOffLineGridItemModel slot(GameDataSet::Instance().GetLevelOffLineGridData(1), mirrored);
    PropertyLog log;
    log.Watch(slot, "");
    grid->SetFillItemID(std::string("C2"));
    server->SyncState();
    // "*" stands for a change without a property name, meaning that everything may have changed;
    // one push gives one such notice.
    EXPECT_EQ(log.Take(), Strings{"*"});
    EXPECT_TRUE(slot.Fill());
    const auto row = GameDataSet::Instance().GetCharacterItemData("C2");
    EXPECT_EQ(slot.PutCharacterIconName(), row->IconName);
    // The frame is found in two steps: the car's row gives its quality, and the quality's row
    // gives the frame.
    EXPECT_EQ(slot.PutCharacterFrame(), GameDataSet::Instance().GetCharacterItemQualityData(row->Quality)->PutFrame);

    // An empty optional frees the slot; the icon and the frame must then read as empty and not
    // keep those of C2.
    grid->SetFillItemID(std::nullopt);
    server->SyncState();
    EXPECT_EQ(log.Take(), Strings{"*"});
    EXPECT_FALSE(slot.Fill());
    EXPECT_EQ(slot.PutCharacterIconName(), "");
    EXPECT_EQ(slot.PutCharacterFrame(), "");
}

TEST_F(LevelItemModelsTest, EndlessLadderStatesComeFromTheBestScoreAndTheClaimBits)
{
    PushAll();
    const auto& ranking = PlayerDoc().PlayerEndlessRankingState();
    ranking->SetMaxScore(5000);
    // Bits 0 and 2 mark the entries of order 0 and 2 as claimed.
    ranking->SetRewardClaimFlag((1u << 0) | (1u << 2));
    server->SyncPlayer();
    const Reward reward(ItemType::Currency, "Gold_Small", 1);
    struct Case {
        int32_t order, score;
        RewardState state;
    };
    // The claim bit is checked first, then the score against the best of 5000: 3000 is reached and
    // can be claimed, 9000 is not. Order 32 would be claimable with its score of 100, but it reads
    // bit 0, which is set.
    const std::vector<Case> cases = {
        {0, 1000, RewardState::Claimed},
        {1, 3000, RewardState::CanClaim},
        {2, 9000, RewardState::Claimed}, // the claimed bit wins over the missing score
        {3, 9000, RewardState::NonReward},
        {32, 100, RewardState::Claimed}, // order 32 shares bit 0
    };
    for (const auto& c : cases) {
        EndlessScoreRewardItemModel entry(c.order, c.score, reward);
        EXPECT_EQ(entry.RewardState(), c.state) << "order " << c.order;
        // The recorder adds up calls across the rows, so it is emptied before each command.
        requests->calls.clear();
        entry.ClaimReward()->Execute();
        // Only a claimable entry sends a request, and it names its order, not its score.
        const Strings sent = c.state == RewardState::CanClaim
                                 ? Strings{"ClaimEndlessScoreReward(" + std::to_string(c.order) + ")"}
                                 : Strings{};
        EXPECT_EQ(requests->calls, sent) << "order " << c.order;
    }
}

} // namespace
