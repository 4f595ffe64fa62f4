/*
 * Installs the process-wide hooks that connect the network classes to the host, local server and
 * logging layers.
 */
#include "client/net/NetworkServices.h"

#include <string>

#include "client/net/ClientNetworkService.h"
#include "client/net/ClientNetworkServiceMsgType.h"
#include "server/clientservice/ClientServiceMsgType.h"
#include "client/net/RemoteServer.h"
#include "core/net/NetworkCore.h"

namespace Corvane::Zandrel {

void InstallReceivedMessageNames()
{
    // Game ids are tried first, so an id known to both lists is logged under its game name; an
    // unknown id gives an empty string.
    NetworkCore::SetMessageIdNamer([](uint16_t id) -> std::string {
        if (auto type = ClientServiceMsgTypeFromId(id)) return std::string(*ToString(*type));
        if (auto type = ClientNetworkServiceMsgTypeFromId(id)) return std::string(*ToString(*type));
        return {};
    });
}

void InstallNetworkServices()
{
    RemoteServer::InstallHostFactory();
    ClientNetworkService::InstallLocalServerHook();
    InstallReceivedMessageNames();
}

} // namespace Corvane::Zandrel
