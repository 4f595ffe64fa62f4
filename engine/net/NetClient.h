#pragma once
// A peer with one connection, to a server.
#include "engine/net/NetPeer.h"

#include <optional>

namespace Engine {

class NetClient : public NetPeer {
public:
    explicit NetClient(NetPeerConfiguration config);

    // Starts connecting (the status changes tell how it goes). A numeric address only; none when
    // the text is not an address, the peer is not running or a connection already exists.
    std::shared_ptr<NetConnection> Connect(std::string_view host, uint16_t port);
    std::shared_ptr<NetConnection> Connect(const NetEndPoint& remote);
    // Closes the server connection, giving the reason to the server.
    void Disconnect(std::string_view reason);

    std::shared_ptr<NetConnection> ServerConnection() const;
    NetConnectionStatus ConnectionStatus() const;

    NetSendResult SendMessage(const NetBuffer& message, NetDeliveryMethod method, int sequenceChannel = 0);
    using NetPeer::SendMessage;

private:
    std::shared_ptr<NetConnection> server_;
};

} // namespace Engine
