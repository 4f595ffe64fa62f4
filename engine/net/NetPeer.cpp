/*
 * Puts a message queue and a small handshake on top of ENet. Start opens the host; Pump, or
 * ReadMessage on an empty queue, runs Service, which turns transport events into connection
 * changes and queued messages. After ENet connects, the connecting side sends its application
 * identifier in a Hail, the other side answers with Accept, and both then count as Connected. A
 * message that is read is lent to the caller until Recycle returns it to a pool. Closing sends the
 * reason in a packet of its own, and Finish ends the connection and reports it.
 */
#include "engine/net/NetPeer.h"

#include "engine/NetBuffer.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetIncomingMessage.h"
#include "engine/net/NetOutgoingMessage.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace Engine {

namespace {

// Transport channel 0 carries the layer's own packets; sequence channel n travels on channel n + 1.
constexpr enet_uint8 ControlChannel = 0;
// Both ends shift in the same way: data sent on sequence channel 3 travels on 4 and is turned back
// into 3 by Deliver.
constexpr size_t ChannelCount = 1 + NetPeerConfiguration::SequenceChannels;
// Disconnect data that marks a deliberate close (a time-out carries 0).
constexpr enet_uint32 CloseData = 1;
// Free incoming messages kept for reuse.
constexpr size_t MaxPooledMessages = 64;

// First byte of a packet on channel 0, followed by text: the application identifier for Hail,
// nothing for Accept, the reason for Close. The numbers are sent over the network, so both ends
// must agree on them.
enum class Control : uint8_t { Hail = 1, Accept = 2, Close = 3 };

std::mutex& TransportMutex()
{
    static std::mutex m;
    return m;
}
// Peers that hold ENet, which is initialised once for the whole process; guarded by
// TransportMutex.
int transportUsers = 0;

bool AcquireTransport()
{
    std::lock_guard lock(TransportMutex());
    if (transportUsers == 0 && enet_initialize() != 0) return false;
    ++transportUsers;
    return true;
}

void ReleaseTransport()
{
    std::lock_guard lock(TransportMutex());
    if (transportUsers > 0 && --transportUsers == 0) enet_deinitialize();
}

double Now()
{
    using namespace std::chrono;
    // A steady clock is not moved by changes of the system time, so handshake deadlines hold.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ENet keeps the host in network byte order, so its four bytes are copied as they lie, while the
// port is in host order.
NetEndPoint ToEndPoint(const ENetAddress& address)
{
    NetEndPoint endPoint;
    const auto* b = reinterpret_cast<const uint8_t*>(&address.host);
    endPoint.address.assign(b, b + 4);
    endPoint.port = address.port;
    return endPoint;
}

// Reads four address bytes unconditionally, so callers must rule out IPv6 and other lengths first,
// as Start and ConnectTo do.
ENetAddress ToAddress(const NetEndPoint& endPoint)
{
    ENetAddress address{};
    std::memcpy(&address.host, endPoint.address.data(), 4);
    address.port = endPoint.port;
    return address;
}

} // namespace

// Owns the host and each message on its way from pool to queue to lent and back. The raw peer
// pointers inside connections belong to the host and must be cleared once their slot is reset.
struct NetPeer::Impl {
    static ENetPeer* TransportOf(const NetConnection& connection)
    {
        return static_cast<ENetPeer*>(connection.transport_);
    }

    explicit Impl(NetPeer* owner, NetPeerConfiguration cfg) : self(owner), config(std::move(cfg)) {}

    NetPeer* self;
    NetPeerConfiguration config;
    bool transportAcquired = false;
    ENetHost* host = nullptr;
    NetPeerStatus status = NetPeerStatus::NotRunning;
    uint16_t boundPort = 0;
    std::vector<std::shared_ptr<NetConnection>> connections; // every connection with a transport peer
    std::deque<std::unique_ptr<NetIncomingMessage>> queue;
    std::vector<std::unique_ptr<NetIncomingMessage>> pool;
    // Keyed by the pointer given to the caller, so Recycle can recognise it; messages not returned
    // are freed with the peer.
    std::unordered_map<NetIncomingMessage*, std::unique_ptr<NetIncomingMessage>> lent;

    std::unique_ptr<NetIncomingMessage> NewMessage(NetIncomingMessageType type)
    {
        std::unique_ptr<NetIncomingMessage> m;
        if (!pool.empty()) {
            m = std::move(pool.back());
            pool.pop_back();
        } else {
            m = std::make_unique<NetIncomingMessage>();
        }
        m->messageType_ = type;
        return m;
    }

    void Notice(NetIncomingMessageType type, std::string_view text)
    {
        auto m = NewMessage(type);
        m->Write(text);
        queue.push_back(std::move(m));
    }

    // The status changes at once, but its message waits behind earlier ones, so Status can be
    // ahead of what the application has read.
    void QueueStatus(const std::shared_ptr<NetConnection>& connection, NetConnectionStatus status,
                     std::string_view reason)
    {
        connection->status_ = status;
        connection->reported_ = true;
        auto m = NewMessage(NetIncomingMessageType::StatusChanged);
        m->Write(uint8_t(status));
        m->Write(reason);
        m->sender_ = connection;
        queue.push_back(std::move(m));
    }

    // The transport pointer identifies a connection; once Finish has cleared it, late events for
    // that slot find nothing here.
    std::shared_ptr<NetConnection> Find(ENetPeer* peer) const
    {
        for (const auto& c : connections)
            if (c->transport_ == peer) return c;
        return nullptr;
    }

    // Sends what was queued at once (nothing while the peer has no socket).
    void Flush()
    {
        if (host) enet_host_flush(host);
    }

    // Nothing is sent to a connection without a transport peer.
    bool SendControl(ENetPeer* peer, Control kind, std::string_view text = {})
    {
        if (!peer) return false;
        ENetPacket* packet = enet_packet_create(nullptr, 1 + text.size(), ENET_PACKET_FLAG_RELIABLE);
        if (!packet) return false;
        packet->data[0] = uint8_t(kind);
        if (!text.empty()) std::memcpy(packet->data + 1, text.data(), text.size());
        if (enet_peer_send(peer, ControlChannel, packet) < 0) {
            // ENet takes ownership of a packet only when the send succeeds.
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    // Forgets the transport peer and reports the end of the connection (when anything was reported
    // of it before).
    void Finish(const std::shared_ptr<NetConnection>& connection, std::string_view reason)
    {
        // Callers pass a shared_ptr of their own, not a reference into connections, because the
        // erase below would shift or release that element.
        if (auto* peer = TransportOf(*connection)) peer->data = nullptr;
        // ENet reuses peer slots, so a pointer left here could match a later connection in Find.
        connection->transport_ = nullptr;
        connections.erase(std::remove(connections.begin(), connections.end(), connection), connections.end());
        if (connection->status_ == NetConnectionStatus::Disconnected) return;
        // An incoming connection that fails its handshake was never reported, so it ends without a
        // message.
        if (connection->reported_)
            QueueStatus(connection, NetConnectionStatus::Disconnected, reason);
        else
            connection->status_ = NetConnectionStatus::Disconnected;
    }

    // Tells the remote end why, then closes gracefully: the transport reports the end later.
    void Close(const std::shared_ptr<NetConnection>& connection, std::string_view reason, bool report)
    {
        ENetPeer* peer = TransportOf(*connection);
        const bool listed = std::find(connections.begin(), connections.end(), connection) != connections.end();
        if (!peer && !listed) return;
        // Makes OnDisconnect use the local reason and OnControl ignore a Close that crosses ours
        // on the way.
        connection->localDisconnect_ = true;
        connection->localReason_ = std::string(reason);
        if (!peer) {
            // A connection without a transport ends at once.
            Finish(connection, reason);
            return;
        }
        // Applies while still connecting, and on a second Close while the first waits for queued
        // packets. The reset raises no ENet event, so Finish has to be called here.
        if (peer->state != ENET_PEER_STATE_CONNECTED) {
            enet_peer_reset(peer);
            Finish(connection, reason);
            return;
        }
        SendControl(peer, Control::Close, reason);
        // This disconnect waits until queued packets are sent, so the reason packet must be queued
        // first; a plain disconnect would drop it.
        enet_peer_disconnect_later(peer, CloseData);
        Flush();
        if (report && connection->reported_)
            QueueStatus(connection, NetConnectionStatus::Disconnecting, reason);
        else
            connection->status_ = NetConnectionStatus::Disconnecting;
    }

    void Accept(const std::shared_ptr<NetConnection>& connection)
    {
        QueueStatus(connection, NetConnectionStatus::Connected, "Connected");
    }

    void OnConnect(ENetPeer* peer)
    {
        // Both ends get this event. ConnectTo has already listed an outgoing connection, so one
        // found here is ours and one not found is incoming.
        if (auto connection = Find(peer)) {
            // Our own connect went through: present the application identifier.
            SendControl(peer, Control::Hail, config.AppIdentifier());
            Flush();
            return;
        }
        auto connection = std::make_shared<NetConnection>(self, ToEndPoint(peer->address));
        connection->transport_ = peer;
        // Set directly instead of through QueueStatus: the application hears of an incoming
        // connection only when its Hail is accepted.
        connection->status_ = NetConnectionStatus::RespondedConnect;
        connection->handshakeDeadline_ = Now() + config.HandshakeTimeout();
        peer->data = connection.get();
        // The configured seconds become milliseconds, so 10 gives 10000. Equal minimum and maximum
        // make the limit fixed, and 0 leaves ENet's default for the remaining parameter.
        enet_peer_timeout(peer, 0, enet_uint32(config.ConnectionTimeout() * 1000),
                          enet_uint32(config.ConnectionTimeout() * 1000));
        connections.push_back(connection);
        // Refused only after ENet has connected, since the reason can be sent only over an open
        // connection.
        if (!config.AcceptIncomingConnections()) Close(connection, "Not accepting connections", false);
    }

    void OnControl(const std::shared_ptr<NetConnection>& connection, const uint8_t* data, size_t size)
    {
        if (size < 1) return;
        const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
        // Each known kind returns, so the warning after the switch is for unknown kinds. A byte of
        // 3 followed by the letters Bye is read as Close with the text Bye.
        switch (Control(data[0])) {
        case Control::Hail:
            if (connection->status_ != NetConnectionStatus::RespondedConnect) return;
            if (text != config.AppIdentifier()) {
                Notice(NetIncomingMessageType::WarningMessage, "Refused connection from " +
                                                                   FormatEndPoint(connection->RemoteEndPoint()) +
                                                                   ": wrong application identifier");
                Close(connection, "Wrong application identifier!", false);
                return;
            }
            // The answer and later data use different channels, which ENet does not order against
            // each other, so data can arrive first; Deliver allows for that.
            SendControl(TransportOf(*connection), Control::Accept);
            Flush();
            Accept(connection);
            return;
        case Control::Accept:
            if (connection->status_ == NetConnectionStatus::InitiatedConnect) Accept(connection);
            return;
        case Control::Close: {
            // The remote end is going away: report it now, so the reason cannot be lost with the
            // transport's own disconnect.
            if (connection->localDisconnect_) return;
            ENetPeer* peer = TransportOf(*connection);
            const std::string reason(text.empty() ? "Closed by remote peer" : text);
            // Sends the disconnect and resets the peer without raising an event, so Finish must
            // follow.
            if (peer) enet_peer_disconnect_now(peer, CloseData);
            Finish(connection, reason);
            return;
        }
        }
        Notice(NetIncomingMessageType::WarningMessage,
               "Malformed control packet from " + FormatEndPoint(connection->RemoteEndPoint()));
    }

    void OnReceive(ENetPeer* peer, enet_uint8 channel, ENetPacket* packet)
    {
        if (auto connection = Find(peer)) Deliver(connection, channel, packet->data, packet->dataLength);
    }

    void Deliver(const std::shared_ptr<NetConnection>& connection, enet_uint8 channel, const uint8_t* data, size_t size)
    {
        if (channel == ControlChannel) {
            OnControl(connection, data, size);
            return;
        }
        // Data from the server means it accepted us, even if its answer is still on the way.
        if (connection->status_ == NetConnectionStatus::InitiatedConnect) Accept(connection);
        if (connection->status_ != NetConnectionStatus::Connected) {
            Notice(NetIncomingMessageType::WarningMessage,
                   "Dropped data from unconnected peer " + FormatEndPoint(connection->RemoteEndPoint()));
            return;
        }
        auto m = NewMessage(NetIncomingMessageType::Data);
        m->Write(data, size);
        m->sender_ = connection;
        m->channel_ = int(channel) - 1;
        queue.push_back(std::move(m));
    }

    void OnDisconnect(ENetPeer* peer, enet_uint32 data)
    {
        auto connection = Find(peer);
        if (!connection) return;
        std::string reason;
        // Checked from most to least specific. A close started here keeps its own reason;
        // CloseData without an earlier Close packet gets a general text; otherwise it is a
        // time-out, worded by whether the handshake had completed.
        if (connection->localDisconnect_)
            reason = connection->localReason_;
        else if (data == CloseData)
            reason = "Closed by remote peer";
        else if (connection->status_ == NetConnectionStatus::Connected)
            reason = "Connection timed out";
        else
            reason = "No response from remote host";
        connection->transport_ = nullptr; // the transport has already reset it
        peer->data = nullptr;
        Finish(connection, reason);
    }

    void CheckHandshakes()
    {
        const double now = Now();
        // Collected first because Close can erase from connections, which would break the loop
        // over it.
        std::vector<std::shared_ptr<NetConnection>> late;
        for (const auto& c : connections)
            if (c->status_ == NetConnectionStatus::RespondedConnect && now > c->handshakeDeadline_) late.push_back(c);
        for (const auto& c : late) Close(c, "Handshake timed out", false);
    }

    size_t Service()
    {
        if (!host) return queue.size();
        ENetEvent event;
        for (;;) {
            // A timeout of 0 returns at once when nothing is waiting, so Pump does not wait; the
            // loop handles events until none are left.
            const int r = enet_host_service(host, &event, 0);
            if (r < 0) {
                Notice(NetIncomingMessageType::ErrorMessage, "Socket error while receiving");
                break;
            }
            if (r == 0) break;
            switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                OnConnect(event.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnReceive(event.peer, event.channelID, event.packet);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                OnDisconnect(event.peer, event.data);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
            }
        }
        // Runs after the events, so a Hail already received counts before its deadline is tested.
        CheckHandshakes();
        return queue.size();
    }
};

NetPeer::NetPeer(NetPeerConfiguration config) : impl_(std::make_unique<Impl>(this, std::move(config))) {}

NetPeer::~NetPeer()
{
    if (impl_->host) {
        for (const auto& c : std::vector(impl_->connections)) {
            if (ENetPeer* peer = Impl::TransportOf(*c)) {
                if (peer->state == ENET_PEER_STATE_CONNECTED) {
                    impl_->SendControl(peer, Control::Close, "Peer destroyed");
                    enet_host_flush(impl_->host);
                }
                peer->data = nullptr;
                enet_peer_reset(peer);
            }
            c->transport_ = nullptr;
            c->status_ = NetConnectionStatus::Disconnected;
        }
        enet_host_destroy(impl_->host);
        impl_->host = nullptr;
    }
    // Callers may still hold these connections; with peer_ null, their Disconnect does nothing and
    // SendMessage returns FailedNotConnected.
    for (const auto& c : impl_->connections) c->peer_ = nullptr;
    // Comes after the host is destroyed, because the last user shuts ENet down.
    if (impl_->transportAcquired) ReleaseTransport();
}

const NetPeerConfiguration& NetPeer::Configuration() const
{
    return impl_->config;
}
NetPeerStatus NetPeer::Status() const
{
    return impl_->status;
}
uint16_t NetPeer::Port() const
{
    return impl_->boundPort;
}

void NetPeer::Start()
{
    auto& d = *impl_;
    if (d.status == NetPeerStatus::Running) {
        d.Notice(NetIncomingMessageType::WarningMessage, "Start called on a running peer");
        return;
    }
    // Kept through Shutdown and released by the destructor, so a restart does not count this peer
    // twice.
    if (!d.transportAcquired) {
        if (!AcquireTransport()) {
            d.Notice(NetIncomingMessageType::ErrorMessage, "Network transport could not be initialised");
            return;
        }
        d.transportAcquired = true;
    }
    const bool bind = d.config.AcceptIncomingConnections() || d.config.Port() != 0;
    ENetAddress address{};
    if (bind) {
        auto local = ParseEndPoint(d.config.LocalAddress(), d.config.Port());
        if (!local || IsIPv6(*local)) {
            d.Notice(NetIncomingMessageType::ErrorMessage, "Invalid local address " + d.config.LocalAddress());
            return;
        }
        address = ToAddress(*local);
    }
    // One slot is enough for a peer that only connects out; a second ConnectTo finds none free
    // while the first is in use.
    const size_t peers = d.config.AcceptIncomingConnections() ? size_t(d.config.MaximumConnections()) : 1;
    d.host = enet_host_create(bind ? &address : nullptr, peers, ChannelCount, 0, 0);
    if (!d.host) {
        d.Notice(NetIncomingMessageType::ErrorMessage,
                 "Could not open a socket on " + d.config.LocalAddress() + ":" + std::to_string(d.config.Port()));
        return;
    }
    // With port 0 the system picks one, so the real port is read back from the socket.
    ENetAddress bound{};
    d.boundPort = enet_socket_get_address(d.host->socket, &bound) == 0 ? bound.port : 0;
    d.status = NetPeerStatus::Running;
    d.Notice(NetIncomingMessageType::DebugMessage, bind
                                                       ? "Network peer listening on port " + std::to_string(d.boundPort)
                                                       : std::string("Network peer started"));
}

void NetPeer::Shutdown(std::string_view reason)
{
    auto& d = *impl_;
    if (d.status != NetPeerStatus::Running) return;
    // A copy is walked because Finish erases from connections.
    for (const auto& c : std::vector(d.connections)) {
        if (ENetPeer* peer = Impl::TransportOf(*c)) {
            if (peer->state == ENET_PEER_STATE_CONNECTED) {
                // The close packet alone tells the remote end; a transport disconnect sent right behind
                // it could make the remote end discard it unread.
                d.SendControl(peer, Control::Close, reason);
                enet_host_flush(d.host);
            }
            peer->data = nullptr;
            enet_peer_reset(peer);
            c->transport_ = nullptr;
        }
        c->localDisconnect_ = true;
        c->localReason_ = std::string(reason);
        // No ENet event will follow the reset, so the end is reported here; the queue outlives the
        // host and the message can still be read.
        d.Finish(c, reason);
    }
    enet_host_destroy(d.host);
    d.host = nullptr;
    d.boundPort = 0;
    d.status = NetPeerStatus::NotRunning;
    d.Notice(NetIncomingMessageType::DebugMessage, "Network peer shut down");
}

size_t NetPeer::Pump()
{
    return impl_->Service();
}

NetIncomingMessage* NetPeer::ReadMessage()
{
    auto& d = *impl_;
    // The network is polled only when nothing is queued, so a reading loop empties the queue
    // before it asks ENet again.
    if (d.queue.empty()) d.Service();
    if (d.queue.empty()) return nullptr;
    auto m = std::move(d.queue.front());
    d.queue.pop_front();
    NetIncomingMessage* raw = m.get();
    d.lent.emplace(raw, std::move(m));
    return raw;
}

void NetPeer::Recycle(NetIncomingMessage* message)
{
    auto& d = *impl_;
    auto it = d.lent.find(message);
    // Null, foreign and already returned pointers are not found and are ignored.
    if (it == d.lent.end()) return;
    auto m = std::move(it->second);
    d.lent.erase(it);
    if (d.pool.size() >= MaxPooledMessages) return;
    // Reset drops the reference to the sender, so a pooled message does not keep a closed
    // connection alive.
    m->Reset();
    d.pool.push_back(std::move(m));
}

std::shared_ptr<NetOutgoingMessage> NetPeer::CreateMessage(size_t initialCapacityBytes)
{
    return std::make_shared<NetOutgoingMessage>(initialCapacityBytes);
}

NetSendResult NetPeer::SendMessage(const NetBuffer& message, const std::shared_ptr<NetConnection>& recipient,
                                   NetDeliveryMethod method, int sequenceChannel)
{
    return SendMessage(message, recipient.get(), method, sequenceChannel);
}

NetSendResult NetPeer::SendMessage(const NetBuffer& message, NetConnection* recipient, NetDeliveryMethod method,
                                   int sequenceChannel)
{
    // A bad channel number throws, while the ordinary loss of a connection gives a result.
    if (sequenceChannel < 0 || sequenceChannel >= NetPeerConfiguration::SequenceChannels)
        throw std::out_of_range("Sequence channel out of range");
    auto& d = *impl_;
    if (!recipient || recipient->peer_ != this || recipient->status_ != NetConnectionStatus::Connected || !d.host)
        return NetSendResult::FailedNotConnected;
    ENetPeer* peer = Impl::TransportOf(*recipient);
    if (!peer) return NetSendResult::FailedNotConnected;
    // Unsequenced packets may arrive in any order; flag 0 drops those older than the newest one
    // received on the channel; reliable ones are resent and kept in order per channel.
    enet_uint32 flags = 0;
    switch (method) {
    case NetDeliveryMethod::Unreliable:
        flags = ENET_PACKET_FLAG_UNSEQUENCED;
        break;
    case NetDeliveryMethod::UnreliableSequenced:
        flags = 0;
        break;
    case NetDeliveryMethod::ReliableOrdered:
        flags = ENET_PACKET_FLAG_RELIABLE;
        break;
    }
    // ENet copies the bytes, so the buffer can be changed or sent again right after the call.
    ENetPacket* packet = enet_packet_create(message.Data(), message.LengthBytes(), flags);
    if (!packet) return NetSendResult::Dropped;
    if (enet_peer_send(peer, enet_uint8(sequenceChannel + 1), packet) < 0) {
        enet_packet_destroy(packet);
        return NetSendResult::Dropped;
    }
    enet_host_flush(d.host);
    return NetSendResult::Sent;
}

std::vector<std::shared_ptr<NetConnection>> NetPeer::Connections() const
{
    std::vector<std::shared_ptr<NetConnection>> out;
    for (const auto& c : impl_->connections)
        if (c->status_ == NetConnectionStatus::Connected) out.push_back(c);
    return out;
}

int NetPeer::ConnectionsCount() const
{
    // Counts Connected ones only, so connections in the handshake are left out.
    return int(Connections().size());
}

std::shared_ptr<NetConnection> NetPeer::AddDetachedConnection(const NetEndPoint& remote, NetConnectionStatus status)
{
    // Has no transport: sends fail with FailedNotConnected, while injected packets reach it
    // because it is listed.
    auto connection = std::make_shared<NetConnection>(this, remote);
    connection->status_ = status;
    // It stands as if its earlier status changes had been reported.
    connection->reported_ = status != NetConnectionStatus::None;
    connection->handshakeDeadline_ = Now() + impl_->config.HandshakeTimeout();
    impl_->connections.push_back(connection);
    return connection;
}

void NetPeer::InjectPacket(const std::shared_ptr<NetConnection>& connection, uint8_t channel, const uint8_t* data,
                           size_t size)
{
    auto& d = *impl_;
    if (!connection || std::find(d.connections.begin(), d.connections.end(), connection) == d.connections.end()) return;
    d.Deliver(connection, channel, data, size);
}

void NetPeer::InjectMessage(NetIncomingMessageType type, const uint8_t* data, size_t size)
{
    auto m = impl_->NewMessage(type);
    m->Write(data, size);
    impl_->queue.push_back(std::move(m));
}

std::shared_ptr<NetConnection> NetPeer::ConnectTo(const NetEndPoint& remote)
{
    auto& d = *impl_;
    if (d.status != NetPeerStatus::Running) {
        d.Notice(NetIncomingMessageType::WarningMessage, "Connect called on a peer that is not running");
        return nullptr;
    }
    auto connection = std::make_shared<NetConnection>(this, remote);
    if (IsIPv6(remote) || remote.address.size() != 4) {
        const char* reason = "IPv6 is not supported by this transport";
        d.Notice(NetIncomingMessageType::ErrorMessage, reason);
        // The failure is told through the usual pair of status changes, and the connection is not
        // listed, so no later event touches it.
        d.QueueStatus(connection, NetConnectionStatus::InitiatedConnect, "Locally requested connect");
        d.QueueStatus(connection, NetConnectionStatus::Disconnected, reason);
        return connection;
    }
    const ENetAddress address = ToAddress(remote);
    ENetPeer* peer = enet_host_connect(d.host, &address, ChannelCount, 0);
    if (!peer) {
        d.Notice(NetIncomingMessageType::WarningMessage, "No free connection slot for " + FormatEndPoint(remote));
        return nullptr;
    }
    const auto timeoutMs = enet_uint32(d.config.ConnectionTimeout() * 1000);
    enet_peer_timeout(peer, 0, timeoutMs, timeoutMs);
    // Find matches by this pointer, so it must be set before the next Service handles the connect
    // event.
    connection->transport_ = peer;
    peer->data = connection.get();
    d.connections.push_back(connection);
    d.QueueStatus(connection, NetConnectionStatus::InitiatedConnect, "Locally requested connect");
    enet_host_flush(d.host);
    return connection;
}

void NetPeer::DisconnectConnection(NetConnection& connection, std::string_view reason)
{
    auto& d = *impl_;
    if (connection.peer_ != this) return;
    // Keeps the connection alive while Finish takes it out of the list; it must already be owned
    // by a shared_ptr.
    auto shared = connection.shared_from_this();
    if (!Impl::TransportOf(connection)) {
        d.Notice(NetIncomingMessageType::WarningMessage, "Disconnect called on a connection that is not open");
        return;
    }
    d.Close(shared, reason, true);
}

void NetConnection::Disconnect(std::string_view reason)
{
    if (peer_) peer_->DisconnectConnection(*this, reason);
}

NetSendResult NetConnection::SendMessage(const NetBuffer& message, NetDeliveryMethod method, int sequenceChannel)
{
    if (!peer_) return NetSendResult::FailedNotConnected;
    return peer_->SendMessage(message, this, method, sequenceChannel);
}

} // namespace Engine
