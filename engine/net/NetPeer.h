#pragma once
// NetPeer: one end of the reliable-UDP messaging layer (ENet underneath).
//
// Nothing runs in the background: the socket is serviced on the caller's thread whenever
// ReadMessage finds its queue empty (or Pump is called), and sends are flushed at once. Every
// happening reaches the owner as an incoming message: data, status changes of connections (status
// byte and reason text) and the layer's own debug, warning and error notices.
//
// Connecting: once the transport connection stands, the connecting side presents its application
// identifier; the accepting side answers and both report Connected, or refuses a different
// identifier ("Wrong application identifier!") and disconnects. A peer that presents nothing within
// the handshake time-out is dropped.
#include "engine/net/NetPeerConfiguration.h"
#include "engine/net/NetTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class NetBuffer;
class NetConnection;
class NetIncomingMessage;
class NetOutgoingMessage;
struct NetEndPoint;

class NetPeer {
public:
    explicit NetPeer(NetPeerConfiguration config);
    virtual ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    const NetPeerConfiguration& Configuration() const;
    NetPeerStatus Status() const;
    // The bound local port (0 while not running).
    uint16_t Port() const;

    // Opens the socket. Starting a running peer only queues a warning notice.
    void Start();
    // Tells every connection the reason, closes them and the socket. Their status changes stay
    // readable afterwards; the peer may be started again.
    void Shutdown(std::string_view reason);

    // The next incoming message, or none. The peer keeps ownership: hand the message back with
    // Recycle (a message not given back is freed with the peer).
    NetIncomingMessage* ReadMessage();
    void Recycle(NetIncomingMessage* message);
    // Services the socket and queues what arrived; returns the number of queued messages.
    size_t Pump();

    std::shared_ptr<NetOutgoingMessage> CreateMessage(size_t initialCapacityBytes = 0);

    // Sends whole bytes of the buffer (LengthBytes()).
    NetSendResult SendMessage(const NetBuffer& message, const std::shared_ptr<NetConnection>& recipient,
                              NetDeliveryMethod method, int sequenceChannel = 0);
    NetSendResult SendMessage(const NetBuffer& message, NetConnection* recipient, NetDeliveryMethod method,
                              int sequenceChannel = 0);

    // Connections that are connected.
    std::vector<std::shared_ptr<NetConnection>> Connections() const;
    int ConnectionsCount() const;

    // ---- without a socket (fuzzing, tests) ----
    // A connection in `status` with no transport behind it: its packets arrive only through
    // InjectPacket, what the peer sends it goes nowhere, and closing it ends it at once.
    std::shared_ptr<NetConnection> AddDetachedConnection(const NetEndPoint& remote, NetConnectionStatus status);
    // Handles the bytes as a packet of the connection that arrived on transport channel `channel`
    // (0: the layer's control packets; n: sequence channel n - 1), as the socket's packets are. A
    // connection that is not one of this peer's drops it.
    void InjectPacket(const std::shared_ptr<NetConnection>& connection, uint8_t channel, const uint8_t* data,
                      size_t size);
    // Queues an incoming message of that type holding the bytes, as the layer queues its notices.
    void InjectMessage(NetIncomingMessageType type, const uint8_t* data, size_t size);

protected:
    std::shared_ptr<NetConnection> ConnectTo(const NetEndPoint& remote);
    void DisconnectConnection(NetConnection& connection, std::string_view reason);

private:
    friend class NetConnection;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
