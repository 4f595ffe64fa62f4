/*
 * Turns JSON text into a method name and its argument text, answering malformed input with an
 * empty optional, not an exception.
 */
#include "platform/utility/JavaMessage.h"

#include <nlohmann/json.hpp>

namespace Corvane::Platform {

std::optional<JavaMessage> JavaMessage::Parse(std::string_view json)
{
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto method = parsed.find("method");
    if (method == parsed.end() || !method->is_string()) return std::nullopt;
    JavaMessage message;
    message.method = method->get<std::string>();
    // Null or absent args leave message.args empty: {"method": "x"} succeeds, while {"method":
    // "x", "args": 5} gives nothing.
    if (const auto args = parsed.find("args"); args != parsed.end() && !args->is_null()) {
        if (!args->is_string()) return std::nullopt;
        message.args = args->get<std::string>();
    }
    return message;
}

} // namespace Corvane::Platform
