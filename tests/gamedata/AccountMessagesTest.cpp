/*
 * Sends account and game state messages through a NetBuffer into a second message object, and pins
 * both the encoded size or bytes and the values that come out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/NetBuffer.h"
#include "gamedata/model/AccountMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using MessageTest::Reader;

TEST(AccountMessagesTest, NullTextsTravelAsEmptyTexts)
{
    AccountMessage a;
    Engine::NetBuffer b;
    a.Serialize(b);
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0x00}));
    AccountMessage client;
    auto r = Reader(b);
    client.Deserialize(r);
    ASSERT_TRUE(client.UserID() && client.Username() && client.Icon());
    EXPECT_EQ(*client.UserID(), "");
    EXPECT_EQ(*client.Icon(), "");
}

TEST(AccountMessagesTest, LadderScoreKeepsItsFullWidth)
{
    GameStateMessage g;
    g.SetLadderGroup(LadderTournamentGroup::Ace);
    // A value cut to its low 32 bits would come back as 1.
    g.SetLadderScore(0x7FFFFFFF00000001LL);
    g.SetPlayerLevel(9);
    Engine::NetBuffer b;
    g.Serialize(b);
    // The sum is 136 bits, or 17 bytes, so a field sent narrower shows up here.
    EXPECT_EQ(b.LengthBits(), 8u + 32u + 64u + 32u);
    GameStateMessage client;
    auto r = Reader(b);
    client.Deserialize(r);
    EXPECT_EQ(client.LadderScore(), 0x7FFFFFFF00000001LL);
    EXPECT_EQ(client.LadderGroup(), LadderTournamentGroup::Ace);
    EXPECT_EQ(client.PlayerLevel(), 9);
}
