/*
 * Narrows a general peer to one remembered server connection: Connect stores it in server_, and
 * the other calls act on it or report its state.
 */
#include "engine/net/NetClient.h"

#include "engine/net/NetAddress.h"
#include "engine/net/NetConnection.h"

namespace Engine {

namespace {
NetPeerConfiguration ClientConfiguration(NetPeerConfiguration config)
{
    // The base then opens a host with a single slot and refuses peers that connect to it.
    config.SetAcceptIncomingConnections(false);
    return config;
}
} // namespace

NetClient::NetClient(NetPeerConfiguration config) : NetPeer(ClientConfiguration(std::move(config))) {}

std::shared_ptr<NetConnection> NetClient::Connect(std::string_view host, uint16_t port)
{
    auto remote = ParseEndPoint(host, port);
    if (!remote) return nullptr;
    return Connect(*remote);
}

std::shared_ptr<NetConnection> NetClient::Connect(const NetEndPoint& remote)
{
    // A closed connection stays in server_ until the next successful Connect, so its last status
    // remains readable; one still in progress blocks a new attempt.
    if (server_ && server_->Status() != NetConnectionStatus::Disconnected &&
        server_->Status() != NetConnectionStatus::None)
        return nullptr;
    auto connection = ConnectTo(remote);
    if (connection) server_ = connection;
    return connection;
}

void NetClient::Disconnect(std::string_view reason)
{
    if (server_) DisconnectConnection(*server_, reason);
}

std::shared_ptr<NetConnection> NetClient::ServerConnection() const
{
    if (server_ && server_->Status() == NetConnectionStatus::Connected) return server_;
    return nullptr;
}

NetConnectionStatus NetClient::ConnectionStatus() const
{
    return server_ ? server_->Status() : NetConnectionStatus::Disconnected;
}

NetSendResult NetClient::SendMessage(const NetBuffer& message, NetDeliveryMethod method, int sequenceChannel)
{
    // With no server the base gets null and, for a valid channel, answers FailedNotConnected.
    return NetPeer::SendMessage(message, server_.get(), method, sequenceChannel);
}

} // namespace Engine
