/*
 * Checks seeded random numbers through the shared static Random and through separate
 * RandomGenerator objects. Random keeps one state that integer and float draws both advance, so a
 * replay must make the same calls in the same order. The generator objects carry their own state,
 * and their fixed seeds make the sampling loops repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"

using namespace Engine;

TEST(Random, SeededSequenceRepeats)
{
    Random::InitState(1234);
    std::vector<uint32_t> first;
    std::vector<float> floats;
    for (int i = 0; i < 50; ++i) first.push_back(Random::NextUInt());
    for (int i = 0; i < 20; ++i) floats.push_back(Random::Range(-3.0f, 3.0f));
    Random::InitState(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::NextUInt(), first[i]);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-3.0f, 3.0f), floats[i]);

    Random::InitState(1235);
    std::vector<uint32_t> other;
    for (int i = 0; i < 50; ++i) other.push_back(Random::NextUInt());
    EXPECT_NE(first, other);

    // A saved state resumes the same sequence.
    Random::InitState(7);
    // Moves past the freshly seeded state, so the save and restore below are tested in
    // mid-sequence.
    Random::NextUInt();
    auto state = Random::GetState();
    uint32_t a = Random::NextUInt(), b = Random::NextUInt();
    Random::SetState(state);
    EXPECT_EQ(Random::NextUInt(), a);
    EXPECT_EQ(Random::NextUInt(), b);
}

TEST(Random, GeneratorIsXoshiro128StarStar)
{
    // The published recurrence from a known state; pins the sequence across library versions.
    RandomGenerator g;
    g.SetState({1, 2, 3, 4});
    EXPECT_EQ(g.NextUInt(), 11520u);
    // The output comes from the second state word: 2 * 5 = 10, rotated left by 7 is 1280, times 9
    // is 11520. The first step then turns that word into 2 ^ (3 ^ 1) = 0, hence this zero.
    EXPECT_EQ(g.NextUInt(), 0u);
    EXPECT_EQ(g.NextUInt(), 5927040u);
    EXPECT_EQ(g.NextUInt(), 70819200u);
    // All-zero state is refused (it would draw zeros forever).
    g.SetState({0, 0, 0, 0});
    EXPECT_NE(g.GetState(), (RandomGenerator::State{0, 0, 0, 0}));
}

TEST(Random, RangeEnds)
{
    // Floats: both ends included.
    EXPECT_EQ(RandomGenerator::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(RandomGenerator::Lerp(2.0f, 5.0f, 0.0f), 2.0f);
    // The end must come back exactly; computing a + (b - a) * t could round to a neighbour of 0.7.
    EXPECT_EQ(RandomGenerator::Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    RandomGenerator g(99);
    for (int i = 0; i < 2000; ++i) {
        float v = g.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = g.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(g.Range(4.0f, 4.0f), 4.0f);

    // Integers: max excluded; every value of a small range comes up.
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(g.Range(0, 3));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));
    // Equal ends leave no value below the excluded maximum, so the shared end is returned.
    EXPECT_EQ(g.Range(5, 5), 5);
    seen.clear();
    for (int i = 0; i < 1000; ++i) seen.insert(g.Range(3, 0)); // swapped ends: (0, 3]
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, too wide for a signed 32-bit difference.
        int32_t v = g.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, UnitShapes)
{
    RandomGenerator g(5);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(g.insideUnitSphere().sqrMagnitude(), 1.0f);
        // Scaling to unit length rounds, so this check needs a tolerance.
        ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f);
    }
}
