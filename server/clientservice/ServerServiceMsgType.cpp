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
    for (const auto& e : Entries)
        if (e.value == type) return e.name;
    return std::nullopt;
}

std::optional<ServerServiceMsgType> ServerServiceMsgTypeFromId(uint16_t id)
{
    for (const auto& e : Entries)
        if (uint16_t(e.value) == id) return e.value;
    return std::nullopt;
}

} // namespace Corvane::Zandrel
