#pragma once
// The code behind the document messages' dictionary sections (DocumentMessage.h): the deltas on the
// message buffer, their reading, the write transaction that keeps a failed push from losing
// changes, and the JSON form of the sections. Include it from source files only.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/records/IMarkable.h"
#include "core/util/JsonExtension.h"
#include "core/records/NetBufferExtension.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/DocumentMessage.h"

namespace Corvane::Zandrel {

// Makes a whole document write all-or-nothing. Before writing, the writer registers every record
// whose dirty bits the write may clear and every snapshot the write may advance; if the write
// throws, Rollback puts them back and cuts the buffer to where it was, so the next push sends the
// same changes again. Commit forgets the saved state.
class DocumentWriteTransaction {
public:
    explicit DocumentWriteTransaction(Engine::NetBuffer& buffer) : buffer_(buffer), start_(buffer.LengthBits()) {}
    DocumentWriteTransaction(const DocumentWriteTransaction&) = delete;
    DocumentWriteTransaction& operator=(const DocumentWriteTransaction&) = delete;

    void Keep(IMarkable& record) { flags_.emplace_back(&record, record.DirtyFlags()); }
    template <class S> void KeepSnapshot(S& snapshot)
    {
        restores_.push_back([&snapshot, copy = snapshot]() mutable { snapshot = std::move(copy); });
    }

    // Runs write; on an exception restores everything kept and rethrows.
    template <class F> void Run(F&& write)
    {
        try {
            std::forward<F>(write)();
        } catch (...) {
            Rollback();
            throw;
        }
    }

private:
    void Rollback()
    {
        buffer_.SetLengthBits(start_);
        for (auto& [record, value] : flags_) record->SetDirtyFlags(value);
        for (auto& restore : restores_) restore();
    }

    Engine::NetBuffer& buffer_;
    size_t start_;
    std::vector<std::pair<IMarkable*, int32_t>> flags_;
    std::vector<std::function<void()>> restores_;
};

struct DocumentMessageCodec {
    // Registers the snapshots and every message of the owner's sections with the transaction.
    template <class Owner> static void Keep(DocumentWriteTransaction& transaction, Owner& owner)
    {
        std::apply(
            [&](const auto&... section) {
                (
                    [&] {
                        transaction.KeepSnapshot(owner.*(section.snapshot));
                        for (const auto& entry : owner.*(section.dictionary))
                            if (entry.second) transaction.Keep(*entry.second);
                    }(),
                    ...);
            },
            Owner::Sections());
    }

    // One message dictionary delta per section, in list order; each brings its snapshot up to date.
    template <class Owner> static void WriteSections(Owner& owner, Engine::NetBuffer& buffer)
    {
        std::apply(
            [&](const auto&... section) {
                (NetBufferExtension::WriteMessageDictionaryDelta(buffer, owner.*(section.dictionary),
                                                                 owner.*(section.snapshot)),
                 ...);
            },
            Owner::Sections());
    }

    // Applies one delta per section to the existing dictionaries, in list order.
    template <class Owner> static void ReadSections(Owner& owner, Engine::NetBuffer& buffer)
    {
        std::apply(
            [&](const auto&... section) {
                (NetBufferExtension::ReadMessageDictionaryDelta(buffer, owner.*(section.dictionary)), ...);
            },
            Owner::Sections());
    }

    // ---------------------------------------------------------------- JSON

    template <class K> static std::string KeyToText(const K& key)
    {
        if constexpr (std::is_same_v<K, std::string>)
            return key;
        else
            return std::to_string(key);
    }

    // The key back from its text: a text key as it stands, an integer key only from a whole decimal
    // number in range; anything else throws std::invalid_argument("Invalid key " + text).
    template <class K> static K KeyFromText(const std::string& text)
    {
        if constexpr (std::is_same_v<K, std::string>) {
            return text;
        } else {
            static_assert(std::is_integral_v<K>, "dictionary keys are texts or integers");
            K value{};
            const char* first = text.data();
            const char* last = text.data() + text.size();
            auto [end, error] = std::from_chars(first, last, value);
            if (text.empty() || error != std::errc() || end != last) throw std::invalid_argument("Invalid key " + text);
            return value;
        }
    }

    // An object with one member per entry: the key as text, the message by its public properties.
    template <class Dict> static nlohmann::json DictionaryToJson(const Dict& dictionary)
    {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [key, message] : dictionary) {
            nlohmann::json& value = j[KeyToText(key)];
            if (message)
                value = *message;
            else
                value = nullptr;
        }
        return j;
    }

    // A new plain dictionary from that object; each message is created new (all dirty bits set) and
    // loaded through its setters. A member that is no message object throws.
    template <class Dict> static Dict DictionaryFromJson(const nlohmann::json& j)
    {
        using K = typename Dict::key_type;
        using M = typename Dict::mapped_type::element_type;
        if (!j.is_object()) throw std::invalid_argument("A dictionary must be a JSON object");
        Dict dictionary;
        for (const auto& [text, value] : j.items()) {
            if (!value.is_object()) throw std::invalid_argument("The entry " + text + " is not a message object");
            auto message = std::make_shared<M>();
            value.get_to(*message);
            dictionary.emplace(KeyFromText<K>(text), std::move(message));
        }
        return dictionary;
    }

    // Every section under its property name.
    template <class Owner> static void SectionsToJson(const Owner& owner, nlohmann::json& j)
    {
        std::apply(
            [&](const auto&... section) {
                ((j[std::string(section.name)] = DictionaryToJson(owner.*(section.dictionary))), ...);
            },
            Owner::Sections());
    }
};

} // namespace Corvane::Zandrel
