/*
 * Checks the bytes of two shop messages: a flag byte first, then only the marked fields. Each
 * client starts with a different value, so a zero that arrives must be seen to overwrite it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NetBuffer.h"
#include "gamedata/model/ShopMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using MessageTest::Reader;

TEST(ShopMessagesTest, TicketRefreshAfterAPurchaseSendsFlagsAndTime)
{
    PaymentStateMessage p;
    p.SetTicketItemFlag(TicketShopItemFlag::TicketItemB);
    p.SetDirtyFlags(0);

    int notices = 0;
    p.AddPropertyChanged(Corvane::DataBinding::PropertyChangedHandler(
        [&](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName) { ++notices; }));
    p.SetTicketItemFlag(TicketShopItemFlag::TicketItemB); // unchanged: no mark, one notice
    EXPECT_EQ(p.DirtyFlags(), 0);
    EXPECT_EQ(notices, 1);

    // Clearing the flags to 0 is a change like any other and must be marked, or the client would
    // go on showing old purchases.
    p.SetTicketItemFlag(static_cast<TicketShopItemFlag>(0));
    p.SetNextRefreshTicketItemTime(Engine::DateTime(2024, 6, 1, 17, 0, 0, Engine::DateTimeKind::Utc));
    Engine::NetBuffer b;
    p.Serialize(b);
    // 0x06 is bits 1 and 2, the ticket flags and the refresh time. They take 32 and 64 bits, so
    // with the flag byte the message is 104 bits long.
    EXPECT_EQ(b.ToBytes()[0], 0x06);
    EXPECT_EQ(b.LengthBits(), 8u + 32u + 64u);
    PaymentStateMessage client;
    client.SetTicketItemFlag(TicketShopItemFlag::TicketItemA | TicketShopItemFlag::TicketItemC);
    auto r = Reader(b);
    client.Deserialize(r);
    EXPECT_EQ(static_cast<int>(client.TicketItemFlag()), 0);
    EXPECT_EQ(client.NextRefreshTicketItemTime(), p.NextRefreshTicketItemTime());
}

TEST(ShopMessagesTest, NewAdEntryTravelsWholeWithZeroStartTime)
{
    AdvertisementItemState ad;
    ad.SetItemID(std::string("FreeGold"));
    ad.SetItemState(AdsItemSate::CountDownComplete);
    Engine::NetBuffer b;
    ad.Serialize(b);
    // A new entry starts with all bits marked, so the start time that was never set is sent too
    // and replaces the client's 2020 date.
    EXPECT_EQ(b.ToBytes()[0], 0xFF);
    AdvertisementItemState client;
    client.SetStartTime(Engine::DateTime(2020, 1, 1));
    auto r = Reader(b);
    client.Deserialize(r);
    EXPECT_EQ(client.StartTime().Ticks(), 0);
    EXPECT_EQ(client.ItemState(), AdsItemSate::CountDownComplete);
    EXPECT_EQ(client.ViewCount(), 0);
}
