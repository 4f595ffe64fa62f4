#pragma once
// Wires the network path into the layers below: RemoteServer becomes the host of the RemoteServer
// mode, every LocalServer sets the account service up, and the network client names the ids of the
// messages it receives (game and account replies) in its log lines.
namespace Corvane::Zandrel {

void InstallNetworkServices();

// Only the names of the received message ids.
void InstallReceivedMessageNames();

} // namespace Corvane::Zandrel
