/*
 * Translates log levels to names and back through one table.
 */
#include "core/log/LogLevel.h"

#include <array>

namespace Corvane {
namespace {
// The index is the enum value, so the order must follow LogLevel: kNames[3] is "Warn".
constexpr std::array<std::string_view, 6> kNames{"Trace", "Debug", "Info", "Warn", "Error", "Fatal"};
}

std::string_view LogLevelName(LogLevel level)
{
    auto i = static_cast<int32_t>(level);
    // Keeps a cast value such as -1 or 6 from indexing outside the table.
    if (i < 0 || i >= static_cast<int32_t>(kNames.size())) return "Unknown";
    return kNames[static_cast<size_t>(i)];
}

bool TryParseLogLevel(std::string_view name, LogLevel& level)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            level = static_cast<LogLevel>(i);
            return true;
        }
    }
    return false;
}

} // namespace Corvane
