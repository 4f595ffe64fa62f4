/*
 * Ties a server host to the life of a scene component. Awake subscribes to the network core's
 * Initialized event, which leads to Init; the frame and quit callbacks then pass through to the
 * chosen host and do nothing while there is none. Host factories and the mode are read only in
 * Init, so both must be set before that event is raised. The cached instance is shared by the
 * whole process and is looked up again on demand.
 */
#include "server/host/ServerManager.h"

#include <map>
#include <string>

#include "core/net/NetworkCore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "server/host/IServer.h"
#include "server/host/LocalServer.h"

ZANDREL_REFLECT(Corvane::Zandrel::ServerManager, Engine::MonoBehaviour)
{
    setting("serverMode", &Corvane::Zandrel::ServerManager::serverMode);
}

namespace Corvane::Zandrel {

namespace {

Engine::Ref<ServerManager>& CachedInstance()
{
    static Engine::Ref<ServerManager> instance;
    return instance;
}

std::map<ServerMode, ServerManager::HostFactory>& HostFactories()
{
    static std::map<ServerMode, ServerManager::HostFactory> factories;
    return factories;
}

} // namespace

Engine::Ref<ServerManager> ServerManager::Instance()
{
    auto& instance = CachedInstance();
    // The cached reference can outlast its component, so a destroyed one is searched for again.
    if (!instance || instance->IsDestroyed()) {
        instance = Engine::Object::FindObjectOfType<ServerManager>();
        if (!instance) Engine::Debug::LogError("Can not find ServerManager instance");
    }
    return instance;
}

Engine::Ref<ServerManager> ServerManager::CreateObject(ServerMode mode)
{
    auto go = Engine::GameObject::Create("ServerManager");
    auto manager = go->AddComponent<ServerManager>();
    manager->serverMode = mode;
    return manager;
}

void ServerManager::SetHostFactory(ServerMode mode, HostFactory factory)
{
    if (factory)
        HostFactories()[mode] = std::move(factory);
    else
        HostFactories().erase(mode);
}

void ServerManager::Awake()
{
    networkInitialized = NetworkCore::Instance().Initialized.Subscribe([this] { OnNetworkInitialized(); });
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void ServerManager::OnNetworkInitialized()
{
    Init();
}

void ServerManager::Init()
{
    const auto& factories = HostFactories();
    // An installed factory wins over the built-in choice: one set for LocalServer replaces the
    // LocalServer class below. A factory that returns null leaves the manager without a host, and
    // Init is skipped.
    if (auto it = factories.find(serverMode); it != factories.end()) {
        serverInstance = it->second();
    } else if (serverMode == ServerMode::LocalServer) {
        serverInstance = std::make_shared<LocalServer>();
    } else if (serverMode == ServerMode::RemoteServer) {
        Engine::Debug::LogError("No host is installed for server mode RemoteServer");
        serverInstance.reset();
    } else {
        Engine::Debug::LogError("Unknown server mode");
        serverInstance.reset();
    }
    if (serverInstance) serverInstance->Init();
}

void ServerManager::Update()
{
    if (serverInstance) serverInstance->Update();
}

void ServerManager::OnApplicationQuit()
{
    if (serverInstance) serverInstance->Shutdown();
}

void ServerManager::OnDisable()
{
    auto& instance = CachedInstance();
    // Clears the cache only for the cached component, so disabling a second manager leaves the
    // first one reachable.
    if (instance.Get() == this) instance = {};
}

} // namespace Corvane::Zandrel
