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
// The first `count` characters of a well-formed text (all of it when shorter), never cutting a
// character apart; a byte that does not start a character counts as one.
std::string_view Prefix(std::string_view text, size_t count);
// Whether a well-formed text holds a control character (U+0000 to U+001F, U+007F to U+009F).
bool HasControlCharacters(std::string_view text);

} // namespace Corvane::Utf8Text
