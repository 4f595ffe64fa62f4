#pragma once
// RandomService: one shared pseudo-random generator, seeded once from the cryptographic source
// when first used. Safe to call from any thread.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace Tessom::RandomSpace {

class RandomService {
public:
    // Four bytes from the cryptographic random source as a little-endian 32-bit integer.
    static int32_t GenerateRandomInt32();

    // lo + (a uniform double in [0, 1)) x (hi - lo), truncated, with lo and hi the smaller and the
    // larger argument. The span is taken without signed overflow, so any pair works.
    static int64_t NextLong(int64_t a, int64_t b);
    // The same computation for a given draw in [0, 1).
    static int64_t Scale(int64_t a, int64_t b, double unit);

    // NextLong(0, INT64_MAX) drawn again while the value is in `filter` (the first draw without one).
    static int64_t GetRandomInstanceID() { return NextLong(0, std::numeric_limits<int64_t>::max()); }
    template <class Collection> static int64_t GetRandomInstanceID(const Collection* filter)
    {
        for (;;) {
            const int64_t id = GetRandomInstanceID();
            if (!filter || std::find(std::begin(*filter), std::end(*filter), id) == std::end(*filter)) return id;
        }
    }

private:
    static double NextDouble();
};

} // namespace Tessom::RandomSpace
