#pragma once
// The JSON texts exchanged with the publisher's SDK: an ASCII-only writer (no spaces; quotes,
// backslashes and b f n r t escaped; every other character outside 32..126 as \uXXXX in lower-case
// hex, UTF-16 units) and the parser of the SDK's object answers into a map.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Value;
}

// A label map: text keys and values, in their order.
using ParduneLabels = std::vector<std::pair<std::string, std::string>>;
// An object from the SDK: scalars as values (null, bool, long, double, text); a nested array or
// object as its compact JSON text.
using ParduneJsonMap = std::map<std::string, Engine::Value>;

class ParduneJson {
public:
    // The text as a quoted JSON string (UTF-8 in; bytes that are not UTF-8 become \ufffd).
    static std::string Quote(std::string_view text);
    // ["a","b"]
    static std::string Array(const std::vector<std::string>& texts);
    // {"k":"v",...}, or null without a map.
    static std::string Object(const std::optional<ParduneLabels>& labels);
    // The object's members, or nothing when the text is not a JSON object.
    static std::optional<ParduneJsonMap> ParseObject(std::string_view json);
};
