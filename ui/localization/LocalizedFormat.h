#pragma once
// Helpers of the localised views: a bound value as a composite-format argument, and the text the
// views show for it.
#include "engine/Format.h"

#include <string>
#include <string_view>

namespace Engine {
class Value;
}

namespace LocalizedFormat {

// The value as a format argument: numbers keep their kind (so "N0", "F1" apply), null stays null,
// anything else is its text form.
Engine::FormatArg ToFormatArg(const Engine::Value& value);
// The value's text form; "" for null.
std::string ToText(const Engine::Value& value);
// The pattern filled with the value, in the culture ("" = invariant).
std::string Fill(std::string_view culture, std::string_view pattern, const Engine::Value& value);

} // namespace LocalizedFormat
