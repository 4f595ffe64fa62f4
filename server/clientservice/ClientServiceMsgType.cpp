/*
 * Defines the id and name lookups of the client-service messages and gives the network core a
 * namer that returns an empty string for ids outside the list.
 */
#include "server/clientservice/ClientServiceMsgType.h"

#include "core/net/NetworkCore.h"

#include <string>

namespace Corvane::Zandrel {

ZANDREL_DEFINE_MESSAGE_IDS(ClientServiceMsgType, ZANDREL_CLIENT_SERVICE_EVENTS)

void InstallClientServiceMsgTypeNames()
{
    NetworkCore::SetMessageIdNamer([](uint16_t id) -> std::string {
        if (auto type = ClientServiceMsgTypeFromId(id)) return std::string(*ToString(*type));
        return {};
    });
}

} // namespace Corvane::Zandrel
