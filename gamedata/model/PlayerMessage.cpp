/*
 * Handles construction, buffer form, JSON form and reflection of the player's message by passing
 * the scalars to DeltaMessageCodec and folding over the NestedMessages() tuple for the rest.
 * Serialize and Deserialize walk the same tuple in the same order, which is all that keeps the two
 * in step, so reordering the list changes the buffer format. The folds dereference the nested
 * pointers unchecked: the constructor fills them, the setters refuse null and from_json stores
 * only instances it has made.
 */
#include "gamedata/model/PlayerMessage.h"

#include <stdexcept>
#include <string>

#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/DocumentMessageCodec.h"

namespace Corvane::Zandrel {

PlayerMessage::PlayerMessage()
{
    std::apply(
        [this](const auto&... field) {
            ((this->*(field.member) = std::make_shared<typename std::remove_cvref_t<decltype(field)>::Message>()), ...);
        },
        NestedMessages());
}

void PlayerMessage::ThrowNullNested(const char* name)
{
    throw std::invalid_argument(std::string(name) + " must not be null");
}

void PlayerMessage::Serialize(Engine::NetBuffer& buffer)
{
    DocumentWriteTransaction transaction(buffer);
    // Both Keep steps must come before Run, because the writing inside Run clears the set flags; a
    // message kept later would be seen already cleared.
    transaction.Keep(*this);
    std::apply([&](const auto&... field) { (transaction.Keep(*(this->*(field.member))), ...); }, NestedMessages());
    transaction.Run([&] {
        DeltaMessageCodec::Serialize(*this, buffer); // the 32-bit flag word, the flagged scalars; clears the set
        std::apply([&](const auto&... field) { ((this->*(field.member))->Serialize(buffer), ...); }, NestedMessages());
    });
}

void PlayerMessage::Deserialize(Engine::NetBuffer& buffer)
{
    DeltaMessageCodec::Deserialize(*this, buffer);
    std::apply([&](const auto&... field) { ((this->*(field.member))->Deserialize(buffer), ...); }, NestedMessages());
}

void to_json(nlohmann::json& j, const PlayerMessage& message)
{
    DeltaMessageCodec::ToJson(message, j);
    std::apply([&](const auto&... field) { ((j[std::string(field.name)] = *(message.*(field.member))), ...); },
               PlayerMessage::NestedMessages());
}

void from_json(const nlohmann::json& j, PlayerMessage& message)
{
    DeltaMessageCodec::FromJson(j, message);
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using M = typename std::remove_cvref_t<decltype(field)>::Message;
                    const auto it = j.find(std::string(field.name));
                    if (it == j.end() || it->is_null()) return; // keeps the message it has
                    // Reads into a fresh instance, so a throw leaves this field's old message in
                    // place, though fields earlier in the tuple are already replaced. Code still
                    // holding the old pointer does not see the new values, unlike Deserialize,
                    // which updates the nested objects in place.
                    auto nested = std::make_shared<M>();
                    it->get_to(*nested);
                    message.*(field.member) = std::move(nested);
                }(),
                ...);
        },
        PlayerMessage::NestedMessages());
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::PlayerMessage, ::Corvane::Zandrel::DeltaMessage)
{
    using Corvane::Zandrel::PlayerMessage;
    ::Corvane::Zandrel::DeltaMessageCodec::Reflect<PlayerMessage>(*this);
// Registers the getter under the property name, the same text that serves as the JSON key.
#define ZANDREL_DETAIL_PLAYER_NESTED_PROP(Prop, field, M) prop(#Prop, &PlayerMessage::Prop);
    ZANDREL_PLAYER_NESTED(ZANDREL_DETAIL_PLAYER_NESTED_PROP)
#undef ZANDREL_DETAIL_PLAYER_NESTED_PROP
}
