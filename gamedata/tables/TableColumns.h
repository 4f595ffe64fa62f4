#pragma once
// The data columns as the configuration records use them (ListDataColumn, ObjectListDataColumn),
// with their field lists for the record reader: members "defaultValue", "rowStart", "valueList".
// (The columns' own nlohmann hooks read the same members; the field lists let the record reader name
// the exact member of a malformed column in its error.)
#include <tuple>

#include "gamedata/tables/RecordFields.h"

#include "gamedata/tables/DataColumn.h"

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
