#include "core/util/JsonTextWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Corvane {

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[i] (Unicode table 3-7: no
// overlong forms, no surrogates, nothing above U+10FFFF); 0 when there is none.
size_t SequenceLength(std::string_view text, size_t i)
{
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    const size_t left = text.size() - i;
    auto continuation = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return k < left && at(i + k) >= lo && at(i + k) <= hi;
    };
    if (b >= 0xC2 && b <= 0xDF) return continuation(1) ? 2 : 0;
    if (b == 0xE0) return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return continuation(1) && continuation(2) ? 3 : 0;
    if (b == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
    if (b == 0xF0) return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3) return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    if (b == 0xF4) return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
    return 0;
}

// Which bytes below 0x80 need an escape, and the letter of those escaped by name.
constexpr std::array<bool, 128> NeedsEscape = [] {
    std::array<bool, 128> table{};
    for (int c = 0; c < 0x20; ++c) table[static_cast<size_t>(c)] = true;
    table['"'] = true;
    table['\\'] = true;
    return table;
}();
constexpr std::array<char, 128> NamedEscape = [] {
    std::array<char, 128> table{};
    table['"'] = '"';
    table['\\'] = '\\';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    return table;
}();

} // namespace

void JsonTextWriter::AppendQuoted(std::string_view text)
{
    const size_t start = out_.size();
    out_.push_back('"');
    size_t run = 0; // start of the bytes not yet copied
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (!NeedsEscape[c]) {
                ++i;
                continue;
            }
            out_.append(text.data() + run, i - run);
            if (const char named = NamedEscape[c]) {
                const char escaped[2] = {'\\', named};
                out_.append(escaped, 2);
            } else {
                static constexpr char hex[] = "0123456789abcdef";
                const char escaped[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                out_.append(escaped, 6);
            }
            run = ++i;
            continue;
        }
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            if (invalid_ == InvalidUtf8::Refuse)
                throw std::invalid_argument("invalid UTF-8 byte at index " + std::to_string(i) + " of a text");
            // Rare: the whole text again through the tree's own replacing escaper, for the same bytes.
            out_.resize(start);
            out_.append(
                nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            replaced_ = true;
            return;
        }
        i += length;
    }
    out_.append(text.data() + run, text.size() - run);
    out_.push_back('"');
}

template <class T> void JsonTextWriter::Integer(T value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    Literal(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void JsonTextWriter::Int(int64_t value)
{
    Integer(value);
}

void JsonTextWriter::UInt(uint64_t value)
{
    Integer(value);
}

void JsonTextWriter::Double(double value)
{
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    // The very routine nlohmann::json's dump() formats its numbers with, so the bytes agree.
    char buffer[64];
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    Literal(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

} // namespace Corvane
