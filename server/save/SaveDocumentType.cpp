/*
 * Builds document types that keep a save file as plain JSON text, parsing it on reading only to
 * check and compact it.
 */
#include "server/save/SaveDocumentType.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Corvane::Zandrel {

namespace {

SaveDocumentType Untyped(std::string name)
{
    return SaveDocumentType::Of<UntypedSaveDocument>(
        std::move(name), [](const UntypedSaveDocument& doc) { return doc.json; },
        [](std::string_view json) {
            // Malformed text throws here, and an array or a bare number throws on the next line.
            const auto tree = nlohmann::json::parse(json);
            if (!tree.is_object()) throw std::invalid_argument("The document is not a JSON object");
            // dump() without arguments drops whitespace: { "a": 1 } is kept as {"a":1}.
            return std::make_shared<UntypedSaveDocument>(UntypedSaveDocument{tree.dump()});
        });
}

} // namespace

SaveDocumentTypes UntypedDocumentTypes()
{
    return {Untyped("Player"), Untyped("Inventory"), Untyped("State")};
}

} // namespace Corvane::Zandrel
