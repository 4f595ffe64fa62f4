/*
 * Gives both state messages one wire form and one JSON form through shared templates, so what
 * StateMessageEx writes, StateMessage can read. The flag byte and bit sets come first and the
 * dictionary sections follow, in writing and reading alike. Only loading from JSON is written
 * separately, because the two classes hold different kinds of dictionary.
 */
#include "gamedata/model/StateMessage.h"

#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/DocumentMessageCodec.h"

namespace Corvane::Zandrel {

namespace {

template <class M> void SerializeState(M& message, Engine::NetBuffer& buffer)
{
    DocumentWriteTransaction transaction(buffer);
    // Both Keep calls must come before Run: Serialize clears the dirty set, so a state recorded
    // later could not bring the bits back if writing a section threw.
    transaction.Keep(message);
    DocumentMessageCodec::Keep(transaction, message);
    transaction.Run([&] {
        DeltaMessageCodec::Serialize(message, buffer); // the flag byte and the flagged bit sets; clears the set
        DocumentMessageCodec::WriteSections(message, buffer);
    });
}

template <class M> void DeserializeState(M& message, Engine::NetBuffer& buffer)
{
    // The sections carry no position of their own here; reading starts where the bit sets end, so
    // this order must match SerializeState.
    DeltaMessageCodec::Deserialize(message, buffer);
    DocumentMessageCodec::ReadSections(message, buffer);
}

template <class M> void StateToJson(nlohmann::json& j, const M& message)
{
    DeltaMessageCodec::ToJson(message, j);
    DocumentMessageCodec::SectionsToJson(message, j);
}

} // namespace

void StateMessageEx::Serialize(Engine::NetBuffer& buffer)
{
    SerializeState(*this, buffer);
}

void StateMessageEx::Deserialize(Engine::NetBuffer& buffer)
{
    DeserializeState(*this, buffer);
}

void to_json(nlohmann::json& j, const StateMessageEx& message)
{
    StateToJson(j, message);
}

// The bit sets through their setters, each dictionary present replaced by a new one.
void from_json(const nlohmann::json& j, StateMessageEx& message)
{
    DeltaMessageCodec::FromJson(j, message);
    // The fold over the comma operator runs the lambda once per section, in the order of the
    // Sections tuple.
    std::apply(
        [&](const auto&... section) {
            (
                [&] {
                    using Dict = typename std::remove_cvref_t<decltype(section)>::Dictionary;
                    const auto it = j.find(std::string(section.name));
                    // A section that is absent or null keeps the dictionary the message already
                    // has.
                    if (it != j.end() && !it->is_null())
                        message.*(section.dictionary) = DocumentMessageCodec::DictionaryFromJson<Dict>(*it);
                }(),
                ...);
        },
        StateMessageEx::Sections());
}

void StateMessage::Serialize(Engine::NetBuffer& buffer)
{
    SerializeState(*this, buffer);
}

void StateMessage::Deserialize(Engine::NetBuffer& buffer)
{
    DeserializeState(*this, buffer);
}

void to_json(nlohmann::json& j, const StateMessage& message)
{
    StateToJson(j, message);
}

// The bit sets through their setters; each dictionary present is emptied and refilled.
void from_json(const nlohmann::json& j, StateMessage& message)
{
    DeltaMessageCodec::FromJson(j, message);
    std::apply(
        [&](const auto&... section) {
            (
                [&] {
                    using S = std::remove_cvref_t<decltype(section)>;
                    using Plain = MessageDictionary<typename S::Key, typename S::Message>;
                    const auto it = j.find(std::string(section.name));
                    // This return leaves only the lambda, so the fold goes on with the next
                    // section.
                    if (it == j.end() || it->is_null()) return;
                    // The section is parsed completely into a plain dictionary before the target
                    // is cleared, so JSON that makes the parse throw leaves the target's entries
                    // in place.
                    auto loaded = DocumentMessageCodec::DictionaryFromJson<Plain>(*it);
                    auto& target = message.*(section.dictionary);
                    // Clearing and refilling keeps the same dictionary object, so references held
                    // to it stay valid.
                    target.Clear();
                    target.AddRange(loaded);
                }(),
                ...);
        },
        StateMessage::Sections());
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::StateMessageEx, ::Corvane::Zandrel::DeltaMessage)
{
    ::Corvane::Zandrel::DeltaMessageCodec::Reflect<Corvane::Zandrel::StateMessageEx>(*this);
}

ZANDREL_REFLECT(Corvane::Zandrel::StateMessage, ::Corvane::Zandrel::DeltaMessage)
{
    ::Corvane::Zandrel::DeltaMessageCodec::Reflect<Corvane::Zandrel::StateMessage>(*this);
}
