#pragma once
// A peer that accepts connections (configured with AcceptIncomingConnections).
#include "engine/net/NetPeer.h"

namespace Engine {

class NetServer : public NetPeer {
public:
    explicit NetServer(NetPeerConfiguration config);

    // Sends to every connected peer; Sent when at least one got it.
    NetSendResult SendToAll(const NetBuffer& message, NetDeliveryMethod method, int sequenceChannel = 0);
};

} // namespace Engine
