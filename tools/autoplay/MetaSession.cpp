#include "tools/autoplay/MetaSession.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "core/net/NetworkCore.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/ITutorialManager.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/sdk/ParduneMobile.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"

#include <utility>

namespace Zandrel::Autoplay {

namespace Z = Corvane::Zandrel;

MetaSession::MetaSession(Options o) : options(std::move(o)) {}

MetaSession::~MetaSession()
{
    if (running) Stop();
}

bool MetaSession::Start()
{
    if (running) Stop();
    if (!Engine::SceneManager::HasScene(options.firstScene)) {
        Engine::Debug::LogError("MetaSession: no scene named " + options.firstScene);
        return false;
    }
    const auto settings = Z::EncryptionSettings::Load(Engine::Resources::ContentFolder());
    if (!settings) {
        Engine::Debug::LogError("MetaSession: the save encryption settings can not be read");
        return false;
    }
    Engine::Application::SetPersistentDataPath(options.saveDir);
    Engine::Random::InitState(static_cast<int32_t>(options.seed));
    // The device-less form of the publisher's SDK: its rewarded videos finish.
    ParduneMobile::SetUseEditor(true);

    auto encryption = std::make_shared<Z::EncryptionService>(*settings);
    Z::LocalServerServiceOptions serverOptions;
    serverOptions.seed = options.seed;
    serverOptions.database = [folder = options.saveDir, encryption] {
        Z::DatabaseServiceOptions o;
        o.folder = folder;
        o.encryption = encryption;
        o.documents = Z::GameSaveDocuments();
        o.newUserData = [] { return Engine::Resources::LoadText(Z::DatabaseService::NewUserDataTable); };
        return std::make_shared<Z::DatabaseService>(std::move(o));
    };
    server = std::make_shared<Z::LocalServerService>(std::move(serverOptions));
    // The start scene names the process's server as the session of its host; the host is made a
    // few frames later, from this one.
    loaded = Engine::SceneManager::sceneLoaded().Subscribe([this](Engine::Scene scene, Engine::LoadSceneMode) {
        if (scene.name() != "Start") return;
        Z::LocalServer::SetDefaultSessionFactory([game = server] { return game->Session(); });
    });
    Engine::SceneManager::LoadScene(options.firstScene);
    running = true;
    ++starts;
    return true;
}

void MetaSession::Stop()
{
    if (!running) return;
    running = false;
    // As at exit: the host ends play and the documents are written.
    Engine::Application::Quit();
    loaded.Reset();
    Engine::EngineLoop::Reset();
    if (server) server->Shutdown();
    Z::LocalServer::SetDefaultSessionFactory(nullptr);
    Z::PlayerCharacter::Instance().ClearInstance();
    Z::GameStateManager::Instance().ClearInstance();
    Z::BagManager::Instance().ClearInstance();
    Z::ClientService::Instance().SetServerService(nullptr);
    Z::NetworkCore::Instance().Handlers().ClearHandler();
    Z::ITutorialManager::Install(nullptr);
    Z::GameTutorialManager::ResetInstance();
    // The ad manager's provider holds the SDK's scene object, which went with the scenes: the next
    // start makes both again.
    AdvertisementManager::SetInstance(nullptr);
}

} // namespace Zandrel::Autoplay
