/*
 * Builds one constant table from the name list and answers lookups both ways from it. The network
 * core's id printing goes through the same table.
 */
#include "client/net/ClientServiceMsgType.h"

#include "core/net/NetworkCore.h"

#include <array>
#include <string>

namespace Corvane::Zandrel {

namespace {
constexpr ClientServiceMsgTypeEntry Entries[] = {
#define ZANDREL_MSG_TYPE_ENTRY(name) {#name, ClientServiceMsgType::name},
    ZANDREL_CLIENT_SERVICE_MSG_TYPES(ZANDREL_MSG_TYPE_ENTRY)
#undef ZANDREL_MSG_TYPE_ENTRY
};
} // namespace

std::span<const ClientServiceMsgTypeEntry> ClientServiceMsgTypes()
{
    return Entries;
}

std::optional<std::string_view> ToString(ClientServiceMsgType type)
{
    return MessageIdName(ClientServiceMsgTypes(), type);
}

std::optional<ClientServiceMsgType> ClientServiceMsgTypeFromId(uint16_t id)
{
    return MessageIdFromWire(ClientServiceMsgTypes(), id);
}

void InstallClientServiceMsgTypeNames()
{
    NetworkCore::SetMessageIdNamer([](uint16_t id) -> std::string {
        // The inner dereference needs no test, because an id that matched an entry also has that
        // entry's name.
        if (auto type = ClientServiceMsgTypeFromId(id)) return std::string(*ToString(*type));
        // An unknown id gives an empty string.
        return {};
    });
}

} // namespace Corvane::Zandrel
