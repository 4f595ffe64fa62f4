// The request messages of both proxies as they are written before framing: the 16-bit id, then
// the arguments in parameter order. The expectations are built by hand from the buffer's own
// writes and BSON of hand-written JSON, independent of the record hooks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/AccountRecords.h"
#include "client/net/CloudRecords.h"
#include "client/net/ServerNetworkServiceMsgType.h"
#include "client/net/ServerNetworkServiceProxy.h"
#include "client/net/ServerServiceProxy.h"
#include "core/net/Crc16.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/ServerServiceMsgType.h"
#include "tests/client/WireExpect.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
using nlohmann::json;
using TestHosting::Expect;

namespace {

// Checks that each request writer of the two proxies produces the same bits as an expectation
// assembled by hand. GameRows and AccountRows build one table per proxy, and ExpectLayouts writes
// every row into two separate buffers, once through the proxy and once from the id and the
// expected arguments, and compares them. The first two tests also match the tables index by index
// with the lists of operations and message types, so the order of the rows is itself under test.
// The last test covers a null record and one that is too large.
struct Row {
    std::string name;
    // Written out as a number on purpose: ExpectLayouts compares it with the CRC of the name, so a
    // renamed operation or a changed hash shows up here instead of moving both sides together.
    uint16_t id;
    // Writes the id and the arguments into an empty buffer. Writers that take a record hold its
    // shared pointer by value, because the rows outlive the function that filled the record.
    std::function<void(Engine::NetBuffer&)> write; // the proxy's writer
    // What must follow the id. A bare Expect() stands for a request without arguments, whose whole
    // message is the id.
    Expect args;
};

using Game = ServerServiceProxy;
using Account = ServerNetworkServiceProxy;

// The rows must stand in the order of ServerServiceOperations(), because GameRequestsInSlotOrder
// compares by index. A new operation needs its row at the same position; appending it at the end
// would shift the comparison for the rows in between.
std::vector<Row> GameRows()
{
    // Sets some of the fields and leaves collectDiamond and collectExprience alone, so that the
    // expected JSON can show what an untouched field looks like in the message.
    auto levelEnd = std::make_shared<LevelEndMessage>();
    levelEnd->battleWinType = 6;
    levelEnd->isSuccess = true;
    levelEnd->starNumber = LevelStarNumber::Two;
    // The key of this dictionary goes out as the enum's name, "KillAnyCar", while enum fields such
    // as starNumber go out as their number.
    levelEnd->valueDictionary = {{KPIType::KillAnyCar, 12}};
    levelEnd->score = 900;
    levelEnd->collectRuble = 40;
    levelEnd->levelCollectItems = {{"frag_w", ItemType::Fragment, 2}};
    // Fields that were never set are still expected, with 0. The braces decide the JSON kind: a
    // list whose elements are all pairs starting with a string becomes an object, so
    // valueDictionary is {"KillAnyCar": 12}, while the extra level around the levelCollectItems
    // entry makes an array holding one object. The order of the keys typed here does not matter,
    // since json keeps them sorted, but their spelling does.
    const json levelEndJson = {{"battleWinType", 6},
                               {"isSuccess", true},
                               {"starNumber", 2},
                               {"valueDictionary", {{"KillAnyCar", 12}}},
                               {"score", 900},
                               {"collectRuble", 40},
                               {"collectDiamond", 0},
                               {"collectExprience", 0},
                               {"levelCollectItems", {{{"itemID", "frag_w"}, {"ItemType", 14}, {"count", 2}}}}};
    // The names Type and ItemType are both enum fields of this record and end up as the plain
    // numbers 3 and 4 in the JSON below.
    auto gacha = std::make_shared<GachaboxReplyMessage>();
    gacha->Type = GachaboxType::Advance;
    gacha->ItemType = ItemType::Character;
    gacha->ItemID = "C7";
    gacha->Amount = 1;
    const json gachaJson = {{"Type", 3}, {"ItemType", 4}, {"ItemID", "C7"}, {"Amount", 1}};

    // The argument values are picked to tell the types apart. 0x80000015u has its top bit set and
    // does not fit a positive 32-bit signed number, -3 needs the sign, and 0x123456789A needs more
    // than 32 bits. Enum arguments are expected as 32-bit integers, for example
    // AdCategory::FreeDiamond as 4, and a bool as a single Bit. Where two strings or two integers
    // follow each other, the values differ, so swapped arguments are noticed.
    return {
        {"CreateAccount", 3795, [](auto& b) { Game::WriteCreateAccount(b, "rider", "pw"); },
         Expect().Str("rider").Str("pw")},
        {"Login", 47378, [](auto& b) { Game::WriteLogin(b, "rider", "pw"); }, Expect().Str("rider").Str("pw")},
        {"Logout", 56275, [](auto& b) { Game::WriteLogout(b); }, Expect()},
        {"SetUsername", 24157, [](auto& b) { Game::WriteSetUsername(b, "Rider"); }, Expect().Str("Rider")},
        {"SetUserIcon", 36278, [](auto& b) { Game::WriteSetUserIcon(b, "icon_3"); }, Expect().Str("icon_3")},
        {"GetPlayerData", 41605, [](auto& b) { Game::WriteGetPlayerData(b); }, Expect()},
        {"GetInventoryData", 18886, [](auto& b) { Game::WriteGetInventoryData(b); }, Expect()},
        {"GetStateData", 24355, [](auto& b) { Game::WriteGetStateData(b); }, Expect()},
        {"BuyShopItem", 20507, [](auto& b) { Game::WriteBuyShopItem(b, "shop_1", 2); }, Expect().Str("shop_1").I32(2)},
        {"GetViewAdCountDown", 12624, [](auto& b) { Game::WriteGetViewAdCountDown(b); }, Expect()},
        {"ViewAd", 21199, [](auto& b) { Game::WriteViewAd(b, AdCategory::FreeDiamond); }, Expect().I32(4)},
        {"SetTriggerTutorialState", 42097, [](auto& b) { Game::WriteSetTriggerTutorialState(b, 0x80000015u); },
         Expect().U32(0x80000015u)},
        {"GetTriggerTutorialState", 23438, [](auto& b) { Game::WriteGetTriggerTutorialState(b); }, Expect()},
        {"UpgradePowerupItem", 2508, [](auto& b) { Game::WriteUpgradePowerupItem(b, "magnet", 3); },
         Expect().Str("magnet").I32(3)},
        {"BuyItem", 20552, [](auto& b) { Game::WriteBuyItem(b, ItemType::Weapon, "W2"); }, Expect().I32(5).Str("W2")},
        {"UpgradeItemLevel", 6257, [](auto& b) { Game::WriteUpgradeItemLevel(b, ItemType::Character, "C1"); },
         Expect().I32(4).Str("C1")},
        {"SelectedItem", 9929, [](auto& b) { Game::WriteSelectedItem(b, ItemType::Wingman, "WM1"); },
         Expect().I32(12).Str("WM1")},
        {"StartStoryLevel", 3741, [](auto& b) { Game::WriteStartStoryLevel(b, 3, StartLevelType::Endless); },
         Expect().I32(3).I32(2)},
        {"EndStoryLevel", 35854, [levelEnd](auto& b) { Game::WriteEndStoryLevel(b, levelEnd); },
         Expect().Obj(levelEndJson)},
        {"ClaimDailyReward", 20124, [](auto& b) { Game::WriteClaimDailyReward(b, true); }, Expect().Bit(true)},
        {"LuckSpin", 56243, [](auto& b) { Game::WriteLuckSpin(b, GachaOpenType::Payment); }, Expect().I32(2)},
        {"OpenGachabox", 40070, [](auto& b) { Game::WriteOpenGachabox(b, GachaboxType::Middle, false); },
         Expect().I32(2).Bit(false)},
        {"GetFreeGachaboxCountdown", 16992,
         [](auto& b) { Game::WriteGetFreeGachaboxCountdown(b, GachaboxType::Normal); }, Expect().I32(1)},
        {"DelayAddGachaboxReward", 2567, [gacha](auto& b) { Game::WriteDelayAddGachaboxReward(b, gacha); },
         Expect().Obj(gachaJson)},
        {"GetHeartRefillCountdown", 57625, [](auto& b) { Game::WriteGetHeartRefillCountdown(b); }, Expect()},
        {"BuyHeratCapacity", 43550, [](auto& b) { Game::WriteBuyHeratCapacity(b); }, Expect()},
        {"ClaimPlayerLevelReward", 29029, [](auto& b) { Game::WriteClaimPlayerLevelReward(b); }, Expect()},
        {"AddInventoryData", 15253, [](auto& b) { Game::WriteAddInventoryData(b, ItemType::Fragment, "frag_w", -3); },
         Expect().I32(14).Str("frag_w").I32(-3)},
        {"ReviveOnGame", 33546, [](auto& b) { Game::WriteReviveOnGame(b, 20); }, Expect().I32(20)},
        {"UpgradeWingman", 6608, [](auto& b) { Game::WriteUpgradeWingman(b, "WM1"); }, Expect().Str("WM1")},
        {"OpenWingmanBox", 10866, [](auto& b) { Game::WriteOpenWingmanBox(b, GachaboxType::Advance); },
         Expect().I32(3)},
        {"SetGameStorageFlagState", 41943, [](auto& b) { Game::WriteSetGameStorageFlagState(b, 7u); }, Expect().U32(7)},
        {"ClaimSubLevelReward", 60764, [](auto& b) { Game::WriteClaimSubLevelReward(b, 102); }, Expect().I32(102)},
        {"OpenCarBox", 29243, [](auto& b) { Game::WriteOpenCarBox(b, GachaboxType::CarResearchA); }, Expect().I32(5)},
        {"ClaimHomeBuildUpLevel", 21615, [](auto& b) { Game::WriteClaimHomeBuildUpLevel(b, "market_2"); },
         Expect().Str("market_2")},
        {"ClaimHomeBuildAccumulateReward", 31849,
         [](auto& b) { Game::WriteClaimHomeBuildAccumulateReward(b, HomeBuildType::Market); }, Expect().I32(5)},
        {"ChangeLevelOffLineGridItem", 11607, [](auto& b) { Game::WriteChangeLevelOffLineGridItem(b, 2, 5, "gold"); },
         Expect().I32(2).I32(5).Str("gold")},
        {"BreakThroughCharacterCar", 56737, [](auto& b) { Game::WriteBreakThroughCharacterCar(b, "C2"); },
         Expect().Str("C2")},
        {"ClaimStartDispatchMission", 26002, [](auto& b) { Game::WriteClaimStartDispatchMission(b, 8, "C3"); },
         Expect().I32(8).Str("C3")},
        {"ClaimDispatchMissionReward", 64409, [](auto& b) { Game::WriteClaimDispatchMissionReward(b, 8); },
         Expect().I32(8)},
        {"ClaimDailyPointReward", 62317, [](auto& b) { Game::WriteClaimDailyPointReward(b, 1); }, Expect().I32(1)},
        {"ClaimDailyMissionReward", 6530, [](auto& b) { Game::WriteClaimDailyMissionReward(b, 11); }, Expect().I32(11)},
        {"ClaimWeeklyMissionReward", 34534, [](auto& b) { Game::WriteClaimWeeklyMissionReward(b, 21); },
         Expect().I32(21)},
        {"ClaimRefreshHomeMarketOrder", 24217, [](auto& b) { Game::WriteClaimRefreshHomeMarketOrder(b); }, Expect()},
        {"ClaimHomeMarketSellItem", 28201, [](auto& b) { Game::WriteClaimHomeMarketSellItem(b, 0x123456789ALL); },
         Expect().I64(0x123456789ALL)},
        {"ClaimEndlessScoreReward", 26186, [](auto& b) { Game::WriteClaimEndlessScoreReward(b, 4); }, Expect().I32(4)},
    };
}

// The rows follow ServerNetworkServiceMsgTypes(). Names shared with the game table, such as Login,
// keep the same id there, since the id depends on the name alone; the arguments may differ, as
// Login takes one record here and two strings there.
std::vector<Row> AccountRows()
{
    // Every field of this record is set. The same pointer serves both CreateAccount and Login,
    // which are expected to carry identical arguments after different ids.
    auto account = std::make_shared<AccountArgs>();
    account->loginType = LoginType::GameAccount;
    account->deviceID = "dev-1";
    account->accountID = "acc";
    account->accountPassword = "pw";
    const json accountJson = {{"loginType", 1}, {"deviceID", "dev-1"}, {"accountID", "acc"}, {"accountPassword", "pw"}};
    // Only the token and the device are set. loginType must then go out as 0 and the two account
    // strings as empty ones, not be dropped from the object.
    auto reconnect = std::make_shared<ReconnectArgs>();
    reconnect->loginToken = "tok";
    reconnect->deviceID = "dev-1";
    const json reconnectJson = {
        {"loginType", 0}, {"loginToken", "tok"}, {"deviceID", "dev-1"}, {"accountID", ""}, {"accountPassword", ""}};
    // dataEyeID and clientVersionCode stay unset and are expected as empty strings; the platform
    // goes out as the number 1.
    auto platform = std::make_shared<PlatformInfo>();
    platform->devicePlatform = DevicePlatform::iOS;
    platform->channelID = "ch";
    const json platformJson = {
        {"devicePlatform", 1}, {"dataEyeID", ""}, {"channelID", "ch"}, {"clientVersionCode", ""}};
    auto mail = std::make_shared<ServiceMailMessage>();
    mail->content = "stuck";
    mail->contact = "me@example.org";
    const json mailJson = {{"content", "stuck"}, {"contact", "me@example.org"}};
    // Of the four documents just the player's is filled. The other three must still be written as
    // complete objects holding their defaults.
    auto documents = std::make_shared<CloudDocumentPackage>();
    // Filled by position: docVersion, hash, data. The data is text that happens to hold JSON, so
    // "{}" has to arrive as a string of two characters and not as a nested object.
    documents->player = {3, "h1", "{}"};
    // One default document, copied into the three places that were left untouched.
    const json doc = {{"docVersion", 0}, {"hash", ""}, {"data", ""}};
    const json documentsJson = {{"player", {{"docVersion", 3}, {"hash", "h1"}, {"data", "{}"}}},
                                {"inventory", doc},
                                {"state", doc},
                                {"version", doc}};
    auto patches = std::make_shared<CloudPatchPackage>();
    // By position again: source version 1, target version 2, hash, diff. The two versions differ
    // so that exchanging them would change the bytes.
    patches->state = {1, 2, "h2", "[]"};
    const json patch = {{"sourceDocVersion", 0}, {"targetDocVersion", 0}, {"hash", ""}, {"diff", ""}};
    const json patchesJson = {
        {"player", patch},
        {"inventory", patch},
        {"state", {{"sourceDocVersion", 1}, {"targetDocVersion", 2}, {"hash", "h2"}, {"diff", "[]"}}},
        {"version", patch}};

    // GetLadderLeaderboard shows the widths best: the group is a 32-bit 30, and both bounds take
    // 64 bits, the 0 as well as 5000000000, which is past the 32-bit range. The record pointers
    // are captured by value, so they remain alive after this function has returned.
    return {
        {"CreateAccount", 3795, [account](auto& b) { Account::WriteCreateAccount(b, account); },
         Expect().Obj(accountJson)},
        {"Login", 47378, [account](auto& b) { Account::WriteLogin(b, account); }, Expect().Obj(accountJson)},
        {"Logout", 56275, [](auto& b) { Account::WriteLogout(b); }, Expect()},
        {"Reconnect", 50356, [reconnect](auto& b) { Account::WriteReconnect(b, reconnect); },
         Expect().Obj(reconnectJson)},
        {"GetServerVersion", 8152, [](auto& b) { Account::WriteGetServerVersion(b); }, Expect()},
        {"SetUsername", 24157, [](auto& b) { Account::WriteSetUsername(b, "Rider"); }, Expect().Str("Rider")},
        {"SetUserIcon", 36278, [](auto& b) { Account::WriteSetUserIcon(b, "icon_3"); }, Expect().Str("icon_3")},
        {"SetPlayerLevel", 27444, [](auto& b) { Account::WriteSetPlayerLevel(b, 17); }, Expect().I32(17)},
        {"SetDeviceToken", 29208, [](auto& b) { Account::WriteSetDeviceToken(b, "push-tok"); },
         Expect().Str("push-tok")},
        {"SetPlatformInfo", 5729, [platform](auto& b) { Account::WriteSetPlatformInfo(b, platform); },
         Expect().Obj(platformJson)},
        {"GetAccountData", 49181, [](auto& b) { Account::WriteGetAccountData(b); }, Expect()},
        {"GetGameStateData", 49799, [](auto& b) { Account::WriteGetGameStateData(b); }, Expect()},
        {"GetMailboxData", 16075, [](auto& b) { Account::WriteGetMailboxData(b); }, Expect()},
        {"GetSocialData", 50008, [](auto& b) { Account::WriteGetSocialData(b); }, Expect()},
        {"ReadMail", 38304, [](auto& b) { Account::WriteReadMail(b, 41); }, Expect().I32(41)},
        {"ClaimMailReward", 11975, [](auto& b) { Account::WriteClaimMailReward(b, 42); }, Expect().I32(42)},
        {"StartLadderTournament", 13395, [](auto& b) { Account::WriteStartLadderTournament(b); }, Expect()},
        {"GetLadderRank", 35230, [](auto& b) { Account::WriteGetLadderRank(b); }, Expect()},
        {"GetLadderLeaderboard", 16623,
         [](auto& b) { Account::WriteGetLadderLeaderboard(b, LadderTournamentGroup::Ace, 0, 5000000000LL); },
         Expect().I32(30).I64(0).I64(5000000000LL)},
        {"GetNoticeboard", 3955, [](auto& b) { Account::WriteGetNoticeboard(b); }, Expect()},
        {"RedeemGift", 5964, [](auto& b) { Account::WriteRedeemGift(b, "GIFT-42"); }, Expect().Str("GIFT-42")},
        {"SendServiceMail", 11426, [mail](auto& b) { Account::WriteSendServiceMail(b, mail); }, Expect().Obj(mailJson)},
        {"GetPopup", 54145, [](auto& b) { Account::WriteGetPopup(b); }, Expect()},
        {"DownloadCloudDocument", 1810, [](auto& b) { Account::WriteDownloadCloudDocument(b); }, Expect()},
        {"UploadCloudDocument", 16464, [documents](auto& b) { Account::WriteUploadCloudDocument(b, documents); },
         Expect().Obj(documentsJson)},
        {"SyncCloudDocument", 2737, [patches](auto& b) { Account::WriteSyncCloudDocument(b, patches); },
         Expect().Obj(patchesJson)},
    };
}

// Uses only non-fatal checks, so one wrong row does not hide the rows after it.
void ExpectLayouts(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        // Adds the row's name to each failure below; without it a mismatch would show two byte
        // arrays and no hint of the operation.
        SCOPED_TRACE(row.name);
        // Ties the literal id to the name. If this fails together with the byte comparison, the id
        // is the first place to look.
        EXPECT_EQ(Crc16Arc(row.name), row.id);
        // Both buffers are new for each row, so nothing written for an earlier one can shift the
        // bits of the next.
        Engine::NetBuffer written;
        row.write(written);
        Engine::NetBuffer expected;
        // The id is a uint16_t, and its type selects the width that is written. Widening the field
        // in Row would change the expected message.
        expected.Write(row.id);
        row.args.WriteTo(expected);
        // The byte comparison alone can miss a length error: 17 and 20 bits both fill three bytes,
        // and unused bits at the end may look equal. Comparing the bit count first catches a
        // missing or surplus bit.
        EXPECT_EQ(written.LengthBits(), expected.LengthBits());
        EXPECT_EQ(written.ToBytes(), expected.ToBytes());
    }
}

} // namespace

// Names come from one list and ids from another, so this also checks that index i means the same
// operation in both.
TEST(RequestLayoutTest, GameRequestsInSlotOrder)
{
    const auto rows = GameRows();
    const auto operations = ServerServiceOperations();
    // Fatal, because the loop below uses one index for both containers. It is also the line that
    // fails when an operation is added without a row.
    ASSERT_EQ(rows.size(), operations.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, operations[i].name);
        // The list holds enum values; the cast brings them to the 16 bits that a message carries.
        EXPECT_EQ(uint16_t(ServerServiceMsgTypes()[i].value), rows[i].id) << rows[i].name;
    }
    ExpectLayouts(rows);
}

// Unlike the game list, each entry here holds name and value together, and there is a lookup from
// id back to type that is tested as well.
TEST(RequestLayoutTest, AccountRequestsInProtocolOrder)
{
    const auto rows = AccountRows();
    const auto types = ServerNetworkServiceMsgTypes();
    ASSERT_EQ(rows.size(), types.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, types[i].name);
        EXPECT_EQ(uint16_t(types[i].value), rows[i].id) << rows[i].name;
        // The way back from the id: it must lead to the same type the list holds at this index, so
        // two operations sharing an id could not both pass.
        EXPECT_EQ(ServerNetworkServiceMsgTypeFromId(rows[i].id), types[i].value);
    }
    ExpectLayouts(rows);
}

// Two edges of writing a record: a null pointer is a valid argument with a message of its own,
// while a record that is too large is refused with an exception.
TEST(RequestLayoutTest, AbsentAndOversizedRecords)
{
    Engine::NetBuffer absent;
    ServerNetworkServiceProxy::WriteSetPlatformInfo(absent, nullptr);
    Engine::NetBuffer expected;
    // The cast matters. A plain 5729 is an int and would be written through another overload than
    // the 16-bit id.
    expected.Write(uint16_t(5729));
    Expect().NoObj().WriteTo(expected);
    EXPECT_EQ(absent.ToBytes(), expected.ToBytes()) << "an absent record is a count of 0";

    auto huge = std::make_shared<ServiceMailMessage>();
    // The 70000 characters are all in one field, so the content by itself drives the record past
    // the limit.
    huge->content.assign(70000, 'x');
    Engine::NetBuffer out;
    // Compares the full text of the exception, so rewording the message in the writer breaks this
    // test. What the buffer holds afterwards is not checked.
    EXPECT_EQ(TestSupport::ThrownMessage([&] { ServerNetworkServiceProxy::WriteSendServiceMail(out, huge); }),
              "Object exceed max size");
}
