/*
 * Checks weighted draws in a box of entries, in the same mechanism over entries with fields of
 * their own, and in the lucky-spin table built from JSON. Weights are added up into running totals
 * kept in the entries, and a draw returns the first entry whose total is greater than the number
 * drawn. Tests pass that number by hand to pin the borders between entries, or use seeded
 * generators to compare shares and repeatability.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "gamedata/tables/Gachabox.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/RandomEntry.h"
#include "gamedata/tables/RecordReader.h"

namespace Corvane::Zandrel {
namespace {

// The ID takes the list's size before the push, so entries are called E0, E1, E2 by position and a
// test can tell which weight was drawn.
std::vector<GachaboxEntry> Entries(std::initializer_list<int32_t> weights)
{
    std::vector<GachaboxEntry> list;
    for (const int32_t w : weights) {
        GachaboxEntry e;
        e.Weight = w;
        e.ItemType = ItemType::Fragment;
        e.ItemID = std::string("E").append(std::to_string(list.size()));
        e.Amount = 1;
        e.TotalWeight = 999; // overwritten by the box
        list.push_back(e);
    }
    return list;
}

TEST(GachaboxTest, DrawsFollowTheRunningTotals)
{
    Gachabox<GachaboxEntry> box(Entries({5, 0, 3}));
    // E1 has weight 0, so its running total stays at the 5 of E0 and no number can fall on it.
    EXPECT_EQ(box.TotalWeight(), 8);
    EXPECT_EQ(box.EntryList()[0].TotalWeight, 5);
    EXPECT_EQ(box.EntryList()[1].TotalWeight, 5);
    EXPECT_EQ(box.EntryList()[2].TotalWeight, 8);
    // 4 is below 5 and gives E0; 5 is below neither 5 and moves on to E2; 8 reaches the full total
    // and finds nothing. -1 is below the first total, so it gives E0 too.
    const struct {
        int32_t draw;
        const char* id; // nullptr: no entry
    } cases[] = {{-1, "E0"}, {0, "E0"}, {4, "E0"}, {5, "E2"}, {7, "E2"}, {8, nullptr}, {100, nullptr}};
    for (const auto& c : cases) {
        const GachaboxEntry* e = box.DrawNormalItem(c.draw);
        if (!c.id) {
            EXPECT_EQ(e, nullptr) << c.draw;
        } else {
            ASSERT_NE(e, nullptr) << c.draw;
            EXPECT_EQ(e->ItemID, c.id) << c.draw;
        }
    }
}

TEST(GachaboxTest, BoxesWithoutWeightHaveNoDraw)
{
    Engine::RandomGenerator random(7);
    const auto before = random.GetState();
    for (auto list : {Entries({}), Entries({0, 0, 0})}) {
        Gachabox<GachaboxEntry> box(std::move(list));
        EXPECT_EQ(box.TotalWeight(), 0);
        EXPECT_EQ(box.DrawNormalItem(0), nullptr);
        EXPECT_EQ(box.Draw(random), nullptr);
    }
    EXPECT_EQ(random.GetState(), before); // no number was drawn
    Gachabox<GachaboxEntry> none(nullptr, nullptr);
    EXPECT_TRUE(none.EntryList().empty());
    EXPECT_EQ(none.Config(), nullptr);
    EXPECT_EQ(none.Draw(), nullptr);
}

TEST(GachaboxTest, SeededDrawsMatchTheWeights)
{
    // The weights add up to 100, so Weight / 100 is the expected share. With 100000 draws the
    // standard deviation of a share is at most about 0.0016, well inside the 0.01 tolerance.
    Gachabox<GachaboxEntry> box(Entries({50, 30, 0, 15, 5}));
    Engine::RandomGenerator random(20240601);
    std::map<std::string, int> counts;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const GachaboxEntry* e = box.Draw(random);
        ASSERT_NE(e, nullptr);
        ++counts[e->ItemID];
    }
    // Has to come before the loop below, whose counts[...] inserts a zero for an ID that was not
    // drawn.
    EXPECT_EQ(counts.count("E2"), 0u);
    for (const auto& e : box.EntryList())
        EXPECT_NEAR(counts[e.ItemID] / double(draws), e.Weight / 100.0, 0.01) << e.ItemID;

    // The same seed repeats the same draws.
    Engine::RandomGenerator a(99), b(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(box.Draw(a), box.Draw(b));
}

TEST(GachaboxTest, TotalsAreWrittenIntoTheSharedList)
{
    auto shared = std::make_shared<std::vector<GachaboxEntry>>(Entries({2, 2}));
    auto config = std::make_shared<GachaboxConfig>();
    config->Type = GachaboxType::CarResearchA;
    Gachabox<GachaboxEntry> box(shared, config);
    EXPECT_EQ((*shared)[1].TotalWeight, 4);
    EXPECT_EQ(box.Config()->Type, GachaboxType::CarResearchA);
    // A change of a weight in the shared list shows in every holder after a rebuild.
    (*shared)[0].Weight = 0;
    // The stored totals stay 2 and 4 until the rebuild makes them 0 and 2; then 0 is no longer
    // below E0's total and the draw moves on to E1.
    box.RebuildTotals();
    EXPECT_EQ(box.TotalWeight(), 2);
    EXPECT_EQ(box.DrawNormalItem(0)->ItemID, "E1");
}

struct RivalRule : BaseRandomItemEntry {
    RivalRule(int32_t w, int32_t id) : weight(w), id(id) {}
    int32_t ItemWeight() const override { return weight; }
    int32_t ItemTotalWeight() const override { return total; }
    void SetItemTotalWeight(int32_t value) override { total = value; }
    int32_t weight;
    int32_t id;
    // Weights of 0 or more can't add up to -1, so a rule the totals skipped would show.
    int32_t total = -1;
};

TEST(GachaboxTest, RandomEntryUsesTheEntriesOwnFields)
{
    RandomEntry<RivalRule> rules(std::vector<RivalRule>{{5, 1}, {0, 2}, {3, 3}});
    EXPECT_EQ(rules.TotalWeight(), 8);
    EXPECT_EQ(rules.EntryList()[1].total, 5);
    EXPECT_EQ(rules.DrawItem(4)->id, 1);
    EXPECT_EQ(rules.DrawItem(5)->id, 3);
    EXPECT_EQ(rules.DrawItem(8), nullptr);
    RandomEntry<RivalRule> empty(std::vector<RivalRule>{{0, 1}});
    EXPECT_EQ(empty.Draw(), nullptr);
}

TEST(GachaboxTest, LuckSpinTableBuildsSlotsAndBoxes)
{
    const auto table = ReadTable<LuckSpinContainer>("Test/LuckSpin", R"({
        "Configs": [{"Type": "Normal", "Name": "Spin", "FreeInterval": "04:00:00",
                     "Payment": {"Currency": "Diamond", "Price": 30}}],
        "Slots": [{"GachaboxItemIndex": 3, "Weight": 6, "FreeWeight": 0},
                  {"GachaboxItemIndex": 1, "Weight": 4, "FreeWeight": 10}],
        "Entries": [{"GachaboxItemIndex": 3, "ItemType": "Currency", "ItemID": "Gold_One", "Weight": 1},
                    {"GachaboxItemIndex": 1, "ItemType": "Fragment", "ItemID": "W1_Fragment", "Weight": 2},
                    {"GachaboxItemIndex": 1, "ItemType": "Fragment", "ItemID": "W2_Fragment", "Weight": 1,
                     "FreeItem": true}]
    })");
    ASSERT_NE(table, nullptr);
    LuckSpinTable spin;
    std::string error;
    ASSERT_TRUE(spin.Build(table, error)) << error;
    EXPECT_EQ(spin.luckSpinSlot, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(spin.luckSpinTotalWeight, 10);
    EXPECT_EQ(spin.freeSpinTotalWeight, 10);
    EXPECT_EQ(spin.luckSpinSlotDic.Get(1)->TotalWeight, 10);
    EXPECT_EQ(spin.luckSpinSlotDic.Get(3)->FreeTotalWeight, 0);
    // Slot 3 covers the numbers 0 to 5 with its weight 6, and slot 1 covers 6 to 9.
    EXPECT_EQ(spin.DrawSlot(5, false)->GachaboxItemIndex, 3);
    EXPECT_EQ(spin.DrawSlot(6, false)->GachaboxItemIndex, 1);
    EXPECT_EQ(spin.DrawSlot(0, true)->GachaboxItemIndex, 1); // a slot of free weight 0 is never drawn
    EXPECT_EQ(spin.DrawSlot(10, true), nullptr);
    // W2 is marked FreeItem and goes to the free box, so the normal box of index 1 holds W1 alone.
    EXPECT_EQ(spin.luckDictionary.Get(1)->EntryList().size(), 1u);
    EXPECT_EQ(spin.freeGachaDictionary.Get(1)->EntryList().front().ItemID, "W2_Fragment");
    // Index 3 has no free entry but still gets a free box, so the lookup succeeds and only the
    // draw is null.
    EXPECT_EQ(spin.freeGachaDictionary.Get(3)->Draw(), nullptr);
    ASSERT_NE(spin.luckSpinConfig, nullptr);
    EXPECT_EQ(spin.luckSpinConfig->Payment.Price, 30);

    // Index 9 belongs to no slot, so Build has to refuse the table and name the index.
    table->Entries.push_back({});
    table->Entries.back().GachaboxItemIndex = 9;
    LuckSpinTable broken;
    EXPECT_FALSE(broken.Build(table, error));
    EXPECT_NE(error.find("slot 9"), std::string::npos) << error;
}

} // namespace
} // namespace Corvane::Zandrel
