/*
 * Forces AcceptIncomingConnections on before the base peer takes its configuration, and broadcasts
 * by sending to each connection that Connections() returns.
 */
#include "engine/net/NetServer.h"

#include "engine/net/NetConnection.h"

namespace Engine {

namespace {
NetPeerConfiguration ServerConfiguration(NetPeerConfiguration config)
{
    config.SetAcceptIncomingConnections(true);
    return config;
}
} // namespace

NetServer::NetServer(NetPeerConfiguration config) : NetPeer(ServerConfiguration(std::move(config))) {}

NetSendResult NetServer::SendToAll(const NetBuffer& message, NetDeliveryMethod method, int sequenceChannel)
{
    // Stays FailedNotConnected when there are no connections or no send returned Sent, even if
    // some returned Dropped.
    NetSendResult result = NetSendResult::FailedNotConnected;
    for (const auto& c : Connections())
        if (SendMessage(message, c, method, sequenceChannel) == NetSendResult::Sent) result = NetSendResult::Sent;
    return result;
}

} // namespace Engine
