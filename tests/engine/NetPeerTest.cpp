/*
 * Exercises the network peers by running servers and clients over loopback, all driven from the
 * test's own thread. Peers report through a message queue, which an Inbox copies out and recycles,
 * and PumpUntil drains two peers in turn until a condition holds. The fixture starts a server on a
 * free port and a client beside it; tests that need a different setup build their own peers. One
 * test uses a bare ENet host that stays silent, and the last feeds packets straight into a peer
 * that has no socket, so the handshake rules can be checked case by case.
 */
#include "engine/NetBuffer.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetIncomingMessage.h"
#include "engine/net/NetOutgoingMessage.h"
#include "engine/net/NetServer.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

// A copy of what a message held, needed because the message goes back to its peer once drained.
// Which members are filled depends on the type: status for status changes, bytes for data, and
// text for status reasons and notices.
struct Seen {
    NetIncomingMessageType type = NetIncomingMessageType::Error;
    NetConnectionStatus status = NetConnectionStatus::None;
    std::string text;
    std::vector<uint8_t> bytes;
    std::shared_ptr<NetConnection> sender;
};

// Drains a peer's queue into a list the test can look at.
struct Inbox {
    std::vector<Seen> seen;

    void Drain(NetPeer& peer)
    {
        // A null message means the queue is empty for now, not that the peer has finished, so
        // Drain can be called again and adds to the same list.
        while (NetIncomingMessage* m = peer.ReadMessage()) {
            Seen s;
            s.type = m->MessageType();
            s.sender = m->SenderConnection();
            if (s.type == NetIncomingMessageType::StatusChanged) {
                // A status message holds one status byte and then the reason, so the two reads
                // must stay in this order.
                s.status = NetConnectionStatus(m->ReadByte());
                // An absent reason is stored as an empty text, so tests cannot tell those two
                // apart here.
                s.text = m->ReadString().value_or("");
            } else if (s.type == NetIncomingMessageType::Data) {
                s.bytes = m->ToBytes();
            } else {
                s.text = m->ReadString().value_or("");
            }
            seen.push_back(std::move(s));
            // Comes last, after everything has been copied: a recycled message may be handed out
            // again for the next notice.
            peer.Recycle(m);
        }
    }
    std::vector<NetConnectionStatus> Statuses() const
    {
        std::vector<NetConnectionStatus> out;
        for (const auto& s : seen)
            if (s.type == NetIncomingMessageType::StatusChanged) out.push_back(s.status);
        return out;
    }
    // Searches from the newest entry back, and returns null if the status was never seen. The
    // pointer leads into seen, so it must not be kept across another Drain or a clear.
    const Seen* LastStatus(NetConnectionStatus status) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->type == NetIncomingMessageType::StatusChanged && it->status == status) return &*it;
        return nullptr;
    }
    std::vector<std::vector<uint8_t>> Data() const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& s : seen)
            if (s.type == NetIncomingMessageType::Data) out.push_back(s.bytes);
        return out;
    }
    // The type must match exactly but the text only in part, so a notice can carry addresses or
    // other detail around the words looked for.
    bool HasNotice(NetIncomingMessageType type, const std::string& part) const
    {
        for (const auto& s : seen)
            if (s.type == type && s.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// Pumps both peers until the condition holds or two seconds pass.
bool PumpUntil(NetPeer& a, Inbox& ia, NetPeer& b, Inbox& ib, const std::function<bool()>& done)
{
    // The steady clock is not moved by changes to the system time, so the wait cannot be cut short
    // or stretched by them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        // Both peers are drained in each round, because a handshake or a close needs replies from
        // either side. The condition is tested afterwards and so sees the newest entries.
        ia.Drain(a);
        ib.Drain(b);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last test at the deadline, so false means the condition still does not hold.
    return done();
}

// Binds to loopback and asks for port 0, which lets the system choose a free port. Tests must
// therefore take the port from the server after it has started.
NetPeerConfiguration ServerConfig(const std::string& app = "TestApp")
{
    NetPeerConfiguration config(app);
    config.SetLocalAddress("127.0.0.1");
    config.SetPort(0);
    return config;
}

class NetPeerTest : public ::testing::Test {
protected:
    // The server starts first, and the asserts make sure it has a real port before any test tries
    // to connect. A failed assert here keeps the test body from running.
    void SetUp() override
    {
        server.Start();
        ASSERT_EQ(server.Status(), NetPeerStatus::Running);
        ASSERT_NE(server.Port(), 0);
        client.Start();
    }

    // Returns false if Connect gives no connection or the handshake does not finish in time. It
    // can be called again after a disconnect, and it reads the port anew each time.
    bool ConnectClient()
    {
        if (!client.Connect("127.0.0.1", server.Port())) return false;
        return PumpUntil(client, clientInbox, server, serverInbox, [&] {
            // Both ends have to agree, since one side can reach the connected state before the
            // other has handled its packet.
            return client.ConnectionStatus() == NetConnectionStatus::Connected && server.ConnectionsCount() == 1;
        });
    }

    NetServer server{ServerConfig()};
    NetClient client{NetPeerConfiguration("TestApp")};
    // These lists are not cleared between steps, so a test that connects twice still finds the
    // entries of the first connection.
    Inbox serverInbox, clientInbox;
};

// Lets a test write a payload as a braced list, such as Bytes({1, 2, 3}).
NetBuffer Bytes(std::vector<uint8_t> b)
{
    return NetBuffer::FromBytes(b);
}

} // namespace

TEST_F(NetPeerTest, ConnectsExchangesInOrderAndDisconnectsWithReason)
{
    ASSERT_TRUE(ConnectClient());
    // The client sees its own attempt and then the success. The server side, checked next, reports
    // nothing until the connection is established.
    EXPECT_EQ(clientInbox.Statuses(),
              (std::vector{NetConnectionStatus::InitiatedConnect, NetConnectionStatus::Connected}));
    EXPECT_EQ(serverInbox.Statuses(), (std::vector{NetConnectionStatus::Connected}));

    for (int i = 0; i < 50; ++i) {
        auto out = client.CreateMessage();
        // Each message carries its index, so the comparison after the wait proves order as well as
        // arrival.
        out->Write(int32_t(i));
        ASSERT_EQ(client.SendMessage(*out, NetDeliveryMethod::ReliableOrdered), NetSendResult::Sent);
    }
    ASSERT_TRUE(PumpUntil(client, clientInbox, server, serverInbox, [&] { return serverInbox.Data().size() == 50; }));
    const auto received = serverInbox.Data();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(NetBuffer::FromBytes(received[size_t(i)]).ReadInt32(), i);

    auto connection = server.Connections().at(0);
    EXPECT_EQ(connection->RemoteEndPoint().address, (std::vector<uint8_t>{127, 0, 0, 1}));
    EXPECT_EQ(server.SendMessage(Bytes({1, 2, 3}), connection, NetDeliveryMethod::ReliableOrdered),
              NetSendResult::Sent);
    ASSERT_TRUE(PumpUntil(client, clientInbox, server, serverInbox, [&] { return clientInbox.Data().size() == 1; }));
    EXPECT_EQ(clientInbox.Data()[0], (std::vector<uint8_t>{1, 2, 3}));

    client.Disconnect("Client Disconnect");
    // Waits for the client's state and for the server's message, because the reason has to travel
    // to the server before it can be compared.
    ASSERT_TRUE(PumpUntil(client, clientInbox, server, serverInbox, [&] {
        return client.ConnectionStatus() == NetConnectionStatus::Disconnected &&
               serverInbox.LastStatus(NetConnectionStatus::Disconnected);
    }));
    EXPECT_EQ(serverInbox.LastStatus(NetConnectionStatus::Disconnected)->text, "Client Disconnect");
    EXPECT_EQ(clientInbox.LastStatus(NetConnectionStatus::Disconnected)->text, "Client Disconnect");
    EXPECT_NE(clientInbox.LastStatus(NetConnectionStatus::Disconnecting), nullptr);
    EXPECT_EQ(server.ConnectionsCount(), 0);
    // Sending after the close is reported through the result and does not throw.
    EXPECT_EQ(client.SendMessage(Bytes({1}), NetDeliveryMethod::ReliableOrdered), NetSendResult::FailedNotConnected);
}

TEST_F(NetPeerTest, ServerShutdownTellsClientTheReason)
{
    ASSERT_TRUE(ConnectClient());
    server.Shutdown("Server closing");
    EXPECT_EQ(server.Status(), NetPeerStatus::NotRunning);
    // The server has already stopped, yet it is still pumped: its own Disconnected message is read
    // from the queue during this wait.
    ASSERT_TRUE(PumpUntil(client, clientInbox, server, serverInbox,
                          [&] { return client.ConnectionStatus() == NetConnectionStatus::Disconnected; }));
    EXPECT_EQ(clientInbox.LastStatus(NetConnectionStatus::Disconnected)->text, "Server closing");
    EXPECT_EQ(serverInbox.LastStatus(NetConnectionStatus::Disconnected)->text, "Server closing");

    // The server can be started again and accept a new connection.
    server.Start();
    ASSERT_EQ(server.Status(), NetPeerStatus::Running);
    // The same client connects again without a new Start. The restarted server may have another
    // port, which ConnectClient picks up.
    ASSERT_TRUE(ConnectClient());
}

TEST_F(NetPeerTest, PeerWithAnotherApplicationIdentifierIsRefused)
{
    NetClient stranger(NetPeerConfiguration("OtherApp"));
    stranger.Start();
    Inbox strangerInbox;
    // Connect succeeds here because the identifier is judged during the handshake. The refusal
    // arrives later as a status change with its reason.
    ASSERT_TRUE(stranger.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(PumpUntil(stranger, strangerInbox, server, serverInbox,
                          [&] { return stranger.ConnectionStatus() == NetConnectionStatus::Disconnected; }));
    EXPECT_EQ(strangerInbox.LastStatus(NetConnectionStatus::Disconnected)->text, "Wrong application identifier!");
    EXPECT_EQ(strangerInbox.LastStatus(NetConnectionStatus::Connected), nullptr);
    // The server's program is told of the refusal by a warning alone and gets no status change for
    // a peer that never became connected.
    EXPECT_TRUE(serverInbox.Statuses().empty());
    EXPECT_TRUE(serverInbox.HasNotice(NetIncomingMessageType::WarningMessage, "wrong application identifier"));
    EXPECT_EQ(server.ConnectionsCount(), 0);

    // A client with the right identifier still gets in.
    ASSERT_TRUE(ConnectClient());
}

TEST(NetPeerHandshakeTest, SilentPeerIsDroppedAfterHandshakeTimeout)
{
    auto config = ServerConfig();
    // Kept short so that it runs out well before the two second limit of the loop below.
    config.SetHandshakeTimeout(0.05f);
    NetServer server(config);
    server.Start();
    Inbox serverInbox;

    // A bare transport peer that never presents an application identifier.
    ENetHost* raw = enet_host_create(nullptr, 1, 9, 0, 0);
    ASSERT_NE(raw, nullptr);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = server.Port();
    // This only begins the transport's connect; the result arrives as an event from
    // enet_host_service. The third argument asks for 9 channels, the same number the host was
    // created with.
    ASSERT_NE(enet_host_connect(raw, &address, 9, 0), nullptr);
    bool connected = false, dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!dropped && std::chrono::steady_clock::now() < deadline) {
        // The server has to be pumped as well, or it could neither answer the connect nor notice
        // the timeout.
        serverInbox.Drain(server);
        ENetEvent event;
        // Waits up to one millisecond for an event, which also keeps the outer loop from spinning.
        while (enet_host_service(raw, &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) dropped = true;
            // ENet hands a received packet over to the caller, who has to destroy it.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
    }
    enet_host_destroy(raw);
    // ENet reports a failed connect as a disconnect event too, so this check shows that the
    // transport was up before the server dropped it.
    EXPECT_TRUE(connected);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(server.ConnectionsCount(), 0);
    EXPECT_TRUE(serverInbox.Statuses().empty());
}

TEST(NetPeerMisuseTest, CallsOutOfOrderAreReportedNotFatal)
{
    NetClient client(NetPeerConfiguration("TestApp"));
    Inbox inbox;
    EXPECT_EQ(client.ReadMessage(), nullptr);
    EXPECT_EQ(client.Connect("127.0.0.1", 9), nullptr); // not started
    client.Start();
    client.Start();
    // Text that is not an address fails at once with null. The IPv6 case further down differs: it
    // yields a connection, which then reports its end by a status change.
    EXPECT_EQ(client.Connect("not-an-address", 9), nullptr);
    EXPECT_EQ(client.SendMessage(Bytes({1}), NetDeliveryMethod::ReliableOrdered), NetSendResult::FailedNotConnected);
    client.Disconnect("nothing to close");
    inbox.Drain(client);
    EXPECT_TRUE(inbox.HasNotice(NetIncomingMessageType::WarningMessage, "not running"));
    EXPECT_TRUE(inbox.HasNotice(NetIncomingMessageType::WarningMessage, "running peer"));

    // The transport carries IPv4 only: an IPv6 end point ends in a status change saying so.
    inbox.seen.clear();
    ASSERT_NE(client.Connect("::1", 9), nullptr);
    inbox.Drain(client);
    ASSERT_NE(inbox.LastStatus(NetConnectionStatus::Disconnected), nullptr);
    EXPECT_EQ(inbox.LastStatus(NetConnectionStatus::Disconnected)->text, "IPv6 is not supported by this transport");
    client.Shutdown("done");
    EXPECT_EQ(client.Status(), NetPeerStatus::NotRunning);
}

TEST(NetPeerMisuseTest, RecycledMessagesAreReused)
{
    NetClient client(NetPeerConfiguration("TestApp"));
    client.Start(); // queues a debug notice
    NetIncomingMessage* first = client.ReadMessage();
    ASSERT_NE(first, nullptr);
    client.Recycle(first);
    // If the second call put the message in the pool twice, two later notices could share one
    // object.
    client.Recycle(first); // a second give-back is ignored
    client.Start();        // a warning notice, in the recycled message
    NetIncomingMessage* second = client.ReadMessage();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->MessageType(), NetIncomingMessageType::WarningMessage);
    // A reused message has to start from the beginning, with nothing left of the earlier read
    // position.
    EXPECT_EQ(second->Position(), 0u);
}

// The layer's own packets reach a connection without a socket; each outcome is reported, never fatal.
TEST(NetPeerDetachedTest, ControlPacketsWithoutASocketAreHandledOrDroppedWithANotice)
{
    struct Case {
        const char* name;
        // The connection is placed directly in this state, so a case can start in the middle of a
        // handshake.
        NetConnectionStatus from;
        // Channel 0 carries the layer's control packets; the cases with data use channels 1 and 2.
        uint8_t channel;
        std::string packet;
        // Compared in order and in full, so an additional or repeated message fails the case. An
        // empty list means the packet must pass without any report.
        std::vector<std::pair<NetIncomingMessageType, std::string>> expected; // type, status text or notice
        NetConnectionStatus to;
    };
    using T = NetIncomingMessageType;
    // The first byte is the kind of packet and the rest its content. In these cases 1 is a hail
    // with the application identifier, 2 an accept, and 3 a close with an optional reason. The
    // identifier has to equal the one given to the peer below.
    const std::string hail = std::string("\x01") + "Vondle";
    const Case cases[] = {
        {"hail",
         NetConnectionStatus::RespondedConnect,
         0,
         hail,
         {{T::StatusChanged, "Connected"}},
         NetConnectionStatus::Connected},
        {"hail from another application",
         NetConnectionStatus::RespondedConnect,
         0,
         "\x01Other",
         {{T::WarningMessage, "Refused connection from 10.0.0.1:4000: wrong application identifier"},
          {T::StatusChanged, "Wrong application identifier!"}},
         NetConnectionStatus::Disconnected},
        {"hail twice", NetConnectionStatus::Connected, 0, hail, {}, NetConnectionStatus::Connected},
        {"accept",
         NetConnectionStatus::InitiatedConnect,
         0,
         "\x02",
         {{T::StatusChanged, "Connected"}},
         NetConnectionStatus::Connected},
        {"close with a reason",
         NetConnectionStatus::Connected,
         0,
         "\x03Server full",
         {{T::StatusChanged, "Server full"}},
         NetConnectionStatus::Disconnected},
        {"close without one",
         NetConnectionStatus::Connected,
         0,
         "\x03",
         {{T::StatusChanged, "Closed by remote peer"}},
         NetConnectionStatus::Disconnected},
        {"an unknown kind",
         NetConnectionStatus::Connected,
         0,
         "\x09x",
         {{T::WarningMessage, "Malformed control packet from 10.0.0.1:4000"}},
         NetConnectionStatus::Connected},
        {"an empty packet", NetConnectionStatus::Connected, 0, "", {}, NetConnectionStatus::Connected},
        {"data before the handshake",
         NetConnectionStatus::RespondedConnect,
         1,
         "abc",
         {{T::WarningMessage, "Dropped data from unconnected peer 10.0.0.1:4000"}},
         NetConnectionStatus::RespondedConnect},
        {"data", NetConnectionStatus::Connected, 2, "abc", {{T::Data, "abc"}}, NetConnectionStatus::Connected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new peer that is never started, so no earlier packet or notice can
        // affect it.
        NetPeer peer(NetPeerConfiguration("Vondle"));
        NetEndPoint remote;
        remote.address = {10, 0, 0, 1};
        remote.port = 4000;
        const auto connection = peer.AddDetachedConnection(remote, c.from);
        // The size is passed separately, so the empty packet arrives as zero bytes.
        peer.InjectPacket(connection, c.channel, reinterpret_cast<const uint8_t*>(c.packet.data()), c.packet.size());
        Inbox inbox;
        inbox.Drain(peer);
        std::vector<std::pair<NetIncomingMessageType, std::string>> got;
        for (const auto& s : inbox.seen)
            got.emplace_back(s.type, s.type == T::Data ? std::string(s.bytes.begin(), s.bytes.end()) : s.text);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(connection->Status(), c.to);
        // Only established connections are counted: the one still in RespondedConnect exists but
        // gives 0.
        EXPECT_EQ(peer.ConnectionsCount(), c.to == NetConnectionStatus::Connected ? 1 : 0);
    }
}
