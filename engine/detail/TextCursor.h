#pragma once
// Engine internals: the text helpers that date-time, time-span and value text conversion share.
// Not for game code.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::TextDetail {

inline constexpr const char* kBadFormat = "Input string was not in a correct format.";

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without leading and trailing white space.
inline std::string_view Trim(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// value in decimal, padded with leading zeros to at least width digits.
inline void AppendPadded(std::string& out, int64_t value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// How many times the character at pos repeats from pos on.
inline int RepeatCount(std::string_view s, size_t pos)
{
    size_t end = pos;
    while (end < s.size() && s[end] == s[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Appends the quoted literal that starts at the quote at pos (a backslash takes the next character
// as it is) and returns the index after the closing quote. A literal left open, or one ending in a
// backslash, throws std::invalid_argument.
inline size_t ReadQuoted(std::string_view format, size_t pos, std::string& out)
{
    char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size() && format[i] != quote) {
        if (format[i] == '\\') {
            if (i + 1 >= format.size()) throw std::invalid_argument(kBadFormat);
            out += format[i + 1];
            i += 2;
        } else {
            out += format[i++];
        }
    }
    if (i >= format.size()) throw std::invalid_argument(kBadFormat);
    return i + 1;
}

// A read position in a text.
struct TextCursor {
    std::string_view s;
    size_t pos = 0;
    bool AtEnd() const { return pos >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[pos]; }
    bool Eat(char c)
    {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Reads exactly count digits.
    bool Digits(int count, int& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (AtEnd() || s[pos] < '0' || s[pos] > '9') return false;
            value = value * 10 + (s[pos++] - '0');
        }
        return true;
    }
    // Reads one or more digits; `digits` receives how many were read.
    bool Number(uint64_t& value, int& digits)
    {
        value = 0;
        digits = 0;
        while (!AtEnd() && s[pos] >= '0' && s[pos] <= '9') {
            if (value > 100'000'000'000ULL) return false; // far beyond any component
            value = value * 10 + static_cast<uint64_t>(s[pos] - '0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    }
};

} // namespace Engine::TextDetail
