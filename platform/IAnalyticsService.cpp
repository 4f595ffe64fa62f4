/*
 * Keeps the installed service in a function-local static, built on first use, so Install and
 * Current do not depend on the initialisation order of other source files.
 */
#include "platform/IAnalyticsService.h"

namespace Corvane::Zandrel {

namespace {
std::shared_ptr<IAnalyticsService>& Installed()
{
    static std::shared_ptr<IAnalyticsService> service;
    return service;
}
} // namespace

IAnalyticsService& IAnalyticsService::Current()
{
    static NoAnalyticsService none;
    if (const auto& service = Installed()) return *service;
    return none;
}

void IAnalyticsService::Install(std::shared_ptr<IAnalyticsService> service)
{
    Installed() = std::move(service);
}

} // namespace Corvane::Zandrel
