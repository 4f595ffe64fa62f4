/*
 * Carries account messages in both directions. Requests go to whatever ServerService() returns,
 * either the service that was set or a fallback that only logs. Replies are looked up by id in the
 * handlers table, whose reader decodes the arguments and raises the matching event. Readers,
 * writers and registrations expand from one event list, so a new line there reaches all three.
 * InstallLocalServerHook has to run before a local host asks for its setup, since
 * SetUpForLocalServer connects both directions.
 */
#include "client/net/ClientNetworkService.h"

#include <string>
#include <tuple>

#include "client/net/AccountRecords.h"
#include "client/net/CloudRecords.h"
#include "client/net/ServerNetworkServiceProxy.h"
#include "core/net/NetworkCore.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetIncomingMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/MessageArgs.h"
#include "server/host/LocalServer.h"

namespace Corvane::Zandrel {

namespace {

// Where account requests go while no host has set a service: each one is logged and dropped.
class NoAccountService final : public IServerNetworkService {
public:
// Each generated override forwards its arguments as a tuple of references, so nothing is copied
// for a request that is about to be dropped.
#define ZANDREL_NO_ACCOUNT_SERVICE_OP(Name, Params, Args)                                                              \
    void Name Params override                                                                                          \
    {                                                                                                                  \
        Dropped(#Name, std::forward_as_tuple Args);                                                                    \
    }
#define ZANDREL_NO_ACCOUNT_SERVICE(Name, Kind, Params, Args)                                                           \
    ZANDREL_NETWORK_OP_IF_##Kind(ZANDREL_NO_ACCOUNT_SERVICE_OP, Name, Params, Args)
    ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NO_ACCOUNT_SERVICE)
#undef ZANDREL_NO_ACCOUNT_SERVICE
#undef ZANDREL_NO_ACCOUNT_SERVICE_OP

private:
    // The tuple is left unnamed and only the request name is logged, which keeps argument values
    // out of the log.
    template <class Tuple> static void Dropped(const char* request, const Tuple&)
    {
        Engine::Debug::LogWarning(std::string("No account service: ") + request + " dropped");
    }
};

} // namespace

ClientNetworkService& ClientNetworkService::Instance()
{
    // Built on first use and kept until the program exits, so table pointers and handlers that
    // refer to this instance stay valid while the program runs.
    static ClientNetworkService instance;
    return instance;
}

ClientNetworkService::ClientNetworkService() = default;

IServerNetworkService& ClientNetworkService::ServerService()
{
    // The reference is only good while serverService holds that object. SetServerService may
    // destroy the old one, so fetch the service again for each request instead of storing the
    // reference.
    if (serverService) return *serverService;
    static NoAccountService none;
    return none;
}

// The event list supplies both the reader's name and its event's name, so a reader cannot raise
// the event of another message.
#define ZANDREL_CLIENT_NETWORK_SERVICE_READER(Name, Params, Args)                                                      \
    void ClientNetworkService::Name(Engine::NetBuffer& message)                                                        \
    {                                                                                                                  \
        MessageArgs::ReadAndRaise(message, Name##Event);                                                               \
    }
ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(ZANDREL_CLIENT_NETWORK_SERVICE_READER)
#undef ZANDREL_CLIENT_NETWORK_SERVICE_READER

#define ZANDREL_CLIENT_NETWORK_SERVICE_WRITER_DEF(Name, Params, Args)                                                  \
    void ClientNetworkService::Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params)           \
    {                                                                                                                  \
        MessageArgs::WriteArgs(out, uint16_t(ClientNetworkServiceMsgType::Name), std::forward_as_tuple Args);          \
    }
ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(ZANDREL_CLIENT_NETWORK_SERVICE_WRITER_DEF)
#undef ZANDREL_CLIENT_NETWORK_SERVICE_WRITER_DEF

void ClientNetworkService::RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler)
{
    handlers.RegisterHandler(msgType, std::move(handler));
}

void ClientNetworkService::RegisterHandlers()
{
// The handler captures this, so the table must not be used after the service is gone.
#define ZANDREL_CLIENT_NETWORK_SERVICE_REGISTER(Name, Params, Args)                                                    \
    handlers.RegisterHandler(                                                                                          \
        uint16_t(ClientNetworkServiceMsgType::Name), [this](Engine::NetIncomingMessage& message) { Name(message); },   \
        #Name);
    ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(ZANDREL_CLIENT_NETWORK_SERVICE_REGISTER)
#undef ZANDREL_CLIENT_NETWORK_SERVICE_REGISTER
}

const NetworkMessageHandlers* ClientNetworkService::SetUpForLocalServer(NetworkCore& networkCore)
{
    // Each call installs a new proxy over the given network client, replacing the one from an
    // earlier host.
    SetServerService(std::make_shared<ServerNetworkServiceProxy>(networkCore.Client()));
    // Only an empty table is filled. When a second host starts, the readers are already present,
    // and registering them again would replace each one with a warning.
    if (handlers.Count() == 0) RegisterHandlers();
    // The caller gets a pointer to the member table and does not own it.
    return &handlers;
}

void ClientNetworkService::InstallLocalServerHook()
{
    // The lambda looks up the instance when a host calls it, so installing the hook does not
    // itself create the service.
    LocalServer::SetAccountServiceSetup(
        [](NetworkCore& networkCore) { return ClientNetworkService::Instance().SetUpForLocalServer(networkCore); });
}

} // namespace Corvane::Zandrel
