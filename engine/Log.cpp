#include "engine/Log.h"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogType consoleLevel = LogType::Log;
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
} // namespace

void Debug::Write(LogType type, std::string_view message, const Object* context)
{
    try {
        LogEntry entry;
        entry.type = type;
        entry.message.assign(message.data(), message.size());
        auto& s = State();
        std::vector<Sink> sinks;
        bool console;
        LogType level;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (context && s.namer) entry.context = s.namer(context);
            sinks.reserve(s.sinks.size());
            for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
            console = s.console;
            level = s.consoleLevel;
        }
        for (auto& sink : sinks) {
            try {
                sink(entry);
            } catch (...) {
            }
        }
        if (console && Rank(type) <= Rank(level)) {
            if (entry.context.empty())
                std::fprintf(stderr, "[%s] %s\n", TypeName(type), entry.message.c_str());
            else
                std::fprintf(stderr, "[%s] %s (%s)\n", TypeName(type), entry.message.c_str(), entry.context.c_str());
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
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}
void Debug::RemoveSink(int id)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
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
    impl_->entries.clear();
}

} // namespace Engine
