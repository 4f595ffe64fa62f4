/*
 * Tests the wrapper that stores server requests and runs them later, using a recording server
 * behind it. A call on the queue only adds an entry to the half being filled; RunQueued swaps the
 * halves and runs the entries in call order. The tests therefore compare the recorded calls before
 * and after a drain, and also cover requests made during a drain and requests that throw.
 */
#include "server/host/ServerServiceWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "gamedata/model/ReplyRecords.h"
#include "tests/server/RecordingServerService.h"

using namespace Corvane::Zandrel;
using ServerTestSupport::RecordingServerService;
using Strings = std::vector<std::string>;

namespace {

class RequestQueueTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleOutput(false); }

    // Must stay above the queue, because members are initialized in declaration order and the
    // queue is built from this pointer.
    std::shared_ptr<RecordingServerService> server = std::make_shared<RecordingServerService>();
    ServerServiceWrapper queue{server};
};

TEST_F(RequestQueueTest, RequestsRunAtTheNextDrainInCallOrder)
{
    queue.BuyItem(ItemType::Character, "car_01");
    queue.ViewAd(AdCategory::FreeGold);
    queue.Logout();
    // 1 << 40 does not fit in 32 bits, so the expected 1099511627776 also proves that the id keeps
    // its full width on the way.
    queue.ClaimHomeMarketSellItem(int64_t(1) << 40);
    EXPECT_TRUE(server->calls.empty()) << "nothing runs inside the call";
    EXPECT_EQ(queue.PendingCount(), 4u);

    EXPECT_EQ(queue.RunQueued(), 4u);
    EXPECT_EQ(server->calls,
              (Strings{"BuyItem(4, car_01)", "ViewAd(13)", "Logout()", "ClaimHomeMarketSellItem(1099511627776)"}));

    server->calls.clear();
    EXPECT_EQ(queue.RunQueued(), 0u) << "a frame without requests runs nothing";
    EXPECT_TRUE(server->calls.empty());
}

// The string is copied into the request, so the later change to "changed" has no effect. The
// message is held by pointer, so the score of 99 set before the drain is what the server sees.
TEST_F(RequestQueueTest, ArgumentsAreCapturedWhenTheRequestIsMade)
{
    std::string name = "first";
    auto message = std::make_shared<LevelEndMessage>();
    message->score = 10;
    queue.SetUsername(name);
    queue.EndStoryLevel(message);
    name = "changed";
    message->score = 99; // the record is shared: the rule sees it as it is when the request runs

    queue.RunQueued();
    EXPECT_EQ(server->calls, (Strings{"SetUsername(first)", "EndStoryLevel(score=99)"}));
}

TEST_F(RequestQueueTest, RequestsMadeWhileDrainingRunOneDrainLater)
{
    // The hook runs inside GetPlayerData, in the middle of a drain. Its two requests must wait for
    // the next drain instead of joining this one, or a request that repeats itself would never let
    // the drain end.
    server->onCall["GetPlayerData"] = [&] {
        queue.GetInventoryData();
        queue.SetTriggerTutorialState(7u);
    };
    queue.GetPlayerData();
    queue.GetStateData();

    queue.RunQueued();
    EXPECT_EQ(server->calls, (Strings{"GetPlayerData()", "GetStateData()"}));
    EXPECT_EQ(queue.PendingCount(), 2u);

    server->calls.clear();
    queue.RunQueued();
    EXPECT_EQ(server->calls, (Strings{"GetInventoryData()", "SetTriggerTutorialState(7)"}));
}

TEST_F(RequestQueueTest, AThrowingRequestIsLoggedAndTheRestRunInOrder)
{
    // The second of four requests throws, so the two after it show that the drain carries on.
    server->throwWith["UpgradeWingman"] = "wingman table missing";
    queue.ClaimDailyReward(true);
    queue.UpgradeWingman("w_02");
    queue.ReviveOnGame(30);
    queue.ClaimEndlessScoreReward(2);

    Engine::LogCapture log;
    // The count includes the request that failed.
    EXPECT_EQ(queue.RunQueued(), 4u);
    EXPECT_EQ(server->calls, (Strings{"ClaimDailyReward(true)", "UpgradeWingman(w_02)", "ReviveOnGame(30)",
                                      "ClaimEndlessScoreReward(2)"}));
    EXPECT_TRUE(log.Contains("Request UpgradeWingman failed: wingman table missing"));
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);

    // Nothing is left behind to run again.
    server->calls.clear();
    queue.ClaimPlayerLevelReward();
    queue.RunQueued();
    EXPECT_EQ(server->calls, (Strings{"ClaimPlayerLevelReward()"}));
}

// GetQueue hands out the filled half and turns the other one to new requests. `read` is a
// reference, so a later request landing in the same half would raise its size to 2.
TEST_F(RequestQueueTest, GetQueueSwapsTheHalves)
{
    queue.LuckSpin(GachaOpenType::RewardAd);
    auto& read = queue.GetQueue();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().name, "LuckSpin");
    EXPECT_EQ(queue.PendingCount(), 0u);
    queue.OpenCarBox(GachaboxType::Advance); // goes to the other half
    EXPECT_EQ(read.size(), 1u);
    EXPECT_EQ(queue.PendingCount(), 1u);
}

// Covers different argument kinds: two strings, a shared record, several numbers, an enum and the
// extremes of sign.
TEST_F(RequestQueueTest, EveryOperationReachesTheWrappedServerUnderItsOwnName)
{
    auto message = std::make_shared<GachaboxReplyMessage>();
    message->Amount = 3;
    queue.CreateAccount("u", "p");
    queue.DelayAddGachaboxReward(message);
    queue.ChangeLevelOffLineGridItem(3, 1, "car_02");
    queue.ClaimStartDispatchMission(12, "car_03");
    queue.AddInventoryData(ItemType::Fragment, "frag", -2);
    // Prints as 4294967295 when the flag stays unsigned; a signed 32-bit step on the way would
    // show -1.
    queue.SetGameStorageFlagState(0xFFFFFFFFu);
    queue.RunQueued();
    EXPECT_EQ(server->calls,
              (Strings{"CreateAccount(u, p)", "DelayAddGachaboxReward(amount=3)",
                       "ChangeLevelOffLineGridItem(3, 1, car_02)", "ClaimStartDispatchMission(12, car_03)",
                       "AddInventoryData(14, frag, -2)", "SetGameStorageFlagState(4294967295)"}));
}

} // namespace
