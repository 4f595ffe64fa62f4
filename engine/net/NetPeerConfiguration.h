#pragma once
// Settings of a network peer. Two peers talk only when their application identifiers are equal.
#include <cstdint>
#include <string>

namespace Engine {

class NetPeerConfiguration {
public:
    // Channels a sender may pick (0 to SequenceChannels - 1).
    static constexpr int SequenceChannels = 8;

    explicit NetPeerConfiguration(std::string appIdentifier) : appIdentifier_(std::move(appIdentifier)) {}

    const std::string& AppIdentifier() const { return appIdentifier_; }

    // Local port to bind; 0 lets the system choose (read it back with NetPeer::Port()).
    uint16_t Port() const { return port_; }
    void SetPort(uint16_t port) { port_ = port; }

    // Numeric address to bind to when accepting connections ("0.0.0.0" = every interface).
    const std::string& LocalAddress() const { return localAddress_; }
    void SetLocalAddress(std::string address) { localAddress_ = std::move(address); }

    // Whether the peer should use IPv6 addresses. The transport underneath carries IPv4 only: a
    // connection to an IPv6 end point is refused with a status change that says so.
    bool IPv6Enabled() const { return ipv6_; }
    void SetIPv6Enabled(bool enabled) { ipv6_ = enabled; }

    // Whether remote peers may connect to this one (servers), and how many at a time.
    bool AcceptIncomingConnections() const { return acceptIncoming_; }
    void SetAcceptIncomingConnections(bool accept) { acceptIncoming_ = accept; }
    int MaximumConnections() const { return maximumConnections_; }
    void SetMaximumConnections(int count) { maximumConnections_ = count < 1 ? 1 : count; }

    // Seconds without an answer before a connection is dropped.
    float ConnectionTimeout() const { return connectionTimeout_; }
    void SetConnectionTimeout(float seconds) { connectionTimeout_ = seconds; }
    // Seconds a newly reached remote peer has to present a matching application identifier.
    float HandshakeTimeout() const { return handshakeTimeout_; }
    void SetHandshakeTimeout(float seconds) { handshakeTimeout_ = seconds; }

private:
    std::string appIdentifier_;
    std::string localAddress_ = "0.0.0.0";
    uint16_t port_ = 0;
    bool ipv6_ = false;
    bool acceptIncoming_ = false;
    int maximumConnections_ = 32;
    float connectionTimeout_ = 25.0f;
    float handshakeTimeout_ = 5.0f;
};

} // namespace Engine
