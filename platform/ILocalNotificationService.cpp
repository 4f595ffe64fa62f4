/*
 * Keeps the installed notification service in a function-local static, built on first use, so a
 * call from another file's static initialiser still finds it constructed.
 */
#include "platform/ILocalNotificationService.h"

#include <utility>

namespace Corvane::Zandrel {

namespace {
std::shared_ptr<ILocalNotificationService>& Installed()
{
    static std::shared_ptr<ILocalNotificationService> service;
    return service;
}
} // namespace

ILocalNotificationService& ILocalNotificationService::Current()
{
    static NoLocalNotificationService none;
    // The reference does not share ownership; fetch it again after an Install instead of storing
    // it.
    if (const auto& service = Installed()) return *service;
    return none;
}

void ILocalNotificationService::Install(std::shared_ptr<ILocalNotificationService> service)
{
    Installed() = std::move(service);
}

} // namespace Corvane::Zandrel
