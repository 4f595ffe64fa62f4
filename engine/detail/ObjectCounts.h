#pragma once
// Counters that caches of engine objects compare to know what still holds. Engine internals.
#include <cstdint>

namespace Engine::detail {
// Counts engine objects released (destroyed for good): while it stands, every object that was alive
// when it was read is still alive, so a Ref taken then needs no look-up.
inline uint64_t releasedObjects = 0;
// Counts components attached to and removed from objects: while it stands, an object's list of
// components is the one read then.
inline uint64_t componentChanges = 0;
// Counts requests to destroy objects: while it stands, no object was marked for destruction since.
inline uint64_t destroyRequests = 0;
} // namespace Engine::detail
