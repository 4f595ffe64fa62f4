/*
 * Checks a dictionary addressed by two keys, built as an outer dictionary of inner ones. Adding
 * refuses a pair that exists, whereas indexing by the first key creates what is missing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/util/MultiKeyDictionary.h"

using Corvane::MultiKeyDictionary;

namespace {

TEST(MultiKeyDictionaryTest, LooksUpByBothKeys)
{
    MultiKeyDictionary<int, int, std::string> rewards;
    rewards.Add(1, 1, "gold");
    rewards.Add(1, 2, "gems");
    rewards.Add(2, 1, "car");

    struct Row {
        int k1, k2;
        bool found;
        const char* value;
    };
    for (const Row& r : {Row{1, 1, true, "gold"}, Row{1, 2, true, "gems"}, Row{2, 1, true, "car"}, Row{2, 2, false, ""},
                         Row{3, 1, false, ""}}) {
        SCOPED_TRACE(std::to_string(r.k1) + "," + std::to_string(r.k2));
        // A failed lookup must overwrite this with an empty string, so a caller cannot mistake an
        // old value for a result.
        std::string value = "stale";
        EXPECT_EQ(rewards.TryGetValue(r.k1, r.k2, value), r.found);
        EXPECT_EQ(value, r.value);
        EXPECT_EQ(rewards.ContainsKey(r.k1, r.k2), r.found);
    }

    EXPECT_THROW(rewards.Add(1, 2, "again"), std::invalid_argument);
    std::string value;
    // The refused second add must leave the first value in place.
    ASSERT_TRUE(rewards.TryGetValue(1, 2, value));
    EXPECT_EQ(value, "gems");

    // The first-key indexer gives the inner dictionary, creating an empty one when missing.
    EXPECT_EQ(rewards[1].size(), 2u);
    EXPECT_FALSE(rewards.ContainsKey(7));
    EXPECT_TRUE(rewards[7].empty());
    EXPECT_TRUE(rewards.ContainsKey(7));
    // Writes through to the stored inner dictionary, so the two-key lookup finds the entry.
    rewards[7][3] = "wingman";
    EXPECT_TRUE(rewards.ContainsKey(7, 3));
}

} // namespace
