/*
 * Supplies the outgoing buffer for a document push, from the network client if there is one,
 * otherwise built directly.
 */
#include "gamedata/model/DocumentMessage.h"

#include "core/net/NetworkCore.h"
#include "engine/net/NetClient.h"
#include "engine/net/NetOutgoingMessage.h"

namespace Corvane::Zandrel {

std::shared_ptr<Engine::NetOutgoingMessage> CreateDocumentBuffer()
{
    // The client is looked up on every call and never cached, so one created later is used from
    // the next push.
    if (const auto& client = NetworkCore::Instance().Client()) return client->CreateMessage();
    return std::make_shared<Engine::NetOutgoingMessage>();
}

} // namespace Corvane::Zandrel
