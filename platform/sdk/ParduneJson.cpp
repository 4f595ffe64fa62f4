/*
 * Writes and reads the JSON texts of the SDK bridge. Quote decodes UTF-8 one code point at a time
 * and writes it as ASCII, escaping what does not fit; Array and Object build on it, so keys and
 * values are escaped alike. In the other direction ParseObject turns each member of a parsed
 * object into an engine value through ToValue.
 */
#include "platform/sdk/ParduneJson.h"

#include "engine/reflection/Value.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>

namespace {

// Decodes one UTF-8 sequence at text[i]; a malformed one reads as U+FFFD and one byte.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    // The cast to unsigned char is needed where char is signed: a byte such as 0xE9 would be
    // negative, compare below 0x80 and pass for ASCII.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits. For 0xC3 0xA9, cp starts as 3 and the
        // loop below makes (3 << 6) | 0x29 = 0xE9.
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text is malformed; without this test the loop would
    // read past the end.
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh:
            // 0xC3 0x41 gives U+FFFD and then the letter A.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. It rejects overlong
    // forms: 0xC0 0xAF decodes to 0x2F, below 0x80. Surrogates and values above 0x10FFFF are
    // refused too.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

void AppendUnit(std::string& out, uint32_t unit)
{
    // Six characters and the terminator fit as long as unit is at most 0xFFFF; larger code points
    // must be split by the caller.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
    out += buffer;
}

Engine::Value ToValue(const nlohmann::json& v)
{
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        return Engine::Value();
    case nlohmann::json::value_t::boolean:
        return Engine::Value(v.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return Engine::Value(v.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT64_MAX)) return Engine::Value(static_cast<int64_t>(u));
        // Above INT64_MAX the number no longer fits the signed form, so it becomes a double and
        // may lose its low digits.
        return Engine::Value(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
        return Engine::Value(v.get<double>());
    case nlohmann::json::value_t::string:
        return Engine::Value(v.get<std::string>());
    default:
        return Engine::Value(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

} // namespace

std::string ParduneJson::Quote(std::string_view text)
{
    std::string out = "\"";
    // No increment here: NextCodePoint moves i forward by at least one byte, which also ends the
    // loop on malformed input.
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // The continue in each escape case goes on with the next character; only the default case
        // reaches the code below the switch.
        switch (cp) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else if (cp > 0xFFFF) {
            // Splits into a surrogate pair. U+1F600 gives v = 0xF600, whose upper bits 0x3D make
            // d83d and whose lower ten bits 0x200 make de00.
            const uint32_t v = cp - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    return out + "\"";
}

std::string ParduneJson::Array(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        out += Quote(texts[i]);
    }
    return out + "]";
}

std::string ParduneJson::Object(const std::optional<ParduneLabels>& labels)
{
    // No map and an empty map differ: the first is written as null, the second as {}.
    if (!labels) return "null";
    std::string out = "{";
    for (size_t i = 0; i < labels->size(); ++i) {
        if (i) out += ',';
        out += Quote((*labels)[i].first) + ":" + Quote((*labels)[i].second);
    }
    return out + "}";
}

std::optional<ParduneJsonMap> ParduneJson::ParseObject(std::string_view json)
{
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    ParduneJsonMap map;
    for (const auto& [key, value] : parsed.items()) map[key] = ToValue(value);
    return map;
}
