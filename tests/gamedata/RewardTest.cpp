/*
 * Covers the small value types that say what is granted and what is charged: rewards, payments,
 * item references and ranges. Amounts are read through getters or through the conversion
 * interfaces, and the big-number forms turn into whole 64-bit numbers only at that point. The last
 * case reads the same kinds of value from table JSON, where absent members take defaults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_set>

#include "core/util/JsonExtension.h"
#include "engine/Random.h"
#include "gamedata/model/ItemReferenceData.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/Range.h"
#include "gamedata/model/Reward.h"

using namespace Corvane::Zandrel;

TEST(RewardTest, RewardsFromFieldsAndFromAReference)
{
    const Reward r(ItemType::Fragment, "DispatchToken_One", 7);
    EXPECT_EQ(r.GetItemType(), ItemType::Fragment);
    EXPECT_EQ(r.GetItemID(), "DispatchToken_One");
    EXPECT_EQ(r.GetAmount(), 7);
    EXPECT_EQ(r.GetItemRef(), ItemReferenceData(ItemType::Fragment, "DispatchToken_One"));

    const Reward fromRef(ItemReferenceData(ItemType::Character, "car_2"), -3);
    EXPECT_EQ(fromRef.ItemType, ItemType::Character);
    EXPECT_EQ(fromRef.ItemID, "car_2");
    const IRewardConvert& seen = fromRef;
    // A negative amount passes through the reference constructor and the interface unchanged;
    // nothing clamps it to 0.
    EXPECT_EQ(seen.GetAmount(), -3);
}

TEST(RewardTest, BigNumberAmountsTruncateTowardZeroInSixtyFourBits)
{
    struct Case {
        double amount;
        int64_t expected;
    };
    // The fraction is cut, not floored, so -2.9 gives -2 and not -3. Casting NaN or a double
    // outside the 64-bit range to an integer is undefined in C++, so the conversion has to handle
    // these inputs itself: NaN becomes 0 and ±1e30 stops at the limits.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483648.0, 2147483648LL}, // above the 32-bit range: granted and charged in full
        {5e12, 5'000'000'000'000LL},
        {1e30, std::numeric_limits<int64_t>::max()},
        {-1e30, std::numeric_limits<int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Reward and payment run through the same table, so an amount granted and the same amount
        // charged cannot drift apart.
        EXPECT_EQ(BigNumberReward(ItemType::Currency, "Gold", c.amount).GetAmount(), c.expected);
        BigNumberPayment p;
        p.Price = Corvane::BigNumber(c.amount);
        EXPECT_EQ(p.GetPrice(), c.expected);
    }
    const BigNumberReward fromRef(ItemReferenceData(ItemType::Currency, "Gold"), 10.5);
    EXPECT_EQ(fromRef.GetItemRef().ItemID(), "Gold");
    EXPECT_EQ(fromRef.GetAmount(), 10);
}

TEST(RewardTest, PaymentsReportCurrencyAndPrice)
{
    Payment p;
    p.Currency = CurrencyType::Diamond;
    p.Price = 2147483647;
    const IPaymentConvert& seen = p;
    EXPECT_EQ(seen.GetCurrencyType(), CurrencyType::Diamond);
    EXPECT_EQ(seen.GetPrice(), 2147483647);
}

TEST(RewardTest, ItemReferenceEqualityHashAndText)
{
    const ItemReferenceData a(ItemType::Character, "Car_01");
    const ItemReferenceData b(ItemType::Character, "Car_01");
    const ItemReferenceData lower(ItemType::Character, "car_01");
    const ItemReferenceData otherType(ItemType::Weapon, "Car_01");
    EXPECT_TRUE(a == b);
    // Equal references must hash alike, or the unordered set at the end of this test would keep
    // both.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == lower);
    EXPECT_TRUE(a != otherType);
    EXPECT_EQ(a.ToString(), "[ItemReferenceData: ItemType=Character, ItemID=Car_01]");

    EXPECT_TRUE(ItemReferenceData::Equals(nullptr, nullptr));
    EXPECT_FALSE(ItemReferenceData::Equals(&a, nullptr));
    EXPECT_TRUE(ItemReferenceData::Equals(&a, &b));
    // The cast selects the overload that takes an interface pointer; a null there is simply
    // unequal.
    EXPECT_FALSE(a.Equals(static_cast<const IItemData*>(nullptr)));

    // Has the same type and id as the reference but is another class, so equality must also look
    // at the concrete type. The enum is written with its full name because the member function
    // ItemType hides it inside this struct.
    struct OtherItem : IItemData {
        Corvane::Zandrel::ItemType ItemType() const override { return Corvane::Zandrel::ItemType::Character; }
        const std::string& ItemID() const override { return id; }
        std::string id = "Car_01";
    } other;
    EXPECT_FALSE(a.Equals(&other));
    EXPECT_TRUE(a.Equals(static_cast<const IItemData*>(&b)));

    std::unordered_set<ItemReferenceData> set{a, b, lower};
    // a and b collapse into one entry, while the lower-case id stays separate, which leaves two.
    EXPECT_EQ(set.size(), 2u);
}

TEST(RewardTest, RangeAmountAndRandomValues)
{
    // A fixed seed makes the draws repeatable, so the check that all percent values turn up cannot
    // fail by chance on some runs.
    Engine::Random::InitState(11);
    Range same{};
    same.MinValue = 3;
    same.MaxValue = 3;
    EXPECT_EQ(same.Amount(), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(same.GetRandomValue(), 3);

    Range reversed{};
    reversed.MinValue = 5;
    reversed.MaxValue = 1;
    // Amount counts both ends and ignores their order: 5 down to 1 holds five values, just as 3 to
    // 3 holds one.
    EXPECT_EQ(reversed.Amount(), 5);
    for (int i = 0; i < 50; ++i) {
        const int v = reversed.GetRandomValue();
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 5);
    }

    Range percent{};
    percent.MinValue = 10;
    percent.MaxValue = 20;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const float f = percent.GetRandomPercentValue();
        EXPECT_GE(f, 0.0999f);
        EXPECT_LE(f, 0.2001f);
        // Adding 0.5 before the cast rounds to the nearest whole percent, so a float slightly
        // below 0.15 still counts as 15 and not 14.
        seen.insert(static_cast<int>(f * 100.0f + 0.5f));
    }
    EXPECT_EQ(seen.size(), 11u); // 0.10, 0.11, ... 0.20, both ends reached

    Range wide{};
    // The upper end is the largest 32-bit value, so computing an exclusive bound as MaxValue + 1
    // in 32 bits would overflow.
    wide.MinValue = std::numeric_limits<int32_t>::max() - 1;
    wide.MaxValue = std::numeric_limits<int32_t>::max();
    for (int i = 0; i < 20; ++i) EXPECT_GE(wide.GetRandomValue(), std::numeric_limits<int32_t>::max() - 1);
    Range full{};
    full.MinValue = std::numeric_limits<int32_t>::min();
    full.MaxValue = std::numeric_limits<int32_t>::max();
    // The full range holds 4294967296 values, more than the 32-bit result can express, so the
    // count stops at the maximum.
    EXPECT_EQ(full.Amount(), std::numeric_limits<int32_t>::max());
}

TEST(RewardTest, TableJsonByMemberNameWithDefaultsForAbsentMembers)
{
    const auto r = Corvane::JsonExtension::FromJson<Reward>(R"({"ItemType":"Currency","ItemID":"Gold"})");
    EXPECT_EQ(r.ItemType, ItemType::Currency);
    EXPECT_EQ(r.ItemID, "Gold");
    EXPECT_EQ(r.Amount, 0);

    const auto p = Corvane::JsonExtension::FromJson<BigNumberPayment>(R"({"Currency":"Diamond","Price":3000000000})");
    EXPECT_EQ(p.Currency, CurrencyType::Diamond);
    // 3000000000 does not fit in 32 bits, so the price has to stay wide from the JSON text to the
    // getter.
    EXPECT_EQ(p.GetPrice(), 3'000'000'000LL);

    const auto range = Corvane::JsonExtension::FromJson<Range>(R"({"MaxValue":9})");
    EXPECT_EQ(range.MinValue, 0);
    EXPECT_EQ(range.MaxValue, 9);

    // Writes a reward and reads it back, so the reader must accept the form of enum value that the
    // writer produces with these settings.
    const Reward back = Corvane::JsonExtension::FromJson<Reward>(
        Corvane::JsonExtension::ToJson(Reward(ItemType::Wingman, "w_3", 4), Corvane::Formatting::None, {true}));
    EXPECT_EQ(back.ItemType, ItemType::Wingman);
    EXPECT_EQ(back.Amount, 4);
}
