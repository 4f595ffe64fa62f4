// One screen with one of each binder: values at bind, widget changes written back, and what
// unbinding undoes (the command, the validator, the published component).
#include "BinderFixture.h"

#include "databinding/Binding.h"
#include "databinding/binders/ButtonBinder.h"
#include "databinding/binders/ComponentGetter.h"
#include "databinding/binders/CustomButtonBinder.h"
#include "databinding/binders/CustomizedBinder.h"
#include "databinding/binders/DropdownBinder.h"
#include "databinding/binders/FormatTextBinder.h"
#include "databinding/binders/InputFieldBinder.h"
#include "databinding/binders/InteractableBinder.h"
#include "databinding/binders/PlayerLevelExpProgressBarBinder.h"
#include "databinding/binders/RectTransformBinder.h"
#include "databinding/binders/RichTextBinder.h"
#include "databinding/binders/WorldTextBinder.h"
#include "databinding/widgets/CustomButton.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace Corvane::DataBinding;
using bindertest::BinderTest;
using Engine::Ref;
using Engine::Value;
using Engine::Vector2;

namespace bindertest {

// Stands in for the menu's player-level bar.
class LevelBar : public Engine::Cloneable<LevelBar, Engine::MonoBehaviour>, public IPlayerLevelExpProgressBar {
public:
    ZANDREL_OBJECT(LevelBar)
    int32_t ItemIndex() const override { return index; }
    // Stores one less than the given level and never goes below zero: level 3 is kept as 2, level
    // 10 as 9, level 0 as 0. The getter therefore does not return what was set, and the tests
    // compare against the stored index.
    void SetItemIndex(int32_t value) override { index = std::max(0, value - 1); }
    // Starts at a value that the setter cannot store, so a bar that was never written to can be
    // told from one showing level 1.
    int32_t index = -1;
};

} // namespace bindertest

ZANDREL_REFLECT(bindertest::LevelBar, Engine::MonoBehaviour)
{
    // Both accessors are registered under one name, so a write by reflection goes through the
    // offset and clamp of the setter.
    prop("ItemIndex", &bindertest::LevelBar::ItemIndex, &bindertest::LevelBar::SetItemIndex);
    implements<IPlayerLevelExpProgressBar>();
}

namespace {

using bindertest::LevelBar;

// Drops digits.
char32_t NoDigits(const std::string&, int32_t, char32_t c)
{
    // A zero result leaves the character out; otherwise the returned character is inserted. Typing
    // "a1b" therefore adds "ab".
    return c >= U'0' && c <= U'9' ? 0 : c;
}

class ScreenBindersTest : public BinderTest {};

} // namespace

// Takes one screen through binding, source changes, player input and unbinding. The stages build
// on each other: the name, the choice and the counters carry over, so a step added in the middle
// shifts the numbers expected after it.
TEST_F(ScreenBindersTest, EveryBinderShowsItsValueAndWritesBackWhatThePlayerChanges)
{
    int runs = 0, cancels = 0;
    bool canRun = true;
    // The callables are the action, the can-run check and the cancel action. They capture locals
    // by reference, so the command must not be called once the test body has returned.
    model->command = std::make_shared<RelayCommand>([&] { ++runs; }, [&] { return canRun; }, [&] { ++cancels; });
    model->options = Value::From(std::vector<std::string>{"Low", "Mid", "High"});
    // The function is wrapped in the delegate type before it enters the Value, because the binder
    // goes by the type it finds there and refuses another one.
    model->validator = Value::From(Engine::InputField::OnValidateInput(NoDigits));
    model->text1 = Value(7);
    model->text2 = Value("ten");
    model->rich = Value("<b>Gold</b>");

    // Choice is an index into Options: 1 selects "Mid" at bind, and the player's later pick of
    // "High" writes back 2.
    auto dropdown = Make<DropdownBinder, Engine::Dropdown>("Dropdown", [](auto& b, auto&) {
        b.valuePath = "Choice";
        b.stringOptionsPath = "Options";
    });
    auto typed = Make<InputFieldBinder, Engine::InputField>("Typed", [](auto& b, auto&) {
        b.textPath = "Name";
        b.validateInputPath = "Validator";
    });
    // Shares Name with the field above but has no validator and writes back later. Text typed in
    // the other field has to reach this one through the model.
    auto submitted = Make<InputFieldBinder, Engine::InputField>("Submitted", [](auto& b, auto&) {
        b.textPath = "Name";
        b.updateSourceTrigger = InputFieldBinder::UpdateSourceTrigger::EditEnd;
    });
    // The two offsets, and position with size, are two ways to describe the same rectangle. Each
    // pair gets its own object so that neither overwrites the other.
    auto placed = Make<RectTransformBinder, Engine::Image>("Placed", [](auto& b, auto&) {
        b.offsetMinPath = "OffsetMin";
        b.offsetMaxPath = "OffsetMax";
    });
    auto moved = Make<RectTransformBinder, Engine::Image>("Moved", [](auto& b, auto&) {
        b.anchoredPositionPath = "Anchored";
        b.sizeDeltaPath = "Size";
    });
    auto button = Make<ButtonBinder, Engine::Button>("Run", [](auto& b, auto&) { b.path = "Command"; });
    auto custom = Make<CustomButtonBinder, CustomButton>("Hold", [](auto& b, auto&) { b.path = "Command"; });
    auto toggle = Child("Switch")->AddComponent<Engine::Toggle>();
    auto plain = Child("Plain")->AddComponent<Engine::Button>();
    auto gate = Child("Gate")->AddComponent<InteractableBinder>();
    gate->path = "Enabled";
    // With the empty slot between two real targets, a loop that stopped there would leave the
    // second button untouched.
    gate->targets = {Ref<Engine::Selectable>(toggle.Get()), Ref<Engine::Selectable>(),
                     Ref<Engine::Selectable>(plain.Get())};
    auto shown = Child("Shown")->AddComponent<Engine::Image>();
    auto customized = Child("Customized")->AddComponent<CustomizedBinder>();
    customized->target = Ref<Engine::Object>(shown.Get());
    // Each config pairs a source path with the name of a property on the target: Fill goes to
    // fillAmount, Tint to color.
    customized->configs = {{"Fill", "fillAmount", ""}, {"Tint", "color", ""}};
    auto mover = Child("Mover");
    auto transformed = mover->AddComponent<TransformCustomizedBinder>();
    transformed->target = Ref<Engine::Transform>(&mover->transform());
    transformed->configs = {{"Scale", "localScale", ""}};
    auto slider = Child("Slider")->AddComponent<Engine::Slider>();
    auto getter = slider->gameObject().AddComponent<ComponentGetter>();
    // Data flows the other way here: the component is written into the model at this path instead
    // of a value being read from it.
    getter->path = "Picked";
    getter->target = Ref<Engine::Component>(slider.Get());
    auto bar = Make<PlayerLevelExpProgressBarBinder, LevelBar>("Bar", [](auto& b, auto&) { b.path = "Level"; });
    auto format = Make<FormatTextBinder, Engine::Text>("Format", [](auto& b, auto&) {
        b.path1 = "Text1";
        b.path2 = "Text2";
        b.formatString = "{0}/{1}";
    });
    auto rich = Make<RichTextBinder, Engine::Text>("Rich", [](auto& b, auto&) { b.path = "Rich"; });
    // D2 pads to at least two digits, so level 3 shows as 03 and level 10 stays 10. The bar reads
    // the same path, so one change to Level checks both.
    auto world = Make<WorldTextBinder, Engine::TextMesh>("World", [](auto& b, auto&) {
        b.path = "Level";
        b.formatString = "Lv.{0:D2}";
    });
    Frames();

    // At bind.
    ASSERT_EQ(dropdown->target->options().size(), 3u);
    EXPECT_EQ(dropdown->target->options()[2].text, "High");
    EXPECT_EQ(dropdown->target->value(), 1) << "the options arrive before the value";
    EXPECT_EQ(typed->target->text(), "Ann");
    EXPECT_EQ(typed->target->validatorCount(), 1u);
    EXPECT_EQ(submitted->target->validatorCount(), 0u);
    EXPECT_EQ(placed->target->offsetMin(), Vector2(1, 2));
    EXPECT_EQ(placed->target->offsetMax(), Vector2(-3, -4));
    // One binding for each path that was set. The position and size paths were left unset on this
    // binder and add none.
    EXPECT_EQ(placed->bindingList.size(), 2u);
    EXPECT_EQ(moved->target->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(moved->target->sizeDelta(), Vector2(300, 40));
    EXPECT_FALSE(toggle->interactable());
    EXPECT_FALSE(plain->interactable()) << "every target, past an empty slot";
    EXPECT_FLOAT_EQ(shown->fillAmount(), 0.25f);
    EXPECT_EQ(shown->color(), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(mover->transform().localScale(), Engine::Vector3(2, 3, 1));
    // The slider is cast to the interface that the Value hands out, so both sides are pointers of
    // one type and compare correctly even if that base sits at an offset inside the object.
    EXPECT_EQ(model->picked.AsReflectable(), static_cast<Engine::IReflectable*>(slider.Get()));
    EXPECT_EQ(bar->target->ItemIndex(), 2);
    EXPECT_EQ(format->target->text(), "7/ten");
    EXPECT_EQ(rich->target->text(), "<b>Gold</b>");
    EXPECT_EQ(world->target->text(), "Lv.03");

    // The widgets are read right after Put with no frame in between, so a source change has to
    // reach them within the call.
    model->Put(model->enabled, true, "Enabled");
    EXPECT_TRUE(toggle->interactable());
    EXPECT_TRUE(plain->interactable());

    // Source changes.
    model->Put(model->level, 10, "Level");
    EXPECT_EQ(bar->target->ItemIndex(), 9);
    EXPECT_EQ(world->target->text(), "Lv.10");
    // The second argument changes from a string to a number under a live binding, while the first
    // keeps its 7.
    model->Put(model->text2, Value(2.5), "Text2");
    EXPECT_EQ(format->target->text(), "7/2.5");

    // The player.
    dropdown->target->SelectOption(2);
    EXPECT_EQ(model->choice, 2);
    typed->target->ActivateInputField();
    // The text starts as "Ann"; the two letters are appended and the digit is dropped.
    typed->target->SendText("a1b");
    EXPECT_EQ(model->name, "Annab") << "each typed character that passes the validator is written back";
    EXPECT_EQ(submitted->target->text(), "Annab");
    submitted->target->ActivateInputField();
    submitted->target->SendText("e");
    EXPECT_EQ(model->name, "Annab") << "an edit-end field writes back only when the edit ends";
    submitted->target->SendSubmit();
    EXPECT_EQ(model->name, "Annabe");
    EXPECT_TRUE(button->target->Click());
    EXPECT_EQ(runs, 1);
    Engine::PointerEventData press;
    // The press and release together add one run, and the release cancels even though the command
    // has already run.
    custom->target->OnPointerDown(press);
    custom->target->OnPointerUp(press);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(cancels, 1);

    // Unbinding.
    context->SetSource(Value());
    EXPECT_FALSE(button->Command()) << "unbinding clears the command";
    EXPECT_FALSE(custom->Command());
    EXPECT_TRUE(button->target->interactable()) << "the button keeps its last state";
    EXPECT_EQ(typed->target->validatorCount(), 0u) << "unbinding removes the validator";
    // This reads the old model, which the context no longer points to: the getter has to clear its
    // path before it lets go of the source.
    EXPECT_TRUE(model->picked.IsNull()) << "unbinding clears the published component";
    // The click itself still succeeds because the widget stayed interactable, so the unchanged run
    // count below comes from the missing command.
    EXPECT_TRUE(button->target->Click());
    EXPECT_EQ(runs, 2) << "an unbound button runs nothing";
}

TEST_F(ScreenBindersTest, ButtonsFollowCanExecuteAndRunOnlyWhatCanRun)
{
    int runs = 0, cancels = 0;
    bool canRun = true;
    model->command = std::make_shared<RelayCommand>([&] { ++runs; }, [&] { return canRun; }, [&] { ++cancels; });
    auto button = Make<ButtonBinder, Engine::Button>("Run", [](auto& b, auto&) { b.path = "Command"; });
    auto custom = Make<CustomButtonBinder, CustomButton>("Hold", [](auto& b, auto&) { b.path = "Command"; });
    int events = 0, customEvents = 0;
    // Subscribed before the first frame runs, so an event raised while the state settles would be
    // counted as well.
    auto s1 = button->interactableEvent.Subscribe([&] { ++events; });
    auto s2 = custom->interactableEvent.Subscribe([&] { ++customEvents; });
    Frames(3);
    EXPECT_EQ(events, 0) << "no event while the state agrees";

    struct Step {
        bool canExecute;
        bool interactable;
        // A running total since the start, not the number of events in this step.
        int events;
    };
    // A change shows in the next frame with one event; further frames raise nothing.
    for (const Step& s : {Step{false, false, 1}, Step{false, false, 1}, Step{true, true, 2}, Step{true, true, 2}}) {
        // Nothing announces this change, so the binders have to ask CanExecute again in the next
        // frame to notice it.
        canRun = s.canExecute;
        Frames();
        EXPECT_EQ(button->target->interactable(), s.interactable);
        EXPECT_EQ(custom->target->interactable(), s.interactable);
        EXPECT_EQ(events, s.events);
        EXPECT_EQ(customEvents, s.events);
    }

    // A click that cannot run does nothing; a release cancels anyway.
    canRun = false;
    Engine::PointerEventData press;
    button->target->onClick.Raise();
    custom->target->OnPointerDown(press);
    EXPECT_EQ(runs, 0);
    custom->target->OnPointerUp(press);
    EXPECT_EQ(cancels, 1) << "a release cancels without asking CanExecute";
    canRun = true;
    button->target->onClick.Raise();
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenBindersTest, FormattedTexts)
{
    struct Case {
        std::string path1, path2, format;
        Value text1, text2;
        std::string shown;
    };
    // An empty path leaves its argument blank even when the model holds a value: in the second
    // case "b" is never read and the text is "[a|]". In the last case a bound null formats as
    // blank too.
    const std::vector<Case> cases = {
        {"Text1", "Text2", "{0}/{1}", Value(3), Value(5), "3/5"},
        {"Text1", "", "[{0}|{1}]", Value("a"), Value("b"), "[a|]"},
        {"", "Text2", "[{0}|{1}]", Value("a"), Value("b"), "[|b]"},
        {"Text1", "Text2", "{0}{1}", Value(), Value("x"), "x"},
    };
    for (const Case& c : cases) {
        // Plain assignment is enough here: the previous binder is destroyed and the next one reads
        // the values when it binds.
        model->text1 = c.text1;
        model->text2 = c.text2;
        auto binder = Make<FormatTextBinder, Engine::Text>("Format", [&](auto& b, auto&) {
            b.path1 = c.path1;
            b.path2 = c.path2;
            b.formatString = c.format;
        });
        Frames();
        EXPECT_EQ(binder->target->text(), c.shown) << c.format;
        Engine::Object::DestroyImmediate(&binder->gameObject());
    }

    struct RichCase {
        Value value;
        std::string format, shown;
    };
    // A null formats as nothing but keeps the literal part, so "Gold {0}" gives "Gold " with its
    // trailing space. N0 groups thousands and drops decimals, which turns 1234 into "1,234".
    for (const RichCase& c : std::vector<RichCase>{{Value(), "", ""},
                                                   {Value(), "Gold {0}", "Gold "},
                                                   {Value(1234), "{0:N0}", "1,234"},
                                                   {Value(1.5f), "", "1.5"}}) {
        model->rich = c.value;
        auto rich = Make<RichTextBinder, Engine::Text>("Rich", [&](auto& b, auto& t) {
            b.path = "Rich";
            b.formatString = c.format;
            // Without this text the null case could pass on an untouched widget; now the binder
            // has to write the empty string itself.
            t.SetText("stale");
        });
        auto world = Make<WorldTextBinder, Engine::TextMesh>("World", [&](auto& b, auto& t) {
            b.path = "Rich";
            b.formatString = c.format;
            t.SetText("stale");
        });
        Frames();
        EXPECT_EQ(rich->target->text(), c.shown) << c.value.ToString() << " " << c.format;
        EXPECT_EQ(world->target->text(), c.shown) << c.value.ToString() << " " << c.format;
        Engine::Object::DestroyImmediate(&rich->gameObject());
        Engine::Object::DestroyImmediate(&world->gameObject());
    }
}

TEST_F(ScreenBindersTest, ValidatorOfAnotherTypeIsRefusedAndNoneInstalled)
{
    model->validator = Value(42);
    auto typed = Make<InputFieldBinder, Engine::InputField>("Typed", [](auto& b, auto&) {
        b.textPath = "Name";
        b.validateInputPath = "Validator";
    });
    Frames();
    EXPECT_EQ(Count("Convert to InputField.OnValidateInput failed. delegate=42"), 1);
    EXPECT_EQ(typed->target->validatorCount(), 0u);
    model->Put(model->validator, Value::From(Engine::InputField::OnValidateInput(NoDigits)), "Validator");
    // A second, separately built delegate arrives while the first is installed. If the old one
    // were not removed, the count would be 2.
    model->Put(model->validator, Value::From(Engine::InputField::OnValidateInput(NoDigits)), "Validator");
    EXPECT_EQ(typed->target->validatorCount(), 1u) << "a new validator replaces the old one";
    model->Put(model->validator, Value(), "Validator");
    EXPECT_EQ(typed->target->validatorCount(), 0u);
    model->Put(model->validator, Value::From(Engine::InputField::OnValidateInput(NoDigits)), "Validator");
    // Keeps a reference to the field, because the binder it was reached through is destroyed next.
    // That removes just the binder component, so the field can still be asked for its count.
    auto field = typed->target;
    Engine::Object::DestroyImmediate(typed);
    EXPECT_EQ(field->validatorCount(), 0u) << "a destroyed binder takes its validator with it";
    // Installing and removing validators must not count as an edit, so the name is never written
    // back through all these changes.
    EXPECT_EQ(model->Writes("Name"), 0);
}

TEST_F(ScreenBindersTest, MissingWidgetOrTargetLogsItsLine)
{
    struct Case {
        std::function<Ref<BinderBase>(Engine::GameObject&)> add;
        std::string line;
    };
    // The lambdas are generic, so the type of go is dependent and the member call needs the
    // template keyword.
    const std::vector<Case> cases = {
        {[](auto& go) { return go.template AddComponent<DropdownBinder>(); }, "Require Dropdown Component"},
        {[](auto& go) { return go.template AddComponent<InputFieldBinder>(); }, "Require InputField Component"},
        {[](auto& go) { return go.template AddComponent<ButtonBinder>(); }, "Require Button Component"},
        {[](auto& go) { return go.template AddComponent<CustomButtonBinder>(); }, "Require Button Component"},
        {[](auto& go) { return go.template AddComponent<FormatTextBinder>(); }, "Require Text Component"},
        {[](auto& go) { return go.template AddComponent<RichTextBinder>(); }, "Require Text Component"},
        {[](auto& go) { return go.template AddComponent<WorldTextBinder>(); }, "Require TextMesh Component"},
        {[](auto& go) { return go.template AddComponent<PlayerLevelExpProgressBarBinder>(); },
         "Require PlayerLevelExpProgressBar Component"},
        {[](auto& go) { return go.template AddComponent<CustomizedBinder>(); }, "target is null"},
        {[](auto& go) { return go.template AddComponent<TransformCustomizedBinder>(); }, "target is null"},
        {[](auto& go) { return go.template AddComponent<ComponentGetter>(); }, "target is null"},
    };
    for (const Case& c : cases) {
        log.clear();
        auto go = Engine::GameObject::Create("Bare");
        // Placed under root so that the missing widget or target is what gets reported; a binder
        // outside that tree has no data context to find.
        go->transform().SetParent(root.Get(), false);
        auto binder = c.add(*go);
        Frames();
        EXPECT_EQ(Count(c.line), 1) << c.line;
        EXPECT_TRUE(binder->bindingList.empty()) << c.line;
        Engine::Object::DestroyImmediate(go);
    }
    // A plain button on the object does not serve a CustomButtonBinder.
    log.clear();
    auto go = Child("Plain");
    go->AddComponent<Engine::Button>();
    go->AddComponent<CustomButtonBinder>();
    Frames();
    EXPECT_EQ(Count("Require Button Component"), 1);
    // A rect transform is needed too.
    log.clear();
    // This object has no parent, so the missing RectTransform has to be reported even where no
    // data context is above it.
    auto bare = Engine::GameObject::Create("NoRect");
    bare->AddComponent<RectTransformBinder>();
    Frames();
    EXPECT_EQ(Count("Require RectTransform Component"), 1);
}

TEST_F(ScreenBindersTest, AButtonRunsACommandHeldByItsInterface)
{
    int runs = 0;
    // Built from the action alone: without a can-run check the command still counts as runnable,
    // as the click below shows.
    model->interfaceCommand = std::make_shared<RelayCommand>([&] { ++runs; });
    auto button = Make<ButtonBinder, Engine::Button>("Run", [](auto& b, auto&) { b.path = "InterfaceCommand"; });
    Frames();
    ASSERT_TRUE(button->Command());
    EXPECT_TRUE(button->target->Click());
    EXPECT_EQ(runs, 1);
}
