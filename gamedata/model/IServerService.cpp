/*
 * Expands the operation list twice, into slot numbers and into a constant table, so an entry's
 * index in the table equals its slot.
 */
#include "gamedata/model/IServerService.h"

namespace Corvane::Zandrel {

namespace {
// Counting starts at 0 (CreateAccount 0, Login 1), so inserting an operation mid-list shifts every
// later slot.
enum Slot : int {
#define ZANDREL_OPERATION_SLOT(Name, Reply, Params, Args) Slot##Name,
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_OPERATION_SLOT)
#undef ZANDREL_OPERATION_SLOT
};

constexpr ServerServiceOperation Operations[] = {
#define ZANDREL_OPERATION_ENTRY(Name, Reply, Params, Args) {Slot##Name, #Name, Reply},
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_OPERATION_ENTRY)
#undef ZANDREL_OPERATION_ENTRY
};
} // namespace

std::span<const ServerServiceOperation> ServerServiceOperations()
{
    // The span views a static array, so it stays valid for the whole run.
    return Operations;
}

} // namespace Corvane::Zandrel
