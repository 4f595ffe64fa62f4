/*
 * Draws integers from a range using one process-wide 64-bit Mersenne Twister guarded by a mutex.
 * NextLong takes a unit draw under the lock, then Scale maps it without shared state.
 */
#include "core/tessom/RandomService.h"

#include <mutex>
#include <random>

#include "core/util/Utility.h"

namespace Tessom::RandomSpace {

namespace {

struct Generator {
    std::mutex mutex;
    // The uint32_t step stops sign extension: -1 seeds 0x00000000FFFFFFFF.
    std::mt19937_64 engine{static_cast<uint64_t>(static_cast<uint32_t>(Corvane::Utility::GenerateRandomInt32()))};
};

Generator& Shared()
{
    static Generator g;
    return g;
}

} // namespace

int32_t RandomService::GenerateRandomInt32()
{
    return Corvane::Utility::GenerateRandomInt32();
}

double RandomService::NextDouble()
{
    Generator& g = Shared();
    std::lock_guard lock(g.mutex);
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53, never
    // 1.
    return static_cast<double>(g.engine() >> 11) * 0x1.0p-53;
}

int64_t RandomService::NextLong(int64_t a, int64_t b)
{
    return Scale(a, b, NextDouble());
}

// Scale(10, -10, 0.75) has lo -10 and span 20, so offset 15 gives 5.
int64_t RandomService::Scale(int64_t a, int64_t b, double unit)
{
    const int64_t lo = std::min(a, b);
    const int64_t hi = std::max(a, b);
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    const double scaled = unit * static_cast<double>(span);
    // A span near 2^64 rounds up as a double: keep the offset within the span.
    uint64_t offset = scaled >= 18446744073709551616.0 ? span : static_cast<uint64_t>(scaled);
    if (offset > span) offset = span;
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
}

} // namespace Tessom::RandomSpace
