#pragma once
// Helpers of the localised views: the text they show for a bound value.
#include <string>
#include <string_view>

namespace Engine {
class Value;
}

namespace LocalizedFormat {

// The value's text form; "" for null.
std::string ToText(const Engine::Value& value);
// The pattern filled with the value (numbers keep their kind, so "{0:N1}" applies), in the culture
// ("" = invariant).
std::string Fill(std::string_view culture, std::string_view pattern, const Engine::Value& value);

} // namespace LocalizedFormat
