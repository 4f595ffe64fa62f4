#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "databinding/BindableObject.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/IValueConverter.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/reflection/Type.h"
#include "tests/support/TestSupport.h"

using namespace Corvane::DataBinding;
using Mode = Binding::BindingMode;
using Flags = Binding::ControlFlags;

namespace bindtest {

class Model : public BindableObject {
public:
    ZANDREL_OBJECT(Model)
    int32_t Level() const { return level; }
    void SetLevel(int32_t v)
    {
        ++levelWrites;
        SetProperty(level, v, "Level");
    }
    std::shared_ptr<Model> Child() const { return child; }
    void SetChild(std::shared_ptr<Model> v) { SetProperty(child, std::move(v), "Child"); }
    // Delivers a notification as if `sender` had raised it through this model's handlers.
    void Raise(INotifyPropertyChanged* sender, PropertyName name) { bindingEvent.Invoke(sender, name); }
    size_t HandlerCount() const { return bindingEvent.Count(); }

    int32_t level = 0;
    int levelWrites = 0;
    std::shared_ptr<Model> child;
};

class Widget : public BindableObject {
public:
    ZANDREL_OBJECT(Widget)
    int32_t Number() const { return number; }
    void SetNumber(int32_t v)
    {
        ++numberWrites;
        SetProperty(number, v, "Number");
    }
    const std::string& Text() const { return text; }
    void SetText(std::string v)
    {
        ++textWrites;
        SetProperty(text, std::move(v), "Text");
    }
    size_t HandlerCount() const { return bindingEvent.Count(); }

    int32_t number = 0;
    std::string text;
    int numberWrites = 0;
    int textWrites = 0;
};

// A widget component (engine object: the binding holds it as a weak handle).
class Label : public Engine::Cloneable<Label, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Label)
    std::string text;
};

// Records the declared types it is asked to convert to.
class Doubler : public IValueConverter {
public:
    std::string Name() const override { return "Doubler"; }
    Engine::Value Convert(const Engine::Value& v, const Engine::Type* t) override
    {
        convertType = t;
        return Engine::Value(*v.To<int32_t>() * 2);
    }
    Engine::Value ConvertBack(const Engine::Value& v, const Engine::Type* t) override
    {
        backType = t;
        return Engine::Value(*v.To<int32_t>() / 2);
    }
    const Engine::Type* convertType = nullptr;
    const Engine::Type* backType = nullptr;
};

} // namespace bindtest

ZANDREL_REFLECT(bindtest::Model, Corvane::DataBinding::BindableObject)
{
    prop("Level", &bindtest::Model::Level, &bindtest::Model::SetLevel);
    prop("Child", &bindtest::Model::Child, &bindtest::Model::SetChild);
}
ZANDREL_REFLECT(bindtest::Widget, Corvane::DataBinding::BindableObject)
{
    prop("Number", &bindtest::Widget::Number, &bindtest::Widget::SetNumber);
    prop("Text", &bindtest::Widget::Text, &bindtest::Widget::SetText);
}
ZANDREL_REFLECT(bindtest::Label, Engine::Behaviour)
{
    prop("text", &bindtest::Label::text);
}

namespace {

using bindtest::Doubler;
using bindtest::Label;
using bindtest::Model;
using bindtest::Widget;

using TestSupport::ThrownMessage;

struct Counter {
    std::vector<std::optional<std::string>> names;
    void On(INotifyPropertyChanged*, PropertyName n)
    {
        names.push_back(n ? std::optional<std::string>(std::string(*n)) : std::nullopt);
    }
    PropertyChangedHandler Handler() { return PropertyChangedHandler(this, &Counter::On); }
};

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }
};

struct NotifyCase {
    const char* label;
    bool fromOwner;
    std::optional<std::string> name;
    bool ignoreBroadcast;
    bool updates;
};

TEST_F(BindingTest, SourceNotificationRules)
{
    const NotifyCase cases[] = {
        {"own name", true, "Level", false, true},
        {"all properties", true, std::nullopt, false, true},
        {"empty name", true, "", false, false},
        {"other name", true, "Other", false, false},
        {"name differs in case", true, "level", false, false},
        {"other sender", false, "Level", false, false},
        {"other sender, all properties", false, std::nullopt, false, false},
        {"filtered: all properties", true, std::nullopt, true, false},
        {"filtered: empty name", true, "", true, false},
        {"filtered: own name", true, "Level", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto model = std::make_shared<Model>();
        auto other = std::make_shared<Model>();
        auto widget = std::make_shared<Widget>();
        model->level = 1;
        Binding binding("Level", Engine::Value(widget), "Text", c.ignoreBroadcast);
        binding.Bind(Engine::Value(model));
        ASSERT_EQ(widget->text, "1");
        ASSERT_EQ(widget->textWrites, 1);

        model->level = 9; // changed behind the binding's back; only a matching notification copies it
        Engine::LogCapture log;
        const PropertyName name = c.name ? PropertyName(*c.name) : std::nullopt;
        model->Raise(c.fromOwner ? static_cast<INotifyPropertyChanged*>(model.get()) : other.get(), name);
        EXPECT_EQ(widget->text, c.updates ? "9" : "1");
        EXPECT_EQ(widget->textWrites, c.updates ? 2 : 1);
        EXPECT_EQ(log.Contains("Invalid sender "), !c.fromOwner);
    }
}

TEST_F(BindingTest, TargetNotificationRulesHaveNoBroadcastFilter)
{
    auto model = std::make_shared<Model>();
    auto widget = std::make_shared<Widget>();
    Binding binding("Level", Engine::Value(widget), "Number", Mode::OneWayToSource);
    binding.Bind(Engine::Value(model));
    widget->number = 4;
    widget->PubNotifyPropertyChanged("Text");
    EXPECT_EQ(model->level, 0);
    widget->PubNotifyAllPropertiesChanged();
    EXPECT_EQ(model->level, 4);
    widget->SetNumber(6);
    EXPECT_EQ(model->level, 6);
}

struct ModeCase {
    Mode mode;
    Flags flags;
    int32_t boundSource, boundTarget;     // right after Bind (source 5, target 7 before)
    bool followsSource, followsTarget;    // while bound
    int32_t unboundSource, unboundTarget; // after Unbind (source 5, target 7 before)
};

TEST_F(BindingTest, ModesCopyAtBindFollowAndResetAtUnbind)
{
    const ModeCase cases[] = {
        {Mode::OneWay, Flags::None, 5, 5, true, false, 5, 7},
        {Mode::OneWay, Flags::ResetTargetValue, 5, 5, true, false, 5, 0},
        {Mode::OneWay, Flags::ResetSourceValue, 5, 5, true, false, 5, 7},
        {Mode::TwoWay, Flags::None, 5, 5, true, true, 5, 7},
        {Mode::TwoWay, Flags::ResetTargetValue, 5, 5, true, true, 5, 0},
        {Mode::TwoWay, Flags::ResetSourceValue, 5, 5, true, true, 0, 7},
        {Mode::TwoWay, Flags::ResetSourceValue | Flags::ResetTargetValue, 5, 5, true, true, 0, 0},
        {Mode::OneWayToSource, Flags::None, 7, 7, false, true, 5, 7},
        {Mode::OneWayToSource, Flags::ResetSourceValue, 7, 7, false, true, 0, 7},
        {Mode::OneWayToSource, Flags::ResetTargetValue, 7, 7, false, true, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.mode) + " " + Engine::EnumToString(c.flags));
        auto model = std::make_shared<Model>();
        auto widget = std::make_shared<Widget>();
        model->level = 5;
        widget->number = 7;
        Binding binding("Level", Engine::Value(widget), "Number", c.mode);
        binding.SetFlags(c.flags);
        EXPECT_FALSE(binding.IsBound());

        binding.Bind(Engine::Value(model));
        EXPECT_TRUE(binding.IsBound());
        EXPECT_EQ(model->level, c.boundSource);
        EXPECT_EQ(widget->number, c.boundTarget);

        model->level = 1;
        widget->number = 2;
        model->SetLevel(20);
        EXPECT_EQ(widget->number, c.followsSource ? 20 : 2);
        widget->number = 2;
        widget->SetNumber(30);
        EXPECT_EQ(model->level, c.followsTarget ? 30 : 20);

        model->level = 5;
        widget->number = 7;
        binding.Unbind();
        EXPECT_FALSE(binding.IsBound());
        EXPECT_TRUE(binding.Source().IsNull());
        EXPECT_EQ(model->level, c.unboundSource);
        EXPECT_EQ(widget->number, c.unboundTarget);

        // Unbound: nothing follows any more and no handler is left behind.
        const int32_t s = model->level, t = widget->number;
        model->SetLevel(40);
        widget->SetNumber(50);
        EXPECT_EQ(widget->number, 50);
        EXPECT_EQ(model->level, 40);
        EXPECT_NE(s, 40);
        EXPECT_NE(t, 50);
        EXPECT_EQ(model->HandlerCount(), 0u);
        EXPECT_EQ(widget->HandlerCount(), 0u);
    }
}

TEST_F(BindingTest, InvalidModeIsLoggedAtBindAndUnbind)
{
    auto model = std::make_shared<Model>();
    auto widget = std::make_shared<Widget>();
    model->level = 3;
    Binding binding("Level", Engine::Value(widget), "Number", static_cast<Mode>(7));
    Engine::LogCapture log;
    binding.Bind(Engine::Value(model));
    EXPECT_EQ(log.Count("Invalid mode 7"), 1u);
    EXPECT_EQ(widget->number, 0);
    binding.Unbind();
    EXPECT_EQ(log.Count("Invalid mode 7"), 2u);
}

TEST_F(BindingTest, TwoWaySettlesWithoutALoop)
{
    auto model = std::make_shared<Model>();
    auto widget = std::make_shared<Widget>();
    model->level = 1;
    Binding binding("Level", Engine::Value(widget), "Text", Mode::TwoWay);
    binding.Bind(Engine::Value(model));
    ASSERT_EQ(widget->text, "1");

    Counter modelSeen, widgetSeen;
    model->AddPropertyChanged(modelSeen.Handler());
    widget->AddPropertyChanged(widgetSeen.Handler());
    model->levelWrites = widget->textWrites = 0;

    // Source change: target written once; its announcement writes back an equal value, which
    // the source does not announce again.
    model->SetLevel(3);
    EXPECT_EQ(widget->text, "3");
    EXPECT_EQ(widget->textWrites, 1);
    EXPECT_EQ(model->levelWrites, 2);
    EXPECT_EQ(modelSeen.names.size(), 1u);
    EXPECT_EQ(widgetSeen.names.size(), 1u);

    // Target change, converted back from text.
    widget->SetText("12");
    EXPECT_EQ(model->level, 12);
    EXPECT_EQ(widget->text, "12");
    EXPECT_EQ(modelSeen.names.size(), 2u);
    EXPECT_EQ(widgetSeen.names.size(), 2u);

    // A value that does not convert back is logged; the source keeps its value, nothing throws.
    Engine::LogCapture log;
    EXPECT_NO_THROW(widget->SetText("abc"));
    EXPECT_EQ(model->level, 12);
    EXPECT_TRUE(log.Contains("Input string was not in a correct format."));
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);
}

TEST_F(BindingTest, ConverterGetsTheDeclaredTypes)
{
    auto model = std::make_shared<Model>();
    auto widget = std::make_shared<Widget>();
    model->level = 4;
    auto doubler = std::make_shared<Doubler>();
    Binding binding("Level", Engine::Value(widget), "Number", Mode::TwoWay, doubler);
    binding.Bind(Engine::Value(model));
    EXPECT_EQ(widget->number, 8);
    EXPECT_EQ(doubler->convertType, &Engine::Type::Of<int32_t>());
    widget->SetNumber(30);
    EXPECT_EQ(model->level, 15);
    EXPECT_EQ(doubler->backType, &Engine::Type::Of<int32_t>());

    // Without a converter values are copied as they are: an integer does not fit a text property.
    Engine::LogCapture log;
    Binding raw("Level", Engine::Value(widget), "Text", std::shared_ptr<IValueConverter>());
    raw.Bind(Engine::Value(model));
    EXPECT_TRUE(raw.IsBound());
    EXPECT_EQ(widget->text, "");
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);
}

TEST_F(BindingTest, SetupErrorsAreLoggedAndLeaveTheBindingWithoutEffect)
{
    auto model = std::make_shared<Model>();
    auto widget = std::make_shared<Widget>();
    model->level = 3;
    Engine::LogCapture log;

    // Unknown target property: logged at construction and again at Bind, which does nothing.
    Binding noTarget("Level", Engine::Value(widget), "Nope");
    EXPECT_EQ(log.Count("Invalid target path Nope"), 1u);
    noTarget.Bind(Engine::Value(model));
    EXPECT_EQ(log.Count("Invalid target path Nope"), 2u);
    EXPECT_FALSE(noTarget.IsBound());
    EXPECT_EQ(model->HandlerCount(), 0u);

    Binding nullTarget("Level", Engine::Value(), "Number");
    EXPECT_TRUE(log.Contains("target is null"));
    EXPECT_EQ(ThrownMessage([&] { nullTarget.Bind(Engine::Value(model)); }), "path is null");
    Binding noSourcePath("", Engine::Value(widget), "Number");
    EXPECT_TRUE(log.Contains("sourcePath is null"));
    Binding noTargetPath("Level", Engine::Value(widget), "");
    EXPECT_TRUE(log.Contains("targetPath is null"));

    Binding b("Level", Engine::Value(widget), "Number");
    EXPECT_EQ(ThrownMessage([&] { b.Bind(Engine::Value()); }), "source is null");

    Binding unknownSource("Nope", Engine::Value(widget), "Number");
    unknownSource.Bind(Engine::Value(model));
    EXPECT_TRUE(log.Contains("Invalid source path Nope"));
    EXPECT_FALSE(unknownSource.IsBound());

    Binding nullOwner("Child.Level", Engine::Value(widget), "Number");
    nullOwner.Bind(Engine::Value(model));
    EXPECT_TRUE(log.Contains("bindingSource is null"));
    EXPECT_FALSE(nullOwner.IsBound());

    Binding missingFirst("Missing.Level", Engine::Value(widget), "Number");
    EXPECT_EQ(ThrownMessage([&] { missingFirst.Bind(Engine::Value(model)); }),
              "Failed to find property Missing.Level in " + Engine::Value(model).ToString());
    EXPECT_EQ(widget->numberWrites, 0);

    // Unbound: Unbind does nothing, updates log "Unbound".
    log.Clear();
    b.Unbind();
    EXPECT_TRUE(log.Entries().empty());
    b.UpdateTarget();
    b.UpdateSource();
    EXPECT_EQ(log.Count("Unbound"), 2u);
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 2u);
}

TEST_F(BindingTest, PathIsWalkedOnlyAtBind)
{
    auto root = std::make_shared<Model>();
    auto first = std::make_shared<Model>();
    auto second = std::make_shared<Model>();
    root->child = first;
    second->level = 6;
    auto widget = std::make_shared<Widget>();
    Binding binding("Child.Level", Engine::Value(widget), "Number");
    binding.Bind(Engine::Value(root));
    EXPECT_EQ(binding.Source().AsReflectable(), first.get());

    root->SetChild(second);
    first->SetLevel(4);
    EXPECT_EQ(widget->number, 4);
    second->SetLevel(7);
    EXPECT_EQ(widget->number, 4);

    binding.Bind(Engine::Value(root)); // bound again: unbinds from the old owner first
    EXPECT_EQ(widget->number, 7);
    EXPECT_EQ(first->HandlerCount(), 0u);
    first->SetLevel(1);
    EXPECT_EQ(widget->number, 7);
}

TEST_F(BindingTest, DestroyedBindingLetsGoOfItsSourceAndTarget)
{
    auto model = std::make_shared<Model>();
    auto widget = std::make_shared<Widget>();
    auto binding = std::make_shared<Binding>("Level", Engine::Value(widget), "Number", Mode::TwoWay);
    binding->SetFlags(Flags::ResetTargetValue);
    model->level = 2;
    binding->Bind(Engine::Value(model));
    EXPECT_EQ(model->HandlerCount(), 1u);
    EXPECT_EQ(widget->HandlerCount(), 1u);
    binding.reset();
    EXPECT_EQ(model->HandlerCount(), 0u);
    EXPECT_EQ(widget->HandlerCount(), 0u);
    EXPECT_EQ(widget->number, 2); // no reset on destruction
    model->SetLevel(5);
    EXPECT_EQ(widget->number, 2);
}

TEST_F(BindingTest, ComponentTargetIsHeldWeakly)
{
    auto go = Engine::GameObject::Create("Label");
    auto label = go->AddComponent<Label>();
    auto model = std::make_shared<Model>();
    model->level = 8;
    Binding binding("Level", BindingUtility::ObjectValue(*label), "text");
    binding.SetFlags(Flags::ResetTargetValue);
    binding.Bind(Engine::Value(model));
    EXPECT_EQ(label->text, "8");

    Engine::Object::DestroyImmediate(go);
    Engine::LogCapture log;
    EXPECT_NO_THROW(model->SetLevel(9)); // logged, not thrown, not a crash
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);
    log.Clear();
    EXPECT_NO_THROW(binding.Unbind()); // the reset of a target that is gone is skipped
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BindingTest, TextForm)
{
    auto widget = std::make_shared<Widget>();
    Binding a("Level", Engine::Value(widget), "Number");
    Binding b("Level", Engine::Value(widget), "Number");
    EXPECT_TRUE(std::regex_match(a.ToString(), std::regex(R"(Binding \([0-9A-F]{8}\))")));
    EXPECT_NE(a.ToString(), b.ToString());
    EXPECT_EQ(a.TargetPath(), "Number");
    EXPECT_EQ(a.SourcePropertyName(), "Level");
    EXPECT_EQ(Engine::Type::Of<Mode>().FullName(), "Corvane.DataBinding.Binding+BindingMode");
}

} // namespace
