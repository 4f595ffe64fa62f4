#pragma once
// How the save store sees the documents it keeps: a kind, a name, and the two functions that turn a
// document into its saved JSON text and back. The store never looks inside a document.
//
//   auto playerType = SaveDocumentType::Of<Player>("Player",
//       [](const Player& p) { return ...JSON text... },
//       [](std::string_view json) { return std::make_shared<Player>(...); });
//
// toJson runs on the main thread when the store flushes the marks (once per marked document; the
// worker writes that text); fromJson runs on the main thread while the save is loaded and throws on text it can not
// read (the file then counts as unreadable).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Corvane::Zandrel {

// The five save files, in the order a save pass writes them.
enum class SaveDocKind : int32_t { Player = 0, Inventory = 1, State = 2, Version = 3, Metadata = 4 };
inline constexpr int32_t SaveDocKindCount = 5;

struct SaveDocumentType {
    std::string typeName; // the document's type name, for the trace "Update {0}"
    std::type_index type = typeid(void);
    std::function<std::string(const void* doc)> toJson;
    std::function<std::shared_ptr<void>(std::string_view json)> fromJson;

    explicit operator bool() const { return toJson && fromJson; }

    template <class T>
    static SaveDocumentType Of(std::string name, std::function<std::string(const T&)> write,
                               std::function<std::shared_ptr<T>(std::string_view)> read)
    {
        SaveDocumentType t;
        t.typeName = std::move(name);
        t.type = typeid(T);
        t.toJson = [write = std::move(write)](const void* doc) { return write(*static_cast<const T*>(doc)); };
        t.fromJson = [read = std::move(read)](std::string_view json) -> std::shared_ptr<void> { return read(json); };
        return t;
    }
};

// The three game documents.
struct SaveDocumentTypes {
    SaveDocumentType player;
    SaveDocumentType inventory;
    SaveDocumentType state;
};

// A document kept as its JSON object text, untouched. A store made with no document types uses it
// (the process's store has the typed game documents, GameSaveDocuments).
struct UntypedSaveDocument {
    std::string json; // compact JSON object text
};

// SaveDocumentTypes of UntypedSaveDocument named "Player", "Inventory" and "State". Reading refuses
// text that is not one JSON object.
SaveDocumentTypes UntypedDocumentTypes();

} // namespace Corvane::Zandrel
