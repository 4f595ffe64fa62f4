#pragma once
// The engine's plain log. Every line goes to the registered sinks (tests read them through
// LogCapture) and, unless switched off, to standard error. Messages are data: they are never
// used as a format pattern. Logging never throws and is safe from any thread.
//
// The sinks get each message as it was written, rich-text colour tags included. The console shows
// the tags the way a terminal can: <color=#RRGGBB[AA]>, <color=name> and </color> become ANSI colour
// escapes when standard error is a terminal and are left out otherwise (a file or a pipe gets plain
// text); a tag that does not parse, or a </color> with nothing open, stays as written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// How the console shows colour tags: Auto follows whether standard error is a terminal.
enum class ConsoleColors { Auto = 0, Ansi = 1, Plain = 2 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string context; // name of the context object, when one was given
};

class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether lines are also printed to standard error (on by default; the runner and tests set it).
    static void SetConsoleOutput(bool enabled);
    static bool ConsoleOutput();
    // Lowest type printed to the console (Error < Warning < Log); sinks always get every line.
    static void SetConsoleLevel(LogType maxType);
    static void SetConsoleColors(ConsoleColors mode);
    // The console form of a message: colour tags as ANSI 24-bit colour escapes (a closing tag goes
    // back to the enclosing colour, the end of the line to the terminal's own), or without them.
    static std::string ConsoleText(std::string_view message, bool ansi);

    // Hook that names a context object; installed by the object model.
    static void SetContextNamer(std::function<std::string(const Object*)> namer);
};

// Collects every log line while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    size_t CountOf(LogType type) const;
    void Clear();

private:
    struct Impl;
    Impl* impl_;
    int id_;
};

} // namespace Engine
