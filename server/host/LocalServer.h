#pragma once
// LocalServer: the host of local play. It brings up the in-process server, wraps it in the request
// queue and installs the queue as ClientService's ServerService; each frame it pumps the network
// client and drains the queue.
//
// The in-process server plugs in as a LocalServerSession: the IServerService that the queue wraps
// plus the hooks of its life (init, begin, end, shutdown). The default constructor takes the session
// from the factory installed with SetDefaultSessionFactory. The account service of online play (a
// client-layer piece) plugs in through SetAccountServiceSetup.
#include <functional>
#include <memory>

#include "server/host/IServer.h"

namespace Corvane {
class NetworkMessageHandlers;
}

namespace Corvane::Zandrel {

class ClientService;
class IServerService;
class NetworkCore;
class ServerServiceWrapper;

struct LocalServerSession {
    // The in-process server that runs every request.
    std::shared_ptr<IServerService> service;
    // Takes the facade it answers through, then loads the save, the tables and the time service.
    std::function<void(ClientService&)> init;
    // Starts play (called directly by the start-up flow, not queued).
    std::function<void()> beginGame;
    // At quit: ends play and marks the documents for saving, then writes them and stops the worker.
    std::function<void()> endGame;
    std::function<void()> shutdown;
    // After each drain of the request queue: the documents the requests marked are taken for
    // saving then, once each, and the save worker is woken once.
    std::function<void()> afterRequests;
};

class LocalServer final : public IServer {
public:
    using SessionFactory = std::function<LocalServerSession()>;
    // Creates the account-service proxy over the network client, installs it in the account-service
    // client and returns that client's reader table (or null).
    using AccountServiceSetup = std::function<const NetworkMessageHandlers*(NetworkCore&)>;

    LocalServer();
    explicit LocalServer(LocalServerSession session);
    ~LocalServer() override;

    // In order: takes the network client and the client service; initialises the session; wraps it
    // in a new request queue; sets up the account service; installs the queue as
    // ClientService.ServerService; empties the network client's reader table and adds the
    // account-service readers. With no session, or when the session's init throws, the failure is
    // logged and nothing is installed.
    void Init() override;
    // Pumps the network client, then runs the requests queued since the last frame, then the
    // session's afterRequests.
    void Update() override;
    // Shuts the network client down, then ends play and shuts the session down (only when Init
    // succeeded). Requests still queued are dropped, and from then on Update does nothing.
    void Shutdown() override;

    // Starts play on the session; before a successful Init it logs
    // "BeginGame called on a server that was not initialised" and returns.
    void BeginGame();

    bool IsInitialized() const { return initialized; }
    const std::shared_ptr<ServerServiceWrapper>& Wrapper() const { return serverServiceWrapper; }

    static void SetDefaultSessionFactory(SessionFactory factory);
    static void SetAccountServiceSetup(AccountServiceSetup setup);

private:
    LocalServerSession session;
    std::shared_ptr<ServerServiceWrapper> serverServiceWrapper;
    NetworkCore* networkClient = nullptr;
    bool initialized = false;
    bool stopped = false;
};

} // namespace Corvane::Zandrel
