/*
 * Drives a DataContext through its life on small reflected objects: Shop and ShopViewModel supply
 * a Gold number, Slot and GoldLabel receive it through a Binding. The early tests add bindings and
 * set the source by hand, then look at what was written, in which order, and what reached the log.
 * The later ones build object trees, where a binder looks up its context through its parents and
 * DataContextRegister ties a context to a source name held by BindingManager. Engine::Step runs
 * the frames in which components start, so tests with a view model or label step before checking
 * the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "databinding/BindUtility.h"
#include "databinding/BindableComponent.h"
#include "databinding/BindableObject.h"
#include "databinding/Binding.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "databinding/DataContext.h"
#include "databinding/DataContextRegister.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;

namespace dctest {

// One list shared by the slots of a test, held in a function-local static. It outlives the test,
// so SetUp empties it; otherwise names from an earlier test would be compared too.
std::vector<std::string>& WriteOrder()
{
    static std::vector<std::string> order;
    return order;
}

class Shop : public BindableObject {
public:
    ZANDREL_OBJECT(Shop)
    int32_t Gold() const { return gold; }
    // Goes through SetProperty under the name "Gold", and that is what bound targets hear. Tests
    // that assign gold directly do so before binding, when no one needs telling.
    void SetGold(int32_t v) { SetProperty(gold, v, "Gold"); }
    std::shared_ptr<Shop> Child() const { return child; }
    int32_t gold = 0;
    std::shared_ptr<Shop> child;
};

class Slot : public BindableObject {
public:
    ZANDREL_OBJECT(Slot)
    explicit Slot(std::string name = {}) : name(std::move(name)) {}
    int32_t Value() const { return value; }
    void SetValue(int32_t v)
    {
        // Counts calls, not changes: there is no comparison with the old value, so writing the
        // same number twice counts twice. SettingASourceAgainRebinds depends on this.
        ++writes;
        WriteOrder().push_back(name);
        value = v;
    }
    std::string name;
    // Starts at -1 so that a slot nobody has written to can be told from one reset to 0.
    int32_t value = -1;
    int writes = 0;
};

// A view model that registers itself under its class name while it lives.
class ShopViewModel : public Engine::Cloneable<ShopViewModel, BindableComponent> {
public:
    ZANDREL_OBJECT(ShopViewModel)
    int32_t Gold() const { return gold; }
    void SetGold(int32_t v) { SetProperty(gold, v, "Gold"); }
    // The number the label tests expect as "3" when nobody has set another.
    int32_t gold = 3;

protected:
    // Registration waits for Start, so adding the component is not enough: the name has no source
    // until a frame has run.
    void Start() override { BindUtility::AddSource(*this, "ShopViewModel"); }
    void OnDestroy() override { BindUtility::RemoveSource(*this); }
};

// A binder: shows a source path in its text, through the nearest data context.
class GoldLabel : public Engine::Cloneable<GoldLabel, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GoldLabel)
    std::string text = "unset";
    // Filled in by AddBinding with the context it found, and handed back to RemoveBinding so that
    // the binding leaves the same context it joined.
    Engine::Ref<IDataContext> dataContext;
    std::shared_ptr<Binding> binding;

protected:
    void Start() override
    {
        // The label is its own target: the path "Gold" is read from the context's source and
        // written to this object's text property, an int32_t arriving as a string, 25 as "25".
        binding = std::make_shared<Binding>("Gold", BindingUtility::ObjectValue(*this), "text");
        // With this flag, unbinding writes the target type's default: an empty string here, 0 for
        // a Slot.
        binding->SetFlags(Binding::ControlFlags::ResetTargetValue);
        BindingUtility::AddBinding(binding, transform(), dataContext);
    }
    void OnDestroy() override { BindingUtility::RemoveBinding(binding, dataContext); }
};

} // namespace dctest

ZANDREL_REFLECT(dctest::Shop, Corvane::DataBinding::BindableObject)
{
    prop("Gold", &dctest::Shop::Gold, &dctest::Shop::SetGold);
    // No setter is given, so Child can be read through reflection but not assigned.
    prop("Child", &dctest::Shop::Child);
}
ZANDREL_REFLECT(dctest::Slot, Corvane::DataBinding::BindableObject)
{
    prop("Value", &dctest::Slot::Value, &dctest::Slot::SetValue);
}
ZANDREL_REFLECT(dctest::ShopViewModel, Corvane::DataBinding::BindableComponent)
{
    prop("Gold", &dctest::ShopViewModel::Gold, &dctest::ShopViewModel::SetGold);
}
ZANDREL_REFLECT(dctest::GoldLabel, Engine::Behaviour)
{
    // Registered as a plain data member, so writes through the binding land in text without
    // passing through a method.
    prop("text", &dctest::GoldLabel::text);
}

namespace {

using dctest::GoldLabel;
using dctest::Shop;
using dctest::ShopViewModel;
using dctest::Slot;

class DataContextTest : public ::testing::Test {
protected:
    // The engine loop and BindingManager outlive a single test, so objects and registered names
    // would leak from one test into the next. They are cleared on both sides, which also covers
    // state left by other fixtures in the same program.
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        BindingManager::Instance().Clear();
        dctest::WriteOrder().clear();
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        BindingManager::Instance().Clear();
    }

    // Builds a binding from the source's Gold to the slot's Value that is not yet bound; it binds
    // once it sits in a context that has a source. The reset flag makes unbinding visible as a
    // write of 0.
    static std::shared_ptr<Binding> GoldTo(const std::shared_ptr<Slot>& slot)
    {
        auto b = std::make_shared<Binding>("Gold", Engine::Value(slot), "Value");
        b->SetFlags(Binding::ControlFlags::ResetTargetValue);
        return b;
    }
};

TEST_F(DataContextTest, SourceBindsEveryBindingInListOrder)
{
    auto dc = Engine::GameObject::Create("Screen")->AddComponent<DataContext>();
    auto a = std::make_shared<Slot>("a"), b = std::make_shared<Slot>("b"), c = std::make_shared<Slot>("c");
    auto ba = GoldTo(a), bb = GoldTo(b), bc = GoldTo(c);
    // Adds b before the other two, so the expected order b, a, c differs from both the order of
    // creation and the order of the names. The second call takes a whole list and appends it in
    // its own order.
    dc->AddBinding(bb);
    dc->AddBinding(std::vector<std::shared_ptr<IBinding>>{ba, bc});
    EXPECT_FALSE(dc->IsBound());
    EXPECT_FALSE(ba->IsBound());
    EXPECT_EQ(dc->BindingList().size(), 3u);

    auto shop = std::make_shared<Shop>();
    shop->gold = 4;
    dc->SetSource(Engine::Value(shop));
    EXPECT_TRUE(dc->IsBound());
    EXPECT_EQ(dc->Source().AsReflectable(), shop.get());
    // Three entries also show that binding writes each slot once.
    EXPECT_EQ(dctest::WriteOrder(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(ba->IsBound() && bb->IsBound() && bc->IsBound());
    shop->SetGold(6);
    EXPECT_EQ(a->value, 6);
    EXPECT_EQ(c->value, 6);

    // An empty Value clears the source. The slots fall back to 0, and the later SetGold(7) must
    // not reach them, so b stays at 0.
    dc->SetSource(Engine::Value());
    EXPECT_FALSE(dc->IsBound());
    EXPECT_FALSE(ba->IsBound() || bb->IsBound() || bc->IsBound());
    EXPECT_EQ(a->value, 0); // reset on unbind
    shop->SetGold(7);
    EXPECT_EQ(b->value, 0);
}

TEST_F(DataContextTest, AddingAndRemovingWhileBound)
{
    auto dc = Engine::GameObject::Create("Screen")->AddComponent<DataContext>();
    auto shop = std::make_shared<Shop>();
    shop->gold = 2;
    dc->SetSource(Engine::Value(shop));

    auto slot = std::make_shared<Slot>();
    auto binding = GoldTo(slot);
    // The context already has a source, so the new binding is bound inside this call and the slot
    // gets 2 without another SetSource.
    dc->AddBinding(binding);
    EXPECT_TRUE(binding->IsBound());
    EXPECT_EQ(slot->value, 2);

    Engine::LogCapture log;
    dc->AddBinding(binding);
    EXPECT_TRUE(log.Contains("Binding " + binding->ToString() + " is already added."));
    EXPECT_EQ(dc->BindingList().size(), 1u);
    // A null binding is ignored: the list keeps its single entry, and the warning count at the end
    // has no place for it.
    dc->AddBinding(std::shared_ptr<IBinding>());
    EXPECT_EQ(dc->BindingList().size(), 1u);

    dc->RemoveBinding(binding);
    EXPECT_FALSE(binding->IsBound());
    EXPECT_EQ(slot->value, 0);
    EXPECT_TRUE(dc->BindingList().empty());
    dc->RemoveBinding(binding);
    EXPECT_TRUE(log.Contains("Unknown binding " + binding->ToString() + "."));
    // One warning for the duplicate add and one for the second removal. The null add raised none.
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 2u);
}

TEST_F(DataContextTest, SettingASourceAgainRebinds)
{
    auto dc = Engine::GameObject::Create("Screen")->AddComponent<DataContext>();
    auto slot = std::make_shared<Slot>();
    dc->AddBinding(GoldTo(slot));
    auto first = std::make_shared<Shop>(), second = std::make_shared<Shop>();
    first->gold = 1;
    second->gold = 2;
    dc->SetSource(Engine::Value(first));
    // The first bind writes the slot once, with 1.
    EXPECT_EQ(slot->writes, 1);
    dc->SetSource(Engine::Value(first)); // same object: unbound (reset) and bound again
    // Setting the same object is not skipped. Unbinding writes 0 (write 2) and binding again
    // writes 1 (write 3).
    EXPECT_EQ(slot->writes, 3);
    EXPECT_EQ(slot->value, 1);
    dc->SetSource(Engine::Value(second));
    EXPECT_EQ(slot->value, 2);
    // After the switch the old shop must have lost its listener; if it had not, the slot would
    // show 9.
    first->SetGold(9);
    EXPECT_EQ(slot->value, 2);
}

TEST_F(DataContextTest, ABindingThatFailsDoesNotStopTheOthers)
{
    auto dc = Engine::GameObject::Create("Screen")->AddComponent<DataContext>();
    auto bad = std::make_shared<Slot>("bad"), good = std::make_shared<Slot>("good");
    // The failing binding goes in first, so the good one is reached only if the context carries on
    // after the failure. Shop has no property called Missing, so the path breaks at its first
    // step.
    dc->AddBinding(std::make_shared<Binding>("Missing.Gold", Engine::Value(bad), "Value"));
    dc->AddBinding(GoldTo(good));
    auto shop = std::make_shared<Shop>();
    shop->gold = 5;
    Engine::LogCapture log;
    EXPECT_NO_THROW(dc->SetSource(Engine::Value(shop)));
    EXPECT_TRUE(log.Contains("Failed to find property Missing.Gold in "));
    EXPECT_EQ(good->value, 5);
    // The failed binding leaves its target alone: no value and no default is written.
    EXPECT_EQ(bad->writes, 0);
}

TEST_F(DataContextTest, TextFormAndCopies)
{
    auto go = Engine::GameObject::Create("Screen");
    auto dc = go->AddComponent<DataContext>();
    // The text form is the class name and eight upper-case hex digits, which differ between the
    // original and its copy below.
    EXPECT_TRUE(std::regex_match(dc->ToString(), std::regex(R"(DataContext \([0-9A-F]{8}\))")));
    dc->AddBinding(GoldTo(std::make_shared<Slot>()));
    dc->SetSource(Engine::Value(std::make_shared<Shop>()));
    // The original has a binding and a source when it is copied, but the copy starts with neither.
    // Its bindings have to be added anew.
    auto copy = Engine::Object::Instantiate(*go)->GetComponent<DataContext>();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->IsBound());
    EXPECT_TRUE(copy->BindingList().empty());
    EXPECT_NE(copy->ToString(), dc->ToString());
}

TEST_F(DataContextTest, BindersFindTheNearestDataContext)
{
    auto screen = Engine::GameObject::Create("Screen");
    auto screenDc = screen->AddComponent<DataContext>();
    auto panel = Engine::GameObject::Create("Panel");
    panel->transform().SetParent(Engine::Ref<Engine::Transform>(&screen->transform()));
    auto item = Engine::GameObject::Create("Item");
    // The finished chain is Screen (context), Panel (none), Item (context), Icon (none). Searching
    // from Panel climbs to Screen, from Icon stops at Item, and from Item finds the context on
    // Item itself.
    item->transform().SetParent(Engine::Ref<Engine::Transform>(&panel->transform()));
    auto itemDc = item->AddComponent<DataContext>();
    auto icon = Engine::GameObject::Create("Icon");
    icon->transform().SetParent(Engine::Ref<Engine::Transform>(&item->transform()));
    panel->SetActive(false); // inactive objects on the way still count

    EXPECT_EQ(BindingUtility::FindDataContext(panel->transform()).Get(), screenDc.Get());
    EXPECT_EQ(BindingUtility::FindDataContext(icon->transform()).Get(), itemDc.Get());
    EXPECT_EQ(BindingUtility::FindDataContext(item->transform()).Get(), itemDc.Get());

    auto binding = GoldTo(std::make_shared<Slot>());
    Engine::Ref<IDataContext> found;
    BindingUtility::AddBinding(binding, icon->transform(), found);
    EXPECT_EQ(found.Get(), itemDc.Get());
    EXPECT_EQ(itemDc->BindingList().size(), 1u);
    BindingUtility::RemoveBinding(binding, found);
    EXPECT_TRUE(itemDc->BindingList().empty());

    auto lone = Engine::GameObject::Create("Lone");
    Engine::LogCapture log;
    // found still holds Item's context from before. A failed search clears it, logs one message
    // with the object's name as its context, and leaves a null that RemoveBinding accepts.
    BindingUtility::AddBinding(binding, lone->transform(), found);
    EXPECT_FALSE(found);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Failed to find DataContext");
    EXPECT_EQ(log.Entries()[0].context, "Lone");
    EXPECT_NO_THROW(BindingUtility::RemoveBinding(binding, found));
}

TEST_F(DataContextTest, RegisterWithoutADataContextLogs)
{
    auto go = Engine::GameObject::Create("Broken");
    Engine::LogCapture log;
    // The object has no DataContext to register, so the component logs at once and nothing is
    // filed under the name.
    go->AddComponent<DataContextRegister>("ShopViewModel");
    EXPECT_TRUE(log.Contains("No data context"));
    EXPECT_TRUE(BindingManager::Instance().GetDataContexts("ShopViewModel").empty());
    Engine::Object::DestroyImmediate(go);
    // Still one entry: tearing down a registration that did not succeed adds no second message.
    EXPECT_TRUE(log.Entries().size() == 1u);
}

// A screen built before its view model: the screen's context waits for the name, binds when the
// view model registers itself, and unbinds (resetting the label) when the view model goes away.
TEST_F(DataContextTest, ScreenBindsWhenItsNamedSourceRegistersAndUnbindsWhenItIsRemoved)
{
    auto screen = Engine::GameObject::Create("ShopScreen");
    auto dc = screen->AddComponent<DataContext>();
    screen->AddComponent<DataContextRegister>("ShopViewModel");
    auto labelGo = Engine::GameObject::Create("GoldLabel");
    labelGo->transform().SetParent(Engine::Ref<Engine::Transform>(&screen->transform()));
    auto label = labelGo->AddComponent<GoldLabel>();
    // Runs the label's Start, which puts its binding in the context's list. No source carries the
    // name yet, so the binding stays unbound and the text untouched.
    Engine::Step(0.016f);
    ASSERT_EQ(dc->BindingList().size(), 1u);
    EXPECT_FALSE(dc->IsBound());
    EXPECT_EQ(label->text, "unset");

    auto vmGo = Engine::GameObject::Create("ShopViewModel");
    auto vm = vmGo->AddComponent<ShopViewModel>();
    EXPECT_FALSE(dc->IsBound()); // registers in Start
    Engine::Step(0.016f);
    EXPECT_TRUE(dc->IsBound());
    EXPECT_EQ(label->text, "3");
    vm->SetGold(25);
    EXPECT_EQ(label->text, "25");

    Engine::Object::Destroy(vmGo);
    Engine::Step(0.016f);
    EXPECT_FALSE(dc->IsBound());
    // The reset writes an empty string, not the "unset" the label began with.
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(BindingManager::Instance().GetSource("ShopViewModel").IsNull());

    // A new view model binds the waiting screen again; then the screen goes away first.
    auto vm2 = Engine::GameObject::Create("ShopViewModel2")->AddComponent<ShopViewModel>();
    // Assigned before Start has registered the view model, so no notice is needed: binding reads
    // the current 8.
    vm2->gold = 8;
    Engine::Step(0.016f);
    EXPECT_EQ(label->text, "8");
    // The label is a child of the screen and goes with it. The name must then have no waiting
    // contexts, although the view model is still registered.
    Engine::Object::Destroy(screen);
    Engine::Step(0.016f);
    EXPECT_TRUE(BindingManager::Instance().GetDataContexts("ShopViewModel").empty());
    EXPECT_NO_THROW(vm2->SetGold(9)); // nothing left listening
}

// The reverse order of the test above: the source is already under its name when the screen
// appears.
TEST_F(DataContextTest, ViewModelFirstThenScreen)
{
    auto vm = Engine::GameObject::Create("ShopViewModel")->AddComponent<ShopViewModel>();
    Engine::Step(0.016f);
    ASSERT_FALSE(BindingManager::Instance().GetSource("ShopViewModel").IsNull());

    auto screen = Engine::GameObject::Create("ShopScreen");
    auto dc = screen->AddComponent<DataContext>();
    screen->AddComponent<DataContextRegister>("ShopViewModel");
    EXPECT_TRUE(dc->IsBound()); // the registration sets the source at once
    // Sits on the same object as the context. Its binding is added in Start to a context that is
    // already bound, so one frame is enough to show "3".
    auto label = screen->AddComponent<GoldLabel>();
    Engine::Step(0.016f);
    EXPECT_EQ(label->text, "3");
}

} // namespace
