/*
 * Checks the array helpers: end and random picks, differences, membership, equality and resizing.
 * Much of it concerns input that cannot be served, where a single pick falls back to the default
 * value and a list pick returns an empty result. The random tests either assert what must hold for
 * every seed or reset the seed to compare two runs. The last part fixes how null elements, null
 * lists and arrays longer than needed are treated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/util/ArrayExtention.h"
#include "engine/Random.h"

namespace {

TEST(ArrayExtentionTest, FirstLastAndDiff)
{
    const std::vector<int> empty;
    const std::vector<int> items{4, 5, 6};
    EXPECT_EQ(ArrayExtention::FirstObject(items), 4);
    EXPECT_EQ(ArrayExtention::LastObject(items), 6);
    EXPECT_EQ(ArrayExtention::FirstObject(empty), 0);
    EXPECT_EQ(ArrayExtention::LastObject(empty), 0);
    EXPECT_EQ(ArrayExtention::RandomObject(empty), 0);
    // The difference goes both ways: 2 is in both lists and drops out, then what is left of the
    // first list comes before what is left of the second. Duplicates are kept, as the next check
    // shows.
    EXPECT_EQ(ArrayExtention::Diff(std::vector<int>{1, 2, 3}, std::vector<int>{2, 4}), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ArrayExtention::Diff(std::vector<int>{1, 1, 2}, std::vector<int>{3, 3}),
              (std::vector<int>{1, 1, 2, 3, 3}));
}

TEST(ArrayExtentionTest, RandomPicks)
{
    const std::vector<int> items{1, 2, 3};
    Engine::Random::InitState(3);
    // Drawing 3 of 3 without repeats must return each item once, so the check on the order-free
    // content holds for any seed.
    auto all = ArrayExtention::RandomListObject(items, 3, false);
    ASSERT_TRUE(all);
    EXPECT_TRUE(std::is_permutation(all->begin(), all->end(), items.begin()));
    // Four distinct picks from three items are impossible, so there is no result at all rather
    // than a shorter list. With repeats allowed, only an empty or null list has this outcome.
    EXPECT_FALSE(ArrayExtention::RandomListObject(items, 4, false));
    EXPECT_FALSE(ArrayExtention::RandomListObject(std::vector<int>{}, 1, true));
    EXPECT_FALSE(ArrayExtention::RandomListObject(static_cast<const std::vector<int>*>(nullptr), 1, true));
    auto repeated = ArrayExtention::RandomListObject(items, 10, true);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->size(), 10u);
    for (int v : *repeated) EXPECT_TRUE(v >= 1 && v <= 3);

    // The same seed picks the same.
    Engine::Random::InitState(11);
    auto a = ArrayExtention::RandomListObject(items, 2, false);
    Engine::Random::InitState(11);
    auto b = ArrayExtention::RandomListObject(items, 2, false);
    EXPECT_EQ(a, b);

    const std::map<int, const char*> dict{{10, "a"}, {20, "b"}, {30, "c"}};
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(dict.count(ArrayExtention::RandomObjectKey(dict)));
    auto keys = ArrayExtention::RandomObjectKey(dict, 3, false);
    ASSERT_TRUE(keys);
    EXPECT_TRUE(std::is_permutation(keys->begin(), keys->end(), std::vector<int>{10, 20, 30}.begin()));

    // The filter names the values to avoid, which leaves 2 as the only possible pick.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ArrayExtention::GetRandomFilterValue(items, std::vector<int>{1, 3}), 2);
    // Nothing outside the filter: the default instead of drawing forever.
    EXPECT_EQ(ArrayExtention::GetRandomFilterValue(items, std::vector<int>{1, 2, 3}), 0);
}

TEST(ArrayExtentionTest, ObjectArraysAndLengths)
{
    auto x = std::make_shared<int>(1);
    auto y = std::make_shared<int>(2);
    // The null element is deliberate: searching for null still reports false, although the list
    // holds one.
    const std::vector<std::shared_ptr<int>> objects{x, nullptr};
    EXPECT_TRUE(ArrayExtention::ArrayContains(objects, x));
    EXPECT_FALSE(ArrayExtention::ArrayContains(objects, y));
    EXPECT_FALSE(ArrayExtention::ArrayContains(objects, std::shared_ptr<int>())); // null value
    EXPECT_FALSE(ArrayExtention::ArrayContains(static_cast<const decltype(objects)*>(nullptr), x));

    const std::vector<std::shared_ptr<int>> sameWithHole{x, y};
    // Makes the comparison depend on the order of arguments. A null in the first list matches
    // anything at that index, while y against a null in the second list does not.
    EXPECT_TRUE(ArrayExtention::ArrayEqual(objects, sameWithHole)); // list1's null index is not compared
    EXPECT_FALSE(ArrayExtention::ArrayEqual(sameWithHole, objects));
    EXPECT_FALSE(ArrayExtention::ArrayEqual(objects, decltype(objects){x}));
    EXPECT_FALSE(ArrayExtention::ArrayEqual(&objects, static_cast<const decltype(objects)*>(nullptr)));

    std::vector<int> five{1, 2, 3, 4, 5};
    const int* data = five.data();
    // The result tells whether the array was replaced. With true as the last argument a longer
    // array is good enough, so 5 elements serve a request for 3; with false the length must match
    // exactly.
    EXPECT_FALSE(ArrayExtention::EnsureLength(five, 3, true));
    EXPECT_EQ(five.data(), data); // the same array
    EXPECT_TRUE(ArrayExtention::EnsureLength(five, 3, false));
    EXPECT_EQ(five, (std::vector<int>{0, 0, 0})); // a new empty one, nothing copied

    auto shared = std::make_shared<std::vector<int>>(5);
    // The shared form returns the array to use, so a caller has to take the result: it may be the
    // one passed in or a new one. A null pointer simply gets a new array.
    EXPECT_EQ(ArrayExtention::EnsureLength(shared, 3, true), shared);
    auto replaced = ArrayExtention::EnsureLength(shared, 3, false);
    EXPECT_NE(replaced, shared);
    EXPECT_EQ(replaced->size(), 3u);
    EXPECT_EQ(ArrayExtention::EnsureLength(std::shared_ptr<std::vector<int>>(), 2)->size(), 2u);
}

} // namespace
