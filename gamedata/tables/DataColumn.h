#pragma once
// Data columns: per-level value tables inside configuration records. The row is an item level (a
// car's level, a weapon's level, a mission step); the column answers the value for that row.
// Records carry them as nested JSON objects whose members are the public fields below.
//
//   ListDataColumn<T>        value types (int32, int64, float, BigNumber): defaultValue, rowStart, valueList
//   ObjectListDataColumn<T>  reference types (string, Payment, BigNumberPayment): the same, values may be null
//   ObjectDataColumn<T>      reference types: defaultValue, entryList of {rowStart, rowEnd, value}
//   LerpDataColumn<T>        defaultValue, entryList of {rowStart, rowEnd, startValue, endValue}, interpolated
//   IntDataColumn, FloatDataColumn  the two interpolating columns
//   DataColumn<T>            value ranges {rowStart, rowEnd, value} with a nullable default
//
// Rows are never clamped: a row below the first one is outside the column just as a row past the
// end. Outside its data a column answers its default; a value-type column without a default answers
// T{} (zero), a reference-type column without a default answers null.
//
// Reference-type elements are held as NullableRef<T>: std::optional<std::string> for texts, else
// std::shared_ptr<T>. JSON: members absent from the text keep their defaults; null reads as none.
// Read-only after loading.
#include "core/util/JsonExtension.h"
#include "engine/JsonInteger.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane {

template <class T>
using NullableRef = std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, std::shared_ptr<T>>;

template <class T> class IDataColumn {
public:
    virtual ~IDataColumn() = default;
    virtual T GetValue(int64_t row) const = 0;
};

namespace DataColumnJson {
// Reads member `name` into `field` when the object has it (a null member resets optional fields,
// leaves others alone).
template <class F> void Read(const nlohmann::json& j, const char* name, F& field)
{
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null()) {
        if constexpr (requires { field.reset(); }) field.reset();
        return;
    }
    if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>)
        field = Engine::ReadInteger<F>(*it, name);
    else
        it->get_to(field);
}

// Calls f(name, member) for each member of a range entry: rowStart, rowEnd, then value or
// startValue and endValue.
template <class E, class F> void ForEachEntryField(E& e, F&& f)
{
    f("rowStart", e.rowStart);
    f("rowEnd", e.rowEnd);
    if constexpr (requires { e.value; }) {
        f("value", e.value);
    } else {
        f("startValue", e.startValue);
        f("endValue", e.endValue);
    }
}

// The columns of a value list: defaultValue, rowStart, valueList.
template <class C> void WriteList(nlohmann::json& j, const C& c)
{
    j = nlohmann::json::object();
    j["defaultValue"] = c.defaultValue;
    j["rowStart"] = c.rowStart;
    j["valueList"] = c.valueList;
}
template <class C> void ReadList(const nlohmann::json& j, C& c)
{
    Read(j, "defaultValue", c.defaultValue);
    Read(j, "rowStart", c.rowStart);
    Read(j, "valueList", c.valueList);
}

// The columns of range entries: defaultValue, entryList. A present entryList replaces the entries
// (null leaves none).
template <class C> void WriteEntries(nlohmann::json& j, const C& c)
{
    j = nlohmann::json::object();
    j["defaultValue"] = c.defaultValue;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : c.entryList) {
        nlohmann::json item = nlohmann::json::object();
        ForEachEntryField(e, [&item](const char* name, const auto& v) { item[name] = v; });
        list.push_back(std::move(item));
    }
    j["entryList"] = std::move(list);
}
template <class C> void ReadEntries(const nlohmann::json& j, C& c)
{
    Read(j, "defaultValue", c.defaultValue);
    const auto it = j.find("entryList");
    if (it == j.end()) return;
    c.entryList.clear();
    if (it->is_null()) return;
    for (const auto& item : *it) {
        typename C::Entry e;
        ForEachEntryField(e, [&item](const char* name, auto& v) { Read(item, name, v); });
        c.entryList.push_back(std::move(e));
    }
}

} // namespace DataColumnJson

namespace DataColumnRows {
// The first entry, in list order, whose range holds the row, or null.
template <class E> const E* FindEntry(const std::vector<E>& entryList, int64_t row)
{
    for (const E& e : entryList)
        if (e.rowStart <= row && row <= e.rowEnd) return &e;
    return nullptr;
}
} // namespace DataColumnRows

// ---- ListDataColumn ----
template <class T> class ListDataColumn : public IDataColumn<T> {
public:
    std::optional<T> defaultValue;
    int32_t rowStart = 0;
    std::vector<T> valueList;

    // The row narrowed to 32 bits (its low 32 bits), as the 32-bit lookup takes it.
    T GetValue(int64_t row) const override { return GetValue(static_cast<int32_t>(row)); }
    T GetValue(int32_t row) const
    {
        const int64_t index = static_cast<int64_t>(row) - rowStart;
        if (index >= 0 && index < static_cast<int64_t>(valueList.size())) return valueList[static_cast<size_t>(index)];
        return defaultValue ? *defaultValue : T{};
    }
    // The stored value of the row, or none outside the list.
    std::optional<T> TryGetValue(int32_t row) const
    {
        const int64_t index = static_cast<int64_t>(row) - rowStart;
        if (index >= 0 && index < static_cast<int64_t>(valueList.size())) return valueList[static_cast<size_t>(index)];
        return std::nullopt;
    }
};

template <class T> void to_json(nlohmann::json& j, const ListDataColumn<T>& c)
{
    DataColumnJson::WriteList(j, c);
}
template <class T> void from_json(const nlohmann::json& j, ListDataColumn<T>& c)
{
    DataColumnJson::ReadList(j, c);
}

// ---- ObjectListDataColumn ----
template <class T> class ObjectListDataColumn : public IDataColumn<NullableRef<T>> {
public:
    using Value = NullableRef<T>;
    Value defaultValue{};
    int32_t rowStart = 0;
    std::vector<Value> valueList;

    Value GetValue(int64_t row) const override { return GetValue(static_cast<int32_t>(row)); }
    Value GetValue(int32_t row) const
    {
        const int64_t index = static_cast<int64_t>(row) - rowStart;
        if (index >= 0 && index < static_cast<int64_t>(valueList.size())) return valueList[static_cast<size_t>(index)];
        return defaultValue;
    }
};

template <class T> void to_json(nlohmann::json& j, const ObjectListDataColumn<T>& c)
{
    DataColumnJson::WriteList(j, c);
}
template <class T> void from_json(const nlohmann::json& j, ObjectListDataColumn<T>& c)
{
    DataColumnJson::ReadList(j, c);
}

// ---- ObjectDataColumn ----
template <class T> class ObjectDataColumn : public IDataColumn<NullableRef<T>> {
public:
    using Value = NullableRef<T>;
    struct Entry {
        int32_t rowStart = 0;
        int32_t rowEnd = 0;
        Value value{};
    };
    Value defaultValue{};
    std::vector<Entry> entryList;

    // The value of the first entry, in list order, whose range holds the row.
    Value GetValue(int64_t row) const override
    {
        const Entry* e = DataColumnRows::FindEntry(entryList, row);
        return e ? e->value : defaultValue;
    }
};

template <class T> void to_json(nlohmann::json& j, const ObjectDataColumn<T>& c)
{
    DataColumnJson::WriteEntries(j, c);
}
template <class T> void from_json(const nlohmann::json& j, ObjectDataColumn<T>& c)
{
    DataColumnJson::ReadEntries(j, c);
}

// ---- DataColumn: value ranges with a nullable default (no table uses it) ----
template <class T> class DataColumn : public IDataColumn<T> {
public:
    struct Entry {
        int32_t rowStart = 0;
        int32_t rowEnd = 0;
        T value{};
    };
    std::optional<T> defaultValue;
    std::vector<Entry> entryList;

    T GetValue(int64_t row) const override
    {
        if (const Entry* e = DataColumnRows::FindEntry(entryList, row)) return e->value;
        return defaultValue ? *defaultValue : T{};
    }
};

template <class T> void to_json(nlohmann::json& j, const DataColumn<T>& c)
{
    DataColumnJson::WriteEntries(j, c);
}
template <class T> void from_json(const nlohmann::json& j, DataColumn<T>& c)
{
    DataColumnJson::ReadEntries(j, c);
}

// ---- LerpDataColumn ----
template <class T> class LerpDataColumn : public IDataColumn<T> {
public:
    struct Entry {
        int32_t rowStart = 0;
        int32_t rowEnd = 0;
        T startValue{};
        T endValue{};
    };
    std::optional<T> defaultValue;
    std::vector<Entry> entryList;

    // The first entry, in list order, whose range holds the row, interpolated at
    // t = (row - rowStart) / (rowEnd - rowStart) in 32-bit float. An entry of a single row
    // (rowEnd == rowStart) answers its start value.
    T GetValue(int64_t row) const override
    {
        const Entry* e = DataColumnRows::FindEntry(entryList, row);
        if (!e) return defaultValue ? *defaultValue : T{};
        if (e->rowEnd == e->rowStart) return GetInterpolatedValue(e->startValue, e->endValue, 0.0f);
        const float t =
            static_cast<float>(row - e->rowStart) / static_cast<float>(static_cast<int64_t>(e->rowEnd) - e->rowStart);
        return GetInterpolatedValue(e->startValue, e->endValue, t);
    }
    virtual T GetInterpolatedValue(T start, T end, float t) const = 0;
};

template <class T> void to_json(nlohmann::json& j, const LerpDataColumn<T>& c)
{
    DataColumnJson::WriteEntries(j, c);
}
template <class T> void from_json(const nlohmann::json& j, LerpDataColumn<T>& c)
{
    DataColumnJson::ReadEntries(j, c);
}

class IntDataColumn : public LerpDataColumn<int32_t> {
public:
    // (1 - t) * start + end * t in 32-bit float, rounded to the nearest integer, ties to even.
    int32_t GetInterpolatedValue(int32_t start, int32_t end, float t) const override;
};

class FloatDataColumn : public LerpDataColumn<float> {
public:
    // (1 - t) * start + end * t in 32-bit float.
    float GetInterpolatedValue(float start, float end, float t) const override;
};

inline void to_json(nlohmann::json& j, const IntDataColumn& c)
{
    to_json(j, static_cast<const LerpDataColumn<int32_t>&>(c));
}
inline void from_json(const nlohmann::json& j, IntDataColumn& c)
{
    from_json(j, static_cast<LerpDataColumn<int32_t>&>(c));
}
inline void to_json(nlohmann::json& j, const FloatDataColumn& c)
{
    to_json(j, static_cast<const LerpDataColumn<float>&>(c));
}
inline void from_json(const nlohmann::json& j, FloatDataColumn& c)
{
    from_json(j, static_cast<LerpDataColumn<float>&>(c));
}

} // namespace Corvane
