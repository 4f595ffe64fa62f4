/*
 * Checks the attribute store of a car: float values under string keys, plus two lists of hooks
 * (modifiers and refresh items) that a refresh walks. The fixture resets the engine loop and puts
 * a new store on a new object before each test. The journal hooks write their calls into one
 * vector owned by the fixture, so a test can compare the exact order of calls across both lists.
 * Values are checked apart from the hooks, because clearing them leaves the hooks in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"

namespace {

using Corvane::Zandrel::AttributeModifierController;
using Corvane::Zandrel::AttributeType;
using Corvane::Zandrel::IAttributeModifier;
using Corvane::Zandrel::IModifierController;
using Corvane::Zandrel::INeedRefreshedAttribute;

// Writes what it is called with into a shared journal; `onModify` may act on the store.
struct JournalModifier : IAttributeModifier {
    JournalModifier(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Modify(IModifierController& store) override
    {
        // Written before the callback runs, so entries that follow from a change made in the
        // callback come after this one.
        journal.push_back(name + ".Modify");
        if (onModify) onModify(store);
    }
    // Not owned: the vector has to outlive each hook that can still be called.
    std::vector<std::string>& journal;
    std::string name;
    std::function<void(IModifierController&)> onModify;
};

// The refresh-item counterpart of JournalModifier. Init and Refresh leave different entries, so a
// journal shows which of the two passes reached the item.
struct JournalItem : INeedRefreshedAttribute {
    JournalItem(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void InitAttributeData(IModifierController&) override { journal.push_back(name + ".Init"); }
    void RefreshAttributeData(IModifierController& store) override
    {
        journal.push_back(name + ".Refresh");
        if (onRefresh) onRefresh(store);
    }
    std::vector<std::string>& journal;
    std::string name;
    std::function<void(IModifierController&)> onRefresh;
};

class AttributeStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        car = Engine::GameObject::Create("Car");
        store = car->AddComponent<AttributeModifierController>();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }

    Engine::Ref<Engine::GameObject> car;
    Engine::Ref<AttributeModifierController> store;
    std::vector<std::string> journal;
};

TEST(AttributeTypeTest, EveryKeyIsItsOwnNameAndUnique)
{
    // Adding or removing a key means changing this count too. Two constants with the same text
    // would leave 33 entries in the set against 34 in the list.
    EXPECT_EQ(AttributeType::All.size(), 34u);
    std::set<std::string_view> seen(AttributeType::All.begin(), AttributeType::All.end());
    EXPECT_EQ(seen.size(), AttributeType::All.size());
    EXPECT_EQ(AttributeType::HealthPoint, "HealthPoint");
    EXPECT_EQ(AttributeType::Attribute_KillScoreAddValue, "Attribute_KillScoreAddValue");
    EXPECT_EQ(AttributeType::GameStartProp_ExperienceDouble, "GameStartProp_ExperienceDouble");
}

TEST_F(AttributeStoreTest, ValuesAddUpAndClearRemovesEveryKey)
{
    // The dictionary pointer stays null until the first write; a read of a missing key gives 0
    // without creating it.
    EXPECT_FALSE(store->attributeDic());
    EXPECT_EQ(store->GetAttributeValue("X"), 0.0f);
    EXPECT_FALSE(store->attributeDic()) << "reading creates nothing";

    // Add starts a missing key at 0 and accumulates (2 + 3 = 5), Set replaces (7, then 1.5, leaves
    // 1.5). Keys are free text and need not be AttributeType constants.
    store->AddAttributeValue("X", 2);
    store->AddAttributeValue("X", 3);
    store->SetAttributeValue("Y", 7);
    store->SetAttributeValue("Y", 1.5f);
    store->AddAttributeValue("Free key from a table", -4);
    EXPECT_EQ(store->GetAttributeValue("X"), 5.0f);
    EXPECT_EQ(store->GetAttributeValue("Y"), 1.5f);
    EXPECT_EQ(store->GetAttributeValue("Free key from a table"), -4.0f);

    auto modifier = std::make_shared<JournalModifier>(journal, "m");
    store->AddModifier(modifier);
    store->ClearAttributeValue();
    EXPECT_EQ(store->GetAttributeValue("X"), 0.0f);
    // Clearing empties the dictionary but keeps it, so the pointer is set here, unlike at the
    // start of the test.
    EXPECT_TRUE(store->attributeDic()->empty());
    ASSERT_TRUE(store->modifierList());
    EXPECT_EQ(store->modifierList()->size(), 1u) << "hooks stay";
}

TEST_F(AttributeStoreTest, CountersReadWhetherAnyRaiserIsStillOn)
{
    // An effect with several sources is kept as a count in a plain float: read, add, write back.
    // The count goes 1, 2, 1, 0, so the effect still reads as on after one of two sources has
    // ended.
    const auto raise = [&](int by) {
        const std::string_view key = AttributeType::DoubleRubleEffect;
        store->SetAttributeValue(key, store->GetAttributeValue(key) + static_cast<float>(by));
    };
    raise(+1);
    raise(+1);
    raise(-1);
    EXPECT_EQ(store->GetAttributeValue(AttributeType::DoubleRubleEffect), 1.0f);
    raise(-1);
    EXPECT_EQ(store->GetAttributeValue(AttributeType::DoubleRubleEffect), 0.0f);
}

TEST_F(AttributeStoreTest, RefreshRunsModifiersThenItemsInInsertionOrderEachOnce)
{
    EXPECT_NO_THROW(store->RefreshData()) << "no lists yet";
    EXPECT_NO_THROW(store->InitRefreshItemData());
    EXPECT_FALSE(store->modifierList());
    EXPECT_FALSE(store->refreshItemList());

    auto a = std::make_shared<JournalModifier>(journal, "a");
    auto b = std::make_shared<JournalModifier>(journal, "b");
    auto one = std::make_shared<JournalItem>(journal, "one");
    auto two = std::make_shared<JournalItem>(journal, "two");
    // Registered before both modifiers, yet refreshed after them: the order holds within each
    // list, and the modifier list goes first.
    store->AddRefreshItem(one);
    store->AddModifier(a);
    store->AddModifier(b);
    store->AddModifier(a); // held once
    store->AddRefreshItem(two);
    store->AddRefreshItem(one);
    store->RefreshData();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Modify", "b.Modify", "one.Refresh", "two.Refresh"}));

    journal.clear();
    // Runs a whole refresh before the first Init, so the items are initialised on refreshed data.
    store->InitRefreshItemData();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Modify", "b.Modify", "one.Refresh", "two.Refresh", "one.Init", "two.Init"}));

    journal.clear();
    store->RemoveModifier(a);
    store->RemoveModifier(a); // not there any more: nothing
    store->RefreshData();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Modify", "one.Refresh", "two.Refresh"}));
}

TEST_F(AttributeStoreTest, HooksAddedDuringTheWalkAreVisitedInTheSameWalk)
{
    auto late = std::make_shared<JournalModifier>(journal, "late");
    auto lateItem = std::make_shared<JournalItem>(journal, "lateItem");
    auto first = std::make_shared<JournalModifier>(journal, "first");
    // A walk that fixed its length at the start would miss both late hooks and leave two entries
    // instead of four. The value of 10 also shows that this modifier ran once.
    first->onModify = [&](IModifierController& s) {
        s.AddModifier(late);
        s.AddAttributeValue(AttributeType::DamagePoint, 10);
    };
    auto item = std::make_shared<JournalItem>(journal, "item");
    item->onRefresh = [&](IModifierController& s) { s.AddRefreshItem(lateItem); };
    store->AddModifier(first);
    store->AddRefreshItem(item);

    store->RefreshData();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Modify", "late.Modify", "item.Refresh", "lateItem.Refresh"}));
    EXPECT_EQ(store->GetAttributeValue(AttributeType::DamagePoint), 10.0f);
}

TEST_F(AttributeStoreTest, ACopiedCarCarriesItsValues)
{
    store->AddAttributeValue(AttributeType::HealthPoint, 120);
    auto copy = Engine::Object::Instantiate(car);
    auto copied = copy->GetComponent<IModifierController>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetAttributeValue(AttributeType::HealthPoint), 120.0f);
    // A dictionary shared between the two cars would show 121 on the original as well.
    copied->AddAttributeValue(AttributeType::HealthPoint, 1);
    EXPECT_EQ(store->GetAttributeValue(AttributeType::HealthPoint), 120.0f);
}

} // namespace
