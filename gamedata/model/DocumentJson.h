#pragma once
// DocumentJson: the JSON save form of the three documents and the two save records, the one place
// the save store reads and writes them.
//
// Compact text; every public property under its name, in declaration order (Player: LastLogin,
// LastLogout, RunGameTime, lastRank, then the eighteen scalars and the nine nested messages; State:
// the ten document-only values, the pending grants as an array of rewards (only while there are
// some), then the nine dictionaries and the two bit sets; Inventory: the ten dictionaries). Enums by
// member name, date-times as ISO 8601 text keeping their kind, absent texts as null, masked
// currencies as plain numbers, dictionaries as objects keyed by the key as text (integer keys in
// decimal), each entry by its message's public properties. Below the documents' own members, every
// object (message, record, dictionary) lists its members in the order of their names as text, as a
// JSON tree (nlohmann::json) keeps them: the text is written directly, with no tree in between, in
// exactly the bytes that tree would dump to. A text that is not UTF-8 does not stop a document from
// being written: each broken sequence becomes U+FFFD (as the tree's replacing dump writes it) and a
// warning is logged for the document.
//
// Loading goes through the documents' public setters, so every loaded value reaches the message
// (whose dirty bits are all set from its construction: the first push after loading sends
// everything). Members absent or null keep the document's defaults; enums are read by name or by
// number. Load into a fresh document: malformed text, a member of the wrong kind, an unknown enum
// name or a dictionary key that is not a whole number in range throws (std::invalid_argument or
// nlohmann::json::exception, both std::exception) with the document possibly half loaded, so the
// caller drops it and takes its fallback.
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Zandrel {

class Player;
class Inventory;
class State;
class Version;
class Metadata;

class DocumentJson {
public:
    static std::string ToJson(const Player& document);
    static std::string ToJson(const Inventory& document);
    static std::string ToJson(const State& document);
    static std::string ToJson(const Version& record);
    static std::string ToJson(const Metadata& record);

    static void FromJson(std::string_view json, Player& document);
    static void FromJson(std::string_view json, Inventory& document);
    static void FromJson(std::string_view json, State& document);
    static void FromJson(std::string_view json, Version& record);
    static void FromJson(std::string_view json, Metadata& record);

    // A new document (or record) loaded from the text; throws as FromJson does.
    template <class D> static std::shared_ptr<D> Load(std::string_view json)
    {
        auto document = std::make_shared<D>();
        FromJson(json, *document);
        return document;
    }
};

} // namespace Corvane::Zandrel
