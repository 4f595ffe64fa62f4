#pragma once
// LoggerFactory: one logger per class, created on first request and kept for the whole run.
//
//   static Corvane::ILogger& Logger()
//   {
//       static Corvane::ILogger& logger = Corvane::LoggerFactory::GetLogger("Corvane.Zandrel.GameDataSet");
//       return logger;
//   }
//
// The same name always gives the same logger (a ConsoleLogger). Safe from any thread.
#include "core/log/ILogger.h"

#include <string_view>

namespace Engine {
class Type;
}

namespace Corvane {

class LoggerFactory {
public:
    static ILogger& GetLogger(std::string_view fullTypeName);
    static ILogger& GetLogger(const Engine::Type& type);
};

} // namespace Corvane
