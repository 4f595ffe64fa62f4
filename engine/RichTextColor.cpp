/*
 * Turns a colour tag's value into a Color by stripping one matching pair of quotes, then reading
 * hex digits after a '#' or else looking the text up in a fixed table of names.
 */
#include "engine/RichTextColor.h"

#include <cctype>
#include <string>
#include <utility>

namespace Engine {

std::optional<Color> ParseRichTextColor(std::string_view v)
{
    // The size check keeps a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Checking every digit first means std::stoi below cannot throw.
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Here i is a digit position: "#FF8000" reads FF, 80 and 00, giving 1, about 0.502 and 0,
        // with alpha 1.
        auto byte = [&](size_t i) {
            return static_cast<float>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)) / 255.0f;
        };
        return Color(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f);
    }
    static const std::pair<const char*, Color> names[] = {
        {"red", Color::red()},     {"green", Color(0, 0.5f, 0, 1)},   {"blue", Color::blue()},
        {"white", Color::white()}, {"black", Color::black()},         {"yellow", Color(1, 1, 0, 1)},
        {"cyan", Color::cyan()},   {"magenta", Color::magenta()},     {"grey", Color::gray()},
        {"gray", Color::gray()},   {"orange", Color(1, 0.647f, 0, 1)}};
    // Names match exactly, so "Red" gives no colour.
    for (auto& [n, c] : names)
        if (v == n) return c;
    return std::nullopt;
}

} // namespace Engine
