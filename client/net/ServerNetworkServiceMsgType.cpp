#include "client/net/ServerNetworkServiceMsgType.h"

namespace Corvane::Zandrel {

namespace {
constexpr ServerNetworkServiceMsgTypeEntry Entries[] = {
#define ZANDREL_NETWORK_MSG_TYPE_ENTRY(Name, Kind, Params, Args) {#Name, ServerNetworkServiceMsgType::Name},
    ZANDREL_SERVER_NETWORK_SERVICE_OPERATIONS(ZANDREL_NETWORK_MSG_TYPE_ENTRY)
#undef ZANDREL_NETWORK_MSG_TYPE_ENTRY
};
} // namespace

std::span<const ServerNetworkServiceMsgTypeEntry> ServerNetworkServiceMsgTypes()
{
    return Entries;
}

std::optional<std::string_view> ToString(ServerNetworkServiceMsgType type)
{
    return MessageIdName(ServerNetworkServiceMsgTypes(), type);
}

std::optional<ServerNetworkServiceMsgType> ServerNetworkServiceMsgTypeFromId(uint16_t id)
{
    return MessageIdFromWire(ServerNetworkServiceMsgTypes(), id);
}

} // namespace Corvane::Zandrel
