/*
 * Pins down the contract with the server: the list of operations with their slots and reply
 * events, and the records that replies carry. Operations are found by position, so order matters
 * as much as names, and names are compared letter for letter. Records are written under their
 * member names to JSON or BSON and read back with defaults for what is absent. The service header
 * is included first, so it has to compile without help from other includes.
 */
#include "gamedata/model/IServerService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/util/JsonExtension.h"
#include "gamedata/model/ReplyRecords.h"

using namespace Corvane::Zandrel;
using Corvane::JsonExtension;

namespace {

TEST(ServerServiceTest, OperationsInSlotOrderWithTheirReplies)
{
    const auto ops = ServerServiceOperations();
    // This has to stop the test on failure, because the rows below index the list up to slot 45.
    ASSERT_EQ(ops.size(), 46u);
    // Slot equals position, which is what lets the rows below use a slot as an index.
    for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i].slot, int(i)) << ops[i].name;

    struct Row {
        int slot;
        const char* name;
        const char* reply;
    };
    // Samples both ends of the list and the irregular entries. GetPlayerData answers with
    // PushPlayerDataEvent, so a reply name cannot be derived from the operation name. An empty
    // string marks an operation without a reply.
    const Row rows[] = {
        {0, "CreateAccount", "ReplyCreateAccountEvent"},
        {5, "GetPlayerData", "PushPlayerDataEvent"},
        {12, "GetTriggerTutorialState", "ReplyGetTriggerTutorialStateEvent"},
        {13, "UpgradePowerupItem", "ReplayPowerupItemEvent"},
        {25, "BuyHeratCapacity", "ReplyBuyHeratCapacityEvent"},
        {26, "ClaimPlayerLevelReward", ""},
        {27, "AddInventoryData", ""},
        {31, "SetGameStorageFlagState", ""},
        {35, "ClaimHomeBuildAccumulateReward", "ReplyClaimHomeBuildAccumulateRewardEvent"},
        {45, "ClaimEndlessScoreReward", "ReplyClaimEndlessScoreRewardEvent"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ops[r.slot].name, r.name);
        EXPECT_EQ(ops[r.slot].replyEvent, r.reply) << r.name;
    }
    int unanswered = 0;
    for (const auto& op : ops) unanswered += op.replyEvent.empty();
    // Together with the three empty rows above, this proves that only slots 26, 27 and 31 go
    // unanswered; a new operation without a reply must be added here.
    EXPECT_EQ(unanswered, 3);
}

TEST(ServerServiceTest, RecordsStartEmpty)
{
    LevelEndMessage end;
    EXPECT_EQ(end.battleWinType, 0);
    EXPECT_FALSE(end.isSuccess);
    EXPECT_EQ(end.starNumber, LevelStarNumber::None);
    EXPECT_TRUE(end.valueDictionary.empty());
    EXPECT_TRUE(end.levelCollectItems.empty());
    FreeGachaboxCountdownMessage countdown;
    EXPECT_EQ(countdown.Countdown.Ticks(), 0);
    EXPECT_EQ(GachaboxReplyMessage().ItemType, ItemType::None);
}

TEST(ServerServiceTest, RecordsTravelByTheirFieldNames)
{
    LevelEndMessage end;
    end.battleWinType = 6;
    end.isSuccess = true;
    end.starNumber = LevelStarNumber::Three;
    // The second entry has the value 0 on purpose: it must survive the round trip as an entry and
    // not be dropped as a default.
    end.valueDictionary = {{KPIType(1), 12}, {KPIType(3), 0}};
    end.score = 4200;
    end.collectRuble = 300;
    end.collectDiamond = 2;
    end.collectExprience = 55;
    end.levelCollectItems.push_back({"valuable_01", ItemType::ValuableItem, 3});

    const nlohmann::json j = end;
    EXPECT_EQ(j["battleWinType"], 6);
    EXPECT_EQ(j["isSuccess"], true);
    // Enum values travel as numbers, here 3 for Three, and 17 for the item type further down.
    EXPECT_EQ(j["starNumber"], 3);
    EXPECT_EQ(j["collectExprience"], 55);
    ASSERT_TRUE(j["valueDictionary"].is_object());
    // Enum keys travel as member names, unlike enum values, because a JSON object needs text keys.
    EXPECT_EQ(j["valueDictionary"][Engine::EnumToString(KPIType(1))], 12);
    EXPECT_EQ(j["levelCollectItems"][0]["itemID"], "valuable_01");
    EXPECT_EQ(j["levelCollectItems"][0]["ItemType"], 17);
    EXPECT_EQ(j["levelCollectItems"][0]["count"], 3);

    const auto bson = JsonExtension::ToBson(end);
    const auto back = JsonExtension::FromBson<LevelEndMessage>(bson);
    // FromBson gives a result that can be empty, so it is tested before it is dereferenced.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->valueDictionary, end.valueDictionary);
    EXPECT_EQ(back->score, 4200);
    EXPECT_EQ(back->starNumber, LevelStarNumber::Three);
    ASSERT_EQ(back->levelCollectItems.size(), 1u);
    EXPECT_EQ(back->levelCollectItems[0].ItemType, ItemType::ValuableItem);

    FreeGachaboxCountdownMessage countdown;
    countdown.FreeType = GachaboxType::Middle;
    countdown.HasCountdown = true;
    countdown.Countdown = Engine::TimeSpan(0, 5, 30);
    const auto again = JsonExtension::FromBson<FreeGachaboxCountdownMessage>(JsonExtension::ToBson(countdown));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Countdown, countdown.Countdown);
    EXPECT_TRUE(again->HasCountdown);
}

TEST(ServerServiceTest, MissingNullAndNumericMembersAreRead)
{
    // A peer may leave members out, write null strings and key the KPI values by number.
    const auto end = JsonExtension::FromJson<LevelEndMessage>(
        R"({"score": 9, "levelCollectItems": [{"itemID": null, "count": 2}], "valueDictionary": {"1": 5}})");
    EXPECT_EQ(end.score, 9);
    EXPECT_FALSE(end.isSuccess);
    ASSERT_EQ(end.levelCollectItems.size(), 1u);
    // A null string is read as an empty one, and the count beside it is still taken.
    EXPECT_EQ(end.levelCollectItems[0].itemID, "");
    EXPECT_EQ(end.levelCollectItems[0].count, 2);
    // The key "1" is accepted as a number even though the writer uses the member name.
    EXPECT_EQ(end.valueDictionary.at(KPIType(1)), 5);

    // An unknown key refuses the whole record; skipping it would silently lose a value.
    EXPECT_THROW(JsonExtension::FromJson<LevelEndMessage>(R"({"valueDictionary": {"NoSuchKpi": 1}})"),
                 std::invalid_argument);
    // The text is valid JSON but an array, and a record can only be read from an object.
    EXPECT_THROW(JsonExtension::FromJson<RewardReplyMessage>("[1, 2]"), std::invalid_argument);
}

TEST(ServerServiceTest, NestedRecordsRoundTrip)
{
    LevelMasterHintReplyMessage hint;
    hint.levelID = 4;
    LevelMasterHintReplyAIPlayerInfo rival;
    rival.name = "Rex";
    rival.robbedRewards = {Reward(ItemType::Currency, "Gold", 120)};
    // Puts a reward in a list, in a record, in a list, under an enum key, so one round trip
    // exercises the conversion at each of these levels.
    hint.AIPlayerOperationDic[LevelOperation::Rob] = {rival};
    const auto back = JsonExtension::FromBson<LevelMasterHintReplyMessage>(JsonExtension::ToBson(hint));
    ASSERT_TRUE(back);
    // Checked first because at() throws on a missing key, which would hide the plain reason for
    // the failure.
    ASSERT_EQ(back->AIPlayerOperationDic.count(LevelOperation::Rob), 1u);
    EXPECT_EQ(back->AIPlayerOperationDic.at(LevelOperation::Rob)[0].robbedRewards[0].Amount, 120);

    ReturnRewardReplyMessage returned;
    returned.ReturnRewards.push_back({ItemType::Character, "car_02", CurrencyType::Diamond, 40});
    const nlohmann::json j = returned;
    EXPECT_EQ(j["ReturnRewards"][0]["ReturnCurrencyType"], 1);
    EXPECT_EQ(j["ReturnRewards"][0]["CurrencyAmount"], 40);
}

} // namespace
