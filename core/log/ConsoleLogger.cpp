/*
 * Filters, formats and colours log lines before handing them to the engine. Write asks IsEnabled,
 * fills the message, lets BuildLine wrap it and picks the engine log by level. The threshold and
 * the name filter are shared by all loggers, so a change affects every one of them from its next
 * line; the colours belong to each logger.
 */
#include "core/log/ConsoleLogger.h"

#include "engine/Log.h"
#include "engine/math/Color.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace Corvane {
namespace {

// Relaxed access is enough because the threshold stands alone: no other data is published through
// it.
std::atomic<int32_t> g_logLevel{static_cast<int32_t>(LogLevel::Error)};

struct FilterState {
    std::mutex mutex;
    std::string filter;
};
FilterState& Filter()
{
    static FilterState* s = new FilterState(); // kept for logging during static teardown
    return *s;
}

// An empty filter passes every name; "GameData" passes "Corvane.Zandrel.GameDataSet".
bool FilterPasses(const std::string& typeName)
{
    auto& f = Filter();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.filter.empty() || typeName.find(f.filter) != std::string::npos;
}

uint8_t Channel(float v)
{
    // NaN counts as 0.
    float c = std::clamp(v, 0.0f, 1.0f);
    // clamp returns NaN unchanged, as its comparisons are all false. The negated test catches it
    // before the cast, which would be undefined for NaN.
    if (!(c >= 0.0f)) c = 0.0f;
    return static_cast<uint8_t>(c * 255.0f);
}

} // namespace

// Fills in a colour for each of the six levels, so LevelColor finds no entry only for a value
// outside the enumeration.
ConsoleLogger::ConsoleLogger(std::string name) : typeName(std::move(name))
{
    SetLogLevelColors(LogLevel::Trace, Engine::Color::white());
    SetLogLevelColors(LogLevel::Debug, Engine::Color::green());
    SetLogLevelColors(LogLevel::Info, Engine::Color::blue());
    SetLogLevelColors(LogLevel::Warn, Engine::Color::yellow());
    SetLogLevelColors(LogLevel::Error, Engine::Color::red());
    SetLogLevelColors(LogLevel::Fatal, Engine::Color::magenta());
}

ConsoleLogger::ConsoleLogger(const Engine::Type& type) : ConsoleLogger(type.FullName()) {}

std::string ConsoleLogger::ColorText(const Engine::Color& color)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (float v : {color.r, color.g, color.b}) {
        uint8_t c = Channel(v);
        // High digit first: a channel of 0.5 becomes 127, written "7F".
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
    return out;
}

void ConsoleLogger::SetLogLevelColors(LogLevel level, const Engine::Color& color)
{
    logLevelColors[level] = ColorText(color);
}

std::string ConsoleLogger::LevelColor(LogLevel level) const
{
    auto it = logLevelColors.find(level);
    return it == logLevelColors.end() ? std::string() : it->second;
}

std::string ConsoleLogger::BuildLine(LogLevel level, std::string_view message) const
{
    std::string line;
    // 32 covers the fixed part: markup, six colour digits, separators and the level name take 30
    // characters for "Trace".
    line.reserve(32 + typeName.size() + message.size());
    line += "<color=#";
    line += LevelColor(level);
    line += '>';
    line += LogLevelName(level);
    line += '|';
    line += typeName;
    line += '|';
    line += message;
    line += "</color>";
    return line;
}

bool ConsoleLogger::IsEnabled(LogLevel level) const noexcept
{
    try {
        // The threshold is tested first, so a line below it never takes the filter's lock. With
        // the threshold at Warn (3), Error (4) goes on to the filter and Info (2) stops here.
        return g_logLevel.load(std::memory_order_relaxed) <= static_cast<int32_t>(level) && FilterPasses(typeName);
    } catch (...) {
        return false;
    }
}

void ConsoleLogger::Write(LogLevel level, std::string_view format, Args args) noexcept
{
    try {
        // Repeated here because ILogger::Log calls Write directly, without the check made in
        // ILogger::Call.
        if (!IsEnabled(level)) return;
        std::string message;
        // Filled once with the call's own arguments; a bad pattern falls back to the text as given.
        if (args.empty() || !Engine::Format::TryComposite("", format, args, message)) message.assign(format);
        const std::string line = BuildLine(level, message);
        switch (level) {
        case LogLevel::Trace:
        case LogLevel::Debug:
        case LogLevel::Info:
            Engine::Debug::Log(line);
            break;
        case LogLevel::Warn:
            Engine::Debug::LogWarning(line);
            break;
        // Takes Error, Fatal and any value outside the enumeration.
        default:
            Engine::Debug::LogError(line);
            break;
        }
    } catch (...) {
    }
}

// Passes the exception on as it is, without the colour markup or the class name of an ordinary
// line.
void ConsoleLogger::Error(const std::exception& ex) noexcept
{
    if (IsEnabled(LogLevel::Error)) Engine::Debug::LogException(ex);
}

void ConsoleLogger::Fatal(const std::exception& ex) noexcept
{
    if (IsEnabled(LogLevel::Fatal)) Engine::Debug::LogException(ex);
}

LogLevel ConsoleLogger::GetLogLevel()
{
    return static_cast<LogLevel>(g_logLevel.load(std::memory_order_relaxed));
}
void ConsoleLogger::SetLogLevel(LogLevel level)
{
    g_logLevel.store(static_cast<int32_t>(level), std::memory_order_relaxed);
}

std::string ConsoleLogger::GetTypeFilter()
{
    auto& f = Filter();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.filter;
}

void ConsoleLogger::SetTypeFilter(std::string filter)
{
    auto& f = Filter();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.filter = std::move(filter);
}

} // namespace Corvane
