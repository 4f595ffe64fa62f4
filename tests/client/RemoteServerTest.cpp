// Network play end to end: ServerManager in the RemoteServer mode, the game requests through the
// proxy, the frame codec and the reliable-UDP client to the test host, which runs them on its own
// LocalServerService and sends every push and reply back; the client reads them with ClientService's
// readers in later frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/ClientNetworkService.h"
#include "client/net/NetworkServices.h"
#include "client/net/RemoteServer.h"
#include "client/net/ServerServiceProxy.h"
#include "core/log/ConsoleLogger.h"
#include "core/net/NetworkCore.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/net/NetClient.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/StateMessage.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "tests/client/RemoteTestHost.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
using TestHosting::RemoteTestHost;
using Strings = std::vector<std::string>;

namespace {

// What the client sees, in arrival order, and its copies of the documents built from the pushes.
struct ClientView {
    Strings arrivals;
    PlayerMessage player;
    StateMessage state;
    // Handlers capture this, so the view must stay at one address while they are subscribed; the
    // fixture keeps it in a unique_ptr. Being the last member, the list is also destroyed first,
    // before the documents the handlers write to.
    std::vector<Engine::Subscription> subscriptions;

    explicit ClientView(ClientService& client)
    {
        // The label goes in before Deserialize, so a push is listed even if its contents cannot be
        // read. Later pushes are read into the same object, so tests see the state after the last
        // one.
        subscriptions.push_back(client.PushPlayerDataEvent.Subscribe([this](Engine::NetBuffer& buffer) {
            arrivals.push_back("push Player");
            player.Deserialize(buffer);
        }));
        subscriptions.push_back(client.PushStateDataEvent.Subscribe([this](Engine::NetBuffer& buffer) {
            arrivals.push_back("push State");
            state.Deserialize(buffer);
        }));
        subscriptions.push_back(client.ReplySetUsernameEvent.Subscribe(
            [this](AccountResult r) { arrivals.push_back("SetUsername " + Engine::EnumToString(r)); }));
        subscriptions.push_back(
            client.ReplySetTriggerTutorialStateEvent.Subscribe([this](TutorialResult r, uint32_t bits) {
                arrivals.push_back("SetTriggerTutorialState " + Engine::EnumToString(r) + " " + std::to_string(bits));
            }));
        subscriptions.push_back(client.ReplyGetTriggerTutorialStateEvent.Subscribe(
            [this](uint32_t bits) { arrivals.push_back("GetTriggerTutorialState " + std::to_string(bits)); }));
    }
};

// Lets the network client's warnings through while a test runs.
struct LogLevelScope {
    explicit LogLevelScope(Corvane::LogLevel level) { Corvane::ConsoleLogger::SetLogLevel(level); }
    ~LogLevelScope() { Corvane::ConsoleLogger::SetLogLevel(previous); }
    // This initializer runs before the constructor body, so it holds the level from before the
    // change, which the destructor puts back even when an ASSERT leaves the test early.
    Corvane::LogLevel previous = Corvane::ConsoleLogger::GetLogLevel();
};

// Takes a plain function pointer, so it fits only writers that need nothing but the buffer. A
// request with arguments, such as SetUsername, has to be written out in the test itself.
std::vector<uint8_t> Written(void (*write)(Engine::NetBuffer&))
{
    Engine::NetBuffer b;
    write(b);
    return b.ToBytes();
}

// Runs both ends on the test's thread: requests leave through ClientService's proxy, and nothing
// is answered until host->StepUntil pumps the host and steps the engine. Each test starts with one
// live connection and an empty view.
class RemoteServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Clock::Set(Engine::DateTime(2026, 3, 14, 20, 0, 0, Engine::DateTimeKind::Local));
        // Has to exist before the host is made, because the host's LocalServerService needs it
        // when Game initialises it.
        Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();
        host = RemoteTestHost::Game(saveDir.Str());

        InstallNetworkServices();
        manager = ServerManager::CreateObject(ServerMode::RemoteServer);
        NetworkCore& network = NetworkCore::Instance();
        // The host picks its port when it starts, so it must be running before the client can be
        // told where to connect.
        network.Init("127.0.0.1", host->Port());
        remote = std::dynamic_pointer_cast<RemoteServer>(manager->ServerInstance());
        ASSERT_TRUE(remote) << "the RemoteServer mode makes a RemoteServer";
        // Compares addresses to prove that requests go to this RemoteServer's proxy and not to
        // some other service.
        ASSERT_EQ(&ClientService::Instance().ServerService(), remote->Proxy().get());
        network.Start();
        network.Connect();
        // Waits for both ends, since one may see the connection before the other. The host sends
        // only to connections it already has, so a test that begins with host->Send would
        // otherwise lose its message.
        ASSERT_TRUE(host->StepUntil([&] {
            return network.Client()->ConnectionStatus() == Engine::NetConnectionStatus::Connected &&
                   host->ConnectionsCount() == 1;
        }));
        view = std::make_unique<ClientView>(ClientService::Instance());
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, so view may still be null here. It
        // goes first because its handlers sit on the shared ClientService instance.
        view.reset();
        NetworkCore::Instance().Shutdown();
        // Goes before the engine reset, as its destructor still ends the game on a server that was
        // set up with the scene's TimeService.
        host.reset();
        Engine::EngineLoop::Reset();
        // From here on, hooks and singletons that outlive the fixture are cleared, so the next
        // test does not inherit them.
        ServerManager::SetHostFactory(ServerMode::RemoteServer, nullptr);
        LocalServer::SetAccountServiceSetup(nullptr);
        NetworkCore::SetMessageIdNamer(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
        Engine::Clock::UseSystemTime();
    }

    IServerService& Requests() { return ClientService::Instance().ServerService(); }

    TestSupport::TempDir saveDir{"zandrel-remote-host"};
    std::unique_ptr<RemoteTestHost> host;
    Engine::Ref<ServerManager> manager;
    std::shared_ptr<RemoteServer> remote;
    std::unique_ptr<ClientView> view;
};

} // namespace

TEST_F(RemoteServerTest, GetPlayerDataBringsAPlayerPushTheClientApplies)
{
    Requests().GetPlayerData();
    EXPECT_TRUE(view->arrivals.empty()) << "nothing is answered inside the call";
    ASSERT_TRUE(host->StepUntil([&] { return !view->arrivals.empty(); }));
    EXPECT_EQ(view->arrivals, Strings{"push Player"});
    EXPECT_EQ(view->player.Username(), std::optional<std::string>("Player"));
    EXPECT_EQ(view->player.SelectedCharacter(), std::optional<std::string>("C1"));
    ASSERT_EQ(host->Payloads().size(), 1u);
    EXPECT_EQ(host->Payloads()[0], Written(&ServerServiceProxy::WriteGetPlayerData)) << "the id alone";
}

TEST_F(RemoteServerTest, RepliesComeAfterThePushesOfWhatTheyChanged)
{
    // All five requests are made before any stepping, so the expected list also proves that they
    // are answered in call order. 0x15 is 16 + 4 + 1, hence the 21 in the last two replies.
    Requests().GetPlayerData();
    Requests().GetStateData();
    Requests().SetUsername("Rider");
    Requests().SetTriggerTutorialState(0x15);
    Requests().GetTriggerTutorialState();
    const Strings expected{"push Player",
                           "push State",
                           "push Player",
                           "SetUsername Success",
                           "push Player",
                           "push State",
                           "SetTriggerTutorialState Success 21",
                           "GetTriggerTutorialState 21"};
    // Several messages can arrive in one frame, so the count may jump past the expected size. With
    // >= the wait still ends, and the comparison below then shows any surplus.
    ASSERT_TRUE(host->StepUntil([&] { return view->arrivals.size() >= expected.size(); }));
    EXPECT_EQ(view->arrivals, expected);
    EXPECT_EQ(view->player.Username(), std::optional<std::string>("Rider"));
    EXPECT_EQ(view->state.TriggerTutorialState(), 0x15u);

    Engine::NetBuffer setUsername;
    ServerServiceProxy::WriteSetUsername(setUsername, "Rider");
    ASSERT_EQ(host->Payloads().size(), 5u);
    EXPECT_EQ(host->Payloads()[2], setUsername.ToBytes()) << "the bytes the proxy wrote arrive as they were written";
}

TEST_F(RemoteServerTest, AMessageWithoutAReaderIsLoggedByNameAndTheNextOneIsRead)
{
    LogLevelScope warnings(Corvane::LogLevel::Warn);
    Engine::LogCapture log;
    // An account reply has no reader on the game connection.
    host->Send([](Engine::NetBuffer& b) { ClientNetworkService::WriteReplyGetServerVersion(b, 3); });
    // Sent second on an ordered channel, so once this reply shows up in arrivals the unread one
    // has already been handled and its warning can be checked without another wait.
    host->Send([](Engine::NetBuffer& b) { ClientService::WriteReplyGetTriggerTutorialState(b, 9u); });
    ASSERT_TRUE(host->StepUntil([&] { return !view->arrivals.empty(); }));
    EXPECT_TRUE(log.Contains("Unhandled data message, type: ReplyGetServerVersion"));
    EXPECT_EQ(view->arrivals, Strings{"GetTriggerTutorialState 9"});
}

TEST_F(RemoteServerTest, AnOversizedRecordFailsTheRequestBeforeAnythingIsSent)
{
    auto levelEnd = std::make_shared<LevelEndMessage>();
    // The names alone come to 4000 x 23 = 92,000 characters.
    levelEnd->levelCollectItems.assign(4000, LevelCollectItemMessage{"fragment_of_a_long_name", ItemType::Fragment, 1});
    EXPECT_EQ(TestSupport::ThrownMessage([&] { Requests().EndStoryLevel(levelEnd); }), "Object exceed max size");
    Requests().GetStateData();
    ASSERT_TRUE(host->StepUntil([&] { return !view->arrivals.empty(); }));
    EXPECT_EQ(view->arrivals, Strings{"push State"});
    // A single payload shows that the failed request left nothing behind on the wire, not even a
    // partial message, and that the connection still works.
    ASSERT_EQ(host->Payloads().size(), 1u);
    EXPECT_EQ(host->Payloads()[0], Written(&ServerServiceProxy::WriteGetStateData));
}

TEST_F(RemoteServerTest, QuitShutsTheNetworkClientDown)
{
    Engine::Application::Quit();
    // Checked without a step in between, so Quit must shut the client down before it returns. The
    // host learns of it only over the network and needs stepping. TearDown calls Shutdown again on
    // the stopped client.
    EXPECT_EQ(NetworkCore::Instance().Client()->Status(), Engine::NetPeerStatus::NotRunning);
    EXPECT_TRUE(host->StepUntil([&] { return host->ConnectionsCount() == 0; }));
}
