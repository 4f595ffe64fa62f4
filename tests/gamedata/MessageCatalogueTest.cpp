// One table test over every delta message of the game model: the wire form of a fresh message (every
// bit set), of a message with one changed property (for each property in turn) and of an unchanged
// one, each checked by its flag word and length and by a round trip into a receiving copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/util/JsonExtension.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/Messages.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using MessageTest::Json;
using MessageTest::Reader;

namespace {

// A message type with the property count its description gives.
template <class M, int Count> struct Entry {
    using Message = M;
    static constexpr int count = Count;
};

// Bits a property of this type takes for the value the message holds.
template <class F, class M> size_t FieldBits(const M& m)
{
    using Declared = typename F::DeclaredType;
    const auto& v = F::StorageOf(m);
    if constexpr (std::is_same_v<Declared, bool>)
        return 1;
    else if constexpr (std::is_same_v<Declared, int64_t> || std::is_same_v<Declared, Engine::DateTime> ||
                       std::is_same_v<Declared, Masked<int64_t>>)
        return 64;
    else if constexpr (std::is_same_v<Declared, NullableString>)
        return 8 * (1 + (v ? v->size() : 0)); // test texts are shorter than 128 bytes
    else if constexpr (MessageTest::IsSharedPtr<Declared>::value)
        return 16 + 8 * (v ? Corvane::JsonExtension::ToBson(*v).size() : 0);
    else
        return 32;
}

template <class M> size_t FlaggedBits(const M& m, uint32_t flags)
{
    size_t bits = 0;
    std::apply(
        [&](const auto&... field) {
            int bit = 0;
            ((bits += ((flags >> bit++) & 1u) ? FieldBits<std::remove_cvref_t<decltype(field)>>(m) : 0), ...);
        },
        M::ZandrelFields());
    return bits;
}

uint32_t FlagWord(Engine::NetBuffer& b, int width)
{
    b.SetPosition(0);
    if (width == 8) return b.ReadByte();
    if (width == 32) return static_cast<uint32_t>(b.ReadInt32());
    return 0;
}

template <class E> class MessageCatalogueTest : public ::testing::Test {
};

using Catalogue = ::testing::Types<
    // items
    Entry<CharacterItem, 8>, Entry<WeaponItem, 2>, Entry<WingmanMessage, 5>, Entry<PowerupItem, 6>,
    Entry<DecorateItem, 3>, Entry<FragmentItem, 2>, Entry<ValuableItem, 3>, Entry<UnlockedCharacterItem, 1>,
    Entry<MasterPartialItem, 3>, Entry<PickUpItem, 2>, Entry<CharacterTotalLevelMessage, 4>,
    // levels and progress
    Entry<LevelState, 27>, Entry<SubLevelState, 6>, Entry<LevelOffLineGridState, 2>,
    Entry<PlayerEndlessRankingMessage, 3>, Entry<BattleMessage, 4>,
    // missions
    Entry<MissionMessage, 3>, Entry<DailyPointMissionMessage, 4>, Entry<DispatchMissionMessage, 6>,
    Entry<ChallengeMissionMessage, 6>, Entry<CollectMissionMessage, 7>, Entry<StarMissionMessage, 5>,
    // home buildings
    Entry<HomeBuildMessage, 2>, Entry<HomeMarketMessage, 5>, Entry<HomeWorkshopMessage, 4>,
    // shop, ads, lottery, payment
    Entry<AdvertisementItemState, 4>, Entry<PaymentStateMessage, 3>, Entry<TicktShopItemMessage, 4>,
    Entry<LotteryStateMessage, 3>,
    // player sub-messages
    Entry<PlayerHeartMessage, 4>, Entry<PlayerOffLineRewardMessage, 1>, Entry<FragCreatDailyMessage, 0>,
    Entry<DailyResetMessage, 1>,
    // account and game state
    Entry<AccountMessage, 3>, Entry<GameStateMessage, 3>>;
TYPED_TEST_SUITE(MessageCatalogueTest, Catalogue);

} // namespace

TYPED_TEST(MessageCatalogueTest, FreshChangedAndUnchangedWireForms)
{
    using M = typename TypeParam::Message;
    constexpr int n = TypeParam::count;
    ASSERT_EQ(DeltaMessageFieldCount<M>(), n);
    const int width = Corvane::MarkableObject::FlagWordBits(n);
    const uint32_t all = n == 0 ? 0u : (width == 8 ? 0xFFu : 0xFFFFFFFFu);

    // Fresh: every bit set, every property (defaults included) on the wire.
    M server;
    MessageTest::Fill(server, 1);
    M client;
    {
        Engine::NetBuffer b;
        server.Serialize(b);
        EXPECT_EQ(server.DirtyFlags(), 0);
        EXPECT_EQ(b.LengthBits(), static_cast<size_t>(width) + FlaggedBits(server, all));
        auto r = Reader(b);
        EXPECT_EQ(FlagWord(r, width), all);
        r.SetPosition(0);
        client.Deserialize(r);
        EXPECT_EQ(r.RemainingBits(), 0u);
        EXPECT_EQ(Json(client), Json(server));
    }

    // One changed property at a time: only its bit and its value travel.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("bit " + std::to_string(i));
        MessageTest::SetField(server, i, 2 + i);
        EXPECT_EQ(server.DirtyFlags(), static_cast<int32_t>(1u << i));
        Engine::NetBuffer b;
        server.Serialize(b);
        EXPECT_EQ(b.LengthBits(), static_cast<size_t>(width) + FlaggedBits(server, 1u << i));
        auto r = Reader(b);
        EXPECT_EQ(FlagWord(r, width), 1u << i);
        r.SetPosition(0);
        client.Deserialize(r);
        EXPECT_EQ(r.RemainingBits(), 0u);
        EXPECT_EQ(Json(client), Json(server));
    }

    // Unchanged: the flag word 0 and nothing else.
    Engine::NetBuffer b;
    server.Serialize(b);
    EXPECT_EQ(b.LengthBits(), static_cast<size_t>(width));
    auto r = Reader(b);
    EXPECT_EQ(FlagWord(r, width), 0u);
    r.SetPosition(0);
    const auto before = Json(client);
    client.Deserialize(r);
    EXPECT_EQ(Json(client), before);
}
