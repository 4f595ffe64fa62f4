#pragma once
// IdGenerater: 64-bit instance ids: (appId << 48) + (UTC seconds since 1970 << 16) + a 16-bit
// counter that wraps from 65535 to 0. Ids made in the same second differ in the counter.
#include <cstdint>

namespace Corvane {

class IdGenerater {
public:
    static constexpr int64_t appId = 1001;
    // Safe from any thread.
    static int64_t GenerateId();
};

} // namespace Corvane
