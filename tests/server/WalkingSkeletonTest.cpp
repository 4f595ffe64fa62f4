// The game's main road end to end: a fresh save folder, the start scene's server manager in local
// mode, requests through the client service, their replies one frame later with the document
// pushes before them, quit, and a second start on the same folder that finds the same documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/ConsoleLogger.h"
#include "core/net/NetworkCore.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/Resources.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/StateMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// What a client sees: every push and reply in arrival order, and its copies of the player and
// state messages built only from the pushes.
struct ClientView {
    Strings arrivals;
    PlayerMessage player;
    StateMessage state;
    std::vector<Engine::Subscription> subscriptions;

    explicit ClientView(ClientService& client)
    {
        subscriptions.push_back(client.PushPlayerDataEvent.Subscribe([this](Engine::NetBuffer& buffer) {
            arrivals.push_back("push Player");
            player.Deserialize(buffer);
        }));
        subscriptions.push_back(client.PushInventoryDataEvent.Subscribe(
            [this](Engine::NetBuffer&) { arrivals.push_back("push Inventory"); }));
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
        subscriptions.push_back(
            client.ReplyUpgradeItemLevelEvent.Subscribe([this](InventoryResult r, ItemType, const std::string& id) {
                arrivals.push_back("UpgradeItemLevel " + Engine::EnumToString(r) + " " + id);
            }));
    }
};

class WalkingSkeletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::Clock::Set(Engine::DateTime(2026, 3, 14, 20, 0, 0, Engine::DateTimeKind::Local));
        auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
        ASSERT_TRUE(settings);
        encryption = std::make_shared<EncryptionService>(*settings);
    }
    void TearDown() override
    {
        host.reset();
        Engine::EngineLoop::Reset();
        LocalServer::SetDefaultSessionFactory(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
        Engine::Clock::UseSystemTime();
    }

    // One start of the game: a fresh engine state, the start scene's time service and server
    // manager, then the network core's initialisation brings the local host up.
    void Start()
    {
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        ClientService::Instance().SetServerService(nullptr);

        LocalServerServiceOptions options;
        options.database = [this] {
            DatabaseServiceOptions o;
            o.folder = saveDir.Str();
            o.encryption = encryption;
            o.documents = GameSaveDocuments();
            o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
            return std::make_shared<DatabaseService>(std::move(o));
        };
        server = std::make_shared<LocalServerService>(std::move(options));
        LocalServer::SetDefaultSessionFactory([this] { return server->Session(); });

        Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();
        manager = ServerManager::CreateObject(ServerMode::LocalServer);
        NetworkCore::Instance().Init();
        ASSERT_TRUE(manager->ServerInstance());
        host = std::dynamic_pointer_cast<LocalServer>(manager->ServerInstance());
        ASSERT_TRUE(host);
        ASSERT_TRUE(host->IsInitialized());
        ASSERT_TRUE(server->IsInitialized());
    }

    void Quit() { Engine::Application::Quit(); }

    TestSupport::TempDir saveDir{"zandrel-walking-skeleton"};
    std::shared_ptr<EncryptionService> encryption;
    std::shared_ptr<LocalServerService> server;
    Engine::Ref<ServerManager> manager;
    std::shared_ptr<LocalServer> host;
};

TEST_F(WalkingSkeletonTest, RequestsAnswerInTheNextFrameAndTheSaveSurvivesARestart)
{
    // ---- first start: a fresh save
    Start();
    EXPECT_TRUE(server->CreatedNewSave());
    ClientService& client = ClientService::Instance();
    auto view = std::make_unique<ClientView>(client);

    // The start-up flow asks for the three documents, then starts play directly.
    IServerService& requests = client.ServerService();
    requests.GetPlayerData();
    requests.GetInventoryData();
    requests.GetStateData();
    EXPECT_TRUE(view->arrivals.empty()) << "a request never runs inside the call that makes it";
    Engine::Step(0.02f);
    EXPECT_EQ(view->arrivals, (Strings{"push Player", "push Inventory", "push State"}));
    EXPECT_EQ(view->player.Username(), std::optional<std::string>("Player"));
    EXPECT_EQ(view->player.PlayerHeart()->Amount(), 10);
    EXPECT_EQ(view->player.SelectedCharacter(), std::optional<std::string>("C1"));
    host->BeginGame();
    Engine::Step(0.02f); // the timers already due (the first ticket offers) run at the next update
    view->arrivals.clear();

    // A screen's requests: each reply comes one frame later, after the pushes of what it changed.
    requests.SetUsername("Rider");
    requests.SetTriggerTutorialState(0x15);
    requests.GetTriggerTutorialState();
    requests.UpgradeItemLevel(ItemType::Character, "C1");
    EXPECT_TRUE(view->arrivals.empty());
    Engine::Step(0.02f);
    EXPECT_EQ(view->arrivals, (Strings{"push Player", "SetUsername Success", "push Player", "push State",
                                       "SetTriggerTutorialState Success 21", "GetTriggerTutorialState 21",
                                       "UpgradeItemLevel NotEnoughGold C1"}));
    EXPECT_EQ(view->player.Username(), std::optional<std::string>("Rider"));
    EXPECT_EQ(view->state.TriggerTutorialState(), 0x15u);

    // A frame without requests answers nothing.
    view->arrivals.clear();
    Engine::Step(0.02f);
    EXPECT_TRUE(view->arrivals.empty());

    // ---- quit: play ends and the marked documents reach the disk
    Quit();
    EXPECT_FALSE(host->IsInitialized());
    for (const char* file : {"Player.json", "Inventory.json", "State.json", "Version.json", "Metadata.json"})
        EXPECT_TRUE(std::filesystem::exists(saveDir.Path() / file)) << file;
    const Engine::DateTime quitTime = server->GetPlayer()->LastLogout();
    EXPECT_EQ(quitTime, Engine::DateTime(2026, 3, 14, 20, 0, 0, Engine::DateTimeKind::Local))
        << "quit stamps the logout";
    view.reset();
    host.reset();
    server.reset();

    // ---- second start on the same folder: the same documents come back
    Engine::Clock::Advance(Engine::TimeSpan::FromMinutes(5));
    Start();
    EXPECT_FALSE(server->CreatedNewSave());
    view = std::make_unique<ClientView>(ClientService::Instance());
    ClientService::Instance().ServerService().GetPlayerData();
    ClientService::Instance().ServerService().GetStateData();
    ClientService::Instance().ServerService().GetTriggerTutorialState();
    Engine::Step(0.02f);
    EXPECT_EQ(view->arrivals, (Strings{"push Player", "push State", "GetTriggerTutorialState 21"}));
    EXPECT_EQ(view->player.Username(), std::optional<std::string>("Rider"));
    EXPECT_EQ(view->state.TriggerTutorialState(), 0x15u);
    EXPECT_EQ(server->GetPlayer()->LastLogout(), quitTime);
    Quit();
}

} // namespace
