#pragma once
// ServerNetworkServiceProxy: the requests of the account service. Each one becomes one message (its
// id, then its arguments in parameter order), sent at once; the answers arrive as the messages that
// ClientNetworkService's readers take apart. Besides the operations of IServerNetworkService it
// offers the two ladder requests StartLadderTournament and GetLadderLeaderboard.
#include <memory>

#include "client/net/IServerNetworkService.h"
#include "client/net/NetworkServiceProxy.h"
#include "server/clientservice/ClientService.h"

namespace Corvane::Zandrel {

class ServerNetworkServiceProxy final : public IServerNetworkService, public NetworkServiceProxy {
public:
    explicit ServerNetworkServiceProxy(std::shared_ptr<Engine::NetClient> client);

#define ZANDREL_NETWORK_PROXY_OVERRIDE(Name, Params, Args) void Name Params override;
#define ZANDREL_NETWORK_PROXY_OWN(Name, Params, Args) void Name Params;
#define ZANDREL_NETWORK_PROXY_OP(Name, Kind, Params, Args)                                                             \
    ZANDREL_NETWORK_OP_IF_##Kind(ZANDREL_NETWORK_PROXY_OVERRIDE, Name, Params, Args)                                   \
        ZANDREL_NETWORK_OP_UNLESS_##Kind(ZANDREL_NETWORK_PROXY_OWN, Name, Params, Args)
    ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NETWORK_PROXY_OP)
#undef ZANDREL_NETWORK_PROXY_OP
#undef ZANDREL_NETWORK_PROXY_OWN
#undef ZANDREL_NETWORK_PROXY_OVERRIDE

    // The request messages as they are written before framing.
#define ZANDREL_NETWORK_PROXY_WRITER(Name, Kind, Params, Args)                                                         \
    static void Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params);
    ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NETWORK_PROXY_WRITER)
#undef ZANDREL_NETWORK_PROXY_WRITER
};

} // namespace Corvane::Zandrel
