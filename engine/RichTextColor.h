#pragma once
// The colour of a rich-text colour tag's value, as <color=...> takes it: "#RRGGBB" or "#RRGGBBAA"
// (hex, either case), or one of the names red, green, blue, white, black, yellow, cyan, magenta, grey,
// gray, orange; the value may be quoted ("..." or '...'). None when the value is none of these. Text
// draws with it, the console log renders it.
#include "engine/math/Color.h"

#include <optional>
#include <string_view>

namespace Engine {

std::optional<Color> ParseRichTextColor(std::string_view value);

} // namespace Engine
