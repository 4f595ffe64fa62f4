// The account service over the network in local play: LocalServer's hook puts the account proxy
// over the network client in place, the test host answers from its table, and the replies and
// pushes reach ClientNetworkService's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/AccountRecords.h"
#include "client/net/ClientNetworkService.h"
#include "client/net/NetworkServices.h"
#include "core/net/NetworkCore.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/net/NetClient.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "tests/client/RemoteTestHost.h"
#include "tests/server/RecordingServerService.h"

using namespace Corvane::Zandrel;
using TestHosting::AccountRequest;
using TestHosting::RemoteTestHost;
using Strings = std::vector<std::string>;
namespace Args = TestHosting::AccountRequestArgs;

namespace {

// SetUp builds the whole path in one process: a test host, a ServerManager in local mode and a
// NetworkCore connected to the host over the loopback address. The event handlers turn what
// arrives into short strings in seen. A test sends through Requests(), steps the host until seen
// holds what it waits for, then compares seen as a whole, so a missing or misordered event fails
// it. TearDown undoes the process-wide set-up.
class AccountServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        host = RemoteTestHost::Account();

        InstallNetworkServices();
        // The lambda holds its own shared_ptr to the recording service, so the service outlives
        // SetUp and each session the factory makes shares the same one.
        auto requests = std::make_shared<ServerTestSupport::RecordingServerService>();
        LocalServer::SetDefaultSessionFactory([requests] {
            LocalServerSession session;
            session.service = requests;
            return session;
        });
        manager = ServerManager::CreateObject(ServerMode::LocalServer);
        NetworkCore& network = NetworkCore::Instance();
        network.Init("127.0.0.1", host->Port());
        network.Start();
        network.Connect();
        // Both ends must agree before a test may send: the client reports Connected and the host
        // counts one connection. If that fails, the ASSERT leaves SetUp, and GoogleTest skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(host->StepUntil([&] {
            return network.Client()->ConnectionStatus() == Engine::NetConnectionStatus::Connected &&
                   host->ConnectionsCount() == 1;
        }));

        ClientNetworkService& account = ClientNetworkService::Instance();
        subscriptions.push_back(account.ReplyGetServerVersionEvent.Subscribe(
            [this](int32_t version) { seen.push_back("version " + std::to_string(version)); }));
        subscriptions.push_back(account.ReplyLoginEvent.Subscribe(
            [this](LoginResult result, const std::shared_ptr<LoginReplyMessage>& reply) {
                seen.push_back("login " + Engine::EnumToString(result) + " " + (reply ? reply->loginToken : "null"));
            }));
        subscriptions.push_back(account.ReplySetPlatformInfoEvent.Subscribe(
            [this](AccountResult result) { seen.push_back("platform " + Engine::EnumToString(result)); }));
        subscriptions.push_back(account.PushAccountDataEvent.Subscribe([this](Engine::NetBuffer& buffer) {
            seen.push_back("account data " + std::to_string(buffer.ReadInt32()));
        }));
        // The game's client service has a login event of its own. Listening to it makes a reply
        // that reaches the wrong service show up in seen as an extra entry.
        subscriptions.push_back(ClientService::Instance().ReplyLoginEvent.Subscribe(
            [this](LoginResult, const std::string&) { seen.push_back("game login"); }));
    }
    void TearDown() override
    {
        // The handlers capture this and append to seen, so they go first, before the shutdown and
        // the resets below.
        subscriptions.clear();
        NetworkCore::Instance().Shutdown();
        host.reset();
        Engine::EngineLoop::Reset();
        // The factories, hooks, services and handlers cleared from here on live in singletons and
        // statics, not in the fixture; left in place they would carry over into the next test of
        // the same process.
        ServerManager::SetHostFactory(ServerMode::RemoteServer, nullptr);
        LocalServer::SetAccountServiceSetup(nullptr);
        LocalServer::SetDefaultSessionFactory(nullptr);
        NetworkCore::SetMessageIdNamer(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        ClientNetworkService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
    }

    IServerNetworkService& Requests() { return ClientNetworkService::Instance().ServerService(); }

    std::unique_ptr<RemoteTestHost> host;
    Engine::Ref<ServerManager> manager;
    Strings seen;
    std::vector<Engine::Subscription> subscriptions;
};

} // namespace

TEST_F(AccountServiceTest, RequestsAreAnsweredFromTheHostsTable)
{
    // The host answers with a push, not a reply: the 77 goes into an inner buffer,
    // WritePushAccountData wraps that into the message, and the subscriber's ReadInt32 takes the
    // 77 out again.
    host->SetAnswer(ServerNetworkServiceMsgType::GetAccountData, [](const AccountRequest&, RemoteTestHost& h) {
        h.Send([](Engine::NetBuffer& out) {
            Engine::NetBuffer delta;
            delta.Write(int32_t(77));
            ClientNetworkService::WritePushAccountData(out, delta);
        });
    });
    auto args = std::make_shared<AccountArgs>();
    args->deviceID = "device-1";
    auto platform = std::make_shared<PlatformInfo>();
    platform->devicePlatform = DevicePlatform::iOS;

    Requests().GetServerVersion();
    Requests().Login(args);
    Requests().SetPlatformInfo(platform);
    Requests().GetAccountData();
    ASSERT_TRUE(host->StepUntil([&] { return seen.size() >= 4; }));
    EXPECT_EQ(seen, (Strings{"version 1", "login Success token", "platform Success", "account data 77"}))
        << "the account ReplyLogin reaches the account service only";

    const auto& received = host->AccountRequests();
    // ASSERT, because the lines below index the list. Entries stand in the order sent, so 1 is
    // Login and 2 is SetPlatformInfo.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1].name, "Login");
    EXPECT_EQ(std::get<0>(received[1].Args<Args::Login>())->deviceID, "device-1");
    EXPECT_EQ(std::get<0>(received[2].Args<Args::SetPlatformInfo>())->devicePlatform, DevicePlatform::iOS);
}

TEST_F(AccountServiceTest, ARequestWithoutAnAnswerStaysUnanswered)
{
    host->SetAnswer(ServerNetworkServiceMsgType::GetServerVersion, nullptr);
    Requests().GetServerVersion();
    Requests().Logout(); // answered, but nothing here listens to it
    Requests().SetPlatformInfo(std::make_shared<PlatformInfo>());
    // Replies arrive in order: once the last one is here, an answer to the first would be too.
    ASSERT_TRUE(host->StepUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, Strings{"platform Success"});
    // All three requests came in, so the missing version entry is down to the host's silence and
    // not to a lost request.
    EXPECT_EQ(host->AccountRequests().size(), 3u);
}
