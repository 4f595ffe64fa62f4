#pragma once
// ServerServiceProxy: the game requests of network play. Each operation of IServerService becomes
// one message to the game server (the request's id, then its arguments in parameter order; see
// MessageArgs.h for the encodings), sent at once; the answers arrive later as the reply and push
// messages that ClientService's readers take apart.
#include <memory>

#include "client/net/NetworkServiceProxy.h"
#include "gamedata/model/IServerService.h"
#include "server/clientservice/ClientService.h"

namespace Corvane::Zandrel {

class ServerServiceProxy final : public IServerService, public NetworkServiceProxy {
public:
    explicit ServerServiceProxy(std::shared_ptr<Engine::NetClient> client);

#define ZANDREL_SERVER_PROXY_OP(Name, Reply, Params, Args) void Name Params override;
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_PROXY_OP)
#undef ZANDREL_SERVER_PROXY_OP

    // The request messages as they are written before framing.
#define ZANDREL_SERVER_PROXY_WRITER(Name, Reply, Params, Args)                                                         \
    static void Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params);
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_PROXY_WRITER)
#undef ZANDREL_SERVER_PROXY_WRITER
};

} // namespace Corvane::Zandrel
