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

// Every member in list order: ServerServiceMsgTypes(), ToString, ServerServiceMsgTypeFromId.
ZANDREL_DECLARE_MESSAGE_IDS(ServerServiceMsgType, ZANDREL_SERVER_SERVICE_OPERATIONS)

} // namespace Corvane::Zandrel
