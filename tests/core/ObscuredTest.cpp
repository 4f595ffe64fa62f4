#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "core/records/MarkableObject.h"
#include "core/numbers/ObscuredNumber.h"

using namespace Corvane;

TEST(ObscuredTest, AssignmentMasksWithAFreshKeyAndReadsBack)
{
    ObscuredLong gold = int64_t{150};
    EXPECT_EQ(static_cast<int64_t>(gold), 150);
    EXPECT_EQ(gold.RawValue() ^ gold.Key(), 150);

    // Re-assigning the same value draws a new key, so the stored fields change.
    std::unordered_set<int64_t> keys{gold.Key()};
    for (int i = 0; i < 8; ++i) {
        gold = int64_t{150};
        EXPECT_EQ(static_cast<int64_t>(gold), 150);
        keys.insert(gold.Key());
    }
    EXPECT_GT(keys.size(), 1u);

    ObscuredInt level = 7;
    EXPECT_EQ(level.Value(), 7);
    ObscuredDouble rate = 2.5;
    EXPECT_EQ(static_cast<double>(rate), 2.5);
    ObscuredFloat speed = -0.75f;
    EXPECT_EQ(static_cast<float>(speed), -0.75f);

    // Default: all zero, reads as 0.
    EXPECT_EQ(ObscuredLong().Value(), 0);
    EXPECT_EQ(ObscuredFloat().Value(), 0.0f);

    // The raw constructor stores both fields unchanged.
    const ObscuredInt raw(0x0F, 0x0A);
    EXPECT_EQ(raw.RawValue(), 0x0F);
    EXPECT_EQ(raw.Value(), 0x05);
}

TEST(ObscuredTest, SixtyFourBitKeysHaveASignExtendedUpperHalf)
{
    for (int i = 0; i < 64; ++i) {
        const int64_t key = ObscuredTypeUtility::GetRandomKeyInt64();
        const auto upper = static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32);
        EXPECT_TRUE(upper == 0u || upper == 0xFFFFFFFFu) << key;
    }
}

TEST(ObscuredTest, EqualityByPlainValue)
{
    ObscuredLong a = int64_t{1000};
    ObscuredLong b = int64_t{1000};
    while (b.Key() == a.Key()) b = int64_t{1000};
    EXPECT_NE(a.RawValue(), b.RawValue());
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(std::hash<ObscuredLong>{}(a), std::hash<ObscuredLong>{}(b));
    EXPECT_FALSE(a == ObscuredLong(int64_t{1001}));
    EXPECT_TRUE(a == 1000);
    EXPECT_TRUE(1000 == a);

    // Floats compare as floats: +0 equals -0; NaN equals only through identical stored fields.
    EXPECT_TRUE(ObscuredFloat(0.0f) == ObscuredFloat(-0.0f));
    EXPECT_EQ(ObscuredDouble(0.0).GetHashCode(), ObscuredDouble(-0.0).GetHashCode());
    const ObscuredFloat nan1 = std::numeric_limits<float>::quiet_NaN();
    ObscuredFloat nan2 = std::numeric_limits<float>::quiet_NaN();
    while (nan2.Key() == nan1.Key()) nan2 = std::numeric_limits<float>::quiet_NaN();
    const ObscuredFloat nanCopy = nan1;
    EXPECT_TRUE(nan1 == nanCopy);
    EXPECT_FALSE(nan1 == nan2);
    EXPECT_TRUE(std::isnan(nan2.Value()));
}

TEST(ObscuredTest, RecordSetterComparesByPlainValue)
{
    struct Wallet : MarkableObject {
        ObscuredLong gold;
        void SetGold(int64_t v) { SetProperty(gold, ObscuredLong(v), 0); }
    } wallet;
    wallet.SetGold(500);
    wallet.ClearDirty();
    // The same amount: nothing marked, but the stored fields take the new key (a key may repeat by
    // chance, three in a row practically never).
    bool storedFieldsChanged = false;
    for (int i = 0; i < 3 && !storedFieldsChanged; ++i) {
        const ObscuredLong before = wallet.gold;
        wallet.SetGold(500);
        storedFieldsChanged = wallet.gold.Key() != before.Key() || wallet.gold.RawValue() != before.RawValue();
        EXPECT_EQ(wallet.gold.Value(), 500);
    }
    EXPECT_TRUE(storedFieldsChanged);
    EXPECT_EQ(wallet.DirtyFlags(), 0);
    wallet.SetGold(501);
    EXPECT_EQ(wallet.DirtyFlags(), 1);
    EXPECT_EQ(wallet.gold.Value(), 501);
}

TEST(ObscuredTest, JsonIsTheTwoStoredFields)
{
    // Fixed fields, so the text is exact: 1.5f is 0x3FC00000, 0.125 is 0x3FC0000000000000.
    const ObscuredLong gold(int64_t{9007199254740993} ^ 77, 77);
    const ObscuredInt level(-12 ^ 5, 5);
    const ObscuredFloat speed(0x3FC00000 ^ 3, 3);
    const ObscuredDouble rate(int64_t{0x3FC0000000000000} ^ -9, -9);
    nlohmann::json j;
    j["gold"] = gold;
    j["level"] = level;
    j["speed"] = speed;
    j["rate"] = rate;
    EXPECT_EQ(j.dump(), R"({"gold":{"key":77,"value":9007199254741068},"level":{"key":5,"value":-15},)"
                        R"("rate":{"key":-9,"value":{"LongValue":-4593671619917905929}},)"
                        R"("speed":{"key":3,"value":{"IntValue":1069547523}}})");

    // Read back unchanged: the same fields, no new key.
    const auto back = nlohmann::json::parse(j.dump());
    const auto goldBack = back["gold"].get<ObscuredLong>();
    EXPECT_EQ(std::pair(goldBack.RawValue(), goldBack.Key()), std::pair(gold.RawValue(), gold.Key()));
    EXPECT_EQ(goldBack.Value(), 9007199254740993);
    EXPECT_EQ(back["level"].get<ObscuredInt>().Value(), -12);
    EXPECT_EQ(back["speed"].get<ObscuredFloat>().Value(), 1.5f);
    const auto rateBack = back["rate"].get<ObscuredDouble>();
    EXPECT_EQ(std::pair(rateBack.RawValue(), rateBack.Key()), std::pair(rate.RawValue(), rate.Key()));
    EXPECT_EQ(rateBack.Value(), 0.125);

    // Not the two fields: a read error.
    for (const char* bad : {R"("12")", "12", R"({"value":1.5,"key":0})", R"({"value":{"IntValue":1},"key":"x"})",
                            R"({"value":4294967296,"key":0})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)nlohmann::json::parse(bad).get<ObscuredInt>(), nlohmann::json::exception);
    }
    EXPECT_THROW((void)nlohmann::json::parse(R"({"value":7,"key":0})").get<ObscuredFloat>(), nlohmann::json::exception);
}
