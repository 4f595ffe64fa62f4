#pragma once
// The data columns as the configuration records use them (ListDataColumn, ObjectListDataColumn),
// with their field lists for the record reader: members "defaultValue", "rowStart", "valueList".
//
// Until the data columns of the game data are in the tree, a minimal stand-in with the same members
// and GetValue takes their place here.
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "gamedata/tables/RecordFields.h"

#if __has_include("gamedata/tables/ListDataColumn.h") && __has_include("gamedata/tables/ObjectListDataColumn.h")
#include "gamedata/tables/ListDataColumn.h"
#include "gamedata/tables/ObjectListDataColumn.h"
#else
namespace Corvane {

// Values by row: element row - rowStart of valueList, else the default value.
template <class T> struct ListDataColumn {
    std::optional<T> defaultValue;
    int32_t rowStart = 0;
    std::vector<T> valueList;

    T GetValue(int64_t row) const { return GetValue(static_cast<int32_t>(row)); }
    T GetValue(int32_t row) const
    {
        const int64_t i = static_cast<int64_t>(row) - rowStart;
        if (i >= 0 && i < static_cast<int64_t>(valueList.size())) return valueList[static_cast<size_t>(i)];
        return defaultValue.value_or(T{});
    }
};

// The same for reference values; outside the list the default, which may be none (null).
template <class T> struct ObjectListDataColumn {
    std::optional<T> defaultValue;
    int32_t rowStart = 0;
    std::vector<T> valueList;

    const T* GetValue(int64_t row) const { return GetValue(static_cast<int32_t>(row)); }
    const T* GetValue(int32_t row) const
    {
        const int64_t i = static_cast<int64_t>(row) - rowStart;
        if (i >= 0 && i < static_cast<int64_t>(valueList.size())) return &valueList[static_cast<size_t>(i)];
        return defaultValue ? &*defaultValue : nullptr;
    }
};

} // namespace Corvane
#endif

namespace Corvane {

template <class T> constexpr auto RecordFields(const ListDataColumn<T>*)
{
    using Zandrel::Field;
    return std::make_tuple(Field("defaultValue", &ListDataColumn<T>::defaultValue),
                           Field("rowStart", &ListDataColumn<T>::rowStart),
                           Field("valueList", &ListDataColumn<T>::valueList));
}
template <class T> constexpr auto RecordFields(const ObjectListDataColumn<T>*)
{
    using Zandrel::Field;
    return std::make_tuple(Field("defaultValue", &ObjectListDataColumn<T>::defaultValue),
                           Field("rowStart", &ObjectListDataColumn<T>::rowStart),
                           Field("valueList", &ObjectListDataColumn<T>::valueList));
}

} // namespace Corvane
