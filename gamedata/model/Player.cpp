/*
 * Creates the player's message, rejects null nested messages and serializes the message into a new
 * buffer.
 */
#include "gamedata/model/Player.h"

#include <stdexcept>
#include <string>

#include "engine/net/NetOutgoingMessage.h"
#include "gamedata/model/DocumentMessage.h"

namespace Corvane::Zandrel {

// Nothing replaces this message later, so Message() dereferences it unchecked.
Player::Player() : message(std::make_shared<PlayerMessage>()) {}

void Player::ThrowNull(std::string_view name)
{
    throw std::invalid_argument(std::string(name) + " must not be null");
}

std::shared_ptr<Engine::NetOutgoingMessage> Player::GetMessageBuffer()
{
    auto buffer = CreateDocumentBuffer();
    message->Serialize(*buffer);
    return buffer;
}

} // namespace Corvane::Zandrel
