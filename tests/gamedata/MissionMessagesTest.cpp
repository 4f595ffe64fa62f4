/*
 * Checks mission messages at three levels: the common interface over six classes, single messages
 * including one sent from a server copy to a client copy, and a whole dictionary kept in step by
 * deltas. Flags are cleared before a change is examined, by SetDirtyFlags(0) or by a Serialize,
 * because a fresh message has every bit set and one more mark would not show.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/records/NetBufferExtension.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/MissionMessages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using Corvane::NetBufferExtension;
using Corvane::DataBinding::INotifyPropertyChanged;
using Corvane::DataBinding::PropertyChangedHandler;
using Corvane::DataBinding::PropertyName;
using MessageTest::Reader;

namespace {

// Pairs a message with the bits its own class gives the three interface properties. A bit number
// is the property's position in the field list of that class, so reordering a list changes the
// numbers expected here.
struct InterfaceBits {
    std::shared_ptr<DeltaMessage> message;
    std::array<int, 3> bits; // MissionID, CurrentValue, State
};

} // namespace

// The same interface call must mark a different bit in each layout: SetState leaves the flags at 1
// << 2 = 4 in MissionMessage but at 1 << 4 = 16 in CollectMissionMessage. A setter with a fixed
// bit would send the wrong property.
TEST(MissionMessagesTest, InterfaceAccessorsMarkEachClassesOwnBits)
{
    const std::vector<InterfaceBits> cases = {
        {std::make_shared<MissionMessage>(), {0, 1, 2}},
        {std::make_shared<DailyPointMissionMessage>(), {0, 1, 3}},
        {std::make_shared<DispatchMissionMessage>(), {0, 3, 2}},
        {std::make_shared<ChallengeMissionMessage>(), {0, 1, 2}},
        {std::make_shared<CollectMissionMessage>(), {2, 3, 4}},
        {std::make_shared<StarMissionMessage>(), {0, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message->GetType().Name());
        auto* mission = dynamic_cast<IMissionMessage*>(c.message.get());
        ASSERT_NE(mission, nullptr);
        EXPECT_TRUE(c.message->GetType().Implements(Engine::Type::Of<IMissionMessage>()));
        c.message->SetDirtyFlags(0);
        mission->SetMissionID(5);
        EXPECT_EQ(c.message->DirtyFlags(), 1 << c.bits[0]);
        c.message->SetDirtyFlags(0);
        mission->SetCurrentValue(6);
        EXPECT_EQ(c.message->DirtyFlags(), 1 << c.bits[1]);
        c.message->SetDirtyFlags(0);
        mission->SetState(MissionState::Completed);
        EXPECT_EQ(c.message->DirtyFlags(), 1 << c.bits[2]);
        EXPECT_EQ(mission->MissionID(), 5);
        EXPECT_EQ(mission->CurrentValue(), 6);
        EXPECT_EQ(mission->State(), MissionState::Completed);
        // The same property reached by name through the interface's reflection table.
        const auto* state = Engine::Type::Of<IMissionMessage>().FindProperty("State");
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetValue(*c.message), Engine::Value::From(MissionState::Completed));
    }
}

TEST(MissionMessagesTest, DispatchJustSentSendsBitsOneToFive)
{
    DispatchMissionMessage server;
    server.SetMissionID(3);
    Engine::NetBuffer first;
    server.Serialize(first);
    DispatchMissionMessage client;
    auto r1 = Reader(first);
    client.Deserialize(r1);

    // The first buffer delivered the mission ID and its Serialize cleared the flags, so the second
    // one holds just the five changes below.
    server.SetStartTime(Engine::DateTime(2024, 3, 1, 8, 0, 0, Engine::DateTimeKind::Utc));
    server.SetState(MissionState::Underway);
    server.SetCurrentValue(0 + 1);
    server.SetTargetValue(120);
    server.SetDispatchItemID(std::string("wingman_2"));
    Engine::NetBuffer b;
    server.Serialize(b);
    // 0x3E is binary 00111110: bits 1 to 5 are set and bit 0, the mission ID, is not, so the
    // client has to keep the 3 it already holds.
    EXPECT_EQ(b.ToBytes()[0], 0x3E);
    // Flag byte, date-time, three 32-bit values, then a length byte and nine characters: 8 + 64 +
    // 96 + 80 = 248 bits.
    EXPECT_EQ(b.LengthBits(), 8u + 64u + 3u * 32u + 8u * (1u + 9u));

    auto r = Reader(b);
    client.Deserialize(r);
    EXPECT_EQ(client.MissionID(), 3);
    EXPECT_EQ(client.StartTime(), server.StartTime());
    EXPECT_EQ(client.State(), MissionState::Underway);
    EXPECT_EQ(client.TargetValue(), 120);
    EXPECT_EQ(*client.DispatchItemID(), "wingman_2");
}

TEST(MissionMessagesTest, PointDotRewardClaims)
{
    DailyPointMissionMessage m;
    m.SetDirtyFlags(0);
    std::vector<std::string> names;
    // A notice without a property name is recorded as "*", so it cannot pass for a named one.
    m.AddPropertyChanged(PropertyChangedHandler(
        [&](INotifyPropertyChanged*, PropertyName n) { names.emplace_back(n ? std::string(*n) : "*"); }));

    EXPECT_FALSE(m.CheckRewardClaimd(1));
    EXPECT_TRUE(m.SetRewardClaimd(1));
    // Two bit sets are involved: index 1 sets bit 1 of the reward flag, giving 2, while the dirty
    // flags mark the property as a whole with bit 2.
    EXPECT_EQ(m.PointDotRewardsFlag(), 2u);
    EXPECT_EQ(m.DirtyFlags(), 1 << 2);
    EXPECT_EQ(names, (std::vector<std::string>{"PointDotRewardsFlag"}));
    EXPECT_TRUE(m.CheckRewardClaimd(1));

    m.SetDirtyFlags(0);
    EXPECT_FALSE(m.SetRewardClaimd(1)); // already claimed: no mark, no notice
    EXPECT_EQ(m.DirtyFlags(), 0);
    EXPECT_EQ(names.size(), 1u);

    EXPECT_TRUE(m.SetRewardClaimd(31));
    EXPECT_EQ(m.PointDotRewardsFlag(), 0x80000002u);
    EXPECT_TRUE(m.CheckRewardClaimd(31));

    // No bit for these in a 32-bit set: refused rather than aliased onto bits 0 and 1.
    m.SetDirtyFlags(0);
    names.clear();
    // A shift count wrapped to 32 bits would turn 32, 33, -1 and 64 into 0, 1, 31 and 0. Reading
    // them as claimed agrees with the refusal, so a caller that checks first will not try to
    // claim.
    for (int index : {32, 33, -1, 64}) {
        EXPECT_FALSE(m.SetRewardClaimd(index)) << index;
        EXPECT_TRUE(m.CheckRewardClaimd(index)) << index;
    }
    EXPECT_EQ(m.PointDotRewardsFlag(), 0x80000002u);
    EXPECT_FALSE(m.CheckRewardClaimd(0));
    EXPECT_EQ(m.DirtyFlags(), 0);
    EXPECT_TRUE(names.empty());
}

TEST(MissionMessagesTest, MissionDictionaryRoundTripsWithItsDeltas)
{
    std::map<int32_t, std::shared_ptr<MissionMessage>> server;
    Corvane::MessageDictionarySnapshot<int32_t, MissionMessage> snapshot;
    std::map<int32_t, std::shared_ptr<MissionMessage>> client;
    // Runs one round from server to client and returns its size in bits. The snapshot lives
    // outside the lambda because each delta is measured against the state of the round before.
    auto sync = [&] {
        Engine::NetBuffer b;
        NetBufferExtension::WriteMessageDictionaryDelta(b, server, snapshot);
        auto r = Reader(b);
        NetBufferExtension::ReadMessageDictionaryDelta(r, client);
        EXPECT_EQ(r.RemainingBits(), 0u);
        return b.LengthBits();
    };
    for (int id : {3, 1, 2}) {
        auto m = std::make_shared<MissionMessage>();
        m->SetMissionID(id);
        m->SetCurrentValue(id * 10);
        server[id] = m;
    }
    sync();
    ASSERT_EQ(client.size(), 3u);
    EXPECT_EQ(client[2]->CurrentValue(), 20);

    server[2]->SetCurrentValue(21);
    server[2]->SetState(MissionState::Underway);
    // no removed, no added, one updated: key 2 with a flag byte and two 32-bit values
    EXPECT_EQ(sync(), 16u + 16u + 16u + 32u + 8u + 64u);
    EXPECT_EQ(client[2]->CurrentValue(), 21);
    EXPECT_EQ(client[2]->State(), MissionState::Underway);
    // Key 1 was not in that delta, so its earlier value has to survive.
    EXPECT_EQ(client[1]->CurrentValue(), 10);

    EXPECT_EQ(sync(), 48u); // unchanged: three zero counts
}
