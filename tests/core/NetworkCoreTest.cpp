#include "core/net/NetworkCore.h"
#include "core/log/ConsoleLogger.h"
#include "core/net/MessageCodec.h"
#include "core/net/NetworkMessageHandlers.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetIncomingMessage.h"
#include "engine/net/NetOutgoingMessage.h"
#include "engine/net/NetServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Corvane::MessageCodec;
using Corvane::NetworkMessageHandlers;
using Corvane::Zandrel::NetworkCore;
using namespace Engine;

namespace {

// Ids as the client layer names them (the core knows no names of its own).
constexpr uint16_t ReplyLogin = 60295;
constexpr uint16_t ReplyLogout = 46145;
constexpr uint16_t Login = 0x1234;

// Lets every level through while a test runs, and names two ids.
struct VerboseLogs {
    VerboseLogs()
    {
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
        NetworkCore::SetMessageIdNamer([](uint16_t id) -> std::string {
            if (id == ReplyLogin) return "ReplyLogin";
            if (id == ReplyLogout) return "ReplyLogout";
            return {};
        });
    }
    ~VerboseLogs()
    {
        Corvane::ConsoleLogger::SetLogLevel(previous);
        NetworkCore::SetMessageIdNamer(nullptr);
    }
    Corvane::LogLevel previous = Corvane::ConsoleLogger::GetLogLevel();
};

bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class NetworkCoreLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MessageCodec::LoadPublicKey(TestSupport::ContentDir()));
        NetPeerConfiguration config(NetworkCore::NetworkID);
        config.SetLocalAddress("127.0.0.1");
        server = std::make_unique<NetServer>(config);
        server->Start();
        ASSERT_NE(server->Port(), 0);
        serverCodec = std::make_unique<MessageCodec>(server.get());
        serverHandlers.RegisterHandler(Login, [this](NetIncomingMessage& m) {
            logins.push_back(m.ReadString().value_or(""));
            sender = m.SenderConnection();
        });
    }

    void PumpBoth()
    {
        core.GetMessage();
        NetworkCore::PumpMessages(*server, *serverCodec, serverHandlers);
    }

    // An encoded reply from the server: the id, a result and a session text.
    NetSendResult SendReply(uint16_t id, int32_t result, const std::string& session)
    {
        auto out = server->CreateMessage();
        out->Write(id);
        out->Write(result);
        out->Write(session);
        serverCodec->EncodeMessage(*out);
        return server->SendMessage(*out, sender, NetDeliveryMethod::ReliableOrdered);
    }

    LogCapture capture;
    VerboseLogs verbose;
    NetworkCore core;
    std::unique_ptr<NetServer> server;
    std::unique_ptr<MessageCodec> serverCodec;
    NetworkMessageHandlers serverHandlers;
    std::vector<std::string> logins;
    std::shared_ptr<NetConnection> sender;
};

} // namespace

TEST_F(NetworkCoreLoopbackTest, ExchangesEncodedMessagesAndSurvivesBadFrames)
{
    core.Init("127.0.0.1", server->Port());
    EXPECT_TRUE(capture.Contains("NetworkCore initialized, server=127.0.0.1:" + std::to_string(server->Port()) +
                                 ", ipv6=False"));
    std::vector<std::pair<int32_t, std::string>> replies;
    core.Handlers().RegisterHandler(ReplyLogin, [&](NetIncomingMessage& m) {
        const int32_t result = m.ReadInt32();
        replies.emplace_back(result, m.ReadString().value_or(""));
    });
    core.Start();
    core.Connect();
    ASSERT_TRUE(PumpUntil([&] { PumpBoth(); },
                          [&] { return core.Client()->ConnectionStatus() == NetConnectionStatus::Connected; }));
    EXPECT_TRUE(capture.Contains("StatusChanged Connected: Connected"));

    // Client to server: a request, then a frame that cannot be decoded, then another request.
    auto send = [&](const std::string& name) {
        auto out = core.Client()->CreateMessage();
        out->Write(Login);
        out->Write(name);
        core.MessageDecoder()->EncodeMessage(*out);
        return core.Client()->SendMessage(*out, NetDeliveryMethod::ReliableOrdered);
    };
    ASSERT_EQ(send("first"), NetSendResult::Sent);
    ASSERT_EQ(core.Client()->SendMessage(NetBuffer::FromBytes(std::vector<uint8_t>{1, 2, 3, 2}),
                                         NetDeliveryMethod::ReliableOrdered),
              NetSendResult::Sent);
    ASSERT_EQ(send("second"), NetSendResult::Sent);
    ASSERT_TRUE(PumpUntil([&] { PumpBoth(); }, [&] { return logins.size() == 2; }));
    EXPECT_EQ(logins, (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(sender);

    // Server to client: a reply, a broken frame, a reply without a handler (named and unnamed),
    // a frame whose handler fails on a truncated message, and a last reply.
    ASSERT_EQ(SendReply(ReplyLogin, 0, "session-1"), NetSendResult::Sent);
    ASSERT_EQ(server->SendMessage(NetBuffer::FromBytes(std::vector<uint8_t>{9, 9, 9, 9, 9, 2}), sender,
                                  NetDeliveryMethod::ReliableOrdered),
              NetSendResult::Sent);
    ASSERT_EQ(SendReply(ReplyLogout, 0, ""), NetSendResult::Sent);
    ASSERT_EQ(SendReply(77, 0, ""), NetSendResult::Sent);
    {
        auto truncated = server->CreateMessage();
        truncated->Write(ReplyLogin);
        serverCodec->EncodeMessage(*truncated);
        ASSERT_EQ(server->SendMessage(*truncated, sender, NetDeliveryMethod::ReliableOrdered), NetSendResult::Sent);
    }
    ASSERT_EQ(SendReply(ReplyLogin, 3, "session-2"), NetSendResult::Sent);
    ASSERT_TRUE(PumpUntil([&] { PumpBoth(); }, [&] { return replies.size() == 2; }));
    EXPECT_EQ(replies, (std::vector<std::pair<int32_t, std::string>>{{0, "session-1"}, {3, "session-2"}}));
    EXPECT_TRUE(capture.Contains("Unhandled data message, type: ReplyLogout size: 7 bytes"));
    EXPECT_TRUE(capture.Contains("Unhandled data message, type: 77 size: 7 bytes"));
    EXPECT_EQ(capture.Count("Dropped network message"), 3u); // one bad frame each way, one truncated

    // Both ends still work, and the client leaves with its reason.
    ASSERT_EQ(send("third"), NetSendResult::Sent);
    ASSERT_TRUE(PumpUntil([&] { PumpBoth(); }, [&] { return logins.size() == 3; }));
    core.Disconnect();
    ASSERT_TRUE(PumpUntil([&] { PumpBoth(); }, [&] { return server->ConnectionsCount() == 0; }));
    EXPECT_TRUE(capture.Contains("StatusChanged Disconnected: Client Disconnect"));
    core.Shutdown();
    EXPECT_TRUE(capture.Contains("Client Shutdown"));
}

TEST(NetworkCoreTest, InitChoosesIPv6FromTheAddress)
{
    VerboseLogs verbose;
    LogCapture capture;
    NetworkCore core;
    int raised = 0;
    auto sub = core.Initialized.Subscribe([&] { ++raised; });
    core.Init("::1", 7777);
    EXPECT_TRUE(core.Config().IPv6Enabled());
    EXPECT_TRUE(capture.Contains("NetworkCore initialized, server=[::1]:7777, ipv6=True"));
    const auto* first = core.Client().get();
    core.Init("127.0.0.1", 7777);
    EXPECT_FALSE(core.Config().IPv6Enabled());
    EXPECT_NE(core.Client().get(), nullptr);
    EXPECT_NE(core.Client().get(), first);
    core.Init();
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(core.Client()->Configuration().AppIdentifier(), "Vondle");
}

TEST(NetworkCoreTest, InvalidAddressesAreRefused)
{
    NetworkCore core;
    for (const char* host : {"localhost", "", "1.2.3", "::g"}) {
        try {
            core.Init(host, 7777);
            ADD_FAILURE() << host;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "An invalid IP address was specified.");
        }
    }
    EXPECT_THROW(core.Init("127.0.0.1", 70000), std::out_of_range);
    EXPECT_EQ(core.Client(), nullptr);
}

TEST(NetworkCoreTest, CallsBeforeInitOnlyLog)
{
    VerboseLogs verbose;
    LogCapture capture;
    NetworkCore core;
    core.Start();
    core.Connect();
    core.Disconnect();
    core.Shutdown();
    core.GetMessage();
    EXPECT_EQ(core.Client(), nullptr);
    for (const char* line : {"Start Client", "Client Connect", "Client Disconnect", "Client Shutdown"})
        EXPECT_TRUE(capture.Contains(line)) << line;
}

TEST(NetworkMessageHandlersTest, RegisterReplaceUnregister)
{
    VerboseLogs verbose;
    LogCapture capture;
    NetworkMessageHandlers table;
    int which = 0;
    table.RegisterHandler(
        7, [&](NetIncomingMessage&) { which = 1; }, "First");
    table.RegisterHandler(
        7, [&](NetIncomingMessage&) { which = 2; }, "Second");
    EXPECT_TRUE(capture.Contains("Replace replace 7"));
    EXPECT_TRUE(capture.Contains("RegisterHandler msgType: 7 handler Second"));
    EXPECT_EQ(table.Count(), 1u);
    NetIncomingMessage m;
    (*table.GetHandler(7))(m);
    EXPECT_EQ(which, 2);

    table.RegisterHandler(8, nullptr);
    EXPECT_TRUE(capture.Contains("Handler is null"));
    EXPECT_EQ(table.GetHandler(8), nullptr);

    table.UnregisterHandler(5);
    EXPECT_TRUE(capture.Contains("Unregistered msgType 5"));
    table.UnregisterHandler(7);
    EXPECT_TRUE(capture.Contains("UnregisterHandler msgType: 7"));
    EXPECT_EQ(table.GetHandler(7), nullptr);
}

TEST(NetworkMessageHandlersTest, AddHandlersCopiesAndRefusesDuplicates)
{
    NetworkMessageHandlers a, b;
    a.RegisterHandler(1, [](NetIncomingMessage&) {});
    b.RegisterHandler(2, [](NetIncomingMessage&) {});
    b.RegisterHandler(3, [](NetIncomingMessage&) {});
    a.AddHandlers(b);
    EXPECT_EQ(a.Count(), 3u);
    NetworkMessageHandlers c;
    c.RegisterHandler(4, [](NetIncomingMessage&) {});
    c.RegisterHandler(3, [](NetIncomingMessage&) {});
    EXPECT_THROW(a.AddHandlers(c), std::invalid_argument);
    EXPECT_EQ(a.Count(), 3u);
    EXPECT_EQ(a.GetHandler(4), nullptr);
    a.ClearHandler();
    EXPECT_EQ(a.Count(), 0u);
}
