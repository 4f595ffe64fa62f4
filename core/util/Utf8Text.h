#pragma once
// UTF-8 checks for texts that come from outside (names typed by the player, account fields): whether
// a text is well-formed UTF-8 (no stray or missing continuation bytes, no over-long forms, no UTF-16
// surrogates, nothing above U+10FFFF), and how many characters (code points) it holds.
#include <cstddef>
#include <optional>
#include <string_view>

namespace Corvane::Utf8Text {

bool IsValid(std::string_view text);
// The number of code points of a well-formed text; none when the text is not UTF-8.
std::optional<size_t> CodePoints(std::string_view text);

} // namespace Corvane::Utf8Text
