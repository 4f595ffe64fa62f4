/*
 * Works on UTF-8 text byte by byte, with two levels of strictness. CodePoints decodes and checks
 * each character, and IsValid is built on it. Prefix and HasControlCharacters accept malformed
 * input and do not report it, so a caller that needs well-formed text has to check IsValid
 * separately.
 */
#include "core/util/Utf8Text.h"

#include <cstdint>

namespace Corvane::Utf8Text {

std::optional<size_t> CodePoints(std::string_view text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length;
        uint32_t point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // Must come before the loop below, which reads up to text[i + length - 1]; a character cut
        // off at the end is refused here.
        if (text.size() - i < length) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 AB starts as 3 and becomes (3 << 6) | 0x2B
            // = 0xEB.
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length: the lowest code point that needs that many bytes. C0 80 decodes to 0,
        // below 0x80, so this overlong form is refused.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        i += length;
    }
    return count;
}

std::string_view Prefix(std::string_view text, size_t count)
{
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t length = 1;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        // Continuation bytes only: a malformed character stays whole or is dropped, never split.
        size_t k = 1;
        while (k < length && i + k < text.size() && (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80) ++k;
        // k is at least 1, so a stray byte counts as one character and the loop advances. For E2
        // 82 41 with a count of 1 the result is E2 82.
        i += k;
    }
    return text.substr(0, i);
}

bool HasControlCharacters(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // U+0080 to U+009F are encoded C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<uint8_t>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

bool IsValid(std::string_view text)
{
    // Tests for a result, not for a non-zero count, so empty text is valid.
    return CodePoints(text).has_value();
}

} // namespace Corvane::Utf8Text
