#pragma once
// ClientNetworkService: the client of the account service. Account requests go through
// ServerService() (the proxy over the network client, set by the local host); the replies and pushes
// come back through the events below, raised by the readers of their messages.
//
// From each line of ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS (ClientNetworkServiceMsgType.h) come
//   - the event member  NameEvent          (Engine::Event: listeners called in the order added,
//                                           a raise without listeners does nothing)
//   - the raise         RaiseNameEvent(parameters)
//   - the reader        Name(buffer)       (reads the arguments from a message positioned behind
//                                           its id, then raises the event)
//   - the writer        WriteName(buffer, parameters)  (the id, then the arguments)
// The arguments travel as the game replies' do (ClientService.h); the four push readers hand the
// message itself on, positioned behind the id.
//
// The service keeps its own reader table. It never shares one with the game replies: five names
// have the same id in both services with other arguments.
//
// All of it runs on the main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "client/net/ClientNetworkServiceMsgType.h"
#include "client/net/IServerNetworkService.h"
#include "core/net/NetworkMessageHandlers.h"
#include "engine/Event.h"
#include "server/clientservice/ClientService.h"

namespace Corvane::Zandrel {

class NetworkCore;

class ClientNetworkService {
public:
    static ClientNetworkService& Instance();

    ClientNetworkService();
    ClientNetworkService(const ClientNetworkService&) = delete;
    ClientNetworkService& operator=(const ClientNetworkService&) = delete;

    // Where account requests go. Until a host sets it, a stand-in logs each request as dropped
    // ("No account service: <request> dropped").
    IServerNetworkService& ServerService();
    bool HasServerService() const { return serverService != nullptr; }
    const std::shared_ptr<IServerNetworkService>& ServerServicePtr() const { return serverService; }
    void SetServerService(std::shared_ptr<IServerNetworkService> service) { serverService = std::move(service); }

    // ---- events, raises, readers ----
#define ZANDREL_CLIENT_NETWORK_SERVICE_MEMBERS(Name, Params, Args)                                                     \
    ClientServiceDetail::EventFor<void Params>::type Name##Event;                                                      \
    void Raise##Name##Event Params                                                                                     \
    {                                                                                                                  \
        Name##Event.Raise Args;                                                                                        \
    }                                                                                                                  \
    void Name(Engine::NetBuffer& message);
    ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(ZANDREL_CLIENT_NETWORK_SERVICE_MEMBERS)
#undef ZANDREL_CLIENT_NETWORK_SERVICE_MEMBERS

    // ---- writers of the network messages (the id, then the arguments) ----
#define ZANDREL_CLIENT_NETWORK_SERVICE_WRITER(Name, Params, Args)                                                      \
    static void Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params);
    ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(ZANDREL_CLIENT_NETWORK_SERVICE_WRITER)
#undef ZANDREL_CLIENT_NETWORK_SERVICE_WRITER

    // ---- reader table ----
    // The service's own table from message id to reader; empty until RegisterHandlers().
    NetworkMessageHandlers& Handlers()
    {
        return handlers;
    }
    // A second registration of an id replaces the first with a warning.
    void RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler);
    // Registers the 20 readers under their ids, in protocol order.
    void RegisterHandlers();

    // Sets the local host up to reach the account service: each LocalServer's Init creates a
    // ServerNetworkServiceProxy over the network client, makes it this service's ServerService and
    // adds this service's readers (registered once) to the network client's table.
    static void InstallLocalServerHook();
    // The hook's work for one network client; returns the reader table to add.
    const NetworkMessageHandlers* SetUpForLocalServer(NetworkCore& networkCore);

private:
    std::shared_ptr<IServerNetworkService> serverService;
    NetworkMessageHandlers handlers;
};

} // namespace Corvane::Zandrel
