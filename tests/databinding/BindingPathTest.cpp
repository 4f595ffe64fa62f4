#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "databinding/BindableObject.h"
#include "databinding/BindingUtility.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

using namespace Corvane::DataBinding;

namespace pathtest {

class Leaf : public BindableObject {
public:
    ZANDREL_OBJECT(Leaf)
    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { SetProperty(level, v, "Level"); }
    int32_t level = 0;
};

class DerivedLeaf : public Leaf {
public:
    ZANDREL_OBJECT(DerivedLeaf)
    int32_t extra = 42;
};

class Root : public BindableObject {
public:
    ZANDREL_OBJECT(Root)
    std::shared_ptr<Leaf> Child() const { return child; }
    void SetChild(std::shared_ptr<Leaf> v) { SetProperty(child, std::move(v), "Child"); }
    std::shared_ptr<Root> Next() const { return next; }
    std::shared_ptr<Leaf> child;
    std::shared_ptr<Root> next;
};

} // namespace pathtest

ZANDREL_REFLECT(pathtest::Leaf, Corvane::DataBinding::BindableObject)
{
    prop("Level", &pathtest::Leaf::Level, &pathtest::Leaf::SetLevel);
}
ZANDREL_REFLECT(pathtest::DerivedLeaf, pathtest::Leaf)
{
    prop("Extra", &pathtest::DerivedLeaf::extra);
}
ZANDREL_REFLECT(pathtest::Root, Corvane::DataBinding::BindableObject)
{
    prop("Child", &pathtest::Root::Child, &pathtest::Root::SetChild);
    prop("Next", &pathtest::Root::Next);
}

namespace {

using pathtest::DerivedLeaf;
using pathtest::Leaf;
using pathtest::Root;

template <class F> std::string ThrownMessage(F&& f)
{
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "<no throw>";
}

class BindingPathTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleOutput(false); }
};

struct NameCase {
    std::string path;
    std::optional<std::string> name; // nullopt: throws
    std::string error;
};

TEST_F(BindingPathTest, GetPropertyNameTable)
{
    const NameCase cases[] = {
        {"Level", "Level", ""},
        {"a.bc", "bc", ""},
        {"a.b", "b", ""}, // a one-character last segment is a valid name
        {"Player.Info.Level", "Level", ""},
        {"x", "x", ""},
        {"a.", std::nullopt, "Invalid path a."},
        {"a.b.", std::nullopt, "Invalid path a.b."},
        {"", std::nullopt, "path is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.name)
            EXPECT_EQ(BindingUtility::GetPropertyName(c.path), *c.name);
        else
            EXPECT_EQ(ThrownMessage([&] { BindingUtility::GetPropertyName(c.path); }), c.error);
    }
}

TEST_F(BindingPathTest, GetBindingObjectWalksToTheOwnerOfTheLastSegment)
{
    auto root = std::make_shared<Root>();
    root->child = std::make_shared<Leaf>();
    root->next = std::make_shared<Root>();
    root->next->child = std::make_shared<Leaf>();
    const Engine::Value r(root);

    EXPECT_EQ(BindingUtility::GetBindingObject(r, "Level").AsReflectable(), root.get()); // no dot: the object
    EXPECT_EQ(BindingUtility::GetBindingObject(r, "Child.Level").AsReflectable(), root->child.get());
    EXPECT_EQ(BindingUtility::GetBindingObject(r, "Next.Child.Level").AsReflectable(), root->next->child.get());

    // An intermediate property that holds null gives null.
    root->next->child.reset();
    EXPECT_TRUE(BindingUtility::GetBindingObject(r, "Next.Child.Level").IsNull());
    root->next.reset();
    EXPECT_TRUE(BindingUtility::GetBindingObject(r, "Next.Child.Level").IsNull());
}

TEST_F(BindingPathTest, GetBindingObjectErrors)
{
    auto root = std::make_shared<Root>();
    const Engine::Value r(root);
    EXPECT_EQ(ThrownMessage([&] { BindingUtility::GetBindingObject(Engine::Value(), "Child.Level"); }), "obj is null");
    EXPECT_EQ(ThrownMessage([&] { BindingUtility::GetBindingObject(r, ""); }), "path is null");
    EXPECT_EQ(ThrownMessage([&] { BindingUtility::GetBindingObject(r, "Missing.Level"); }),
              "Failed to find property Missing.Level in " + r.ToString());
    // Case matters.
    EXPECT_NE(ThrownMessage([&] { BindingUtility::GetBindingObject(r, "child.Level"); }), "<no throw>");
}

TEST_F(BindingPathTest, WalkUsesDeclaredTypesNotRunTimeTypes)
{
    // Child is declared as Leaf; the object held is a DerivedLeaf with an extra property.
    auto root = std::make_shared<Root>();
    root->child = std::make_shared<DerivedLeaf>();
    const Engine::Value r(root);
    // The owner of the last segment is found (the last segment itself is not looked up) ...
    EXPECT_EQ(BindingUtility::GetBindingObject(r, "Child.Extra").AsReflectable(), root->child.get());
    // ... but a walk through Extra's owner by its declared type cannot see Extra.
    EXPECT_NE(ThrownMessage([&] { BindingUtility::GetNestedPropertyValue(r, "Child.Extra"); }), "<no throw>");
    // Reading on the run-time type does see it.
    EXPECT_EQ(BindingUtility::GetPropertyValue(Engine::Value(root->child), "Extra"), Engine::Value(42));
}

TEST_F(BindingPathTest, PropertyValueAndNestedAccess)
{
    auto root = std::make_shared<Root>();
    root->child = std::make_shared<Leaf>();
    root->child->level = 7;
    const Engine::Value r(root);

    EXPECT_EQ(BindingUtility::GetNestedPropertyValue(r, "Child.Level"), Engine::Value(7));
    EXPECT_TRUE(BindingUtility::SetNestedPropertyValue(r, "Child.Level", Engine::Value(9)));
    EXPECT_EQ(root->child->level, 9);

    {
        Engine::LogCapture log;
        EXPECT_TRUE(BindingUtility::GetPropertyValue(r, "Nope").IsNull());
        EXPECT_TRUE(log.Contains("Failed to find property Nope in " + Root::StaticType().FullName()));
    }
    EXPECT_EQ(ThrownMessage([&] { BindingUtility::GetPropertyValue(r, ""); }), "propertyName is null");
    EXPECT_EQ(ThrownMessage([&] { BindingUtility::GetNestedPropertyValue(Engine::Value(), "Child"); }), "obj is null");

    root->child.reset();
    EXPECT_TRUE(BindingUtility::GetNestedPropertyValue(r, "Child.Level").IsNull());
    EXPECT_FALSE(BindingUtility::SetNestedPropertyValue(r, "Child.Level", Engine::Value(1)));
    EXPECT_EQ(ThrownMessage([&] { BindingUtility::SetNestedPropertyValue(r, "Child.Nope", Engine::Value(1)); }),
              "Failed to find property Child.Nope in " + r.ToString());
}

TEST_F(BindingPathTest, SetObjectActiveOnlyOnChange)
{
    Engine::EngineLoop::Reset();
    auto go = Engine::GameObject::Create("Panel");
    BindingUtility::SetObjectActive(*go, false);
    EXPECT_FALSE(go->activeSelf());
    BindingUtility::SetObjectActive(*go, false);
    EXPECT_FALSE(go->activeSelf());
    BindingUtility::SetObjectActive(*go, true);
    EXPECT_TRUE(go->activeSelf());
    Engine::EngineLoop::Reset();
}

} // namespace
