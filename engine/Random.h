#pragma once
// Random: the engine's one seedable random source, so that a seeded run repeats exactly.
//
// The generator is xoshiro128** (32-bit draws), its state filled from the seed by splitmix64; the
// sequence depends on nothing but the seed (no std:: distributions, whose output differs between
// library versions). Before any InitState the source is seeded with 0.
//   value()                 uniform float in [0, 1], both ends included
//   Range(float, float)     uniform in [min, max], both ends included (min > max is allowed)
//   Range(int, int)         uniform in [min, max) (min == max gives min; min > max gives (max, min])
//   insideUnitSphere()      a point inside or on the unit sphere
//   onUnitSphere()          a point on the unit sphere
//   insideUnitCircle()      a point inside or on the unit circle
//   NextUInt()              the next raw 32-bit draw; NextUInt(bound) uniform in [0, bound)
// RandomGenerator is the same generator as a value, for code that needs its own stream.
// Main thread only.
#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RandomGenerator {
public:
    using State = std::array<uint32_t, 4>;

    explicit RandomGenerator(uint64_t seed = 0) { InitState(seed); }
    void InitState(uint64_t seed);
    State GetState() const { return s_; }
    // An all-zero state (which would draw zeros forever) is replaced by the state of seed 0.
    void SetState(const State& s);

    uint32_t NextUInt();
    uint32_t NextUInt(uint32_t bound); // 0 when bound is 0
    float value();
    float Range(float min, float max);
    int32_t Range(int32_t min, int32_t max);
    // How a 32-bit draw becomes value(): the top 24 bits over 2^24 - 1, so 0 and 1 are both reached.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f); }
    // How value() becomes Range(min, max): t = 1 gives max exactly.
    static float Lerp(float min, float max, float t) { return t >= 1.0f ? max : min + (max - min) * t; }
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();

private:
    State s_{};
};

class Random {
public:
    static void InitState(int32_t seed);
    static RandomGenerator::State GetState();
    static void SetState(const RandomGenerator::State& s);

    static uint32_t NextUInt();
    static uint32_t NextUInt(uint32_t bound);
    static float value();
    static float Range(float min, float max);
    static int32_t Range(int32_t min, int32_t max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

    // The shared generator behind the static calls.
    static RandomGenerator& Source();
};

} // namespace Engine
