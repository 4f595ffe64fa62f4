/*
 * Connects ClientService to the network client in both directions: requests leave through the
 * proxy, and replies come back through the handler table that Update drives.
 */
#include "client/net/RemoteServer.h"

#include "client/net/ServerServiceProxy.h"
#include "core/net/NetworkCore.h"
#include "server/clientservice/ClientService.h"
#include "server/host/ServerManager.h"

namespace Corvane::Zandrel {

RemoteServer::RemoteServer() = default;
RemoteServer::~RemoteServer() = default;

void RemoteServer::InstallHostFactory()
{
    ServerManager::SetHostFactory(ServerMode::RemoteServer, [] { return std::make_shared<RemoteServer>(); });
}

void RemoteServer::Init()
{
    // A borrowed pointer to the shared instance; Update and Shutdown do nothing until it is set.
    networkClient = &NetworkCore::Instance();
    serverServiceProxy = std::make_shared<ServerServiceProxy>(networkClient->Client());
    ClientService& clientService = ClientService::Instance();
    clientService.SetServerService(serverServiceProxy);
    NetworkMessageHandlers& table = networkClient->Handlers();
    // Clearing must come before RegisterHandlers, or it would wipe out the readers just added.
    table.ClearHandler();
    clientService.RegisterHandlers(table);
}

void RemoteServer::Update()
{
    if (networkClient) networkClient->GetMessage();
}

void RemoteServer::Shutdown()
{
    if (networkClient) networkClient->Shutdown();
}

} // namespace Corvane::Zandrel
