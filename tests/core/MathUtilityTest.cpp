/*
 * Compares the fast sine and cosine, the small comparison and range helpers and the triangle check
 * with results worked out by hand. The random helpers draw from one shared generator in
 * Engine::Random, so their test reseeds it and replays the same calls. The order of calls after a
 * seed is therefore part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/numbers/FastTriangle.h"
#include "core/numbers/MathUtility.h"
#include "core/numbers/RandomUtility.h"
#include "engine/Random.h"

using Corvane::FastTriangle;
using Engine::Vector3;

namespace {

TEST(MathUtilityTest, FastTriangleIsExactAtItsNodes)
{
    const float pi = FastTriangle::PI;
    struct Row {
        float x, sin, cos;
    };
    // The rows are multiples of a quarter turn. Those outside -pi to pi must match their equals
    // inside it, so -3*pi/2 gives the same pair as pi/2.
    for (const Row& r : {Row{0.0f, 0.0f, 1.0f}, Row{pi / 2, 1.0f, 0.0f}, Row{-pi / 2, -1.0f, 0.0f},
                         Row{pi, 0.0f, -1.0f}, Row{2 * pi, 0.0f, 1.0f}, Row{-3 * pi / 2, 1.0f, 0.0f}}) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(FastTriangle::Sin(r.x), r.sin, 2e-6f);
        EXPECT_NEAR(FastTriangle::Cos(r.x), r.cos, 2e-6f);
    }
    EXPECT_NEAR(FastTriangle::Sin(pi / 6), 0.5f, 0.06f); // an approximation between the nodes
    EXPECT_FLOAT_EQ(FastTriangle::ClipToPIRadians(4.0f), 4.0f - 6.283185f);
    EXPECT_FLOAT_EQ(FastTriangle::ClipToPIRadians(-4.0f), -4.0f + 6.283185f);
    // 10 - 6.283185 is 3.716815, still above pi, so an input beyond 3*pi does not land in the
    // range.
    EXPECT_FLOAT_EQ(FastTriangle::ClipToPIRadians(10.0f), 10.0f - 6.283185f); // one step only

    const Vector3 up(0, 1, 0);
    // Turning from x to z about y counts as negative; swapping the two vectors flips the sign.
    EXPECT_NEAR(FastTriangle::AngleSigned(Vector3(1, 0, 0), Vector3(0, 0, 1), up), -90.0f, 1e-4f);
    EXPECT_NEAR(FastTriangle::AngleSigned(Vector3(0, 0, 1), Vector3(1, 0, 0), up), 90.0f, 1e-4f);
}

TEST(MathUtilityTest, SmallMath)
{
    EXPECT_TRUE(MathUtility::Approximately(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(MathUtility::Approximately(1.0f, 1.5f, 0.5f)); // strict
    EXPECT_TRUE(MathUtility::Approximately(10, 12, 3));
    EXPECT_FALSE(MathUtility::Approximately(10, 13, 3));
    // The true difference, 4294967295, does not fit in 32 bits. Wrapped around it would be 1,
    // which is inside the tolerance of 5.
    EXPECT_FALSE(MathUtility::Approximately(INT32_MIN, INT32_MAX, 5)); // no overflow
    EXPECT_FLOAT_EQ(MathUtility::ConvertToRange(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // 20 lies at twice the source range, so the result is 100 + 2 * 100.
    EXPECT_FLOAT_EQ(MathUtility::ConvertToRange(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 300.0f); // not clamped
    EXPECT_EQ(MathUtility::ClampLong(-5, 0, 10), 0);
    EXPECT_EQ(MathUtility::ClampLong(50, 0, 10), 10);
    EXPECT_EQ(MathUtility::ClampLong(5, 0, 10), 5);

    const Vector3 a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
    EXPECT_TRUE(MathUtility::CheckPointInTriangle(Vector3(0.5f, 0, 0.5f), a, b, c));
    EXPECT_TRUE(MathUtility::CheckPointInTriangle(Vector3(1, 0, 1), a, b, c)); // on the edge
    EXPECT_TRUE(MathUtility::CheckPointInTriangle(a, a, b, c));
    EXPECT_FALSE(MathUtility::CheckPointInTriangle(Vector3(1.5f, 0, 1.5f), a, b, c));
    EXPECT_FALSE(MathUtility::CheckPointInTriangle(Vector3(-0.1f, 0, 0.5f), a, b, c));
    // The point equals corner a, but a triangle with two equal corners has no area and contains
    // nothing.
    EXPECT_FALSE(MathUtility::CheckPointInTriangle(a, a, b, b)); // degenerate
}

TEST(MathUtilityTest, ShuffleAndRangesFollowTheSeed)
{
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Engine::Random::InitState(42);
    auto first = items;
    MathUtility::Shuffle(first);
    const float f1 = Corvane::RandomUtility::Range(2.0f, 3.0f);
    const int i1 = Corvane::RandomUtility::Range(5, 8);

    Engine::Random::InitState(42);
    // The replay must repeat shuffle, float, int in that order, because each call advances the
    // same generator.
    auto again = items;
    MathUtility::Shuffle(again);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Corvane::RandomUtility::Range(2.0f, 3.0f), f1);
    EXPECT_EQ(Corvane::RandomUtility::Range(5, 8), i1);

    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), items.begin()));
    EXPECT_GE(f1, 2.0f);
    EXPECT_LE(f1, 3.0f);
    // The integer range leaves out its upper bound, so 5, 6 and 7 are possible, while the float
    // check above lets 3.0 through.
    EXPECT_GE(i1, 5);
    EXPECT_LT(i1, 8);

    // Fisher-Yates from the end: the same draws move the same items.
    Engine::Random::InitState(7);
    std::vector<int> expected = items;
    for (int n = static_cast<int>(expected.size()); n > 1;) {
        // With 8 items the first draw is 0 to 7 and fills slot 7, the next is 0 to 6 and fills
        // slot 6. Seven draws finish the job, and k may equal the slot, which leaves that item in
        // place.
        int k = Engine::Random::Range(0, n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    Engine::Random::InitState(7);
    auto shuffled = items;
    MathUtility::Shuffle(shuffled);
    EXPECT_EQ(shuffled, expected);

    std::vector<int> one{9};
    MathUtility::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

} // namespace
