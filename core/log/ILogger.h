#pragma once
// ILogger: the per-class logger. Every class that logs holds one (see LoggerFactory).
//
// The message of Trace .. Fatal is a composite format ("Invalid itemID {0}") filled with the call's
// own arguments, once; a call without arguments writes the message as plain text. Outside text
// (a peer's reason, a player's name) belongs in an argument, or alone in an argument-less call:
// either way its braces are never read as placeholders. Logging never throws.
#include "core/log/LogLevel.h"
#include "engine/Format.h"

#include <array>
#include <exception>
#include <span>
#include <string_view>

namespace Engine {
struct Color;
}

namespace Corvane {

class ILogger {
public:
    using Args = std::span<const Engine::FormatArg>;

    virtual ~ILogger() = default;

    virtual void SetLogLevelColors(LogLevel level, const Engine::Color& color) = 0;
    // Hands the exception to the engine's exception log when the level passes.
    virtual void Error(const std::exception& ex) noexcept = 0;
    virtual void Fatal(const std::exception& ex) noexcept = 0;

    // logger.Error("Invalid itemID {0}", id); logger.Warn(peerReason) writes the text as it is.
    template <class... A> void Trace(std::string_view format, const A&... args) noexcept
    {
        Call(LogLevel::Trace, format, args...);
    }
    template <class... A> void Info(std::string_view format, const A&... args) noexcept
    {
        Call(LogLevel::Info, format, args...);
    }
    template <class... A> void Debug(std::string_view format, const A&... args) noexcept
    {
        Call(LogLevel::Debug, format, args...);
    }
    template <class... A> void Warn(std::string_view format, const A&... args) noexcept
    {
        Call(LogLevel::Warn, format, args...);
    }
    template <class... A> void Error(std::string_view format, const A&... args) noexcept
    {
        Call(LogLevel::Error, format, args...);
    }
    template <class... A> void Fatal(std::string_view format, const A&... args) noexcept
    {
        Call(LogLevel::Fatal, format, args...);
    }

    // The same with an argument list built by the caller.
    void Log(LogLevel level, std::string_view format, Args args) noexcept { Write(level, format, args); }
    // Whether a line of this level would be written now (to skip building costly arguments).
    virtual bool IsEnabled(LogLevel level) const noexcept = 0;

protected:
    // One line at `level`; an empty `args` means `format` is plain text.
    virtual void Write(LogLevel level, std::string_view format, Args args) noexcept = 0;

private:
    template <class... A> void Call(LogLevel level, std::string_view format, const A&... args) noexcept
    {
        try {
            if (!IsEnabled(level)) return;
            const std::array<Engine::FormatArg, sizeof...(A)> list{Engine::FormatArg(args)...};
            Write(level, format, Args(list));
        } catch (...) {
        }
    }
};

} // namespace Corvane
