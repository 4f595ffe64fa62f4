/*
 * Builds small data models, item templates and read-out helpers around collection views. MakeList
 * fills an observable list with Reward items, and MakeTemplate builds a view whose child label
 * binds its text to the item's "Name". RewardScreen carries a list and announces when it is
 * replaced, while SourceName and LabelText read a view back as plain strings. The copy and
 * activation counters are static and outlive a test, so ViewFixture zeroes them and resets the
 * engine loop and the binding manager before a test runs.
 */
#pragma once
// Item models, view models and item templates for the collection view tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "databinding/BindableObject.h"
#include "databinding/Binding.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "databinding/DataContext.h"
#include "databinding/IList.h"
#include "databinding/ObservableList.h"
#include "databinding/views/ICollectionView.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

namespace viewtest {

// An item model with a name and a sorted position.
class Reward : public Corvane::DataBinding::BindableObject, public Corvane::DataBinding::ICollectionViewItem {
public:
    ZANDREL_OBJECT(Reward)
    explicit Reward(std::string n = {}) : name(std::move(n)) {}
    const std::string& Name() const { return name; }
    int32_t Index() const override { return index; }
    void SetIndex(int32_t value) override { index = value; }
    // A write straight to this field raises no property notice, so a bound label would not hear of
    // it.
    std::string name;
    // Stays -1 until SetIndex is called.
    int32_t index = -1;
};

using RewardPtr = std::shared_ptr<Reward>;
using RewardList = Corvane::DataBinding::ObservableList<RewardPtr>;

// A sequence without change notices.
class PlainList : public Engine::IReflectable, public Corvane::DataBinding::IList {
public:
    ZANDREL_OBJECT(PlainList)
    std::vector<Engine::Value> BoxedItems() const override { return items; }
    int32_t Count() const override { return static_cast<int32_t>(items.size()); }
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it just as
    // for one past the end.
    Engine::Value GetValue(int32_t index) const override { return items.at(static_cast<size_t>(index)); }
    void SetValue(int32_t index, const Engine::Value& value) override { items.at(static_cast<size_t>(index)) = value; }
    int32_t AddValue(const Engine::Value& value) override
    {
        items.push_back(value);
        // The position of the new value: added to a list of three, it is 3.
        return Count() - 1;
    }
    // Unchecked, unlike GetValue: the index must lie in 0..Count(), where Count() itself appends.
    void InsertValue(int32_t index, const Engine::Value& value) override { items.insert(items.begin() + index, value); }
    // Removes every equal value, not the first alone: taking a from [a, b, a] leaves [b].
    void RemoveValue(const Engine::Value& value) override { std::erase(items, value); }
    void RemoveAt(int32_t index) override { items.erase(items.begin() + index); }
    bool ContainsValue(const Engine::Value& value) const override { return IndexOfValue(value) >= 0; }
    int32_t IndexOfValue(const Engine::Value& value) const override
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == value) return static_cast<int32_t>(i);
        // The miss value that ContainsValue tests for with its >= 0.
        return -1;
    }
    void Clear() override { items.clear(); }
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return false; }
    bool IsSynchronized() const override { return false; }
    void CopyToValues(std::span<Engine::Value>, int32_t) const override {}
    std::vector<Engine::Value> items;
};

// The view model of a screen: a collection property (any sequence) and a collection view slot.
class RewardScreen : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(RewardScreen)
    Engine::Value Rewards() const { return rewards; }
    // Notifies on every call, even when the new value equals the old one.
    void SetRewards(const Engine::Value& value)
    {
        rewards = value;
        NotifyPropertyChanged("Rewards");
    }
    void Announce(Corvane::DataBinding::PropertyName name) { NotifyPropertyChanged(name); }
    std::shared_ptr<Corvane::DataBinding::ICollectionView> View() const { return view; }
    // Stores the view without a notice, unlike SetRewards.
    void SetView(std::shared_ptr<Corvane::DataBinding::ICollectionView> value) { view = std::move(value); }
    Engine::Value rewards;
    std::shared_ptr<Corvane::DataBinding::ICollectionView> view;
};

// A binder in the item template: shows the item's name.
class NameLabel : public Engine::Cloneable<NameLabel, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(NameLabel)
    std::string text;
    // Start passes it to AddBinding and OnDestroy passes it to RemoveBinding, so it must not be
    // changed in between.
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
    // Null until Start has run.
    std::shared_ptr<Corvane::DataBinding::Binding> binding;

protected:
    void Start() override
    {
        using Corvane::DataBinding::Binding;
        using Corvane::DataBinding::BindingUtility;
        binding = std::make_shared<Binding>("Name", BindingUtility::ObjectValue(*this), "text");
        // Set before the binding is added, so the flag is already in place when the binding is
        // first connected.
        binding->SetFlags(Binding::ControlFlags::ResetTargetValue);
        BindingUtility::AddBinding(binding, transform(), dataContext);
    }
    void OnDestroy() override { Corvane::DataBinding::BindingUtility::RemoveBinding(binding, dataContext); }
};

// Counts the copies made of the views it sits on and their activations (shared by every copy).
class EnableCounter : public Engine::Cloneable<EnableCounter, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(EnableCounter)
    static int& Enables()
    {
        // A function-local static is one counter for the whole process; returning a reference lets
        // the fixture set it to zero.
        static int n = 0;
        return n;
    }
    static int& Awakes()
    {
        static int n = 0;
        return n;
    }

protected:
    void Awake() override { ++Awakes(); }
    void OnEnable() override { ++Enables(); }
};

inline RewardPtr MakeReward(std::string name)
{
    return std::make_shared<Reward>(std::move(name));
}

inline std::shared_ptr<RewardList> MakeList(const std::vector<std::string>& names)
{
    auto list = std::make_shared<RewardList>();
    // Repeated names still give separate Reward objects, and the list keeps the order of names.
    for (const auto& n : names) list->Add(MakeReward(n));
    return list;
}

// An item template: a root with a data context and a child label bound to "Name".
inline Engine::Ref<Engine::GameObject> MakeTemplate(const std::string& name, bool rect = false)
{
    auto root = Engine::GameObject::CreatePrefab(name);
    if (rect) root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Corvane::DataBinding::DataContext>();
    root->AddComponent<EnableCounter>();
    auto label = Engine::GameObject::CreatePrefab("Label");
    label->transform().SetParent(Engine::Ref<Engine::Transform>(&root->transform()), false);
    label->AddComponent<NameLabel>();
    return root;
}

// The name of the element an item view shows ("-" when it has no source).
inline std::string SourceName(const Engine::GameObject& view)
{
    auto context = view.GetComponent<Corvane::DataBinding::IDataContext>();
    if (!context) return "?";
    Engine::IReflectable* r = context->Source().AsReflectable();
    // A source that is no Reward, or yields no object, ends as "-", while "?" marks a view with no
    // data context at all.
    auto* reward = r ? dynamic_cast<Reward*>(r) : nullptr;
    return reward ? reward->name : "-";
}

// The label text of an item view.
inline std::string LabelText(const Engine::GameObject& view)
{
    auto label = view.GetComponentInChildren<NameLabel>(true);
    // "?" means there is no label; an empty string means the label exists but has no text yet.
    return label ? label->text : "?";
}

// Isolates tests from state that lives in singletons and statics: the loop, the binding manager
// and the counters.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Corvane::DataBinding::BindingManager::Instance().Clear();
        EnableCounter::Enables() = 0;
        EnableCounter::Awakes() = 0;
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        Corvane::DataBinding::BindingManager::Instance().Clear();
    }
    static void StepFrame() { Engine::Step(1.0f / 60.0f); }
};

} // namespace viewtest
