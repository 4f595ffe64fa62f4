#include "server/clientservice/ServerServiceMsgType.h"

namespace Corvane::Zandrel {

namespace {
constexpr ServerServiceMsgTypeEntry Entries[] = {
#define ZANDREL_SERVER_MSG_TYPE_ENTRY(Name, Reply, Params, Args) {#Name, ServerServiceMsgType::Name},
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_MSG_TYPE_ENTRY)
#undef ZANDREL_SERVER_MSG_TYPE_ENTRY
};
} // namespace

std::span<const ServerServiceMsgTypeEntry> ServerServiceMsgTypes()
{
    return Entries;
}

std::optional<std::string_view> ToString(ServerServiceMsgType type)
{
    return MessageIdName(ServerServiceMsgTypes(), type);
}

std::optional<ServerServiceMsgType> ServerServiceMsgTypeFromId(uint16_t id)
{
    return MessageIdFromWire(ServerServiceMsgTypes(), id);
}

} // namespace Corvane::Zandrel
