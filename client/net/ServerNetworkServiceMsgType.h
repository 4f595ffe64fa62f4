#pragma once
// Ids of the account-service requests on the network: one member per request, in protocol order;
// each value is the CRC-16/ARC of the request's name, carried as an unsigned 16-bit number. The
// five names the game requests share (CreateAccount, Login, Logout, SetUsername, SetUserIcon) have
// the same ids as there.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "client/net/IServerNetworkService.h"
#include "core/net/Crc16.h"

namespace Corvane::Zandrel {

// Every member in list order: ServerNetworkServiceMsgTypes(), ToString, ServerNetworkServiceMsgTypeFromId.
ZANDREL_DECLARE_MESSAGE_IDS(ServerNetworkServiceMsgType, ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS)

} // namespace Corvane::Zandrel
