/*
 * Checks how daily counter, heart and offline reward messages travel in a NetBuffer and, for the
 * counter, through JSON. A server-side message is filled through fields or setters, serialized
 * into a buffer, and read back into a fresh message through a Reader over that buffer. Serialize
 * clears the dirty flags, so a check made after it sees only what later calls marked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/NetBuffer.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/ItemMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using MessageTest::Reader;

TEST(DailyCounterMessagesTest, FragCreatDailyTakesNoPlaceOnTheWire)
{
    FragCreatDailyMessage counter;
    counter.itemType = ItemType::Fragment;
    counter.itemID = "DispatchToken_One";
    counter.inGameTodayCount = 4;
    PlayerHeartMessage heart;
    heart.SetAmount(5);

    Engine::NetBuffer b;
    counter.Serialize(b);
    // The counter adds not even a flag byte, so the heart message written next starts at bit 0 and
    // both sides still agree on positions.
    EXPECT_EQ(b.LengthBits(), 0u);
    EXPECT_EQ(counter.DirtyFlags(), 0);
    heart.Serialize(b);

    FragCreatDailyMessage readCounter;
    PlayerHeartMessage readHeart;
    auto r = Reader(b);
    readCounter.Deserialize(r);
    EXPECT_EQ(r.Position(), 0u);
    readHeart.Deserialize(r);
    EXPECT_EQ(readHeart.Amount(), 5);
    // The reader's count stays 0 although the sender held 4, because nothing was sent.
    EXPECT_EQ(readCounter.inGameTodayCount, 0);

    // Saved by its four public fields.
    const nlohmann::json j = counter;
    EXPECT_EQ(j, nlohmann::json::parse(
                     R"({"itemType":14,"itemID":"DispatchToken_One","inGameTodayCount":4,"offLineTodayCount":0})"));
    FragCreatDailyMessage loaded = j.get<FragCreatDailyMessage>();
    EXPECT_EQ(loaded.itemID, "DispatchToken_One");
    EXPECT_EQ(loaded.itemType, ItemType::Fragment);
    EXPECT_EQ(loaded.inGameTodayCount, 4);
}

TEST(DailyCounterMessagesTest, NewHeartMessageSendsEverything)
{
    PlayerHeartMessage h;
    Engine::NetBuffer b;
    h.Serialize(b);
    EXPECT_EQ(b.ToBytes()[0], 0xFF);
    // The flag byte, three 32-bit values and one 64-bit value make 168 bits, or 21 bytes.
    EXPECT_EQ(b.LengthBits(), 8u + 3u * 32u + 64u);
}

TEST(DailyCounterMessagesTest, OffLineRecordComparesByIdentityAndTravelsWhole)
{
    PlayerOffLineRewardMessage server;
    ASSERT_NE(server.PlayerOffLineRewardInfo(), nullptr);
    auto held = server.PlayerOffLineRewardInfo();
    held->AccumulateReward.emplace_back(ItemType::Currency, "Gold", 300);
    held->NextCheckTime = Engine::DateTime(2024, 2, 2, 2, 2, 2, Engine::DateTimeKind::Utc);
    Engine::NetBuffer first;
    server.Serialize(first); // the first full delta carries the record as it is now

    // Setting the pointer already held marks nothing, so edits made inside the record are not
    // noticed by this setter.
    server.SetPlayerOffLineRewardInfo(held);
    EXPECT_EQ(server.DirtyFlags(), 0);

    PlayerOffLineRewardMessage client;
    auto r = Reader(first);
    client.Deserialize(r);
    const auto& got = client.PlayerOffLineRewardInfo();
    ASSERT_NE(got, nullptr);
    // Deserialize gives the client its own record, so equal contents must be checked member by
    // member.
    EXPECT_NE(got, held);
    ASSERT_EQ(got->AccumulateReward.size(), 1u);
    EXPECT_EQ(got->AccumulateReward[0].ItemID, "Gold");
    EXPECT_EQ(got->AccumulateReward[0].Amount, 300);
    EXPECT_EQ(got->NextCheckTime, held->NextCheckTime);
}
