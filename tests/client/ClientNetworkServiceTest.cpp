/*
 * Checks the client's account service in two halves. The first writes each reply with the
 * service's own writer, compares the bytes with a layout built by hand, then gives the same
 * message to the registered reader and compares the event it raises as text. The second starts a
 * local or a remote host and delivers framed messages through NetworkCore, to see which service's
 * readers are in the table. The Text overloads and Capture turn an event's arguments into one
 * string, so a single row shape serves events of different types. The second half works on
 * process-wide singletons, so its fixture has to put them back after each test.
 */
#include "client/net/ClientNetworkService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/AccountRecords.h"
#include "client/net/ClientNetworkServiceMsgType.h"
#include "client/net/CloudRecords.h"
#include "client/net/NetworkServices.h"
#include "client/net/RemoteServer.h"
#include "client/net/ServerNetworkServiceProxy.h"
#include "core/net/MessageCodec.h"
#include "core/net/NetworkCore.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetIncomingMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "tests/client/WireExpect.h"
#include "tests/server/RecordingServerService.h"

using namespace Corvane::Zandrel;
using TestHosting::Expect;
using Strings = std::vector<std::string>;

namespace {

// ---- argument texts, so one listener shape fits every event ----
template <class E>
requires std::is_enum_v<E> std::string Text(E e)
{
    return Engine::EnumToString(e);
}
std::string Text(int32_t v)
{
    return std::to_string(v);
}
std::string Text(const LoginReplyMessage& m)
{
    return "{" + m.loginToken + "}";
}
std::string Text(const SystemEventMessage& m)
{
    return "{" + Text(m.type) + " " + m.args + "}";
}
std::string Text(const CloudDocumentPackage& m)
{
    return "{" + std::to_string(m.player.docVersion) + " " + m.player.hash + " " + m.state.data + "}";
}
// Forwards to the overload for the record pointed to, so a shared record prints the same as a
// plain one; an empty pointer prints "null" and is not dereferenced.
template <class T> std::string Text(const std::shared_ptr<T>& p)
{
    return p ? Text(*p) : "null";
}
// A push hands on the message behind its id: the test deltas are an int and a bit.
std::string Text(Engine::NetBuffer& b)
{
    // The reads must follow the order in which ReplyRows writes its delta, the int and then the
    // bit. Reading moves the buffer on, which is why it comes in as a non-const reference.
    const int32_t a = b.ReadInt32();
    const bool c = b.ReadBoolean();
    return "delta " + std::to_string(a) + (c ? " true" : " false");
}

// Adds one line to `seen` per raise, so the number of lines is also the number of raises. The
// listener holds `seen` by reference: the vector must outlive the subscription, which callers keep
// in a variable or member while they listen.
template <class... A> Engine::Subscription Capture(Engine::Event<A...>& event, Strings& seen)
{
    return event.Subscribe([&seen](A... args) {
        // The comma fold runs from left to right, and the separator is left out while the line is
        // still empty: the arguments (InvalidMailID, 41) become "InvalidMailID, 41".
        std::string line;
        ((line += (line.empty() ? "" : ", ") + Text(args)), ...);
        seen.push_back(line);
    });
}

// One message told twice over: `write` produces it through the service, `args` states the same
// payload independently. A writer and reader that were wrong in the same way would still agree
// with each other, but not with `args`.
struct ReplyRow {
    const char* name;
    uint16_t id;
    std::function<void(Engine::NetBuffer&)> write; // the service's writer
    Expect args;                                   // the same arguments built by hand
    // A function and not a stored event, because each event has its own argument types; calling it
    // hides that type behind one signature.
    std::function<Engine::Subscription(ClientNetworkService&, Strings&)> listen;
    std::string raised;
};

// Name serves as a string, as the tail of the writer's name and as the head of the event's name,
// so a row cannot mix up two messages. The writer's arguments are captured by value, since the
// locals of ReplyRows are gone when a row is used; `mutable` leaves those copies non-const for the
// writer.
#define ROW(Name, Id, WriterArgs, Bits, Raised)                                                                          \
    ReplyRow                                                                                                             \
    {                                                                                                                    \
#Name, Id, [=](Engine::NetBuffer& b) mutable { ClientNetworkService::Write##Name(b, WriterArgs); }, Bits,              \
            [](ClientNetworkService& s, Strings& seen) { return Capture(s.Name##Event, seen); }, Raised \
    }
// Carries several writer arguments through ROW as one: the parentheses hide the comma while ROW's
// arguments are split, and ARGS(LoginResult::Success, token) then unfolds into two arguments of
// the call.
#define ARGS(...) __VA_ARGS__

// The rows must stand in the order of ClientNetworkServiceMsgTypes, because the test pairs the two
// lists by index. A new message needs a row at the same position here.
std::vector<ReplyRow> ReplyRows()
{
    auto token = std::make_shared<LoginReplyMessage>();
    token->loginToken = "tok-9";
    auto event = std::make_shared<SystemEventMessage>();
    event->args = "maintenance";
    auto package = std::make_shared<CloudDocumentPackage>();
    package->player = {3, "h1", ""};
    package->state.data = "{}";
    // A document with nothing set is still written in full, with version 0 and two empty strings.
    // So inventory and version appear in the expected package although the code above fills in
    // only player and state.data.
    const nlohmann::json doc = {{"docVersion", 0}, {"hash", ""}, {"data", ""}};
    const nlohmann::json packageJson = {{"player", {{"docVersion", 3}, {"hash", "h1"}, {"data", ""}}},
                                        {"inventory", doc},
                                        {"state", {{"docVersion", 0}, {"hash", ""}, {"data", "{}"}}},
                                        {"version", doc}};
    // Holds the payload alone, without a message id, as the push writers put the id in front. The
    // four push rows that use it each capture their own copy.
    Engine::NetBuffer delta;
    delta.Write(int32_t(123));
    delta.Write(true);

    return {
        ROW(ReplyCreateAccount, 39017, AccountResult::AccountAlreadyExists, Expect().I32(4), "AccountAlreadyExists"),
        ROW(ReplyLogin, 60295, ARGS(LoginResult::Success, token), Expect().I32(0).Obj({{"loginToken", "tok-9"}}),
            "Success, {tok-9}"),
        ROW(ReplyLogout, 46145, LoginResult::AccountNotExists, Expect().I32(2), "AccountNotExists"),
        ROW(ReplyReconnect, 55608, LoginResult::InvalidLoginToken, Expect().I32(4), "InvalidLoginToken"),
        ROW(ReplyGetServerVersion, 23190, 7, Expect().I32(7), "7"),
        ROW(ReplySetUsername, 38905, AccountResult::InvalidUsername, Expect().I32(5), "InvalidUsername"),
        ROW(ReplySetUserIcon, 17426, AccountResult::InvalidIcon, Expect().I32(6), "InvalidIcon"),
        ROW(ReplySetPlayerLevel, 55331, GameStateResult::InvalidPlayerLevel, Expect().I32(2), "InvalidPlayerLevel"),
        ROW(ReplySetDeviceToken, 49423, AccountResult::InvalidDeviceToken, Expect().I32(7), "InvalidDeviceToken"),
        ROW(ReplySetPlatformInfo, 6290, AccountResult::InvalidPlatformInfo, Expect().I32(10), "InvalidPlatformInfo"),
        ROW(PushAccountData, 47000, delta, Expect().I32(123).Bit(true), "delta 123 true"),
        ROW(PushGameStateData, 29861, delta, Expect().I32(123).Bit(true), "delta 123 true"),
        ROW(PushMailboxData, 18766, delta, Expect().I32(123).Bit(true), "delta 123 true"),
        ROW(PushSocialData, 18156, delta, Expect().I32(123).Bit(true), "delta 123 true"),
        ROW(PushSystemEvent, 58754, event, Expect().Obj({{"type", 0}, {"args", "maintenance"}}),
            "{ForceLogout maintenance}"),
        ROW(ReplyReadMail, 55693, ARGS(MailResult::InvalidMailID, 41), Expect().I32(1).I32(41), "InvalidMailID, 41"),
        ROW(ReplySendServiceMail, 8785, ServiceMailResult::InvalidContent, Expect().I32(2), "InvalidContent"),
        ROW(ReplyDownloadCloudDocument, 1391, ARGS(CloudStorageResult::Success, package),
            Expect().I32(0).Obj(packageJson), "Success, {3 h1 {}}"),
        ROW(ReplyUploadCloudDocument, 50946, CloudStorageResult::InvalidVersion, Expect().I32(3), "InvalidVersion"),
        ROW(ReplySyncCloudDocument, 15988, CloudStorageResult::InvalidPatch, Expect().I32(4), "InvalidPatch"),
    };
}

#undef ARGS
#undef ROW

// Uses a service of its own and not the singleton, so the readers registered in one test are gone
// in the next. The tests keep their subscriptions in locals, which end before the service and
// `seen` do.
class ClientNetworkServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleOutput(false); }
    ClientNetworkService service;
    Strings seen;
};

// A reply as it arrives: framed, then handed to the network client, which reads the id and calls
// the reader registered for it. A reader that fails is dropped, as the network pump does.
void Deliver(const std::function<void(Engine::NetBuffer&)>& write)
{
    Engine::NetIncomingMessage message;
    // The payload has to be complete before the codec frames it, as the framing is applied to what
    // the message already holds.
    write(message);
    Corvane::MessageCodec(nullptr).EncodeMessage(message);
    try {
        NetworkCore::Instance().ProcessDataMessage(message);
    } catch (const std::exception&) {
    }
}

} // namespace

TEST_F(ClientNetworkServiceTest, EveryReaderRaisesItsEventFromAWrittenMessage)
{
    service.RegisterHandlers();
    const auto rows = ReplyRows();
    const auto types = ClientNetworkServiceMsgTypes();
    // Equal sizes make the index into `types` valid for every row, and show that no message lacks
    // a row.
    ASSERT_EQ(rows.size(), types.size());
    EXPECT_EQ(service.Handlers().Count(), rows.size());

    for (size_t i = 0; i < rows.size(); ++i) {
        const ReplyRow& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(types[i].name, row.name);
        EXPECT_EQ(uint16_t(types[i].value), row.id);
        // The id on the wire is the checksum of the message's name, so renaming a message changes
        // its id: "ReplyLogin" gives 60295.
        EXPECT_EQ(Crc16Arc(row.name), row.id);

        Engine::NetIncomingMessage message;
        row.write(message);
        Engine::NetBuffer expected;
        // The expected bytes start with the 16-bit id, followed by the arguments with nothing in
        // between.
        expected.Write(row.id);
        row.args.WriteTo(expected);
        EXPECT_EQ(message.ToBytes(), expected.ToBytes()) << "the writer's layout";

        // `seen` is shared by the rows, so it is emptied here; the subscription lives for one pass
        // of the loop. The comparison below therefore sees just this row's event.
        seen.clear();
        auto subscription = row.listen(service, seen);
        // The id must be taken off first: it selects the reader, and the reader expects to start
        // at the first argument.
        const uint16_t id = message.ReadUInt16();
        const auto* reader = service.Handlers().GetHandler(id);
        ASSERT_NE(reader, nullptr);
        (*reader)(message);
        EXPECT_EQ(seen, Strings{row.raised});
    }
}

// A reader takes in all its arguments before it raises the event. With the mail id missing the
// second read throws, and the listener is never called with half a reply. The reader is called
// directly here, so the message carries no id.
TEST_F(ClientNetworkServiceTest, ATruncatedReplyRaisesNothing)
{
    service.RegisterHandlers();
    auto subscription = Capture(service.ReplyReadMailEvent, seen);
    Engine::NetIncomingMessage message;
    message.Write(int32_t(0)); // the result, without the mail id
    EXPECT_THROW(service.ReplyReadMail(message), Engine::NetBufferReadError);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ClientNetworkServiceTest, WithoutAServiceAccountRequestsAreLoggedAndDropped)
{
    EXPECT_FALSE(service.HasServerService());
    Engine::LogCapture log;
    // With no service set, ServerService() still returns something that can be called: the request
    // is logged by name and goes nowhere, so a caller need not ask HasServerService() first.
    service.ServerService().GetServerVersion();
    EXPECT_TRUE(log.Contains("No account service: GetServerVersion dropped"));
}

// The two services never share a reader table: each reply reaches only its own service, though
// ReplyLogin has the same id in both.
class ServiceSeparationTest : public ::testing::Test {
protected:
    // Listens to the log-in event of both singletons and marks each line "game" or "account", so
    // `seen` shows which service's reader took a message.
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        NetworkCore::Instance().Init();
        subscriptions.push_back(ClientService::Instance().ReplyLoginEvent.Subscribe(
            [this](LoginResult r, const std::string& session) { seen.push_back("game " + Text(r) + " " + session); }));
        subscriptions.push_back(ClientNetworkService::Instance().ReplyLoginEvent.Subscribe(
            [this](LoginResult r, const std::shared_ptr<LoginReplyMessage>& reply) {
                seen.push_back("account " + Text(r) + " " + Text(reply));
            }));
    }
    // The hook, both services, the reader table and the engine loop outlive the fixture object.
    // Left in place, they would reach the next test, whose reader counts assume a table filled by
    // its own host alone.
    void TearDown() override
    {
        LocalServer::SetAccountServiceSetup(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        ClientNetworkService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
        Engine::EngineLoop::Reset();
    }

    // Both log-in replies travel under id 60295, but this one carries a string after the result
    // where the account's carries an object. The registered reader alone decides how the payload
    // is understood.
    static void GameReplyLogin(Engine::NetBuffer& b)
    {
        ClientService::WriteReplyLogin(b, LoginResult::InvalidArgument, "session-1");
    }
    static void AccountReplyLogin(Engine::NetBuffer& b)
    {
        auto reply = std::make_shared<LoginReplyMessage>();
        reply->loginToken = "tok";
        ClientNetworkService::WriteReplyLogin(b, LoginResult::Success, reply);
    }

    // Declared before the subscriptions on purpose to be kept: members are destroyed in reverse
    // order, so the listeners go before the vector they write to.
    Strings seen;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(ServiceSeparationTest, LocalHostReadsAccountRepliesOnly)
{
    // The hook has to be in place before host.Init(), which is when the account proxy gets
    // installed and the account readers are registered.
    ClientNetworkService::InstallLocalServerHook();
    LocalServerSession session;
    session.service = std::make_shared<ServerTestSupport::RecordingServerService>();
    LocalServer host(session);
    host.Init();

    auto* proxy = dynamic_cast<ServerNetworkServiceProxy*>(ClientNetworkService::Instance().ServerServicePtr().get());
    ASSERT_NE(proxy, nullptr) << "the hook installs the account proxy";
    EXPECT_EQ(proxy->Client(), NetworkCore::Instance().Client());
    EXPECT_EQ(NetworkCore::Instance().Handlers().Count(), ClientNetworkServiceMsgTypes().size());

    Deliver(AccountReplyLogin);
    Deliver(GameReplyLogin); // read by the account reader: its string is no object
    EXPECT_EQ(seen, Strings{"account Success {tok}"});

    // A second host start finds the readers registered once.
    Engine::LogCapture log;
    // The log capture starts after the first Init, so a "Replace" line could come only from this
    // second one. Registering again must neither replace a reader nor raise the count.
    LocalServer again(session);
    again.Init();
    EXPECT_FALSE(log.Contains("Replace"));
    EXPECT_EQ(NetworkCore::Instance().Handlers().Count(), ClientNetworkServiceMsgTypes().size());
}

TEST_F(ServiceSeparationTest, RemoteHostReadsGameRepliesOnly)
{
    RemoteServer host;
    host.Init();
    EXPECT_EQ(NetworkCore::Instance().Handlers().Count(), ClientService::Messages().size());
    Deliver(GameReplyLogin);
    Deliver(AccountReplyLogin);
    // Guards the call to front() below. What the game reader makes of the account reply is left
    // open: it may raise a further line, as long as that line is not an account one.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "game InvalidArgument session-1");
    // rfind with position 0 can match only at the start of the line, so this tests for the prefix
    // and ignores the word further on.
    for (const auto& line : seen) EXPECT_EQ(line.rfind("account", 0), std::string::npos) << line;
}
