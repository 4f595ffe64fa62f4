/*
 * Turns each account request into a message by macro instead of by hand. The operation list is
 * expanded once, giving each entry a static writer that fills a buffer and a member that creates a
 * message, runs the writer and sends it.
 */
#include "client/net/ServerNetworkServiceProxy.h"

#include "client/net/AccountRecords.h"
#include "client/net/CloudRecords.h"
#include "client/net/ServerNetworkServiceMsgType.h"
#include "engine/net/NetOutgoingMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/MessageArgs.h"

namespace Corvane::Zandrel {

ServerNetworkServiceProxy::ServerNetworkServiceProxy(std::shared_ptr<Engine::NetClient> client)
    : NetworkServiceProxy(std::move(client))
{
}

// Params and Args carry their own parentheses, so "std::forward_as_tuple Args" becomes a call. The
// tuple holds references and must be used within that one expression. Kind is ignored here; the
// header uses it to choose between an override and a plain member.
#define ZANDREL_NETWORK_PROXY_DEF(Name, Kind, Params, Args)                                                            \
    void ServerNetworkServiceProxy::Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params)      \
    {                                                                                                                  \
        MessageArgs::WriteArgs(out, uint16_t(ServerNetworkServiceMsgType::Name), std::forward_as_tuple Args);          \
    }                                                                                                                  \
    void ServerNetworkServiceProxy::Name Params                                                                        \
    {                                                                                                                  \
        auto outgoing = CreateMessage();                                                                               \
        Write##Name(*outgoing ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Args);                                                \
        SendMessage(*outgoing, Engine::NetDeliveryMethod::ReliableOrdered);                                            \
    }
ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NETWORK_PROXY_DEF)
#undef ZANDREL_NETWORK_PROXY_DEF

} // namespace Corvane::Zandrel
