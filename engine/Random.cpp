/*
 * Turns a seed into a repeatable stream of integers, floats and points. Every result comes from
 * NextUInt(), which advances the four-word state by one step; the other methods reshape its
 * output. The static Random calls forward to the one generator in Source(), so they share a
 * sequence, and an extra draw by one caller shifts what later callers get.
 */
#include "engine/Random.h"

#include <cmath>

namespace Engine {
namespace {

// Advances x in place, so back-to-back calls on the same variable give different words.
uint64_t SplitMix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

} // namespace

void RandomGenerator::InitState(uint64_t seed)
{
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    s_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
          static_cast<uint32_t>(b >> 32)};
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void RandomGenerator::SetState(const State& s)
{
    if ((s[0] | s[1] | s[2] | s[3]) == 0) {
        InitState(0);
        return;
    }
    s_ = s;
}

uint32_t RandomGenerator::NextUInt()
{
    // xoshiro128**
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Must be taken before s_[1] is overwritten below; the xor steps also depend on their order.
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

uint32_t RandomGenerator::NextUInt(uint32_t bound)
{
    // Returns without drawing, so the state does not advance.
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound: for bound 6 it is 4, so low values 0 to 3 are redrawn. It is
        // always below bound, so the outer test skips the division for most small bounds.
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float RandomGenerator::value()
{
    return UnitFromBits(NextUInt());
}

float RandomGenerator::Range(float min, float max)
{
    return Lerp(min, max, value());
}

int32_t RandomGenerator::Range(int32_t min, int32_t max)
{
    if (min == max) return min;
    if (min < max) {
        // Widened to 64 bits because the difference can exceed int32_t; the full range gives
        // 4294967295, which still fits. For (-2, 3) the span is 5 and results run from -2 to 2.
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(static_cast<int64_t>(min) + NextUInt(span));
    }
    // (max, min]: as the platform does when the ends are swapped.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    // For (5, 2) the span is 3, giving 5, 4 or 3.
    return static_cast<int32_t>(static_cast<int64_t>(min) - NextUInt(span));
}

Vector3 RandomGenerator::insideUnitSphere()
{
    // Retries until the point from the cube falls in the sphere, about 52% of tries, so the number
    // of draws used varies.
    while (true) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomGenerator::onUnitSphere()
{
    while (true) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float sq = v.sqrMagnitude();
        // Dropping the cube's corners keeps directions even; the lower limit avoids dividing by a
        // length near zero.
        if (sq <= 1.0f && sq > 1e-6f) {
            const float m = std::sqrt(sq);
            return Vector3(v.x / m, v.y / m, v.z / m);
        }
    }
}

Vector2 RandomGenerator::insideUnitCircle()
{
    while (true) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

RandomGenerator& Random::Source()
{
    // Built on the first call, so static initialisers elsewhere can use it.
    static RandomGenerator generator(0);
    return generator;
}

void Random::InitState(int32_t seed)
{
    // Going through uint32_t prevents sign extension: -1 seeds with 4294967295.
    Source().InitState(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}
RandomGenerator::State Random::GetState()
{
    return Source().GetState();
}
void Random::SetState(const RandomGenerator::State& s)
{
    Source().SetState(s);
}
uint32_t Random::NextUInt()
{
    return Source().NextUInt();
}
uint32_t Random::NextUInt(uint32_t bound)
{
    return Source().NextUInt(bound);
}
float Random::value()
{
    return Source().value();
}
float Random::Range(float min, float max)
{
    return Source().Range(min, max);
}
int32_t Random::Range(int32_t min, int32_t max)
{
    return Source().Range(min, max);
}
Vector3 Random::insideUnitSphere()
{
    return Source().insideUnitSphere();
}
Vector3 Random::onUnitSphere()
{
    return Source().onUnitSphere();
}
Vector2 Random::insideUnitCircle()
{
    return Source().insideUnitCircle();
}

} // namespace Engine
