/*
 * Keeps the installed director in one function-local static that shares its ownership, while
 * callers of Current() get a raw pointer without ownership.
 */
#include "meta/tutorial/ITutorialManager.h"

namespace Corvane::Zandrel {

namespace {
std::shared_ptr<ITutorialManager>& Installed()
{
    static std::shared_ptr<ITutorialManager> manager;
    return manager;
}
} // namespace

ITutorialManager* ITutorialManager::Current()
{
    return Installed().get();
}

void ITutorialManager::Install(std::shared_ptr<ITutorialManager> manager)
{
    Installed() = std::move(manager);
}

} // namespace Corvane::Zandrel
