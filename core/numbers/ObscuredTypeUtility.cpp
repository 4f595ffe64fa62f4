/*
 * Draws keys from one Mersenne Twister per thread, seeded on that thread's first call, so threads
 * share no generator state and need no lock.
 */
#include "core/numbers/ObscuredTypeUtility.h"

#include <random>

namespace Corvane {
namespace {
std::mt19937& KeySource()
{
    thread_local std::mt19937 source = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937(seed);
    }();
    return source;
}
} // namespace

int32_t ObscuredTypeUtility::GetRandomKeyInt32()
{
    // The cast keeps all 32 bits, so keys may be negative.
    return static_cast<int32_t>(KeySource()());
}

int64_t ObscuredTypeUtility::GetRandomKeyInt64()
{
    const int32_t a = GetRandomKeyInt32();
    const int32_t b = GetRandomKeyInt32();
    return static_cast<int64_t>(a | b);
}

} // namespace Corvane
