/*
 * Sends each log line to the registered sinks and then, if enabled, to standard error. The Log
 * functions all go through Write, which snapshots the shared settings under one mutex and delivers
 * after releasing it. ConsoleText prepares only the console copy, turning colour tags into
 * terminal escapes or removing them. LogCapture is itself a sink that stores entries under its own
 * mutex, and its queries work on copies of that store.
 */
#include "engine/Log.h"

#include "engine/RichTextColor.h"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {
// One mutex guards every other field here. Sinks are keyed by increasing id, so they are called in
// the order they were added.
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogType consoleLevel = LogType::Log;
    ConsoleColors colors = ConsoleColors::Auto;
    std::function<std::string(const Object*)> namer;
};
LogState& State()
{
    static LogState* s = new LogState(); // never destroyed: logging may run during static teardown
    return *s;
}
const char* TypeName(LogType t)
{
    switch (t) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}
// Severity for the console filter, lower being more severe. The enum's own values cannot serve,
// because Exception is numbered 4, after Log.
int Rank(LogType t)
{
    switch (t) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
        return 0;
    case LogType::Warning:
        return 1;
    case LogType::Log:
        return 2;
    }
    return 2;
}
int Channel(float v)
{
    // Clamps to 0..1, then rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1
    // becomes 255.5, cut to 255.
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<int>(c * 255.0f + 0.5f);
}
std::string Ansi(const Color& c)
{
    // 24-bit foreground colour escape; (1, 0.5, 0) yields the parameters 38;2;255;128;0. Alpha is
    // not used.
    return "\x1b[38;2;" + std::to_string(Channel(c.r)) + ";" + std::to_string(Channel(c.g)) + ";" +
           std::to_string(Channel(c.b)) + "m";
}
// Restores the terminal's default foreground colour and leaves other text attributes alone.
constexpr const char* AnsiDefaultColor = "\x1b[39m";
} // namespace

// Copies plain text through and handles one tag at a time, with a stack of the colours still open.
// With red around blue, the first closing tag pops blue and emits red again, and the second
// returns to the default colour. The stack is kept even when ansi is false, so that a closing tag
// with no opener is still recognised and left in the text.
std::string Debug::ConsoleText(std::string_view message, bool ansi)
{
    std::string out;
    out.reserve(message.size());
    std::vector<Color> open;
    size_t i = 0;
    while (i < message.size()) {
        const size_t tag = message.find('<', i);
        if (tag == std::string_view::npos) {
            out.append(message.substr(i));
            break;
        }
        out.append(message.substr(i, tag - i));
        const size_t close = message.find('>', tag);
        // With no '>' left, no further tag can be complete, so the rest is copied as it is.
        if (close == std::string_view::npos) {
            out.append(message.substr(tag));
            break;
        }
        const std::string_view body = message.substr(tag + 1, close - tag - 1);
        std::optional<Color> color;
        // rfind with position 0 is a prefix test, and substr(6) skips the six characters of
        // "color=".
        if (body.rfind("color=", 0) == 0) color = ParseRichTextColor(body.substr(6));
        if (color) {
            open.push_back(*color);
            if (ansi) out += Ansi(*color);
        } else if (body == "/color" && !open.empty()) {
            open.pop_back();
            if (ansi) out += open.empty() ? std::string(AnsiDefaultColor) : Ansi(open.back());
        } else {
            // Only the '<' is emitted and scanning resumes right after it, so a real tag inside
            // the rejected text is still found. In "<<color=red>" the first '<' is kept as text
            // and the tag after it is then examined on its own.
            out += '<';
            i = tag + 1;
            continue;
        }
        i = close + 1;
    }
    // Closes colours left open so they do not spill into the next console line.
    if (ansi && !open.empty()) out += AnsiDefaultColor;
    return out;
}

void Debug::Write(LogType type, std::string_view message, const Object* context)
{
    // Anything thrown while building or printing the entry is dropped here, which keeps logging
    // from throwing into its caller.
    try {
        LogEntry entry;
        entry.type = type;
        entry.message.assign(message.data(), message.size());
        auto& s = State();
        std::vector<Sink> sinks;
        bool console;
        LogType level;
        ConsoleColors colors;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            // The namer runs with the mutex held, and that mutex is not recursive, so a namer must
            // not log or call the other functions that take it.
            if (context && s.namer) entry.context = s.namer(context);
            sinks.reserve(s.sinks.size());
            // Sinks are copied so they can be called without the lock; a sink may therefore log or
            // add and remove sinks without deadlocking.
            for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
            console = s.console;
            level = s.consoleLevel;
            colors = s.colors;
        }
        for (auto& sink : sinks) {
            // Each sink has its own guard, so one that throws does not stop the others or the
            // console output.
            try {
                sink(entry);
            } catch (...) {
            }
        }
        // A level of Warning (rank 1) prints warnings and errors but not Log lines (rank 2).
        // Error, Assert and Exception share rank 0, so they pass at every level.
        if (console && Rank(type) <= Rank(level)) {
            const bool ansi = colors == ConsoleColors::Ansi || (colors == ConsoleColors::Auto && isatty(STDERR_FILENO));
            const std::string text = ConsoleText(entry.message, ansi);
            if (entry.context.empty())
                std::fprintf(stderr, "[%s] %s\n", TypeName(type), text.c_str());
            else
                std::fprintf(stderr, "[%s] %s (%s)\n", TypeName(type), text.c_str(), entry.context.c_str());
        }
    } catch (...) {
    }
}

void Debug::Log(std::string_view m, const Object* c)
{
    Write(LogType::Log, m, c);
}
void Debug::LogWarning(std::string_view m, const Object* c)
{
    Write(LogType::Warning, m, c);
}
void Debug::LogError(std::string_view m, const Object* c)
{
    Write(LogType::Error, m, c);
}
void Debug::LogException(const std::exception& e, const Object* c)
{
    Write(LogType::Exception, e.what(), c);
}

int Debug::AddSink(Sink sink)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}
void Debug::RemoveSink(int id)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Erasing an unknown id does nothing.
    s.sinks.erase(id);
}
void Debug::SetConsoleOutput(bool enabled)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.console = enabled;
}
bool Debug::ConsoleOutput()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.console;
}
void Debug::SetConsoleLevel(LogType maxType)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleLevel = maxType;
}
void Debug::SetConsoleColors(ConsoleColors mode)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.colors = mode;
}
void Debug::SetContextNamer(std::function<std::string(const Object*)> namer)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.namer = std::move(namer);
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : impl_(new Impl())
{
    // The sink captures the Impl pointer, so the copies of it that Write makes all append to the
    // same list.
    Impl* impl = impl_;
    id_ = Debug::AddSink([impl](const LogEntry& e) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->entries.push_back(e);
    });
}
LogCapture::~LogCapture()
{
    Debug::RemoveSink(id_);
    delete impl_;
}
std::vector<LogEntry> LogCapture::Entries() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Returns a copy taken under the lock, so callers can walk it while other threads keep
    // logging.
    return impl_->entries;
}
std::vector<std::string> LogCapture::Messages() const
{
    std::vector<std::string> out;
    for (auto& e : Entries()) out.push_back(e.message);
    return out;
}
bool LogCapture::Contains(std::string_view text) const
{
    return Count(text) > 0;
}
size_t LogCapture::Count(std::string_view text) const
{
    // Counts entries, not occurrences: a message holding the text twice adds one. An empty text
    // matches every entry.
    size_t n = 0;
    for (auto& e : Entries())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}
size_t LogCapture::CountOf(LogType type) const
{
    size_t n = 0;
    for (auto& e : Entries())
        if (e.type == type) ++n;
    return n;
}
void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // The sink stays registered, so capturing continues from an empty list.
    impl_->entries.clear();
}

} // namespace Engine
