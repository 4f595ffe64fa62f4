/*
 * Follows changes from a Player document through its PlayerMessage into a mirror message. Setters
 * mark bits in two separate flag words, one on the document and one on the message, and Push sends
 * what the message has marked. Most cases push once at the start so that the next push shows only
 * later changes. Nested messages keep flags of their own, so they can travel while the parent's
 * word is 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/NetBuffer.h"
#include "gamedata/model/Player.h"
#include "tests/gamedata/DocumentTestSupport.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using DocumentTest::ChangeLog;
using DocumentTest::Json;
using DocumentTest::Push;

TEST(PlayerDocumentTest, SettingACurrencyToItsValueChangesNothing)
{
    Player player;
    player.SetGold(100);
    player.SetDirtyFlags(0);
    // The message keeps its own word, so clearing the document's flags alone would leave the gold
    // bit set here.
    player.Message().SetDirtyFlags(0);
    ChangeLog log;
    log.WatchMessage(player.Message(), "Player");

    player.SetGold(100);
    EXPECT_EQ(player.DirtyFlags(), 0);
    EXPECT_EQ(player.Message().DirtyFlags(), 0);
    EXPECT_TRUE(log.Take().empty());

    // The value is above the 32-bit range, so a narrower step anywhere in the setter would show in
    // the last check.
    player.SetGold(5'000'000'000LL);
    EXPECT_EQ(player.DirtyFlags(), 1 << 4);
    EXPECT_EQ(player.Message().DirtyFlags(), 1 << 4);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Player.Gold"});
    EXPECT_EQ(player.Gold(), 5'000'000'000LL);
}

TEST(PlayerDocumentTest, FreshMessageSendsEveryFieldThenOnlyNestedFlagWords)
{
    Player player;
    MessageTest::Fill(player.Message(), 1);
    player.Message().SetDirtyFlags(-1);
    PlayerMessage mirror;
    const auto first = Push(player, mirror);
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 4), std::vector<uint8_t>(4, 0xFF));
    EXPECT_EQ(Json(mirror), Json(player.Message()));

    // The flag word 0, then the six nested flag bytes; the three daily counters write nothing.
    const auto second = Push(player, mirror);
    // Ten zero bytes also prove that the first push cleared the message's flags; otherwise the
    // filled fields would be sent again.
    EXPECT_EQ(second, std::vector<uint8_t>(4 + 6, 0));
}

TEST(PlayerDocumentTest, NestedChangesTravelThroughTheirOwnFlags)
{
    Player player;
    PlayerMessage mirror;
    Push(player, mirror);
    player.SetDirtyFlags(0);

    // Neither parent word is marked, yet the push below delivers the amount, because the nested
    // flag byte is written even when the parent has nothing to send.
    player.PlayerHeart()->SetAmount(4);
    EXPECT_EQ(player.DirtyFlags(), 0);
    EXPECT_EQ(player.Message().DirtyFlags(), 0);
    ChangeLog log;
    // This watches the heart object the mirror already holds, so the change must be merged into it
    // and not arrive as a replacement.
    log.WatchMessage(*mirror.PlayerHeart(), "PlayerHeart");
    log.WatchMessage(mirror, "Player");
    Push(player, mirror);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"PlayerHeart.Amount"});
    EXPECT_EQ(mirror.PlayerHeart()->Amount(), 4);
}

TEST(PlayerDocumentTest, ReplacingANestedMessageMarksItsDocumentBitAndSendsItWhole)
{
    Player player;
    PlayerMessage mirror;
    Push(player, mirror);
    player.SetDirtyFlags(0);

    player.SetPlayerHeart(player.PlayerHeart()); // the same object
    EXPECT_EQ(player.DirtyFlags(), 0);

    auto heart = std::make_shared<PlayerHeartMessage>();
    heart->SetCapacity(12);
    player.SetPlayerHeart(heart);
    EXPECT_EQ(player.DirtyFlags(), 1 << 19);
    // Replacing a nested message shows only in the document's word; bit 19 has no counterpart in
    // the message's word.
    EXPECT_EQ(player.Message().DirtyFlags(), 0);
    auto ranking = std::make_shared<PlayerEndlessRankingMessage>();
    player.SetPlayerEndlessRankingState(ranking);
    EXPECT_EQ(player.DirtyFlags(), (1 << 19) | (1 << 23));
    player.SetDailyDispatchThree(std::make_shared<FragCreatDailyMessage>());
    EXPECT_EQ(player.DirtyFlags(), (1 << 19) | (1 << 23) | (1 << 26));

    Push(player, mirror);
    EXPECT_EQ(mirror.PlayerHeart()->Capacity(), 12);
    EXPECT_EQ(Json(mirror), Json(player.Message()));

    try {
        player.SetPlayerHeart(nullptr);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PlayerHeart must not be null");
    }
    // The null is refused before anything is stored, so the earlier heart stays in place.
    EXPECT_EQ(player.PlayerHeart(), heart);
}

TEST(PlayerDocumentTest, DocumentOnlyValuesNeverTravel)
{
    Player player;
    PlayerMessage mirror;
    Push(player, mirror);
    player.SetLastLogin(Engine::DateTime(2024, 1, 2, 3, 4, 5, Engine::DateTimeKind::Utc));
    player.SetRunGameTime(77);
    player.lastRank = 3;
    EXPECT_EQ(Push(player, mirror), std::vector<uint8_t>(4 + 6, 0));
}

TEST(PlayerDocumentTest, ThreeDailyCountersAreSeparateInstances)
{
    PlayerMessage message;
    // These compare pointers: if two counters shared one object, a change to one would appear in
    // the other.
    EXPECT_NE(message.DailyDispatchOne(), message.DailyDispatchTwo());
    EXPECT_NE(message.DailyDispatchTwo(), message.DailyDispatchThree());
    EXPECT_NE(message.PlayerHeart(), nullptr);
    EXPECT_NE(message.PaymentState(), nullptr);
}
