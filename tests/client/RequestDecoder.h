#pragma once
// The server end of the request messages, for test hosts and the fuzz target: reads a request's
// arguments (the message positioned behind its id) in the order and encodings the proxies write
// them, then hands them on. A message that ends early or holds a malformed object throws (the
// buffer's read error, std::invalid_argument, nlohmann::json::exception); a truncated request is
// never handed on.
#include <any>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "client/net/AccountRecords.h"
#include "client/net/CloudRecords.h"
#include "client/net/ServerNetworkServiceMsgType.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/MessageArgs.h"
#include "server/clientservice/ServerServiceMsgType.h"

namespace Corvane::Zandrel::TestHosting {

// Reads the game request with this id and calls the operation on target. False for an id that is
// no game request (nothing is read).
inline bool DecodeGameRequest(uint16_t id, Engine::NetBuffer& in, IServerService& target)
{
    switch (id) {
#define ZANDREL_DECODE_GAME_REQUEST(Name, Reply, Params, Args)                                                         \
    case uint16_t(ServerServiceMsgType::Name): {                                                                       \
        auto values = MessageArgs::ReadArgs<MessageArgs::ValuesOf<void Params>>(in);                                   \
        std::apply([&](const auto&... a) { target.Name(a...); }, values);                                              \
        return true;                                                                                                   \
    }
        ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_DECODE_GAME_REQUEST)
#undef ZANDREL_DECODE_GAME_REQUEST
    }
    return false;
}

// The arguments of each account request as a tuple: AccountRequestArgs::Login is
// std::tuple<std::shared_ptr<AccountArgs>>.
namespace AccountRequestArgs {
#define ZANDREL_ACCOUNT_REQUEST_ARGS(Name, Kind, Params, Args) using Name = MessageArgs::ValuesOf<void Params>;
ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_ACCOUNT_REQUEST_ARGS)
#undef ZANDREL_ACCOUNT_REQUEST_ARGS
} // namespace AccountRequestArgs

struct AccountRequest {
    ServerNetworkServiceMsgType type;
    std::string_view name;
    std::any args; // AccountRequestArgs::<name>

    template <class Tuple> const Tuple& Args() const { return std::any_cast<const Tuple&>(args); }
};

// Reads the account request with this id; none for an id that is no account request.
inline std::optional<AccountRequest> DecodeAccountRequest(uint16_t id, Engine::NetBuffer& in)
{
    switch (id) {
#define ZANDREL_DECODE_ACCOUNT_REQUEST(Name, Kind, Params, Args)                                                       \
    case uint16_t(ServerNetworkServiceMsgType::Name):                                                                  \
        return AccountRequest{ServerNetworkServiceMsgType::Name, #Name,                                                \
                              MessageArgs::ReadArgs<AccountRequestArgs::Name>(in)};
        ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_DECODE_ACCOUNT_REQUEST)
#undef ZANDREL_DECODE_ACCOUNT_REQUEST
    }
    return std::nullopt;
}

} // namespace Corvane::Zandrel::TestHosting
