/*
 * Expands the list of game operations into request senders, each built from a static writer and a
 * member that sends what it wrote. Both halves take the same arguments, so the writer can also
 * fill a plain buffer with no client involved.
 */
#include "client/net/ServerServiceProxy.h"

#include "engine/net/NetOutgoingMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/MessageArgs.h"
#include "server/clientservice/ServerServiceMsgType.h"

namespace Corvane::Zandrel {

ServerServiceProxy::ServerServiceProxy(std::shared_ptr<Engine::NetClient> client)
    : NetworkServiceProxy(std::move(client))
{
}

// The operation's name picks the enumerator of ServerServiceMsgType as well as the two function
// names, so each listed name must exist there too. Reply plays no part in writing a request. Every
// request goes out ReliableOrdered, which keeps the requests in the order they were sent.
#define ZANDREL_SERVER_PROXY_DEF(Name, Reply, Params, Args)                                                            \
    void ServerServiceProxy::Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params)             \
    {                                                                                                                  \
        MessageArgs::WriteArgs(out, uint16_t(ServerServiceMsgType::Name), std::forward_as_tuple Args);                 \
    }                                                                                                                  \
    void ServerServiceProxy::Name Params                                                                               \
    {                                                                                                                  \
        auto outgoing = CreateMessage();                                                                               \
        Write##Name(*outgoing ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Args);                                                \
        SendMessage(*outgoing, Engine::NetDeliveryMethod::ReliableOrdered);                                            \
    }
ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_PROXY_DEF)
#undef ZANDREL_SERVER_PROXY_DEF

} // namespace Corvane::Zandrel
