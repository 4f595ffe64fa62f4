#pragma once
// The one reader of configuration records (include in source files only: it brings in nlohmann::json).
//
// ReadField(json, value) reads any member type the tables use:
//   bool                 true / false
//   integers             integer numbers within the type's range
//   float, double        any number
//   std::string          a text; null gives ""
//   reflected enums      a member name ("Gold"), a list of flag names ("V1, V3") or an integer
//   BigNumber            a number or an amount text ("1.5K", "2.3B"); null keeps the value
//   Engine::TimeSpan     a time-span text ("01:30:00", "1.00:00:00")
//   std::vector<T>       an array, each item read as T; null gives an empty list
//   std::optional<T>     null gives none; anything else is read as T
//   std::shared_ptr<T>   null gives none; anything else is read into a new T
//   std::map<string, T>  an object, each member read as T
//   described records    an object; each field of the record's field list (RecordFields.h) that the
//                        object names is read, fields it does not name keep their defaults, members
//                        the record does not have are ignored
//   anything else        the type's own nlohmann::json hooks
// A type can take over its reading by specialising FieldReader<T> with `static void Read(const
// nlohmann::json&, T&)`.
//
// Null for a number, bool or enum is an error. Every error is a RecordReadError naming the member path
// inside the table ("CharacterItems[2].Quality") and the problem ("expected a member name or number
// of CharacterQualityStatus, found true").
//
// ReadTable<C>(path, text) reads a whole table: on any failure it logs the engine error
// "Failed to load table {path}: ..." and returns null; it never throws.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "core/util/JsonExtension.h"
#include "engine/TimeSpan.h"
#include "engine/reflection/Enum.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableColumns.h"

namespace Corvane::Zandrel {

class RecordReadError : public std::runtime_error {
public:
    RecordReadError(std::string member, std::string problem);
    // The member path inside the table; empty for the table's root.
    const std::string& Member() const { return member_; }
    const std::string& Problem() const { return problem_; }
    // The same error seen from the enclosing object: outer is a member name or an "[index]".
    RecordReadError Within(std::string_view outer) const;

private:
    std::string member_;
    std::string problem_;
};

template <class T> struct FieldReader { // specialise with a static Read to read a type yourself
};

namespace detail {

// "true", "null", "a number (12.5)", "a text (\"abc\")", "an object", "an array".
std::string DescribeToken(const nlohmann::json& j);
[[noreturn]] void FailRead(std::string problem);
[[noreturn]] void FailExpected(std::string_view expected, const nlohmann::json& found);

void ReadBool(const nlohmann::json& j, bool& out);
int64_t ReadSigned(const nlohmann::json& j, int64_t min, int64_t max, std::string_view what);
uint64_t ReadUnsigned(const nlohmann::json& j, uint64_t max, std::string_view what);
double ReadNumber(const nlohmann::json& j);
void ReadString(const nlohmann::json& j, std::string& out);
void ReadAmount(const nlohmann::json& j, BigNumber& out);
void ReadTimeSpan(const nlohmann::json& j, Engine::TimeSpan& out);
int64_t ReadEnumValue(const nlohmann::json& j, const Engine::EnumInfo& info);
void LogTableError(const std::string& text);

template <class T> struct IsVector : std::false_type {
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {
    using Item = T;
};
template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
    using Item = T;
};
template <class T> struct IsShared : std::false_type {
};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Item = T;
};
template <class T> struct IsTextMap : std::false_type {
};
template <class T, class C, class A> struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {
    using Item = T;
};

} // namespace detail

template <class T> void ReadField(const nlohmann::json& j, T& out);

template <DescribedRecord R> void ReadRecord(const nlohmann::json& j, R& record)
{
    if (!j.is_object()) detail::FailExpected("an object", j);
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const auto it = j.find(field.name);
                    if (it == j.end()) return;
                    try {
                        ReadField(*it, record.*(field.member));
                    } catch (const RecordReadError& e) {
                        throw e.Within(field.name);
                    }
                }(),
                ...);
        },
        FieldsOf<R>());
    // A record type with a CheckRecord overload checks its values once read.
    if constexpr (requires { CheckRecord(record); }) CheckRecord(record);
}

template <class T> void WriteField(nlohmann::json& j, const T& value);

// Writes every field of the record under its JSON name (the inverse of ReadRecord).
template <DescribedRecord R> void WriteRecord(nlohmann::json& j, const R& record)
{
    j = nlohmann::json::object();
    ForEachField(record, [&](std::string_view name, const auto& value) { WriteField(j[std::string(name)], value); });
}

template <class T> void WriteField(nlohmann::json& j, const T& value)
{
    if constexpr (detail::IsVector<T>::value) {
        j = nlohmann::json::array();
        for (const auto& item : value) {
            nlohmann::json element;
            WriteField(element, item);
            j.push_back(std::move(element));
        }
    } else if constexpr (detail::IsOptional<T>::value || detail::IsShared<T>::value) {
        if (value)
            WriteField(j, *value);
        else
            j = nullptr;
    } else if constexpr (detail::IsTextMap<T>::value) {
        j = nlohmann::json::object();
        for (const auto& [key, item] : value) WriteField(j[key], item);
    } else if constexpr (DescribedRecord<T>) {
        WriteRecord(j, value);
    } else {
        j = value;
    }
}

template <class T> void ReadField(const nlohmann::json& j, T& out)
{
    if constexpr (requires { FieldReader<T>::Read(j, out); }) {
        FieldReader<T>::Read(j, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        detail::ReadBool(j, out);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(detail::ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                                sizeof(T) == 8 ? "a 64-bit integer" : "a 32-bit integer"));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(detail::ReadUnsigned(j, std::numeric_limits<T>::max(), "an unsigned integer"));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(detail::ReadNumber(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        detail::ReadString(j, out);
    } else if constexpr (Engine::ReflectedEnum<T>) {
        out = static_cast<T>(static_cast<std::underlying_type_t<T>>(detail::ReadEnumValue(j, Engine::EnumInfoOf<T>())));
    } else if constexpr (std::is_same_v<T, BigNumber>) {
        detail::ReadAmount(j, out);
    } else if constexpr (std::is_same_v<T, Engine::TimeSpan>) {
        detail::ReadTimeSpan(j, out);
    } else if constexpr (detail::IsVector<T>::value) {
        using Item = typename detail::IsVector<T>::Item;
        out.clear();
        if (j.is_null()) return;
        if (!j.is_array()) detail::FailExpected("an array", j);
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                Item item{};
                ReadField(j[i], item);
                out.push_back(std::move(item));
            } catch (const RecordReadError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        typename detail::IsOptional<T>::Item item{};
        ReadField(j, item);
        out = std::move(item);
    } else if constexpr (detail::IsShared<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        auto item = std::make_shared<typename detail::IsShared<T>::Item>();
        ReadField(j, *item);
        out = std::move(item);
    } else if constexpr (detail::IsTextMap<T>::value) {
        out.clear();
        if (j.is_null()) return;
        if (!j.is_object()) detail::FailExpected("an object", j);
        for (const auto& [key, value] : j.items()) {
            try {
                typename detail::IsTextMap<T>::Item item{};
                ReadField(value, item);
                out.emplace(key, std::move(item));
            } catch (const RecordReadError& e) {
                throw e.Within(key);
            }
        }
    } else if constexpr (DescribedRecord<T>) {
        if (j.is_null()) {
            out = T{};
            return;
        }
        ReadRecord(j, out);
    } else {
        try {
            j.get_to(out);
        } catch (const RecordReadError&) {
            throw;
        } catch (const std::exception& e) {
            detail::FailRead(e.what());
        }
    }
}

// The error text of a table: "Failed to load table {path}: member {member}: {problem}".
std::string TableErrorText(std::string_view tablePath, const RecordReadError& error);

// Parses a table text (comments allowed). Logs "Failed to load table {path}: ..." and returns
// std::nullopt when the text is not JSON.
std::optional<nlohmann::json> ParseTableText(std::string_view tablePath, std::string_view text);

template <DescribedRecord C> std::shared_ptr<C> ReadTableTree(std::string_view tablePath, const nlohmann::json& tree)
{
    auto table = std::make_shared<C>();
    try {
        ReadRecord(tree, *table);
    } catch (const RecordReadError& e) {
        detail::LogTableError(TableErrorText(tablePath, e));
        return nullptr;
    }
    return table;
}

template <DescribedRecord C> std::shared_ptr<C> ReadTable(std::string_view tablePath, std::string_view text)
{
    const std::optional<nlohmann::json> tree = ParseTableText(tablePath, text);
    if (!tree) return nullptr;
    return ReadTableTree<C>(tablePath, *tree);
}

} // namespace Corvane::Zandrel

// Defines the nlohmann hooks that ZANDREL_RECORD declared (in the record's namespace, in one source file).
#define ZANDREL_RECORD_JSON(Name)                                                                                      \
    void from_json(const nlohmann::json& j, Name& record)                                                              \
    {                                                                                                                  \
        ::Corvane::Zandrel::ReadRecord(j, record);                                                                     \
    }                                                                                                                  \
    void to_json(nlohmann::json& j, const Name& record)                                                                \
    {                                                                                                                  \
        ::Corvane::Zandrel::WriteRecord(j, record);                                                                    \
    }
