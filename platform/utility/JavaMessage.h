#pragma once
// JavaMessage: a message from the game's Java utility, as JSON {"method": "...", "args": "..."}.
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform {

class JavaMessage {
public:
    std::string method;
    std::string args;

    // The message, or nothing when the text is not such an object (method must be a text; args a
    // text, null or absent).
    static std::optional<JavaMessage> Parse(std::string_view json);
};

} // namespace Corvane::Platform
