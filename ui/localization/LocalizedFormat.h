#pragma once
// Helpers of the localised views: a bound value in a format text of a given culture.
#include <string>
#include <string_view>

namespace Engine {
class Value;
}

namespace LocalizedFormat {

// The pattern filled with the value (numbers keep their kind, so "{0:N1}" applies), in the culture
// ("" = invariant).
std::string Fill(std::string_view culture, std::string_view pattern, const Engine::Value& value);

} // namespace LocalizedFormat
