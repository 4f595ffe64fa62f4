#pragma once
// Editor-made colour settings for the loggers; kept as data, nothing reads it at run time.
#include "core/log/LogLevel.h"
#include "engine/math/Color.h"

#include <vector>

namespace Corvane {

class LogLevelColor {
public:
    LogLevel logLevel = LogLevel::Trace;
    Engine::Color color;
};

class LoggerSettings {
public:
    std::vector<LogLevelColor> logLevelColors;
};

} // namespace Corvane
