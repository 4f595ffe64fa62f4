// Feeds the messaging layer's own packets (hail, accept, close with its reason) and the incoming
// messages that the network core's pump reads (status changes, the layer's notices, data) as raw
// bytes, with no socket: connections without a transport take the packets. A malformed packet must
// be dropped (a warning notice, or a logged and dropped message), never crash; afterwards every
// message has been read and handed back, and only connected connections count as connections.
//
// Input: one byte with the statuses of the first two connections (low three bits, next three),
// then records of an op byte, a length byte and that many bytes:
//   op % 4 == 0  a packet of connection (op >> 2) % count on transport channel (op >> 4) % 4
//   op % 4 == 1  an incoming message of type (op >> 2) % 8 holding the bytes
//   op % 4 == 2  one more connection, in status (op >> 2) % 6
//   op % 4 == 3  the pump runs now
#include "core/net/MessageCodec.h"
#include "core/net/NetworkCore.h"
#include "core/net/NetworkMessageHandlers.h"
#include "engine/Log.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetIncomingMessage.h"
#include "engine/net/NetPeer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Corvane::MessageCodec;
using Corvane::Zandrel::NetworkCore;
using Corvane::NetworkMessageHandlers;
using Engine::NetConnection;
using Engine::NetConnectionStatus;
using Engine::NetIncomingMessage;
using Engine::NetIncomingMessageType;

void Check(bool ok)
{
    if (!ok) std::abort();
}

constexpr const char* FuzzKey = "FuzzKey";

NetworkMessageHandlers& Handlers()
{
    static NetworkMessageHandlers* table = [] {
        Engine::Debug::SetConsoleOutput(false);
        MessageCodec::SetPublicKey(FuzzKey);
        auto* t = new NetworkMessageHandlers();
        t->RegisterHandler(1, [](NetIncomingMessage& m) {
            m.ReadInt32();
            m.ReadString();
        });
        t->RegisterHandler(2, [](NetIncomingMessage&) {});
        return t;
    }();
    return *table;
}

Engine::NetEndPoint EndPoint(size_t n)
{
    Engine::NetEndPoint endPoint;
    endPoint.address = {10, 0, 0, uint8_t(n)};
    endPoint.port = uint16_t(4000 + n);
    return endPoint;
}

NetConnectionStatus StatusOf(unsigned bits)
{
    return NetConnectionStatus(bits % 6);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NetworkMessageHandlers& table = Handlers();
    if (size < 1) return 0;

    Engine::NetPeer peer{Engine::NetPeerConfiguration(NetworkCore::NetworkID)};
    MessageCodec codec(&peer, FuzzKey);
    std::vector<std::shared_ptr<NetConnection>> connections;
    connections.push_back(peer.AddDetachedConnection(EndPoint(0), StatusOf(data[0] & 7)));
    connections.push_back(peer.AddDetachedConnection(EndPoint(1), StatusOf((data[0] >> 3) & 7)));

    size_t at = 1;
    while (at < size) {
        const uint8_t op = data[at++];
        size_t length = 0;
        if (at < size) {
            length = data[at++];
            length = std::min(length, size - at);
        }
        const uint8_t* bytes = data + at;
        at += length;
        switch (op % 4) {
        case 0:
            peer.InjectPacket(connections[(op >> 2) % connections.size()], uint8_t((op >> 4) % 4), bytes, length);
            break;
        case 1:
            peer.InjectMessage(NetIncomingMessageType((op >> 2) % 8), bytes, length);
            break;
        case 2:
            if (connections.size() < 16)
                connections.push_back(peer.AddDetachedConnection(EndPoint(connections.size()), StatusOf(op >> 2)));
            break;
        case 3:
            NetworkCore::PumpMessages(peer, codec, table);
            break;
        }
    }
    NetworkCore::PumpMessages(peer, codec, table);

    Check(peer.ReadMessage() == nullptr);
    for (const auto& connection : peer.Connections()) Check(connection->Status() == NetConnectionStatus::Connected);
    return 0;
}
