/*
 * Turns a list of member pointers into the to_json and from_json pair of a plain record. The
 * macro's FieldsOf builds a tuple of name and member pairs, WriteRecord and ReadRecord fold over
 * it, and WriteMember and ReadMember choose at compile time between enum-keyed maps and everything
 * else. The hooks must sit in the record's own namespace because nlohmann::json finds them by
 * argument-dependent lookup.
 */
#pragma once
// JSON hooks of plain records from one list of their fields (include in source files only: it brings
// in nlohmann::json). In the records' namespace:
//
//   #define F(field) RecordJson::Field(#field, &Rec::field)
//   ZANDREL_RECORD_FIELDS(LevelEndReplyMessage, F(startLevelType), F(rewards), F(battleWinType))
//
// defines to_json and from_json: an object keyed by the field names in the order listed; members
// absent or null keep their defaults. Dictionaries keyed by an enum are objects keyed by the member
// name (a number is read too).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/util/JsonExtension.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel::RecordJson {

template <class T> struct IsEnumMap : std::false_type {
};
// Matches std::map with its default comparator and allocator only. Without this case
// nlohmann::json would write an enum-keyed map as an array of pairs, since the keys are not
// strings.
template <class K, class V> struct IsEnumMap<std::map<K, V>> : std::bool_constant<std::is_enum_v<K>> {
};

// Holds the name as a bare pointer, so the text must outlive the field; the literal made by #field
// does.
template <class Record, class Member> struct RecordField {
    const char* name;
    Member Record::*member;
};
template <class Record, class Member> constexpr RecordField<Record, Member> Field(const char* name, Member Record::*m)
{
    return {name, m};
}

template <class V> void WriteMember(nlohmann::json& j, const char* name, const V& value)
{
    if constexpr (IsEnumMap<V>::value) {
        // Starting from an explicit object makes an empty map come out as {} and not as null.
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value) object[Engine::EnumToString(key)] = item;
        j[name] = std::move(object);
    } else {
        j[name] = value;
    }
}

template <class V> void ReadMember(const nlohmann::json& j, const char* name, V& into)
{
    const auto it = j.find(name);
    // Keeps whatever the record already holds, which is the default only if the record is fresh.
    if (it == j.end() || it->is_null()) return;
    if constexpr (IsEnumMap<V>::value) {
        using K = typename V::key_type;
        using Item = typename V::mapped_type;
        // Entries gather in a separate map that replaces the old one at the end: nothing is
        // merged, and a throw on a bad key or value leaves the member as it was.
        V result;
        for (const auto& [text, item] : it->items()) {
            const std::optional<K> key = Engine::EnumParse<K>(text);
            if (!key) throw std::invalid_argument("Requested value '" + text + "' was not found.");
            Item value{};
            ModelJson::ReadValue(item, name, value);
            // A member's name and its number are different JSON keys that parse to the same enum
            // key, so the later one wins. nlohmann::json walks its objects in key order with
            // digits before letters, so the entry under the name prevails.
            result.insert_or_assign(*key, std::move(value));
        }
        into = std::move(result);
    } else {
        ModelJson::ReadValue(*it, name, into);
    }
}

template <class Record, class Fields> void WriteRecord(nlohmann::json& j, const Record& record, const Fields& fields)
{
    j = nlohmann::json::object();
    std::apply([&](const auto&... f) { (WriteMember(j, f.name, record.*(f.member)), ...); }, fields);
}

template <class Record, class Fields> void ReadRecord(const nlohmann::json& j, Record& record, const Fields& fields)
{
    // Needed because find() on a non-object just returns end(): an array or a number would
    // otherwise pass as a record with all its members absent.
    if (!j.is_object()) throw std::invalid_argument("A record must be read from an object");
    // Members are read in list order straight into the record, so a throw midway leaves the
    // earlier ones already changed.
    std::apply([&](const auto&... f) { (ReadMember(j, f.name, record.*(f.member)), ...); }, fields);
}

} // namespace Corvane::Zandrel::RecordJson

// FieldsOf takes a pointer only to let overloading pick the list by type; it is not dereferenced.
// The Rec alias is what lets F(field) work without naming the class. The hooks are neither inline
// nor static, so use the macro for a given record in one source file only.
#define ZANDREL_RECORD_FIELDS(T, ...)                                                                                  \
    static auto FieldsOf(const T*)                                                                                     \
    {                                                                                                                  \
        using Rec = T;                                                                                                 \
        return std::make_tuple(__VA_ARGS__);                                                                           \
    }                                                                                                                  \
    void to_json(nlohmann::json& j, const T& value)                                                                    \
    {                                                                                                                  \
        ::Corvane::Zandrel::RecordJson::WriteRecord(j, value, FieldsOf(&value));                                       \
    }                                                                                                                  \
    void from_json(const nlohmann::json& j, T& value)                                                                  \
    {                                                                                                                  \
        ::Corvane::Zandrel::RecordJson::ReadRecord(j, value, FieldsOf(&value));                                        \
    }
