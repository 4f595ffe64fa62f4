#pragma once
// Whole-number arithmetic of the rules: balances never wrap, and float products become whole
// numbers by truncation toward zero within the 32-bit range.
#include <cstdint>
#include <limits>

#include "core/numbers/BigNumber.h"

namespace Corvane::Zandrel::RuleMath {

// a + b, held at the 64-bit range.
inline int64_t AddSaturated(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The value held at the 32-bit range.
inline int32_t Saturate32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A single-precision value truncated toward zero, held at the 32-bit range (not-a-number gives 0).
inline int32_t Truncate32(float value)
{
    return BigNumber(static_cast<double>(value)).ToInt32();
}

} // namespace Corvane::Zandrel::RuleMath
