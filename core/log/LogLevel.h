#pragma once
#include <cstdint>
#include <string_view>

namespace Corvane {

// Severity of a logger line; a line is written when the shared threshold is at most its level.
enum class LogLevel : int32_t { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5 };

// The member name ("Trace" .. "Fatal"); "Unknown" for a value outside the enumeration.
std::string_view LogLevelName(LogLevel level);
// Reads a member name (exact spelling, e.g. from the runner's --log-level); false leaves `level` alone.
bool TryParseLogLevel(std::string_view name, LogLevel& level);

} // namespace Corvane
