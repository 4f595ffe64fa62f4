#pragma once
// Ids of the messages the client services receive, made from the client service's one list
// (ZANDREL_CLIENT_SERVICE_EVENTS): each id is the CRC-16/ARC of the member's name, carried on the wire
// as an unsigned 16-bit number; names are spelt exactly as the protocol has them (ReplayPowerupItem,
// ReplyBuyHeratCapacity).
#include "core/net/Crc16.h"
#include "server/clientservice/ClientServiceEvents.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Corvane::Zandrel {

// Every member in protocol order: ClientServiceMsgTypes(), ToString, ClientServiceMsgTypeFromId.
ZANDREL_DECLARE_MESSAGE_IDS(ClientServiceMsgType, ZANDREL_CLIENT_SERVICE_EVENTS)

// Lets the network core print message ids by these names.
void InstallClientServiceMsgTypeNames();

} // namespace Corvane::Zandrel
