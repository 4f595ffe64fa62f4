/*
 * Joins the two directions of client and server traffic: requests go out through ServerService(),
 * and answers come back as events. For a network answer, a writer puts down the id and arguments,
 * a handler table picks the reader by id, and the reader takes the arguments and raises the
 * matching event. Readers, writers and registrations are expanded from one event list, so they
 * keep the same names and argument order.
 */
#include "server/clientservice/ClientService.h"

#include <string>
#include <tuple>

#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetIncomingMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/MessageArgs.h"

namespace Corvane::Zandrel {

namespace {

using MessageArgs::ReadAndRaise;
using MessageArgs::WriteArgs;

// Where requests go while no host has set a server service: each one is logged and dropped.
class NoServerService final : public IServerService {
public:
#define ZANDREL_NO_SERVER_SERVICE_OP(Name, Reply, Params, Args)                                                        \
    void Name Params override                                                                                          \
    {                                                                                                                  \
        Dropped(#Name, std::forward_as_tuple Args);                                                                    \
    }
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_NO_SERVER_SERVICE_OP)
#undef ZANDREL_NO_SERVER_SERVICE_OP

private:
    // The tuple holds only references and is never read; it gives each request's arguments a use,
    // whatever their number and types.
    template <class Tuple> static void Dropped(const char* request, const Tuple&)
    {
        Engine::Debug::LogWarning(std::string("No server service: ") + request + " dropped");
    }
};

} // namespace

ClientService& ClientService::Instance()
{
    static ClientService instance;
    return instance;
}

ClientService::ClientService() = default;

IServerService& ClientService::ServerService()
{
    // Callers should fetch the service anew for each request: SetServerService may release the
    // object behind a reference kept from earlier.
    if (serverService) return *serverService;
    static NoServerService none;
    return none;
}

#define ZANDREL_CLIENT_SERVICE_READER(Name, Params, Args)                                                              \
    void ClientService::Name(Engine::NetBuffer& message)                                                               \
    {                                                                                                                  \
        ReadAndRaise(message, Name##Event);                                                                            \
    }
// For example, ReplyLogout(message) reads one LoginResult and raises ReplyLogoutEvent with it. The
// id must already be consumed, or its bits would be read as the result.
ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_READER)
#undef ZANDREL_CLIENT_SERVICE_READER

#define ZANDREL_CLIENT_SERVICE_WRITER_DEF(Name, Params, Args)                                                          \
    void ClientService::Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params)                  \
    {                                                                                                                  \
        WriteArgs(out, ClientServiceMsgId::Name, std::forward_as_tuple Args);                                          \
    }
ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_WRITER_DEF)
#undef ZANDREL_CLIENT_SERVICE_WRITER_DEF

void ClientService::RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler)
{
    handlers.RegisterHandler(msgType, std::move(handler));
}

void ClientService::RegisterHandlers()
{
    RegisterHandlers(handlers);
}

void ClientService::RegisterHandlers(NetworkMessageHandlers& table)
{
// The handlers capture this and may sit in a table owned by someone else, so this ClientService
// must outlive their use there.
#define ZANDREL_CLIENT_SERVICE_REGISTER(Name, Params, Args)                                                            \
    table.RegisterHandler(                                                                                             \
        ClientServiceMsgId::Name, [this](Engine::NetIncomingMessage& message) { Name(message); }, #Name);
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_REGISTER)
#undef ZANDREL_CLIENT_SERVICE_REGISTER
}

} // namespace Corvane::Zandrel
