/*
 * Holds the installed director in one process-wide shared pointer; Current returns a raw pointer
 * that does not keep it alive, so don't hold it across Install.
 */
#include "server/rules/ITutorialDirector.h"

#include <utility>

namespace Corvane::Zandrel {

namespace {
std::shared_ptr<ITutorialDirector>& Installed()
{
    static std::shared_ptr<ITutorialDirector> director;
    return director;
}
} // namespace

ITutorialDirector* ITutorialDirector::Current()
{
    return Installed().get();
}

void ITutorialDirector::Install(std::shared_ptr<ITutorialDirector> director)
{
    Installed() = std::move(director);
}

} // namespace Corvane::Zandrel
