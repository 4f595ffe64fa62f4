/*
 * Checks that home building messages carry their changes from a server object to a client object.
 * A setter marks a dirty bit, Serialize writes the flag byte followed by the marked fields, and
 * Deserialize applies them to the receiving message. The market's order record gets the closest
 * look, because it is compared by pointer and sent as one BSON block. The last test moves whole
 * buildings through a dictionary delta, which relies on a snapshot kept between calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/JsonExtension.h"
#include "core/records/NetBufferExtension.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using Orders = HomeMarketMessage::HomeMarketOrdersMessage;
using MessageTest::Reader;

TEST(HomeBuildMessagesTest, MarketOrdersTravelWholeAndCompareByIdentity)
{
    // A new market message already owns an order record. Sending it once leaves no dirty bits, so
    // the flag checks further down start from zero.
    HomeMarketMessage server;
    ASSERT_NE(server.HomeMarketOrders(), nullptr);
    EXPECT_EQ(server.HomeMarketOrders()->orderValidFlag, 0u);
    Engine::NetBuffer first;
    server.Serialize(first);
    HomeMarketMessage client;
    auto r1 = Reader(first);
    client.Deserialize(r1);

    // Changing the record in place and assigning it again marks nothing and sends nothing.
    auto held = server.HomeMarketOrders();
    held->orderValidFlag = 15;
    held->orders = {"v1", "v2"};
    server.SetHomeMarketOrders(held);
    EXPECT_EQ(server.DirtyFlags(), 0);
    Engine::NetBuffer none;
    server.Serialize(none);
    // The 8 bits are the flag byte alone, which is written even when no field is marked.
    EXPECT_EQ(none.LengthBits(), 8u);

    // A new record object marks bit 2 and travels whole as a BSON object.
    auto fresh = std::make_shared<Orders>();
    fresh->orderValidFlag = 15;
    fresh->orders = {"v3", "v4", "v5", "v6"};
    server.SetHomeMarketOrders(fresh);
    EXPECT_EQ(server.DirtyFlags(), 1 << 2);
    Engine::NetBuffer b;
    server.Serialize(b);
    const auto bson = Corvane::JsonExtension::ToBson(*fresh);
    // The size is 8 bits of flags, a 16-bit length and then the BSON bytes.
    EXPECT_EQ(b.LengthBits(), 8u + 16u + 8u * bson.size());

    // Holding the old record keeps it alive, so its address cannot be reused and the inequality
    // below really means a new object.
    const auto before = client.HomeMarketOrders();
    auto r = Reader(b);
    client.Deserialize(r);
    ASSERT_NE(client.HomeMarketOrders(), nullptr);
    EXPECT_NE(client.HomeMarketOrders(), before); // a new record on the client
    EXPECT_NE(client.HomeMarketOrders(), fresh);
    EXPECT_EQ(client.HomeMarketOrders()->orderValidFlag, 15u);
    EXPECT_EQ(client.HomeMarketOrders()->orders, (std::vector<std::string>{"v3", "v4", "v5", "v6"}));

    // The BSON document has exactly the two members.
    const auto tree = Corvane::JsonExtension::TreeFromBson(bson, false);
    EXPECT_EQ(tree, nlohmann::json::parse(R"({"orderValidFlag":15,"orders":["v3","v4","v5","v6"]})"));
}

TEST(HomeBuildMessagesTest, MarketWithoutOrdersWritesLengthZero)
{
    HomeMarketMessage server;
    // Clearing the initial marks first leaves the orders as the one field to be written.
    server.SetDirtyFlags(0);
    server.SetHomeMarketOrders(nullptr);
    Engine::NetBuffer b;
    server.Serialize(b);
    // 0x04 is bit 2, the orders field, and the two zero bytes are its 16-bit length. The client
    // starts with a record of its own, so the null at the end shows that length zero removes it.
    EXPECT_EQ(b.ToBytes(), (std::vector<uint8_t>{0x04, 0x00, 0x00}));
    HomeMarketMessage client;
    auto r = Reader(b);
    client.Deserialize(r);
    EXPECT_EQ(client.HomeMarketOrders(), nullptr);
}

TEST(HomeBuildMessagesTest, MalformedOrderRecordIsAReadErrorAndChangesNothing)
{
    Engine::NetBuffer b;
    b.Write(uint8_t{0x04});
    const std::vector<uint8_t> junk{0x05, 0x00, 0x00, 0x00, 0x7F};
    Corvane::NetBufferExtension::WriteBson(b, junk);
    HomeMarketMessage client;
    const auto before = client.HomeMarketOrders();
    auto r = Reader(b);
    EXPECT_THROW(client.Deserialize(r), Engine::NetBufferReadError);
    // The pointer must still be the old one, so a record has to be decoded completely before it
    // replaces the member.
    EXPECT_EQ(client.HomeMarketOrders(), before);
}

TEST(HomeBuildMessagesTest, InterfaceMarksBitsZeroAndOneOnEveryBuilding)
{
    std::vector<std::shared_ptr<DeltaMessage>> buildings{std::make_shared<HomeBuildMessage>(),
                                                         std::make_shared<HomeMarketMessage>(),
                                                         std::make_shared<HomeWorkshopMessage>()};
    for (auto& m : buildings) {
        SCOPED_TRACE(m->GetType().Name());
        // DeltaMessage is cast across to the interface, and the result is dereferenced below,
        // hence the ASSERT.
        auto* b = dynamic_cast<IHomeBuildMessage*>(m.get());
        ASSERT_NE(b, nullptr);
        m->SetDirtyFlags(0);
        b->SetItemID(std::string("Market"));
        EXPECT_EQ(m->DirtyFlags(), 1);
        // Flags are reset before each setter so that every value stands for one field: 1 for the
        // item id, 2 for the level.
        m->SetDirtyFlags(0);
        b->SetLevel(4);
        EXPECT_EQ(m->DirtyFlags(), 2);
        EXPECT_EQ(*b->ItemID(), "Market");
        EXPECT_EQ(b->Level(), 4);
        EXPECT_TRUE(m->GetType().Implements(Engine::Type::Of<IHomeBuildMessage>()));
    }
}

TEST(HomeBuildMessagesTest, BuildingDictionaryRoundTripsWithItsDeltas)
{
    std::map<std::string, std::shared_ptr<HomeWorkshopMessage>> server, client;
    // The snapshot must outlive each sync, as it is what the next delta is worked out against.
    Corvane::MessageDictionarySnapshot<std::string, HomeWorkshopMessage> snapshot;
    auto sync = [&] {
        Engine::NetBuffer b;
        Corvane::NetBufferExtension::WriteMessageDictionaryDelta(b, server, snapshot);
        auto r = Reader(b);
        Corvane::NetBufferExtension::ReadMessageDictionaryDelta(r, client);
        // Leftover bits would mean that reader and writer disagree about the layout.
        EXPECT_EQ(r.RemainingBits(), 0u);
    };
    auto w = std::make_shared<HomeWorkshopMessage>();
    w->SetItemID(std::string("Workshop"));
    w->SetLevel(1);
    server["Workshop"] = w;
    sync();
    ASSERT_EQ(client.count("Workshop"), 1u);
    EXPECT_EQ(client["Workshop"]->Level(), 1);

    // The server dictionary shares this object, so changing it here is enough for the second sync
    // to update the entry the client already holds.
    w->SetAccumulateRewardAmount(250);
    w->SetNextRewardTime(Engine::DateTime(2024, 1, 2, 3, 4, 5, Engine::DateTimeKind::Utc));
    sync();
    EXPECT_EQ(client["Workshop"]->AccumulateRewardAmount(), 250);
    EXPECT_EQ(client["Workshop"]->NextRewardTime(), w->NextRewardTime());
}
