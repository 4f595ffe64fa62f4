#pragma once
// Ids of the game requests on the network: one member per operation of IServerService, in slot
// order; each value is the CRC-16/ARC of the operation's name, carried as an unsigned 16-bit number.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/net/Crc16.h"
#include "gamedata/model/IServerService.h"

namespace Corvane::Zandrel {

enum class ServerServiceMsgType : int32_t {
#define ZANDREL_SERVER_MSG_TYPE(Name, Reply, Params, Args) Name = Crc16Arc(#Name),
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_MSG_TYPE)
#undef ZANDREL_SERVER_MSG_TYPE
};

using ServerServiceMsgTypeEntry = MessageIdEntry<ServerServiceMsgType>;

// Every member with its name, in slot order.
std::span<const ServerServiceMsgTypeEntry> ServerServiceMsgTypes();
// The member's name, or none for a value that is not a member.
std::optional<std::string_view> ToString(ServerServiceMsgType type);
// The member with the 16-bit id, or none.
std::optional<ServerServiceMsgType> ServerServiceMsgTypeFromId(uint16_t id);

} // namespace Corvane::Zandrel
