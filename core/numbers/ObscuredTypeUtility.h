#pragma once
// Fresh keys for masked numbers. Keys come from a per-thread generator seeded from the operating
// system's random device; they never touch the engine's seedable Random, so masking does not change
// a seeded run.
#include <cstdint>

namespace Corvane {

class ObscuredTypeUtility {
public:
    static int32_t GetRandomKeyInt32();
    // Two 32-bit keys OR-ed, sign-extended to 64 bits (the upper half is all zeros or all ones).
    static int64_t GetRandomKeyInt64();
};

} // namespace Corvane
