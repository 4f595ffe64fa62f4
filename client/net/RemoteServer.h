#pragma once
// RemoteServer: the host of network play. Init puts a ServerServiceProxy over the network client
// in place as ClientService's ServerService and makes the game replies' readers the network
// client's reader table; each frame Update pumps the network client, so the replies and pushes that
// arrived are read and raised as ClientService events; Shutdown shuts the network client down.
//
// The account service's readers are not in that table (five ids mean other messages there); a
// process that needs both services at once gives each its own connection.
#include <memory>

#include "server/host/IServer.h"

namespace Corvane::Zandrel {

class NetworkCore;
class ServerServiceProxy;

class RemoteServer final : public IServer {
public:
    RemoteServer();
    ~RemoteServer() override;

    void Init() override;
    void Update() override;
    void Shutdown() override;

    const std::shared_ptr<ServerServiceProxy>& Proxy() const { return serverServiceProxy; }

    // Makes RemoteServer the host that ServerManager creates for the RemoteServer mode.
    static void InstallHostFactory();

private:
    NetworkCore* networkClient = nullptr;
    std::shared_ptr<ServerServiceProxy> serverServiceProxy;
};

} // namespace Corvane::Zandrel
