/*
 * Runs the local server host, the request queue it installs and the manager that picks a host by
 * mode, against a session that records what reaches it. A host comes up once a manager exists and
 * NetworkCore is initialised. Requests then go through ClientService into the queue, wait for the
 * next engine step and end up in the recording server's call list, while the session's life hooks
 * fill a second list. ClientService, NetworkCore, the engine loop and the host factories are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/net/NetworkCore.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "server/clientservice/ClientService.h"
#include "server/host/IServer.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/host/ServerServiceWrapper.h"
#include "tests/server/RecordingServerService.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
using ServerTestSupport::RecordingServerService;
using Strings = std::vector<std::string>;

namespace {

// The session side of the host: a recording server plus its life hooks.
struct FakeSession {
    // Each session made from this object shares this one server, so calls from several hosts would
    // land in the same list.
    std::shared_ptr<RecordingServerService> server = std::make_shared<RecordingServerService>();
    Strings life;
    std::vector<size_t> callsAtAfterRequests; // the requests run when afterRequests ran
    bool throwOnInit = false;
    // Starts as true, so a test that expects false also proves that the init hook ran.
    bool serviceInstalledAtInit = true;

    // The hooks capture this object by pointer, so it has to outlive each host that holds one of
    // its sessions.
    LocalServerSession Make()
    {
        LocalServerSession s;
        s.service = server;
        s.init = [this](ClientService& client) {
            life.push_back("init");
            serviceInstalledAtInit = client.HasServerService();
            // Thrown after "init" is noted, so a failed start still leaves that one entry in the
            // list.
            if (throwOnInit) throw std::runtime_error("save unreadable");
        };
        s.beginGame = [this] { life.push_back("begin"); };
        s.endGame = [this] { life.push_back("end"); };
        s.shutdown = [this] { life.push_back("shutdown"); };
        s.afterRequests = [this] { callsAtAfterRequests.push_back(server->calls.size()); };
        return s;
    }
};

// Notes the calls it gets in a list owned by the test, which must live as long as the host is
// being driven.
class CountingHost : public IServer {
public:
    Strings* calls;
    explicit CountingHost(Strings* calls) : calls(calls) {}
    void Init() override { calls->push_back("Init"); }
    void Update() override { calls->push_back("Update"); }
    void Shutdown() override { calls->push_back("Shutdown"); }
};

class ServerHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        ClientService::Instance().SetServerService(nullptr);
        // A LocalServer built without a session of its own takes it from this factory. That is how
        // the manager's host gets the fake one.
        LocalServer::SetDefaultSessionFactory([this] { return session.Make(); });
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        // The factory captures the fixture, so it is removed before the fixture goes away. Left in
        // place, it would call into a destroyed object from the next test.
        LocalServer::SetDefaultSessionFactory(nullptr);
        LocalServer::SetAccountServiceSetup(nullptr);
        ServerManager::SetHostFactory(ServerMode::RemoteServer, nullptr);
        ServerManager::SetHostFactory(ServerMode::LocalServer, nullptr);
        ClientService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
    }

    // A scene with the start scene's manager, its network core brought up.
    Engine::Ref<ServerManager> StartLocal()
    {
        // The manager has to exist before the network core is initialised, because that Init is
        // what makes it create and start its host.
        auto manager = ServerManager::CreateObject(ServerMode::LocalServer);
        NetworkCore::Instance().Init();
        return manager;
    }

    TestSupport::TempDir saveDir{"zandrel-server-host"};
    FakeSession session;
};

TEST_F(ServerHostTest, TheLocalHostInstallsTheQueueAndRunsRequestsInTheNextFrame)
{
    auto manager = StartLocal();
    ASSERT_TRUE(manager->ServerInstance());
    EXPECT_EQ(session.life, (Strings{"init"}));
    EXPECT_FALSE(session.serviceInstalledAtInit) << "the queue is installed only after the session is up";
    ASSERT_TRUE(ClientService::Instance().HasServerService());
    EXPECT_NE(dynamic_cast<ServerServiceWrapper*>(&ClientService::Instance().ServerService()), nullptr);

    auto& requests = ClientService::Instance().ServerService();
    requests.UpgradeItemLevel(ItemType::Character, "car_01");
    requests.StartStoryLevel(3, StartLevelType::Normal);
    // Nothing has reached the server yet: the calls above only queued the requests.
    EXPECT_TRUE(session.server->calls.empty());

    Engine::Step(0.016f);
    // The recorder writes enums as numbers, so Character appears as 4 and Normal as 1. Requests
    // run in the order in which they were made.
    EXPECT_EQ(session.server->calls, (Strings{"UpgradeItemLevel(4, car_01)", "StartStoryLevel(3, 1)"}));
    // The session's saves are taken once, after the frame's requests.
    EXPECT_EQ(session.callsAtAfterRequests, (std::vector<size_t>{2}));
}

TEST_F(ServerHostTest, ARequestFromAReplyListenerRunsOneFrameLater)
{
    StartLocal();
    auto& client = ClientService::Instance();
    // The server answers BuyItem; the listener asks again from inside the drain.
    session.server->onCall["BuyItem"] = [&] {
        client.RaiseReplyBuyItemEvent(InventoryResult::Success, ItemType::Weapon, "gun");
    };
    auto sub = client.ReplyBuyItemEvent.Subscribe(
        [&](InventoryResult, ItemType, const std::string&) { client.ServerService().GetInventoryData(); });

    client.ServerService().BuyItem(ItemType::Weapon, "gun");
    Engine::Step(0.016f);
    EXPECT_EQ(session.server->calls, (Strings{"BuyItem(5, gun)"}));
    Engine::Step(0.016f);
    EXPECT_EQ(session.server->calls, (Strings{"BuyItem(5, gun)", "GetInventoryData()"}));
}

TEST_F(ServerHostTest, AFailingListenerDoesNotStopTheFrame)
{
    StartLocal();
    auto& client = ClientService::Instance();
    // The listener's exception passes through the raise and the server call back to the queue. The
    // queue logs it under the name of the request and goes on with the next one.
    session.server->onCall["SetUsername"] = [&] { client.RaiseReplySetUsernameEvent(AccountResult(0)); };
    auto sub = client.ReplySetUsernameEvent.Subscribe([](AccountResult) { throw std::logic_error("screen gone"); });

    client.ServerService().SetUsername("neo");
    client.ServerService().SetUserIcon("icon_3");
    Engine::LogCapture log;
    Engine::Step(0.016f);
    EXPECT_EQ(session.server->calls, (Strings{"SetUsername(neo)", "SetUserIcon(icon_3)"}));
    EXPECT_TRUE(log.Contains("Request SetUsername failed: screen gone"));
}

TEST_F(ServerHostTest, QuitEndsPlayAndDropsQueuedRequests)
{
    StartLocal();
    ClientService::Instance().ServerService().ClaimDailyReward(false);
    Engine::Application::Quit();
    // The session ends play before it shuts down. "end" appears without a "begin", since an
    // initialised server gets it whether or not BeginGame was called.
    EXPECT_EQ(session.life, (Strings{"init", "end", "shutdown"}));
    Engine::Step(0.016f);
    EXPECT_TRUE(session.server->calls.empty());
}

TEST_F(ServerHostTest, BeginGameNeedsAnInitialisedServer)
{
    LocalServer server(session.Make());
    Engine::LogCapture log;
    server.BeginGame();
    EXPECT_TRUE(log.Contains("BeginGame called on a server that was not initialised"));
    // The refused call must not reach the session. The same server works normally once Init has
    // run.
    EXPECT_TRUE(session.life.empty());

    server.Init();
    server.BeginGame();
    EXPECT_EQ(session.life, (Strings{"init", "begin"}));
}

TEST_F(ServerHostTest, ASessionThatFailsToStartInstallsNothing)
{
    session.throwOnInit = true;
    Engine::LogCapture log;
    LocalServer server(session.Make());
    server.Init();
    EXPECT_TRUE(log.Contains("Local server init failed: save unreadable"));
    EXPECT_FALSE(server.IsInitialized());
    // The queue is installed after a successful init, so a failed one leaves clients with no
    // service rather than a queue in front of a dead session.
    EXPECT_FALSE(ClientService::Instance().HasServerService());
    server.Shutdown(); // ends nothing that never began
    EXPECT_EQ(session.life, (Strings{"init"}));
}

TEST_F(ServerHostTest, WithoutASessionTheFailureIsLogged)
{
    LocalServer::SetDefaultSessionFactory(nullptr);
    Engine::LogCapture log;
    LocalServer server;
    server.Init();
    EXPECT_TRUE(log.Contains("No local server session is installed"));
    EXPECT_FALSE(ClientService::Instance().HasServerService());
    // A host without a session may still be updated each frame, and this must do nothing.
    EXPECT_NO_THROW(server.Update());
}

TEST_F(ServerHostTest, InitReplacesTheNetworkReadersWithTheAccountServiceOnes)
{
    Corvane::NetworkMessageHandlers account;
    account.RegisterHandler(501, [](Engine::NetIncomingMessage&) {});
    // Reader 77 stands for whatever was registered earlier. Init swaps the whole table and does
    // not merge, so 501 is the one reader left.
    NetworkCore::Instance().Handlers().RegisterHandler(77, [](Engine::NetIncomingMessage&) {});
    bool setupRan = false;
    LocalServer::SetAccountServiceSetup([&](NetworkCore&) -> const Corvane::NetworkMessageHandlers* {
        setupRan = true;
        return &account;
    });

    LocalServer server(session.Make());
    server.Init();
    EXPECT_TRUE(setupRan);
    auto& table = NetworkCore::Instance().Handlers();
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_NE(table.GetHandler(501), nullptr);
    EXPECT_EQ(table.GetHandler(77), nullptr);
}

TEST_F(ServerHostTest, TheManagerChoosesTheHostByItsMode)
{
    Strings calls;
    // The factory is looked up by mode, so the counting host takes the place of a remote server
    // without any change to the manager.
    ServerManager::SetHostFactory(ServerMode::RemoteServer, [&] { return std::make_shared<CountingHost>(&calls); });
    auto remote = ServerManager::CreateObject(ServerMode::RemoteServer);
    NetworkCore::Instance().Init();
    // Creating the manager and bringing up the network gives one Init, not two. After that each
    // engine step gives one Update.
    EXPECT_EQ(calls, (Strings{"Init"}));
    EXPECT_NE(dynamic_cast<CountingHost*>(remote->ServerInstance().get()), nullptr);
    Engine::Step(0.016f);
    Engine::Step(0.016f);
    EXPECT_EQ(calls, (Strings{"Init", "Update", "Update"}));
    Engine::Application::Quit();
    EXPECT_EQ(calls.back(), "Shutdown");
}

TEST_F(ServerHostTest, AModeWithoutAHostIsLoggedAndLeavesNoHost)
{
    Engine::LogCapture log;
    auto remote = ServerManager::CreateObject(ServerMode::RemoteServer);
    remote->Init();
    EXPECT_TRUE(log.Contains("No host is installed for server mode RemoteServer"));
    EXPECT_FALSE(remote->ServerInstance());

    // The cast makes a mode outside the enum's known values. It is logged with a message of its
    // own, apart from that of a known mode that has no host.
    remote->serverMode = ServerMode(7);
    remote->Init();
    EXPECT_TRUE(log.Contains("Unknown server mode"));
    EXPECT_FALSE(remote->ServerInstance());
    EXPECT_NO_THROW(Engine::Step(0.016f));
}

TEST_F(ServerHostTest, ASecondNetworkInitReplacesTheHost)
{
    auto manager = StartLocal();
    // Holding the first host keeps it alive, so the second cannot be given the same address and
    // the comparison below means something.
    auto first = manager->ServerInstance();
    ClientService::Instance().ServerService().Logout();
    NetworkCore::Instance().Init();
    EXPECT_NE(manager->ServerInstance(), first);
    // Both hosts come from the same fake session, so two inits are listed, with no end or shutdown
    // between them.
    EXPECT_EQ(session.life, (Strings{"init", "init"}));
    Engine::Step(0.016f);
    EXPECT_TRUE(session.server->calls.empty()) << "the old queue is never drained";
}

TEST_F(ServerHostTest, InstanceFindsTheManagerAndItSurvivesSceneLoads)
{
    {
        Engine::LogCapture log;
        // The lookup gives an empty reference and a log line when no manager exists. It does not
        // create one.
        EXPECT_FALSE(ServerManager::Instance());
        EXPECT_TRUE(log.Contains("Can not find ServerManager instance"));
    }
    Engine::SceneManager::RegisterScene("ServerHostTestNext", [] { Engine::GameObject::Create("Other"); });
    auto manager = ServerManager::CreateObject(ServerMode::LocalServer);
    EXPECT_EQ(ServerManager::Instance().Get(), manager.Get());
    // Loading a scene normally destroys the objects of the old one. The reference stays valid
    // here, and the lookup still finds the same object.
    Engine::SceneManager::LoadScene("ServerHostTestNext");
    EXPECT_TRUE(manager);
    EXPECT_EQ(ServerManager::Instance().Get(), manager.Get());
}

} // namespace
