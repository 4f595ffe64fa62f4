#pragma once
// Markers of the table makers' spreadsheet export. The export tool reads them from the record
// declarations; the game itself never does. They are kept so that a record can say how its columns
// are headed and which of its fields or enumerations the export skips or leaves unchecked.
//
// C++ has no attributes on data members, so a record lists its markers as constants next to its field
// list, e.g. `static inline const DisplayNameAttribute ItemIDName{"Item id"};`, and an enumeration
// whose values the export does not check is named with IgnoreEnumValidation<E>.
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Corvane::ExcelSerializer {

// Heading of the field's spreadsheet column.
class DisplayNameAttribute {
public:
    explicit DisplayNameAttribute(std::string displayName) : displayName(std::move(displayName)) {}
    const std::string& DisplayName() const { return displayName; }

private:
    std::string displayName;
};

// A note on a column.
class CommentAttribute {
public:
    explicit CommentAttribute(std::string comment) : comment(std::move(comment)) {}
    const std::string& Comment() const { return comment; }

private:
    std::string comment;
};

// The field is not exported.
class ExcelIgnoreAttribute {};

// A post-processing step of the export for a record type.
class ExcelPostProcessorAttribute {
public:
    explicit ExcelPostProcessorAttribute(const std::type_info& targetType) : targetType(targetType) {}
    std::type_index TargetType() const { return targetType; }

private:
    std::type_index targetType;
};

// The enumeration's values are not checked on export.
class IgnoreEnumValidationAttribute {};

template <class E> inline constexpr bool IgnoreEnumValidation = false;
template <> inline constexpr bool IgnoreEnumValidation<Corvane::Zandrel::KPIType> = true;
template <> inline constexpr bool IgnoreEnumValidation<Corvane::Zandrel::PackageCategoryFlag> = true;
template <> inline constexpr bool IgnoreEnumValidation<Corvane::Zandrel::InventoryResult> = true;
template <> inline constexpr bool IgnoreEnumValidation<Corvane::Zandrel::HeartResult> = true;

} // namespace Corvane::ExcelSerializer
