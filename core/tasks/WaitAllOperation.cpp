/*
 * Polls a group of operations, stopping at the first unfinished one.
 */
#include "core/tasks/WaitAllOperation.h"

#include <fmt/format.h>

bool AsyncController::WaitAllOperation::IsDone() const
{
    // Null entries count as done.
    for (const auto& operation : operationList)
        if (operation && !operation->IsDone()) return false;
    return true;
}

std::string AsyncController::WaitAllOperation::ToString() const
{
    return fmt::format("(WaitAllOperation operationCount={0})", operationList.size());
}
