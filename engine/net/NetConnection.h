#pragma once
// One connection between two peers, owned by the peer that made or accepted it.
#include "engine/NetBuffer.h"
#include "engine/net/NetTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class NetPeer;

class NetConnection : public std::enable_shared_from_this<NetConnection> {
public:
    NetConnection(NetPeer* peer, NetEndPoint remote) : peer_(peer), remote_(std::move(remote)) {}

    const NetEndPoint& RemoteEndPoint() const { return remote_; }
    NetConnectionStatus Status() const { return status_; }
    // The peer this connection belongs to; none once that peer is gone.
    NetPeer* Peer() const { return peer_; }

    // Closes the connection; the remote end receives the reason with its status change.
    void Disconnect(std::string_view reason);
    NetSendResult SendMessage(const NetBuffer& message, NetDeliveryMethod method, int sequenceChannel = 0);

private:
    friend class NetPeer;
    NetPeer* peer_;
    NetEndPoint remote_;
    NetConnectionStatus status_ = NetConnectionStatus::None;
    void* transport_ = nullptr; // the transport's peer while one exists
    std::string remoteReason_;  // reason the remote end gave before it disconnected
    double handshakeDeadline_ = 0;
    bool localDisconnect_ = false;
    bool reported_ = false; // a status change of it has been queued
    std::string localReason_;
};

} // namespace Engine
