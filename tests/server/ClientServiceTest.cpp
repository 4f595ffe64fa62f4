/*
 * Checks both sides of the reply service: that raised events reach their listeners, and that what
 * the static writers put in a message comes back through the registered handlers as the same
 * arguments. Capture and the Text overloads turn an event's arguments into one line, so a single
 * table can cover events of different signatures. For each row the writer fills a message, the id
 * at its front picks the handler, and the handler's raise adds a line to seen. The other tests
 * cover listeners that come and go, cut-off messages, and ids that must equal the checksum of
 * their names.
 */
#include "server/clientservice/ClientService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/net/NetworkMessageHandlers.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetIncomingMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/ServerServiceMsgType.h"

using namespace Corvane::Zandrel;
using Corvane::NetworkMessageHandlers;

namespace {

// ---- argument texts, so one listener shape fits every event ----
std::string Text(const std::string& s)
{
    // The quotes keep an empty string visible in the line.
    return "'" + s + "'";
}
std::string Text(bool b)
{
    return b ? "true" : "false";
}
std::string Text(int32_t v)
{
    return std::to_string(v);
}
// The endings u, L and t mark unsigned, 64-bit and time values, so an argument that arrives with
// the wrong type changes the text even when its number is right.
std::string Text(uint32_t v)
{
    return std::to_string(v) + "u";
}
std::string Text(int64_t v)
{
    return std::to_string(v) + "L";
}
// Limited to enums, so a type without an overload of its own fails to compile instead of landing
// here.
template <class E>
requires std::is_enum_v<E> std::string Text(E e)
{
    return Engine::EnumToString(e);
}
std::string Text(const Engine::TimeSpan& t)
{
    // A tick is 100 ns, ten million to the second: 14 min 59 s is 899 s, or 8990000000t.
    return std::to_string(t.Ticks()) + "t";
}
std::string Text(const Reward& r)
{
    return Text(r.ItemType) + ":" + r.ItemID + "x" + std::to_string(r.Amount);
}
std::string Text(const RewardList& list)
{
    std::string s = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) s += ' ';
        s += Text(list[i]);
    }
    return s + "]";
}
std::string Text(const ViewAdReplyMessage& m)
{
    return "{" + Text(m.Category) + " " + Text(m.EntryList) + "}";
}
std::string Text(const RewardReplyMessage& m)
{
    return "{" + Text(m.GachaboxType) + " " + Text(m.Rewards) + "}";
}
std::string Text(const GachaboxReplyMessage& m)
{
    return "{" + Text(m.Type) + " " + Text(m.ItemType) + " " + m.ItemID + " " + Text(m.Amount) + "}";
}
std::string Text(const FreeGachaboxCountdownMessage& m)
{
    return "{" + Text(m.FreeType) + " " + Text(m.HasCountdown) + " " + Text(m.Countdown) + "}";
}
std::string Text(const LevelEndReplyMessage& m)
{
    return "{" + Text(m.startLevelType) + " " + Text(m.rewards) + " " + Text(m.battleWinType) + "}";
}
// Has to stand below the record overloads. Text(*p) finds the functions declared above this point,
// and argument lookup doesn't search this unnamed namespace for types that come from another one.
template <class T> std::string Text(const std::shared_ptr<T>& p)
{
    return p ? Text(*p) : "null";
}
// Reads the one layout that the PushInventoryData row writes, an int32 and then a bool. Reading
// moves the buffer's position, hence the non-const reference, and separate statements keep the two
// reads in order.
std::string Text(Engine::NetBuffer& b)
{
    const auto a = b.ReadInt32();
    const auto c = b.ReadBoolean();
    return "delta " + std::to_string(a) + " " + Text(c);
}

// Adds one line to seen for each raise, with the arguments joined by ", "; an event without
// arguments adds an empty line. The caller must keep the returned subscription, as releasing it
// ends the listening, and seen must outlive it.
template <class... A> Engine::Subscription Capture(Engine::Event<A...>& event, std::vector<std::string>& seen)
{
    return event.Subscribe([&seen](A... args) {
        std::string line;
        ((line += (line.empty() ? "" : ", ") + Text(args)), ...);
        seen.push_back(line);
    });
}

Reward R(ItemType type, const char* id, int32_t amount)
{
    return Reward(type, id, amount);
}

class ClientServiceTest : public ::testing::Test {
protected:
    // Keeps the engine's log off the console while the tests provoke it.
    void SetUp() override { Engine::Debug::SetConsoleOutput(false); }
    // A service of its own for each test, not the shared Instance(), so listeners and handlers
    // don't carry over.
    ClientService service;
    std::vector<std::string> seen;
};

// ---- listeners ----

TEST_F(ClientServiceTest, ListenersAreCalledInTheOrderAdded)
{
    std::vector<int> order;
    // The handles are kept in variables because a subscription that is released no longer gets
    // calls.
    auto a =
        service.ReplyBuyItemEvent.Subscribe([&](InventoryResult, ItemType, const std::string&) { order.push_back(1); });
    auto b =
        service.ReplyBuyItemEvent.Subscribe([&](InventoryResult, ItemType, const std::string&) { order.push_back(2); });
    auto c =
        service.ReplyBuyItemEvent.Subscribe([&](InventoryResult, ItemType, const std::string&) { order.push_back(3); });
    service.RaiseReplyBuyItemEvent(InventoryResult::Success, ItemType::Weapon, "gun");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ClientServiceTest, RaisingWithoutListenersDoesNothing)
{
    EXPECT_FALSE(service.ReplyReviveOnGameEvent.HasSubscribers());
    EXPECT_NO_THROW(service.RaiseReplyReviveOnGameEvent(ReviveResult::Success));
    // An empty buffer will do: with no listener, nothing reads from it.
    Engine::NetBuffer delta;
    EXPECT_NO_THROW(service.RaisePushStateDataEvent(delta));
    EXPECT_NO_THROW(service.RaiseReplyGetViewAdCountDownEvent());

    {
        // Lives only to the end of this block, so the raise after it finds no listener and seen
        // stays at one line.
        auto sub = Capture(service.ReplyReviveOnGameEvent, seen);
        service.RaiseReplyReviveOnGameEvent(ReviveResult::Success);
    }
    service.RaiseReplyReviveOnGameEvent(ReviveResult::Success); // released: not called any more
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ClientServiceTest, UnsubscribingDuringARaise)
{
    std::vector<std::string> calls;
    // Declared before the listeners so that the first callback can release or assign the others
    // while a raise is under way.
    Engine::Subscription first, second, third, late;
    first = service.NotifyErrorEvent.Subscribe([&](ServerError) {
        calls.push_back("first");
        // The callback goes on using its captures after releasing itself, so the event has to keep
        // the closure alive until the call returns.
        first.Reset(); // itself
        third.Reset(); // a listener behind it: a dead listener is never called
        late = service.NotifyErrorEvent.Subscribe([&](ServerError) { calls.push_back("late"); });
    });
    second = service.NotifyErrorEvent.Subscribe([&](ServerError) { calls.push_back("second"); });
    third = service.NotifyErrorEvent.Subscribe([&](ServerError) { calls.push_back("third"); });

    service.RaiseNotifyErrorEvent(ServerError::InvalidSession);
    // The first listener drops itself and third, then adds late. Second still gets its call, third
    // is passed over although its turn had not yet come, and late is left out of this round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "added during the raise: waits for the next";

    calls.clear();
    service.RaiseNotifyErrorEvent(ServerError::None);
    // First and third stay gone, and late now runs after second, in the order of adding.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
}

TEST_F(ClientServiceTest, RequestsWithoutAServerServiceAreLoggedAndDropped)
{
    EXPECT_FALSE(service.HasServerService());
    // Must exist before the request is made, since the log line is the only trace of a dropped
    // request.
    Engine::LogCapture log;
    service.ServerService().UpgradeItemLevel(ItemType::Character, "car_01");
    EXPECT_TRUE(log.Contains("No server service: UpgradeItemLevel dropped"));
}

// ---- network readers ----

struct ReaderCase {
    const char* name;
    // Writes a whole message, with the id in front of the arguments.
    std::function<void(Engine::NetBuffer&)> write;
    // Subscribes to the row's event; the test holds the returned handle while the message is
    // handled.
    std::function<Engine::Subscription(ClientService&, std::vector<std::string>&)> listen;
    // The line that Capture should produce, which for an event without arguments is empty.
    std::string expected;
};

std::vector<ReaderCase> ReaderCases()
{
    // The records are built up front and captured by copy in the [=] lambdas. Those run after this
    // function has returned, so a reference to a local would no longer be valid.
    auto viewAd = std::make_shared<ViewAdReplyMessage>();
    viewAd->Category = AdCategory::FreeGold;
    viewAd->EntryList = {R(ItemType::Currency, "Gold", 500), R(ItemType::Fragment, "frag_w", 2)};
    auto levelEnd = std::make_shared<LevelEndReplyMessage>();
    levelEnd->startLevelType = StartLevelType::Endless;
    levelEnd->rewards = {R(ItemType::PlayerExp, "exp", 40)};
    levelEnd->battleWinType = 6;
    auto countdown = std::make_shared<FreeGachaboxCountdownMessage>();
    countdown->FreeType = GachaboxType::Middle;
    countdown->HasCountdown = true;
    // 1 h 2 min 3 s is 3723 s, which the row below expects as 37230000000t.
    countdown->Countdown = Engine::TimeSpan(1, 2, 3);
    auto box = std::make_shared<RewardReplyMessage>();
    box->GachaboxType = GachaboxType::Advance;
    box->Rewards = {R(ItemType::Character, "car_07", 1)};
    auto gacha = std::make_shared<GachaboxReplyMessage>();
    gacha->Type = GachaboxType::Normal;
    gacha->ItemType = ItemType::Weapon;
    gacha->ItemID = "gun_3";
    gacha->Amount = 1;

// Pastes Event onto the reply's name and lets Capture work out the argument types, so a row needs
// no signature of its own.
#define LISTEN(Name) [](ClientService& s, std::vector<std::string>& seen) { return Capture(s.Name##Event, seen); }
    return {
        {"NotifyError", [](auto& b) { ClientService::WriteNotifyError(b, ServerError::InvalidSession); },
         LISTEN(NotifyError), "InvalidSession"},
        {"ReplyLogin", [](auto& b) { ClientService::WriteReplyLogin(b, LoginResult(0), "sess-42"); },
         LISTEN(ReplyLogin), Text(LoginResult(0)) + ", 'sess-42'"},
        {"ReplyGetViewAdCountDown", [](auto& b) { ClientService::WriteReplyGetViewAdCountDown(b); },
         LISTEN(ReplyGetViewAdCountDown), ""},
        {"ReplyViewAd", [=](auto& b) { ClientService::WriteReplyViewAd(b, ViewAdResult::Skipped, viewAd); },
         LISTEN(ReplyViewAd), "Skipped, {FreeGold [Currency:Goldx500 Fragment:frag_wx2]}"},
        {"ReplyViewAd (absent record)",
         [](auto& b) { ClientService::WriteReplyViewAd(b, ViewAdResult::NotReady, nullptr); }, LISTEN(ReplyViewAd),
         "NotReady, null"},
        {"ReplySetTriggerTutorialState",
         [](auto& b) { ClientService::WriteReplySetTriggerTutorialState(b, TutorialResult(0), 0xFFFFFFFFu); },
         LISTEN(ReplySetTriggerTutorialState), Text(TutorialResult(0)) + ", 4294967295u"},
        {"ReplyEndStoryLevel",
         [=](auto& b) {
             // The reply carries two reward lists, one inside the record and one as its own
             // argument. Different contents show a mix-up of the two.
             ClientService::WriteReplyEndStoryLevel(b, LevelResult::Success, StartLevelType::Endless, levelEnd,
                                                    {R(ItemType::Currency, "Diamond", 3)});
         },
         LISTEN(ReplyEndStoryLevel), "Success, Endless, {Endless [PlayerExp:expx40] 6}, [Currency:Diamondx3]"},
        {"ReplyEndStoryLevel (empty lists)",
         [](auto& b) {
             // An absent record must come back as null and an empty list as [], with neither
             // shifting what is read after it.
             ClientService::WriteReplyEndStoryLevel(b, LevelResult::NotStarted, StartLevelType::None, nullptr, {});
         },
         LISTEN(ReplyEndStoryLevel), "NotStarted, None, null, []"},
        {"ReplyHeartRefillCountdown",
         [](auto& b) { ClientService::WriteReplyHeartRefillCountdown(b, true, Engine::TimeSpan(0, 14, 59)); },
         LISTEN(ReplyHeartRefillCountdown), "true, 8990000000t"},
        {"ReplyGetFreeGachaboxCountdown",
         [=](auto& b) {
             ClientService::WriteReplyGetFreeGachaboxCountdown(b, GachaboxResult::AlreadyCountdown, countdown);
         },
         LISTEN(ReplyGetFreeGachaboxCountdown), "AlreadyCountdown, {Middle true 37230000000t}"},
        {"ReplyLuckSpin", [=](auto& b) { ClientService::WriteReplyLuckSpin(b, GachaboxResult::Success, 5, gacha); },
         LISTEN(ReplyLuckSpin), "Success, 5, {Normal Weapon gun_3 1}"},
        {"ReplyClaimChallengeMissionReward",
         [=](auto& b) { ClientService::WriteReplyClaimChallengeMissionReward(b, ChallengeMissionResult(0), 77, box); },
         LISTEN(ReplyClaimChallengeMissionReward),
         Text(ChallengeMissionResult(0)) + ", 77, {Advance [Character:car_07x1]}"},
        {"ReplyClaimHomeBuildAccumulateReward",
         [](auto& b) {
             ClientService::WriteReplyClaimHomeBuildAccumulateReward(
                 b, HomeBuildType(2), InventoryResult::NotEnoughTime, {R(ItemType::Reputation, "rep", 9)});
         },
         LISTEN(ReplyClaimHomeBuildAccumulateReward), Text(HomeBuildType(2)) + ", NotEnoughTime, [Reputation:repx9]"},
        {"ReplyClaimStartDispatchMission",
         [](auto& b) {
             ClientService::WriteReplyClaimStartDispatchMission(b, InventoryResult::AlreadyDispatch, MissionResult(0),
                                                                -3, "car_01");
         },
         LISTEN(ReplyClaimStartDispatchMission), "AlreadyDispatch, " + Text(MissionResult(0)) + ", -3, 'car_01'"},
        {"ReplyClaimHomeMarketSellItem",
         [](auto& b) {
             // Too large for 32 bits and negative, so a narrowed value or a lost sign would change
             // the text.
             ClientService::WriteReplyClaimHomeMarketSellItem(b, InventoryResult::Success, INT64_C(-9000000000123), {});
         },
         LISTEN(ReplyClaimHomeMarketSellItem), "Success, -9000000000123L, []"},
        {"NotifyPaymentError", [](auto& b) { ClientService::WriteNotifyPaymentError(b, CurrencyType::Ticket, 12); },
         LISTEN(NotifyPaymentError), "Ticket, 12"},
        {"PushInventoryData",
         [](auto& b) {
             Engine::NetBuffer delta;
             // The values and their order must match what the NetBuffer overload of Text reads
             // back.
             delta.Write(int32_t(-5));
             delta.Write(true); // 33 bits: the push carries every one
             ClientService::WritePushInventoryData(b, delta);
         },
         LISTEN(PushInventoryData), "delta -5 true"},
    };
#undef LISTEN
}

TEST_F(ClientServiceTest, ReadersDecodeWhatTheWritersWrite)
{
    // A table of the test's own, filled with handlers that raise the events of this service.
    NetworkMessageHandlers table;
    service.RegisterHandlers(table);
    for (const auto& c : ReaderCases()) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // Released at the end of each round, so rows for the same reply don't add up their
        // listeners.
        auto sub = c.listen(service, seen);
        Engine::NetIncomingMessage message;
        c.write(message);
        // Takes the id off the front first, as the handler expects to start at the first argument.
        const uint16_t id = message.ReadUInt16();
        const auto* handler = table.GetHandler(id);
        ASSERT_NE(handler, nullptr);
        (*handler)(message);
        // Exactly one raise per message; it also guards the access to seen[0].
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.expected);
        // Comparing the text can't reveal data that the writer added and the reader left behind,
        // but leftover bits do.
        EXPECT_EQ(message.RemainingBits(), 0u) << "every argument read";
    }
}

TEST_F(ClientServiceTest, ATruncatedReplyFailsWithoutRaising)
{
    auto sub = Capture(service.ReplyBuyShopItemEvent, seen);
    Engine::NetBuffer full;
    ClientService::WriteReplyBuyShopItem(full, InventoryResult::Success, "shop_01", "none");
    // The cuts leave the id alone, the id with three more bytes, and all but the last byte.
    for (size_t bytes : {size_t(2), size_t(5), full.LengthBytes() - 1}) {
        SCOPED_TRACE(bytes);
        auto cut = Engine::NetBuffer::FromBytes(full.Data(), bytes);
        // The reader is called directly here, without the handler table, so the test has to take
        // off the id itself.
        cut.ReadUInt16();
        // The reader must decode every argument before it raises; raising earlier would put a line
        // in seen for a message that fails.
        EXPECT_THROW(service.ReplyBuyShopItem(cut), std::exception);
    }
    EXPECT_TRUE(seen.empty());
}

// ---- ids and registration ----

TEST_F(ClientServiceTest, EveryReplyIdIsTheChecksumOfItsName)
{
    const auto messages = ClientService::Messages();
    // Adding or removing a reply means changing this number, here and in the checks below.
    ASSERT_EQ(messages.size(), 48u);
    std::set<uint16_t> ids;
    for (const auto& m : messages) {
        EXPECT_EQ(m.id, Crc16Arc(m.name)) << m.name;
        ids.insert(m.id);
    }
    // A set drops duplicates, so 48 entries show that no two names share a 16-bit checksum, which
    // would send two replies to one handler.
    EXPECT_EQ(ids.size(), 48u);
    // Fixed numbers catch a change that alters a name and its id together, which the loop above
    // would accept. The spelling is part of the checksum, so a name with even one letter changed
    // gets another id.
    EXPECT_EQ(ClientServiceMsgId::ReplyStartStoryLevel, 110);
    EXPECT_EQ(ClientServiceMsgId::PushInventoryData, 65508);
    EXPECT_EQ(ClientServiceMsgId::ReplayPowerupItem, 14503);
    EXPECT_EQ(ClientServiceMsgId::ReplyBuyHeratCapacity, 61264);
    EXPECT_EQ(messages.front().name, "NotifyError");
    EXPECT_EQ(messages.back().name, "ReplyClaimEndlessScoreReward");
}

TEST_F(ClientServiceTest, RegisterHandlersFillsTheFacadesOwnTable)
{
    // A new service has an empty table; nothing can be dispatched until RegisterHandlers has run.
    EXPECT_EQ(service.Handlers().Count(), 0u);
    service.RegisterHandlers();
    EXPECT_EQ(service.Handlers().Count(), 48u);
    for (const auto& m : ClientService::Messages()) EXPECT_NE(service.Handlers().GetHandler(m.id), nullptr) << m.name;

    int replaced = 0;
    // Registering an id that is already taken replaces its handler. NotifyError was filled in just
    // above, and the call below must reach the new one.
    service.RegisterHandler(ClientServiceMsgId::NotifyError, [&](Engine::NetIncomingMessage&) { ++replaced; });
    // Left empty, as the replacement reads nothing from it.
    Engine::NetIncomingMessage message;
    (*service.Handlers().GetHandler(ClientServiceMsgId::NotifyError))(message);
    EXPECT_EQ(replaced, 1);
}

TEST_F(ClientServiceTest, RequestIdsAreTheChecksumOfTheRequestNames)
{
    const auto types = ServerServiceMsgTypes();
    ASSERT_EQ(types.size(), 46u);
    std::set<uint16_t> ids;
    for (const auto& t : types) {
        EXPECT_EQ(uint16_t(t.value), Crc16Arc(t.name)) << t.name;
        // Checks the way back as well: the number of each request must lead to the same enum
        // value.
        EXPECT_EQ(ServerServiceMsgTypeFromId(uint16_t(t.value)), t.value);
        ids.insert(uint16_t(t.value));
    }
    // No two requests may share an id, or one of them couldn't be told from the other on arrival.
    EXPECT_EQ(ids.size(), 46u);
    EXPECT_EQ(ToString(ServerServiceMsgType::BuyHeratCapacity), "BuyHeratCapacity");
    // An id that belongs to no request gives nullopt instead of an enum value without a name, so
    // callers have to check the result.
    EXPECT_EQ(ServerServiceMsgTypeFromId(Crc16Arc("NoSuchRequest")), std::nullopt);
}

} // namespace
