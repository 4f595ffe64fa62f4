#include "platform/IPlatformServiceProvider.h"

#include <utility>

namespace Corvane::Zandrel {

namespace {
std::shared_ptr<IPlatformServiceProvider>& Installed()
{
    static std::shared_ptr<IPlatformServiceProvider> provider;
    return provider;
}
} // namespace

IPlatformServiceProvider* IPlatformServiceProvider::Current()
{
    // A non-owning pointer: a later Install may destroy the object behind it.
    return Installed().get();
}

void IPlatformServiceProvider::Install(std::shared_ptr<IPlatformServiceProvider> provider)
{
    Installed() = std::move(provider);
}

} // namespace Corvane::Zandrel
