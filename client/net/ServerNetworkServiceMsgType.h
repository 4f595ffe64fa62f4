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

enum class ServerNetworkServiceMsgType : int32_t {
#define ZANDREL_NETWORK_MSG_TYPE(Name, Kind, Params, Args) Name = Crc16Arc(#Name),
    ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NETWORK_MSG_TYPE)
#undef ZANDREL_NETWORK_MSG_TYPE
};

using ServerNetworkServiceMsgTypeEntry = MessageIdEntry<ServerNetworkServiceMsgType>;

// Every member with its name, in protocol order.
std::span<const ServerNetworkServiceMsgTypeEntry> ServerNetworkServiceMsgTypes();
// The member's name, or none for a value that is not a member.
std::optional<std::string_view> ToString(ServerNetworkServiceMsgType type);
// The member with the 16-bit id, or none.
std::optional<ServerNetworkServiceMsgType> ServerNetworkServiceMsgTypeFromId(uint16_t id);

} // namespace Corvane::Zandrel
