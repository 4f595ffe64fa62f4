/*
 * Hands out loggers from one locked table. Lookup and creation share the lock, so two threads
 * asking for a new name get the same logger.
 */
#include "core/log/LoggerFactory.h"

#include "core/log/ConsoleLogger.h"
#include "engine/reflection/Type.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvane {
namespace {
struct Registry {
    std::mutex mutex;
    // Entries are never removed, so returned references stay valid. std::less<> lets find take a
    // string_view without building a string.
    std::map<std::string, std::unique_ptr<ConsoleLogger>, std::less<>> loggers;
};
Registry& Loggers()
{
    static Registry* r = new Registry(); // loggers outlive every static that may log while torn down
    return *r;
}
} // namespace

ILogger& LoggerFactory::GetLogger(std::string_view fullTypeName)
{
    auto& r = Loggers();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.loggers.find(fullTypeName);
    if (it == r.loggers.end())
        it = r.loggers.emplace(std::string(fullTypeName), std::make_unique<ConsoleLogger>(std::string(fullTypeName)))
                 .first;
    return *it->second;
}

ILogger& LoggerFactory::GetLogger(const Engine::Type& type)
{
    return GetLogger(type.FullName());
}

} // namespace Corvane
