/*
 * Pins the client-service message ids to fixed numbers and ties each to the CRC-16/ARC of its
 * name. The checksum function is checked first on its own, then the enum's list is compared with a
 * table in both directions, from value to name and from id to value. The last test covers the
 * names NetworkCore prints for ids, a process-wide setting that it clears again.
 */
#include "server/clientservice/ClientServiceMsgType.h"
#include "core/net/NetworkCore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Corvane::Zandrel;

TEST(ClientServiceMsgTypeTest, Crc16ArcCheckValue)
{
    // The digits 1 to 9 are the customary check input for CRCs, and 0xBB3D is the CRC-16/ARC
    // result for them. The ids in the table below rest on this variant.
    EXPECT_EQ(Crc16Arc("123456789"), 0xBB3D);
    EXPECT_EQ(Crc16Arc(""), 0);
}

// The message ids of the protocol, in protocol order.
TEST(ClientServiceMsgTypeTest, IdsMatchTheProtocolTable)
{
    struct Row {
        const char* name;
        // Wider than the 16 bits sent, so that ids above 32767 stay positive: 65508 would read as
        // -28 in a signed 16-bit field.
        int32_t id;
    };
    // The names are hashed letter by letter, so even a changed spelling gives a new id. The order
    // counts too, as rows and enum members are paired by index.
    const Row table[] = {
        {"NotifyError", 12565},
        {"ReplyCreateAccount", 39017},
        {"ReplyLogin", 60295},
        {"ReplyLogout", 46145},
        {"ReplySetUsername", 38905},
        {"ReplySetUserIcon", 17426},
        {"PushPlayerData", 10033},
        {"PushInventoryData", 65508},
        {"PushStateData", 27345},
        {"ReplyBuyShopItem", 39359},
        {"ReplyGetViewAdCountDown", 25252},
        {"ReplyViewAd", 15709},
        {"ReplySetTriggerTutorialState", 13777},
        {"ReplyGetTriggerTutorialState", 51758},
        {"ReplayPowerupItem", 14503},
        {"ReplyBuyItem", 64934},
        {"NotifyPaymentError", 62368},
        {"ReplyUpgradeItemLevel", 23871},
        {"ReplySelectedItem", 40193},
        {"ReplyStartStoryLevel", 110},
        {"ReplyEndStoryLevel", 6836},
        {"ReplyClaimDailyReward", 3026},
        {"ReplyLuckSpin", 38814},
        {"ReplyOpenGachabox", 10062},
        {"ReplyGetFreeGachaboxCountdown", 15089},
        {"ReplyClaimChallengeMissionReward", 35766},
        {"ReplyResetChallengeMission", 44411},
        {"ReplyHeartRefillCountdown", 39808},
        {"ReplyBuyHeratCapacity", 61264},
        {"ReplyReviveOnGame", 14530},
        {"ReplyUnlockCharacter", 13214},
        {"ReplyUpgradeWingman", 43719},
        {"ReplyOpenWingmanBox", 39269},
        {"ReplyDelayAddGachaboxReward", 11205},
        {"ReplyClaimSubLevelReward", 27150},
        {"ReplyOpenCarBox", 55079},
        {"ReplyClaimHomeBuildUpLevel", 22034},
        {"ReplyClaimHomeBuildAccumulateReward", 63445},
        {"ReplyChangeLevelOffLineGridItem", 40762},
        {"ReplyBreakThroughCharacterCar", 42288},
        {"ReplyClaimStartDispatchMission", 51499},
        {"ReplyClaimDispatchMissionReward", 18932},
        {"ReplyClaimDailyPointReward", 61712},
        {"ReplyClaimDailyMissionReward", 34850},
        {"ReplyClaimWeeklyMissionReward", 65143},
        {"ReplyClaimRefreshHomeMarketOrder", 46058},
        {"ReplyClaimHomeMarketSellItem", 65417},
        {"ReplyClaimEndlessScoreReward", 63466},
    };
    const auto members = ClientServiceMsgTypes();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(members.size(), std::size(table));
    std::set<int32_t> ids;
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].name, table[i].name);
        EXPECT_EQ(int32_t(members[i].value), table[i].id) << table[i].name;
        EXPECT_EQ(Crc16Arc(table[i].name), table[i].id) << table[i].name;
        EXPECT_EQ(ToString(members[i].value), table[i].name);
        EXPECT_EQ(ClientServiceMsgTypeFromId(uint16_t(table[i].id)), members[i].value);
        ids.insert(table[i].id);
    }
    // The set drops repeats, so equal sizes prove that no two names share a 16-bit checksum. A new
    // message name whose id is already taken would fail here.
    EXPECT_EQ(ids.size(), std::size(table));
    // The smallest and the largest id of the table, checked through the enumerators themselves and
    // not through the list.
    EXPECT_EQ(int32_t(ClientServiceMsgType::ReplyStartStoryLevel), 110);
    EXPECT_EQ(int32_t(ClientServiceMsgType::PushInventoryData), 65508);
}

TEST(ClientServiceMsgTypeTest, NetworkCoreNamesIdsOnceInstalled)
{
    InstallClientServiceMsgTypeNames();
    EXPECT_EQ(NetworkCore::MessageIdName(60295), "ReplyLogin");
    // No message has id 1, so the name falls back to the decimal digits; ToString gives an empty
    // optional for the same value.
    EXPECT_EQ(NetworkCore::MessageIdName(1), "1");
    EXPECT_FALSE(ToString(ClientServiceMsgType(1)).has_value());
    // Taking the namer out brings back plain digits even for a known id, and keeps the names from
    // reaching later tests in the same process.
    NetworkCore::SetMessageIdNamer(nullptr);
    EXPECT_EQ(NetworkCore::MessageIdName(60295), "60295");
}
