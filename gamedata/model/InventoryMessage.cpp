/*
 * Writes and reads the inventory as a series of dictionary sections, for both InventoryMessageEx
 * and InventoryMessage. The two share one writing template, while reading and JSON output go
 * straight to DocumentMessageCodec, which walks the sections.
 */
#include "gamedata/model/InventoryMessage.h"

#include "gamedata/model/DocumentMessageCodec.h"

namespace Corvane::Zandrel {

namespace {

template <class M> void SerializeInventory(M& message, Engine::NetBuffer& buffer)
{
    DocumentWriteTransaction transaction(buffer);
    // The message and its sections are handed to the transaction before Run, because the body
    // passed to Run already alters the message by clearing its flags.
    transaction.Keep(message);
    DocumentMessageCodec::Keep(transaction, message);
    transaction.Run([&] {
        message.SetDirtyFlags(0); // no flag word: the message has no properties of its own
        DocumentMessageCodec::WriteSections(message, buffer);
    });
}

} // namespace

void InventoryMessageEx::Serialize(Engine::NetBuffer& buffer)
{
    SerializeInventory(*this, buffer);
}

void InventoryMessageEx::Deserialize(Engine::NetBuffer& buffer)
{
    // Starts directly with the sections, matching the writer, which puts no flag word in front of
    // them.
    DocumentMessageCodec::ReadSections(*this, buffer);
}

void to_json(nlohmann::json& j, const InventoryMessageEx& message)
{
    // Drops whatever j held and makes it an object before the codec adds the sections to it.
    j = nlohmann::json::object();
    DocumentMessageCodec::SectionsToJson(message, j);
}

void InventoryMessage::Serialize(Engine::NetBuffer& buffer)
{
    SerializeInventory(*this, buffer);
}

void InventoryMessage::Deserialize(Engine::NetBuffer& buffer)
{
    DocumentMessageCodec::ReadSections(*this, buffer);
}

void to_json(nlohmann::json& j, const InventoryMessage& message)
{
    j = nlohmann::json::object();
    DocumentMessageCodec::SectionsToJson(message, j);
}

} // namespace Corvane::Zandrel

// Registers only the name and the DeltaMessage base; the dictionaries are not listed as reflected
// properties here.
ZANDREL_REFLECT(Corvane::Zandrel::InventoryMessageEx, ::Corvane::Zandrel::DeltaMessage)
{
    fullName("Corvane.Zandrel.InventoryMessageEx");
}

ZANDREL_REFLECT(Corvane::Zandrel::InventoryMessage, ::Corvane::Zandrel::DeltaMessage)
{
    fullName("Corvane.Zandrel.InventoryMessage");
}
