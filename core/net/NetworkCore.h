#pragma once
// NetworkCore: owner of the game's network client, its configuration, the server end point, the frame
// codec and the handler table. The active server host pumps it once per frame with GetMessage().
#include "core/net/NetworkMessageHandlers.h"
#include "engine/Event.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetPeerConfiguration.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class NetClient;
class NetIncomingMessage;
class NetPeer;
} // namespace Engine

namespace Corvane {
class MessageCodec;
}

namespace Corvane::Zandrel {

class NetworkCore {
public:
    // The application identifier both ends of a connection share.
    static constexpr const char* NetworkID = "Vondle";

    static NetworkCore& Instance();

    NetworkCore();
    ~NetworkCore();
    NetworkCore(const NetworkCore&) = delete;
    NetworkCore& operator=(const NetworkCore&) = delete;

    // The client; none before Init. A later Init replaces it.
    const std::shared_ptr<Engine::NetClient>& Client() const { return client; }
    NetworkMessageHandlers& Handlers() { return handlers; }
    const Engine::NetPeerConfiguration& Config() const { return config; }
    const std::optional<Engine::NetEndPoint>& ServerEndPoint() const { return serverEndPoint; }
    MessageCodec* MessageDecoder() const { return messageDecoder.get(); }

    // Raised at the end of every Init.
    Engine::Event<> Initialized;

    // Creates the client and its codec (local play needs the client only for message buffers).
    void Init();
    // As Init(), for a server at a numeric IPv4 or IPv6 address. An address that is not numeric
    // throws std::invalid_argument("An invalid IP address was specified."); a port outside 0..65535
    // throws std::out_of_range.
    void Init(const std::string& serverHost, int port);
    void Start();
    void Connect();
    void Disconnect();
    void Shutdown();

    // Reads and handles every waiting message. A message that fails (a malformed frame, a throwing
    // handler) is logged and dropped; the others are still handled.
    void GetMessage();
    // Decodes a data message and hands it to the handler of its id.
    void ProcessDataMessage(Engine::NetIncomingMessage& message);

    // The same pump for any peer with its codec and table (a server end uses it too).
    static void PumpMessages(Engine::NetPeer& peer, MessageCodec& codec, NetworkMessageHandlers& table);
    static void ProcessDataMessage(Engine::NetIncomingMessage& message, MessageCodec& codec,
                                   NetworkMessageHandlers& table);

    // Names message ids in log lines; installed by the client layer. An id it gives no name (or every
    // id, while none is installed) is printed as its number.
    using MessageIdNamer = std::function<std::string(uint16_t)>;
    static void SetMessageIdNamer(MessageIdNamer namer);
    static std::string MessageIdName(uint16_t id);

private:
    void CreateClient();

    std::shared_ptr<Engine::NetClient> client;
    std::optional<Engine::NetEndPoint> serverEndPoint;
    Engine::NetPeerConfiguration config;
    NetworkMessageHandlers handlers;
    std::shared_ptr<MessageCodec> messageDecoder;
};

} // namespace Corvane::Zandrel
