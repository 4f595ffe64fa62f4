#pragma once
// NetworkServiceProxy: what the two request proxies share: the network client they send through
// and the frame codec over it. A request is written into an outgoing message of the client (its
// 16-bit id, then its arguments), framed in place and sent reliably, in order, on the default
// channel, at once and on the calling thread. Nothing checks the connection and the send result is
// dropped: connecting and retrying is the business of the connection controllers.
#include <memory>

#include "engine/net/NetTypes.h"

namespace Engine {
class NetClient;
class NetOutgoingMessage;
} // namespace Engine

namespace Corvane {
class ILogger;
class MessageCodec;
} // namespace Corvane

namespace Corvane::Zandrel {

class NetworkServiceProxy {
public:
    explicit NetworkServiceProxy(std::shared_ptr<Engine::NetClient> client);
    virtual ~NetworkServiceProxy();
    NetworkServiceProxy(const NetworkServiceProxy&) = delete;
    NetworkServiceProxy& operator=(const NetworkServiceProxy&) = delete;

    const std::shared_ptr<Engine::NetClient>& Client() const { return client; }

protected:
    // An outgoing message of the client (a plain one when there is no client).
    std::shared_ptr<Engine::NetOutgoingMessage> CreateMessage();
    // Frames the message in place and hands it to the client; without a client nothing is sent.
    Engine::NetSendResult SendMessage(Engine::NetOutgoingMessage& message, Engine::NetDeliveryMethod method);

    std::shared_ptr<Engine::NetClient> client;
    std::unique_ptr<MessageCodec> messageEncoder;
};

} // namespace Corvane::Zandrel
