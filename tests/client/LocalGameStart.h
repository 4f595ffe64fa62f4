#pragma once
// The start of the game over a real save folder, as the start scene makes it: the game server on a
// save store, the time service, the server manager in local mode, the mirrors, the three document
// requests and the start of play; and its exit. Shared by the tests that play over real saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "core/net/NetworkCore.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"

namespace TestSupport {

struct LocalGame {
    std::shared_ptr<Corvane::Zandrel::LocalServerService> server;
    Engine::Ref<Corvane::Zandrel::ServerManager> manager;
    std::shared_ptr<Corvane::Zandrel::LocalServer> host;

    // `database` makes the save store; the time service survives scene loads when asked. Two frames
    // of `dt` pass: one for the document requests, one after the start of play.
    void Start(std::function<std::shared_ptr<Corvane::Zandrel::DatabaseService>()> database, uint32_t seed, float dt,
               bool timeServiceSurvivesLoads = false)
    {
        using namespace Corvane::Zandrel;
        LocalServerServiceOptions options;
        options.seed = seed;
        options.database = std::move(database);
        server = std::make_shared<LocalServerService>(std::move(options));
        LocalServer::SetDefaultSessionFactory([this] { return server->Session(); });
        auto time = Engine::GameObject::Create("TimeService");
        time->AddComponent<TimeService>();
        if (timeServiceSurvivesLoads) Engine::Object::DontDestroyOnLoad(time);
        manager = ServerManager::CreateObject(ServerMode::LocalServer);
        NetworkCore::Instance().Init();
        host = std::dynamic_pointer_cast<LocalServer>(manager->ServerInstance());
        ASSERT_TRUE(host && server->IsInitialized());

        PlayerCharacter::Instance().CreateInstance();
        GameStateManager::Instance().CreateInstance();
        BagManager::Instance().CreateInstance();
        IServerService& requests = ClientService::Instance().ServerService();
        requests.GetPlayerData();
        requests.GetInventoryData();
        requests.GetStateData();
        Engine::Step(dt);
        host->BeginGame();
        Engine::Step(dt);
    }

    // The exit: the application quits, the mirrors go, then the host and the server (shut down
    // first when asked), and the client forgets them.
    void Quit(bool shutDownServer = false)
    {
        using namespace Corvane::Zandrel;
        Engine::Application::Quit();
        BagManager::Instance().ClearInstance();
        GameStateManager::Instance().ClearInstance();
        PlayerCharacter::Instance().ClearInstance();
        host.reset();
        if (server && shutDownServer) server->Shutdown();
        server.reset();
        LocalServer::SetDefaultSessionFactory(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
    }
};

} // namespace TestSupport
