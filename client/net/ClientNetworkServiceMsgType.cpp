#include "client/net/ClientNetworkServiceMsgType.h"

namespace Corvane::Zandrel {

namespace {
constexpr ClientNetworkServiceMsgTypeEntry Entries[] = {
#define ZANDREL_CLIENT_NETWORK_MSG_TYPE_ENTRY(Name, Params, Args) {#Name, ClientNetworkServiceMsgType::Name},
    ZANDREL_CLIENT_NETWORK_SERVICE_EVENTS(ZANDREL_CLIENT_NETWORK_MSG_TYPE_ENTRY)
#undef ZANDREL_CLIENT_NETWORK_MSG_TYPE_ENTRY
};
} // namespace

std::span<const ClientNetworkServiceMsgTypeEntry> ClientNetworkServiceMsgTypes()
{
    return Entries;
}

std::optional<std::string_view> ToString(ClientNetworkServiceMsgType type)
{
    return MessageIdName(ClientNetworkServiceMsgTypes(), type);
}

std::optional<ClientNetworkServiceMsgType> ClientNetworkServiceMsgTypeFromId(uint16_t id)
{
    return MessageIdFromWire(ClientNetworkServiceMsgTypes(), id);
}

} // namespace Corvane::Zandrel
