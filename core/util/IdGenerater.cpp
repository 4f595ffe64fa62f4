#include "core/util/IdGenerater.h"

#include "core/util/TimeUtility.h"

#include <atomic>

namespace Corvane {
namespace {
std::atomic<uint16_t> g_value{0};
}

int64_t IdGenerater::GenerateId()
{
    const uint16_t value = static_cast<uint16_t>(g_value.fetch_add(1, std::memory_order_relaxed) + 1);
    // The parts are added, not masked; unsigned arithmetic keeps any carry well defined.
    const uint64_t id = (static_cast<uint64_t>(appId) << 48) +
                        (static_cast<uint64_t>(TimeUtility::UTCNowSeconds()) << 16) + static_cast<uint64_t>(value);
    return static_cast<int64_t>(id);
}

} // namespace Corvane
