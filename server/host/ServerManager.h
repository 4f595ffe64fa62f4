#pragma once
// ServerManager: the scene component that chooses the server host when the network core has been
// set up, runs it once per frame and shuts it down when the application quits. Its object survives
// scene loads, so one host serves the whole process.
//
// The mode is a scene setting (RemoteServer when the scene sets none). LocalServer is built in; the
// host of online play lives in a higher layer and is installed with SetHostFactory.
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "server/host/ServerMode.h"

namespace Corvane::Zandrel {

class IServer;

class ServerManager : public Engine::Cloneable<ServerManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ServerManager)
    using HostFactory = std::function<std::shared_ptr<IServer>()>;

    // Scene setting.
    ServerMode serverMode = ServerMode::RemoteServer;

    ServerMode Mode() const { return serverMode; }
    const std::shared_ptr<IServer>& ServerInstance() const { return serverInstance; }
    void SetServerInstance(std::shared_ptr<IServer> server) { serverInstance = std::move(server); }

    // The cached component; when it is missing or destroyed, the first active ServerManager of the
    // loaded scenes is cached. None found: logs "Can not find ServerManager instance", returns empty.
    static Engine::Ref<ServerManager> Instance();

    // A root object "ServerManager" with the component set to the mode, for scene recipes.
    static Engine::Ref<ServerManager> CreateObject(ServerMode mode);

    // Replaces the maker of a mode's host (RemoteServer has none until the online layer installs
    // one; an empty factory restores the default).
    static void SetHostFactory(ServerMode mode, HostFactory factory);

    void OnNetworkInitialized();
    // Creates the host for the mode and initialises it. A mode without a host logs
    // "Unknown server mode" (or that no host is installed) and leaves the manager without one.
    void Init();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDisable() override;

private:
    std::shared_ptr<IServer> serverInstance;
    Engine::Subscription networkInitialized;
};

} // namespace Corvane::Zandrel
