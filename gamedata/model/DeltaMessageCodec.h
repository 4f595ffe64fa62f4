/*
 * Turns a message's field tuple into wire, JSON and reflection code by folding over the fields at
 * compile time. MessageFieldCodec chooses the encoding for each declared type; DeltaMessageCodec
 * walks the fields and handles flags, rollback and assignment. Writing reads the storage directly,
 * while both ways of loading go through the setters, so a loaded value that differs marks its
 * dirty bit just as a local change does. Sender and receiver need the same field order, because a
 * value on the wire is identified only by its bit position.
 */
#pragma once
// The code that ZANDREL_MESSAGE_IMPL puts into a message's source file: Serialize, Deserialize, the
// JSON hooks and the reflection table, all driven by the message's field list (DeltaMessage.h).
// Include it from source files only (it brings in nlohmann::json and the buffer encodings).
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/util/JsonExtension.h"
#include "core/records/NetBufferExtension.h"
#include "engine/NetBuffer.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

// How one property type travels on the buffer and in JSON. FromJson names the property in its errors.
template <class Declared> struct MessageFieldCodec {
    using Type = MessageFieldType<Declared>;
    // This general form serves integers, bool and enums; the static_assert in MessageFieldType
    // rejects any other type that has no specialization.
    static void Write(Engine::NetBuffer& b, const typename Type::Storage& v) { NetBufferExtension::WriteValue(b, v); }
    static typename Type::Property Read(Engine::NetBuffer& b)
    {
        return NetBufferExtension::ReadValue<typename Type::Property>(b);
    }
    static void ToJson(nlohmann::json& j, const typename Type::Storage& v) { j = v; }
    // An empty result tells DeltaMessageCodec::FromJson to skip the setter, so a JSON null also
    // leaves the dirty bit and the handlers alone.
    static std::optional<typename Type::Property> FromJson(const nlohmann::json& j, std::string_view name)
    {
        if (j.is_null()) return std::nullopt; // keeps what the message has
        typename Type::Property value{};
        ModelJson::ReadValue(j, name, value);
        return value;
    }
};

// Being [[noreturn]] lets the record codec's Read end its catch block without returning a value.
[[noreturn]] void ThrowTruncatedText();
[[noreturn]] void ThrowMalformedRecord(const char* what);

template <> struct MessageFieldCodec<NullableString> {
    static void Write(Engine::NetBuffer& b, const NullableString& v) { b.Write(v); }
    // Count 0 is the empty text; a count that runs past the end is a cut message.
    static NullableString Read(Engine::NetBuffer& b)
    {
        auto text = b.ReadString();
        // ReadString reports a cut text through an empty optional. Without this check the cut text
        // would pass for an absent one, and the reads after it would go on from a wrong place.
        if (!text) ThrowTruncatedText();
        return text;
    }
    // JSON keeps the difference that the wire loses: an absent text is saved as null and an empty
    // one as "".
    static void ToJson(nlohmann::json& j, const NullableString& v)
    {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    static std::optional<NullableString> FromJson(const nlohmann::json& j, std::string_view)
    {
        // This is a filled outer optional around an absent text, so the setter runs and clears the
        // property. Returning std::nullopt here would mean "skip the field" and keep the old text.
        if (j.is_null()) return NullableString();
        return NullableString(j.get<std::string>());
    }
};

template <> struct MessageFieldCodec<Engine::DateTime> {
    static void Write(Engine::NetBuffer& b, const Engine::DateTime& v) { NetBufferExtension::Write(b, v); }
    static Engine::DateTime Read(Engine::NetBuffer& b) { return NetBufferExtension::ReadDateTime(b); }
    static void ToJson(nlohmann::json& j, const Engine::DateTime& v) { j = v; }
    static std::optional<Engine::DateTime> FromJson(const nlohmann::json& j, std::string_view)
    {
        // A date has no absent state, so null means keep the current one, as for numbers, and not
        // clear it as for texts and records.
        if (j.is_null()) return std::nullopt;
        return j.get<Engine::DateTime>();
    }
};

template <class T> struct MessageFieldCodec<Masked<T>> {
    static void Write(Engine::NetBuffer& b, const ObscuredNumber<T>& v)
    {
        // Unmasked before writing, so the wire form equals that of a plain T. The receiver's
        // setter masks the value again under a key of its own.
        NetBufferExtension::WriteValue(b, v.Value());
    }
    static T Read(Engine::NetBuffer& b) { return NetBufferExtension::ReadValue<T>(b); }
    static void ToJson(nlohmann::json& j, const ObscuredNumber<T>& v) { j = v.Value(); }
    static std::optional<T> FromJson(const nlohmann::json& j, std::string_view name)
    {
        if (j.is_null()) return std::nullopt;
        T value{};
        ModelJson::ReadValue(j, name, value);
        return value;
    }
};

template <class R> struct MessageFieldCodec<std::shared_ptr<R>> {
    static void Write(Engine::NetBuffer& b, const std::shared_ptr<R>& v)
    {
        // A null record whose bit is set must still write its zero length, because the reader
        // expects a document at this place and would otherwise take the next field's bytes for it.
        if (!v) {
            NetBufferExtension::WriteBson(b, {});
            return;
        }
        const std::vector<uint8_t> bson = JsonExtension::ToBson(*v);
        // A document that is too large makes this throw, and the catch in
        // DeltaMessageCodec::Serialize then takes back the fields written before it.
        NetBufferExtension::WriteBson(b, bson);
    }
    // A new record from the document, or none for length 0.
    static std::shared_ptr<R> Read(Engine::NetBuffer& b)
    {
        auto bytes = NetBufferExtension::ReadBson(b);
        if (!bytes) return nullptr;
        // Only the parsing is inside the try. Errors from reading the buffer pass through
        // unchanged, while a bad document or a member of the wrong type becomes a
        // NetBufferReadError like other malformed input.
        try {
            auto record = JsonExtension::FromBson<R>(*bytes);
            return record ? std::make_shared<R>(std::move(*record)) : nullptr;
        } catch (const std::exception& e) {
            ThrowMalformedRecord(e.what());
        }
    }
    static void ToJson(nlohmann::json& j, const std::shared_ptr<R>& v)
    {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    static std::optional<std::shared_ptr<R>> FromJson(const nlohmann::json& j, std::string_view)
    {
        if (j.is_null()) return std::shared_ptr<R>();
        // Filling a new record instead of the present one gives the property a new identity, so
        // the setter sees a change. Other holders of the old pointer keep their values.
        auto record = std::make_shared<R>();
        j.get_to(*record);
        return record;
    }
};

struct DeltaMessageCodec {
    template <class M> static void Serialize(M& m, Engine::NetBuffer& buffer)
    {
        constexpr auto fields = M::ZandrelFields();
        constexpr size_t n = std::tuple_size_v<decltype(fields)>;
        static_assert(n <= 32, "a message has at most 32 properties");
        const auto flags = static_cast<uint32_t>(m.DirtyFlags());
        // Counted in bits, not bytes: a bool takes a single bit, so a message may begin in the
        // middle of a byte.
        const size_t start = buffer.LengthBits();
        try {
            // A message without properties matches neither branch and writes no flag word.
            // PlayerHeartMessage has four properties and so uses one byte: with Amount (bit 0) and
            // RefillStartTime (bit 2) dirty, flags is 1 + 4 = 5 and just those two values follow.
            if constexpr (MarkableObject::FlagWordBits(n) == 8)
                buffer.Write(static_cast<uint8_t>(flags & 0xFFu));
            else if constexpr (MarkableObject::FlagWordBits(n) == 32)
                buffer.Write(static_cast<int32_t>(flags));
            WriteFields(m, buffer, flags, fields, std::make_index_sequence<n>());
        } catch (...) {
            // Cuts off the half-written message, flag word included, so the buffer can still be
            // used for others.
            buffer.SetLengthBits(start);
            throw;
        }
        // Cleared last, since clearing before a write that fails would lose the record of what
        // still has to be sent.
        m.SetDirtyFlags(0);
    }

    template <class M> static void Deserialize(M& m, Engine::NetBuffer& buffer)
    {
        constexpr auto fields = M::ZandrelFields();
        constexpr size_t n = std::tuple_size_v<decltype(fields)>;
        ReadAndApply(m, buffer, fields, std::make_index_sequence<n>());
    }

    // Writes every field, dirty or not, and leaves the dirty set alone: a saved document is the
    // full state and not a delta.
    template <class M> static void ToJson(const M& m, nlohmann::json& j)
    {
        j = nlohmann::json::object();
        std::apply(
            [&](const auto&... field) {
                (MessageFieldCodec<typename std::remove_cvref_t<decltype(field)>::DeclaredType>::ToJson(
                     j[std::string(field.name)], field.StorageOf(m)),
                 ...);
            },
            M::ZandrelFields());
        // The requires test compiles this away for messages that declare no plain fields. Plain
        // fields share the JSON object with the properties and are written second, so a name used
        // twice would overwrite the property's value.
        if constexpr (requires { M::ZandrelPlainFields(); })
            std::apply([&](const auto&... field) { ((j[std::string(field.name)] = m.*(field.member)), ...); },
                       M::ZandrelPlainFields());
    }

    // Members the JSON does not name keep their values; the others go through the setters.
    template <class M> static void FromJson(const nlohmann::json& j, M& m)
    {
        // Without this check, find on an array or a number would return end() for each name, and a
        // wrong document would load without error as if it named nothing.
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a message must be a JSON object", &j);
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        using F = std::remove_cvref_t<decltype(field)>;
                        const auto it = j.find(std::string(field.name));
                        if (it == j.end()) return;
                        // Fields are decoded and set one at a time in list order, so an exception
                        // here leaves the earlier fields already changed, unlike Deserialize,
                        // which decodes everything first.
                        auto value = MessageFieldCodec<typename F::DeclaredType>::FromJson(*it, field.name);
                        if (value) F::Set(m, std::move(*value));
                    }(),
                    ...);
            },
            M::ZandrelFields());
        if constexpr (requires { M::ZandrelPlainFields(); })
            std::apply(
                [&](const auto&... field) {
                    (
                        [&] {
                            const auto it = j.find(std::string(field.name));
                            // Plain fields are written straight into the member, with no dirty bit
                            // and no notification. Null counts as missing.
                            if (it != j.end() && !it->is_null())
                                ModelJson::ReadValue(*it, field.name, m.*(field.member));
                        }(),
                        ...);
                },
                M::ZandrelPlainFields());
    }

    // The reflection entries: one read-write property per field, by name.
    template <class M, class Builder> static void Reflect(Builder& builder)
    {
        // The entries carry the message's own accessors, so a binding that writes by name marks
        // the dirty bit and notifies just as a direct setter call does.
        std::apply(
            [&](const auto&... field) {
                (builder.prop(field.name, std::remove_cvref_t<decltype(field)>::Getter,
                              std::remove_cvref_t<decltype(field)>::Setter),
                 ...);
            },
            M::ZandrelFields());
        // These are registered by member pointer, so a write by name changes the value and nothing
        // else.
        if constexpr (requires { M::ZandrelPlainFields(); })
            std::apply([&](const auto&... field) { (builder.prop(field.name, field.member), ...); },
                       M::ZandrelPlainFields());
    }

private:
    template <class M, class Fields, size_t... I>
    static void WriteFields(const M& m, Engine::NetBuffer& buffer, uint32_t flags, const Fields& fields,
                            std::index_sequence<I...>)
    {
        (
            [&] {
                using F = std::tuple_element_t<I, Fields>;
                // The comma fold runs from left to right, which puts the values on the wire in bit
                // order. ReadAndApply relies on the same order.
                if ((flags >> I) & 1u) MessageFieldCodec<typename F::DeclaredType>::Write(buffer, F::StorageOf(m));
            }(),
            ...);
        (void)fields;
        (void)flags;
    }

    template <class M, class Fields, size_t... I>
    static void ReadAndApply(M& m, Engine::NetBuffer& buffer, const Fields&, std::index_sequence<I...>)
    {
        constexpr size_t n = sizeof...(I);
        const size_t start = buffer.Position();
        // An optional for each field tells a value that was not sent from one sent as zero or
        // false. For a text it wraps a second optional, so an absent text that was read still
        // counts as sent.
        std::tuple<std::optional<typename std::tuple_element_t<I, Fields>::Property>...> values;
        try {
            uint32_t flags = 0;
            // The width must be chosen by the same FlagWordBits test as in Serialize, or each
            // later read would start at the wrong bit.
            if constexpr (MarkableObject::FlagWordBits(n) == 8)
                flags = buffer.ReadByte();
            else if constexpr (MarkableObject::FlagWordBits(n) == 32)
                flags = static_cast<uint32_t>(buffer.ReadInt32());
            (void)flags;
            (
                [&] {
                    using F = std::tuple_element_t<I, Fields>;
                    if ((flags >> I) & 1u)
                        std::get<I>(values).emplace(MessageFieldCodec<typename F::DeclaredType>::Read(buffer));
                }(),
                ...);
        } catch (...) {
            // Goes back to the start of the flag word, so after a failed read the caller finds the
            // buffer where it was.
            buffer.SetPosition(start);
            throw;
        }
        (
            [&] {
                using F = std::tuple_element_t<I, Fields>;
                // All reads have succeeded by now, so a cut buffer cannot leave the message half
                // assigned. The setters run in bit order and notify at once: with flags 5, a
                // handler called for Amount still sees the old RefillStartTime.
                if (std::get<I>(values)) F::Set(m, std::move(*std::get<I>(values)));
            }(),
            ...);
    }
};

} // namespace Corvane::Zandrel

// In the message's source file, at global scope: Serialize, Deserialize, the JSON hooks and the
// reflection table. Extra statements for the table (e.g. implements<IMissionMessage>();) may follow.
#define ZANDREL_MESSAGE_IMPL(Cls, ...)                                                                                 \
    void Cls::Serialize(::Engine::NetBuffer& buffer)                                                                   \
    {                                                                                                                  \
        ::Corvane::Zandrel::DeltaMessageCodec::Serialize(*this, buffer);                                               \
    }                                                                                                                  \
    void Cls::Deserialize(::Engine::NetBuffer& buffer)                                                                 \
    {                                                                                                                  \
        ::Corvane::Zandrel::DeltaMessageCodec::Deserialize(*this, buffer);                                             \
    }                                                                                                                  \
    namespace Corvane::Zandrel {                                                                                       \
    void to_json(::nlohmann::json& j, const Cls& message)                                                              \
    {                                                                                                                  \
        ::Corvane::Zandrel::DeltaMessageCodec::ToJson(message, j);                                                     \
    }                                                                                                                  \
    void from_json(const ::nlohmann::json& j, Cls& message)                                                            \
    {                                                                                                                  \
        ::Corvane::Zandrel::DeltaMessageCodec::FromJson(j, message);                                                   \
    }                                                                                                                  \
    }                                                                                                                  \
    ZANDREL_REFLECT(Cls, ::Corvane::Zandrel::DeltaMessage)                                                             \
    {                                                                                                                  \
        ::Corvane::Zandrel::DeltaMessageCodec::Reflect<Cls>(*this);                                                    \
        __VA_ARGS__                                                                                                    \
    }
