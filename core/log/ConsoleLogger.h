#pragma once
// ConsoleLogger: writes "<color=#RRGGBB>Level|Full.Type.Name|message</color>" to the engine's log
// (Trace, Debug and Info to the plain log, Warn to the warning log, Error and Fatal to the error log).
//
// A shared threshold (Error at start) and a shared class-name filter (empty at start: every class)
// decide which lines are written. The message is filled with its arguments (invariant culture)
// before it is put into the line, and the line itself is written as data, never as a pattern.
#include "core/log/ILogger.h"

#include <map>
#include <string>

namespace Engine {
class Type;
}

namespace Corvane {

class ConsoleLogger : public ILogger {
public:
    // `typeName` is the logging class's full name, e.g. "Corvane.Zandrel.GameDataSet".
    explicit ConsoleLogger(std::string typeName);
    explicit ConsoleLogger(const Engine::Type& type);

    void SetLogLevelColors(LogLevel level, const Engine::Color& color) override;
    using ILogger::Error;
    using ILogger::Fatal;
    void Error(const std::exception& ex) noexcept override;
    void Fatal(const std::exception& ex) noexcept override;
    bool IsEnabled(LogLevel level) const noexcept override;

    const std::string& TypeName() const { return typeName; }
    // The six-digit colour text stored for a level ("" when none).
    std::string LevelColor(LogLevel level) const;
    // The line this logger would write for a level and an already filled message.
    std::string BuildLine(LogLevel level, std::string_view message) const;

    // The shared threshold and class-name filter (a substring of the full type name, case-sensitive).
    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    static std::string GetTypeFilter();
    static void SetTypeFilter(std::string filter);

    // "RRGGBB" of a colour: channels clamped to 0..1, times 255 in float, truncated; alpha dropped.
    static std::string ColorText(const Engine::Color& color);

protected:
    void Write(LogLevel level, std::string_view format, Args args) noexcept override;

private:
    std::map<LogLevel, std::string> logLevelColors;
    std::string typeName;
};

} // namespace Corvane
