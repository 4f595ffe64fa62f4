/*
 * Creates request messages and sends them framed through one shared network client, and still
 * works, without sending, when that client is null.
 */
#include "client/net/NetworkServiceProxy.h"

#include "core/net/MessageCodec.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetOutgoingMessage.h"

namespace Corvane::Zandrel {

// The codec takes this->client because the parameter of the same name has been moved from. It
// keeps a raw pointer, so client must stay declared before messageEncoder.
NetworkServiceProxy::NetworkServiceProxy(std::shared_ptr<Engine::NetClient> client)
    : client(std::move(client)), messageEncoder(std::make_unique<MessageCodec>(this->client.get()))
{
}

NetworkServiceProxy::~NetworkServiceProxy() = default;

std::shared_ptr<Engine::NetOutgoingMessage> NetworkServiceProxy::CreateMessage()
{
    if (client) return client->CreateMessage();
    return std::make_shared<Engine::NetOutgoingMessage>();
}

Engine::NetSendResult NetworkServiceProxy::SendMessage(Engine::NetOutgoingMessage& message,
                                                       Engine::NetDeliveryMethod method)
{
    // The message is framed even without a client, so its contents change although the result is
    // FailedNotConnected.
    messageEncoder->EncodeMessage(message);
    if (!client) return Engine::NetSendResult::FailedNotConnected;
    return client->SendMessage(message, method);
}

} // namespace Corvane::Zandrel
