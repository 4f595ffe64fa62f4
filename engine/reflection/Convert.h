#pragma once
// The general conversion between basic types and text (.NET Convert.ChangeType, plus enums):
//  - same type, or a target the value's type is assignable to: the value unchanged;
//  - null: null for reference types; a value-type target throws std::invalid_argument
//    "Null object cannot be converted to a value type." (ChangeTypeOrDefault gives the default);
//  - numbers, bool and char between each other with range checks (float to integer rounds half
//    to even); out of range throws std::out_of_range "Value was either too large or too small for an X.";
//  - to text: the value's text in the culture; from text: parse in the culture (integers: optional
//    sign and digits; floats: also decimals, exponent, group separators; bool: "True"/"False" in any
//    case); bad text throws std::invalid_argument ("Input string was not in a correct format.");
//  - to an enum: from an integer, char, bool or another enum by integral value (not a member
//    is fine), from text by member name(s) or number ("Requested value 'X' was not found.");
//  - anything else throws std::invalid_argument "Invalid cast from 'X' to 'Y'.".
//  - DateTime and TimeSpan from text (ISO 8601 / [d.]hh:mm:ss) and to text; vectors and colours to text.
// culture: "" is the invariant culture ('.' decimals, ',' groups); any other name is a culture of
// engine/Format.h (its decimal and group separators, e.g. "de-DE" reads "1.234,5").
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflection/Value.h"

namespace Engine {

class Type;

Value ChangeType(const Value& value, const Type& target, std::string_view culture = {});
// As ChangeType, but null to a value type gives the type's default value.
Value ChangeTypeOrDefault(const Value& value, const Type& target, std::string_view culture = {});
// Never throws: nullopt on failure, with the error text in *error when given.
std::optional<Value> TryChangeType(const Value& value, const Type& target, std::string_view culture = {},
                                   std::string* error = nullptr);

// Text forms in a culture ("" invariant).
std::string ToText(const Value& value, std::string_view culture = {});

} // namespace Engine
