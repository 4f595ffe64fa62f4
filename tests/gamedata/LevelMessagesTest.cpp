/*
 * Checks level messages mostly by playing a server copy against a client copy: the server
 * serializes, which also clears its flags, Reader makes the bytes readable, and the client
 * deserializes. Buffers must be applied in the order they were written, because a later one
 * carries only the properties changed since the one before. The ranking message is checked without
 * the wire.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/util/JsonExtension.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/LevelMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using MessageTest::Reader;

TEST(LevelMessagesTest, LevelStateUsesA32BitFlagWord)
{
    LevelState server;
    Engine::NetBuffer full;
    server.Serialize(full);
    auto r = Reader(full);
    EXPECT_EQ(r.ReadInt32(), -1);
    // 12 integers and 4 enums, 4 booleans, 4 date-times, 3 empty texts
    EXPECT_EQ(full.LengthBits(), 32u + 16u * 32u + 4u + 4u * 64u + 3u * 8u);

    server.SetProtectCount(3);
    Engine::NetBuffer delta;
    server.Serialize(delta);
    // The flag word 0x00000100 is bit 8, lowest byte first, followed by the 32-bit value 3.
    EXPECT_EQ(delta.ToBytes(), (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}));

    LevelState client;
    auto rf = Reader(full);
    client.Deserialize(rf);
    auto rd = Reader(delta);
    client.Deserialize(rd);
    EXPECT_EQ(client.ProtectCount(), 3);
    EXPECT_EQ(*client.AiName(), "");
}

TEST(LevelMessagesTest, EndlessScoreAndClaimChecks)
{
    PlayerEndlessRankingMessage m;
    m.SetMaxScore(500);
    EXPECT_TRUE(m.CheckScore(500));
    EXPECT_TRUE(m.CheckScore(499));
    EXPECT_FALSE(m.CheckScore(501));

    EXPECT_FALSE(m.CheckClaim(0));
    // Only the top bit of the 32-bit flag is set, so index 31 reads as claimed and index 0 does
    // not.
    m.SetRewardClaimFlag(0x80000000u);
    EXPECT_TRUE(m.CheckClaim(31));
    EXPECT_FALSE(m.CheckClaim(0));
    m.SetRewardClaimFlag(0u);
    // No bit for these: they count as claimed (so no claim goes through) instead of aliasing bit 0.
    EXPECT_TRUE(m.CheckClaim(32));
    EXPECT_TRUE(m.CheckClaim(-1));
}

TEST(LevelMessagesTest, BattleRecordComparesByIdentityAndTravelsWhole)
{
    BattleMessage server;
    ASSERT_NE(server.ClaimedRewardInfo(), nullptr);
    EXPECT_TRUE(server.ClaimedRewardInfo()->ClaimedRewardLevels.empty());
    Engine::NetBuffer first;
    server.Serialize(first);

    // held points to the object the message already stores, so the push changes it in place and
    // setting it again marks nothing.
    auto held = server.ClaimedRewardInfo();
    held->ClaimedRewardLevels.push_back(3);
    server.SetClaimedRewardInfo(held);
    EXPECT_EQ(server.DirtyFlags(), 0);

    // The copy has equal content but another address, and that alone marks bit 0.
    auto fresh = std::make_shared<BattleMessage::RankingRewardClaimedInfo>(*held);
    server.SetClaimedRewardInfo(fresh);
    EXPECT_EQ(server.DirtyFlags(), 1);
    Engine::NetBuffer b;
    server.Serialize(b);

    BattleMessage client;
    auto r = Reader(b);
    client.Deserialize(r);
    ASSERT_NE(client.ClaimedRewardInfo(), nullptr);
    EXPECT_EQ(client.ClaimedRewardInfo()->ClaimedRewardLevels, (std::vector<int32_t>{3}));
    EXPECT_EQ(Corvane::JsonExtension::TreeFromBson(Corvane::JsonExtension::ToBson(*fresh), false),
              nlohmann::json::parse(R"({"ClaimedRewardLevels":[3]})"));
}

TEST(LevelMessagesTest, EmptiedGridSlotArrivesAsEmptyText)
{
    LevelOffLineGridState server;
    server.SetItemID(4);
    server.SetFillItemID(std::string("car_1"));
    Engine::NetBuffer first;
    server.Serialize(first);
    LevelOffLineGridState client;
    auto r1 = Reader(first);
    client.Deserialize(r1);
    EXPECT_EQ(*client.FillItemID(), "car_1");

    // A cleared text travels with length 0, so the client ends up with a present, empty text
    // rather than nullopt.
    server.SetFillItemID(std::nullopt);
    Engine::NetBuffer b;
    server.Serialize(b);
    auto r = Reader(b);
    client.Deserialize(r);
    ASSERT_TRUE(client.FillItemID().has_value());
    EXPECT_EQ(*client.FillItemID(), "");
}
