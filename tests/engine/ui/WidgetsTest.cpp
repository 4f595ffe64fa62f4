// Selectable widgets: interactable state and its look, buttons, toggles, sliders, scrollbars,
// dropdowns and input fields with their events.
#include "UiTestSupport.h"

#include "engine/Input.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDriver.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {
// Works the selectable widgets through taps, raw touches, setters and reflection, and checks their
// values, their look and the events they send. SetUp provides an event system, which carries
// touches to the widgets, and a 1000x500 overlay canvas; Widget then places one widget on it, by
// default centred at (500,250), which is where the literal touch positions come from. Raw touches
// are followed by a Step, so that a frame runs to handle them. Events are recorded by subscribers
// into locals, which several tests clear before the action they want to observe alone.
class WidgetsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    // The position is an offset from the canvas centre: {-200, 0} puts the widget's middle at
    // (300,250).
    template <class W> Ref<W> Widget(const std::string& name, Vector2 size = {100, 100}, Vector2 at = {})
    {
        auto rt = AddRect(canvas->rectTransform(), name, size, at);
        // Gives the pointer something to hit, and serves as the target graphic whose tint is read
        // below.
        rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<W>();
    }
    // Parent of the test widgets; tests also add a CanvasGroup or ToggleGroup to it to act on
    // those below.
    Ref<Canvas> canvas;
};
} // namespace

TEST_F(WidgetsTest, ButtonsClickOnlyWhenInteractable)
{
    auto button = Widget<Button>("Ok");
    int clicks = 0;
    // The callback writes to `clicks` by reference; declared first, the counter outlives the
    // subscription.
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    // A finger's tap at the button's centre, whatever the driver thinks of it.
    auto fingerTap = [] {
        // Press and release each get a frame of their own, so the button sees two separate
        // changes.
        Input::BeginTouch(0, Vector2(500, 250));
        Step(0.016f);
        Input::EndTouch(0, Vector2(500, 250));
        Step(0.016f);
    };
    EXPECT_TRUE(UIDriver::Tap("Ok"));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    // Goes past the driver, which refuses such a tap itself, to prove that the button ignores the
    // click too.
    fingerTap();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UIDriver::Tap("Ok"));
    EXPECT_EQ(UIDriver::lastFailure(), "'Ok' is not interactable");
    button->SetInteractable(true);
    auto group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    fingerTap();
    EXPECT_EQ(clicks, 1) << "a group above can switch it off";
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(UIDriver::Tap("Ok"));
    // The button's own flag is on here, so the message names the object whose group blocks it.
    EXPECT_EQ(UIDriver::lastFailure(), "'Ok' is not interactable (the canvas group on 'Canvas' is not)");
    group->SetInteractable(true);
    // A click through reflection reaches the same subscribers: one from the first tap and one from
    // here make 2.
    button->GetType().FindMethod("Press", 0)->Invoke(*button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ColourTintFollowsTheState)
{
    auto button = Widget<Button>("Ok");
    ColorBlock colors;
    colors.pressedColor = Color::red();
    colors.disabledColor = Color::gray();
    // Without a fade the tint is complete at once; with one, a 16 ms step could leave the colour
    // part of the way.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    auto renderer = button->targetGraphic()->canvasRenderer();
    Vector2 p;
    ASSERT_TRUE(UIDriver::ScreenPointOf("Ok", p));
    Input::BeginTouch(0, p);
    Step(0.016f);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(renderer->GetColor(), Color::red());
    Input::EndTouch(0, p);
    Step(0.016f);
    // Letting go does not return the button to its normal state: it stays selected after the
    // press.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    button->SetInteractable(false);
    // No Step is needed, as switching the widget off applies the disabled colour right away.
    EXPECT_EQ(renderer->GetColor(), Color::gray());
}

TEST_F(WidgetsTest, TogglesAndTheirGroup)
{
    auto group = canvas->gameObject().AddComponent<ToggleGroup>();
    auto a = Widget<Toggle>("A", {100, 100}, {-200, 0});
    auto b = Widget<Toggle>("B", {100, 100}, {200, 0});
    std::vector<std::string> changes;
    auto sa = a->onValueChanged.Subscribe([&](bool on) { changes.push_back(std::string("A=") + (on ? "on" : "off")); });
    auto sb = b->onValueChanged.Subscribe([&](bool on) { changes.push_back(std::string("B=") + (on ? "on" : "off")); });
    a->SetGroup(group);
    // Both toggles join while on, and a group keeps one on, so B's arrival switches A off.
    b->SetGroup(group);
    EXPECT_FALSE(a->isOn()) << "the toggle that joined on last stays on";
    EXPECT_TRUE(b->isOn());
    a->SetIsOn(true);
    EXPECT_FALSE(b->isOn());
    // Joining the group and SetIsOn have already sent events; only those of the tap are wanted.
    changes.clear();
    UIDriver::Tap("B");
    // The order matters: the toggle that loses its place reports before the new one does.
    EXPECT_EQ(changes, (std::vector<std::string>{"A=off", "B=on"}));
    // B is already on and the group does not yet allow switching off, so this tap leaves it on.
    UIDriver::Tap("B");
    EXPECT_TRUE(b->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    changes.clear();
    UIDriver::Tap("B");
    EXPECT_EQ(changes, (std::vector<std::string>{"B=off"}));
    b->SetIsOn(false);
    EXPECT_EQ(changes.size(), 1u) << "no event for an unchanged value";
    // Writing the property by name has the same effect as the setter.
    b->GetType().FindProperty("isOn")->SetValue(*b, Value(true));
    EXPECT_TRUE(b->isOn());
}

TEST_F(WidgetsTest, SlidersAndScrollbarsSetTheirValueFromThePointer)
{
    auto slider = Widget<Slider>("Volume", {200, 20});
    std::vector<float> values;
    auto sub = slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    // Moving the range to 10..20 carries the value up to the new minimum, with one event for both
    // calls.
    EXPECT_EQ(values, (std::vector<float>{10}));
    auto fill = AddRect(slider->transform(), "Fill", {0, 0});
    slider->SetFillRect(fill);
    // A press at three quarters of its width.
    Input::BeginTouch(0, Vector2(550, 250));
    Step(0.016f);
    // The slider is 200 wide around x = 500, so it spans 400 to 600. A press at 550 is 150 / 200 =
    // 0.75 along, and 10 + 0.75 * 10 = 17.5.
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    // The fill is sized through its anchor, which holds the normalized 0.75 and not the value
    // 17.5.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    // 100 pixels beyond the right edge: the slider that took the press keeps following the finger
    // outside its rect.
    Input::MoveTouch(0, Vector2(700, 250));
    Step(0.016f);
    Input::EndTouch(0);
    Step(0.016f);
    EXPECT_FLOAT_EQ(slider->value(), 20.0f) << "clamped";
    slider->SetWholeNumbers(true);
    slider->SetNormalizedValue(0.26f);
    // 0.26 of the range is 12.6, rounded to the nearest whole number.
    EXPECT_FLOAT_EQ(slider->value(), 13.0f);
    slider->SetValueWithoutNotify(15);
    // The value is 15 by now, but the last one reported is still 13.
    EXPECT_FLOAT_EQ(values.back(), 13.0f);

    auto bar = Widget<Scrollbar>("Bar", {20, 200});
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetSize(0.5f);
    auto handle = AddRect(bar->transform(), "Handle", {0, 0});
    bar->SetHandleRect(handle);
    // At value 0 a handle of size 0.5 fills the lower half, from 0 to 0.5.
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.5f);
    float last = -1;
    auto sb = bar->onValueChanged.Subscribe([&](float v) { last = v; });
    // Dragging 50 of the 100 free pixels up moves it halfway.
    UIDriver::Drag("Bar", Vector2(0, 50), 2);
    // The bar is 200 high and the handle takes 100 of it, which leaves 100 to travel: 50 / 100 =
    // 0.5.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    // The handle's lower edge is the value times the free share: 0.5 * (1 - 0.5) = 0.25.
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.25f);
    bar->SetNumberOfSteps(3);
    bar->SetValue(0.3f);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearer to 0.5 than to 0.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(WidgetsTest, DropdownShowsItsChosenOption)
{
    auto dropdown = Widget<Dropdown>("Language");
    auto caption = AddRect(dropdown->transform(), "Caption", {100, 30})->gameObject().AddComponent<Text>();
    // The caption lies over the dropdown's centre; out of the raycast, it leaves the tap to the
    // dropdown's image.
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"English", "Deutsch", "Français"});
    // Adding options to an empty list shows the first one without any choice being made.
    EXPECT_EQ(caption->text(), "English");
    // Not a valid index, so a missing event cannot pass for a choice.
    int32_t chosen = -1;
    auto sub = dropdown->onValueChanged.Subscribe([&](int32_t v) { chosen = v; });
    UIDriver::Tap("Language");
    EXPECT_TRUE(dropdown->isExpanded());
    // Choosing does three things at once: it closes the list, sends the index and updates the
    // caption.
    dropdown->SelectOption(2);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text(), "Français");
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the options";
    dropdown->ClearOptions();
    dropdown->AddOptions({"One"});
    // The chosen index 2 has no option in the new list of one, so the caption falls to the option
    // that exists.
    EXPECT_EQ(caption->text(), "One");
}

TEST_F(WidgetsTest, InputFieldTypingThroughValidatorsAndEndEdit)
{
    auto field = Widget<InputField>("Name", {300, 40});
    field->SetCharacterLimit(6);
    std::vector<std::string> changes, ends;
    auto s1 = field->onValueChanged.Subscribe([&](const std::string& t) { changes.push_back(t); });
    auto s2 = field->onEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
    // Digits are dropped; then everything is upper-cased.
    field->AddValidator([](const std::string&, int32_t, char32_t c) { return c >= '0' && c <= '9' ? U'\0' : c; });
    // Validators run in the order they were added, each on the result of the one before, and U'\0'
    // drops the character. The returned id is kept to remove this one later.
    int32_t upper =
        field->AddValidator([](const std::string&, int32_t, char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    field->SendText("ab");
    EXPECT_TRUE(changes.empty()) << "not focused";
    UIDriver::Tap("Name");
    EXPECT_TRUE(field->isFocused());
    // Without digits this is "abcdefgh", then upper-cased and stopped after six characters.
    field->SendText("a1b2cdefgh");
    EXPECT_EQ(field->text(), "ABCDEF") << "validated and cut at the limit";
    // One event for each accepted character; dropped digits and those past the limit send none.
    EXPECT_EQ(changes.size(), 6u);
    field->RemoveValidator(upper);
    // The field is full, so a character has to go before "x" fits; it stays lower-case now that
    // the second validator is gone.
    field->SendBackspace();
    field->SendText("x");
    EXPECT_EQ(field->text(), "ABCDEx");
    field->SendSubmit();
    EXPECT_FALSE(field->isFocused());
    // Submitting takes the focus away and reports the final text exactly once.
    EXPECT_EQ(ends, (std::vector<std::string>{"ABCDEx"}));
    field->SetText("a longer name");
    EXPECT_EQ(field->text(), "a long");
    field->GetType().FindProperty("text")->SetValue(*field, Value(std::string("Bob")));
    EXPECT_EQ(changes.back(), "Bob");
}

TEST_F(WidgetsTest, InputFieldTakesExactlyItsCharacterLimit)
{
    auto field = Widget<InputField>("Field", {300, 40});
    std::vector<std::string> changes;
    auto sub = field->onValueChanged.Subscribe([&](const std::string& t) { changes.push_back(t); });
    int consulted = 0;
    // Passes each character unchanged and only counts how often it is asked.
    field->AddValidator([&](const std::string&, int32_t, char32_t c) {
        ++consulted;
        return c;
    });
    field->SetCharacterLimit(3);
    // Takes the focus without a tap; typing into an unfocused field is ignored.
    field->ActivateInputField();
    ASSERT_TRUE(field->isFocused());

    // Typed one by one: the third character is taken, the fourth is refused before any validator.
    field->SendText("ab");
    field->SendText("c");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(consulted, 3);
    field->SendText("d");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(consulted, 3) << "nothing to validate at the limit";
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));

    // The limit counts characters, not bytes; a set text is cut to it too.
    struct Case {
        int32_t limit;
        const char* set;
        const char* kept;
    };
    // The third case keeps two characters, which are four bytes, out of six. Limits of 0 and -1
    // both leave the text whole.
    const Case cases[] = {
        {3, "abcd", "abc"},
        {3, "abc", "abc"},
        {2, "\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"},
        {1,
         "\xe2\x82\xac"
         "x",
         "\xe2\x82\xac"},
        {0, "no limit at all", "no limit at all"},
        {-1, "none either", "none either"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The limit is lifted and the text emptied, so that nothing of the previous case carries
        // over into this one.
        field->SetCharacterLimit(0);
        field->SetText("");
        field->SetCharacterLimit(c.limit);
        field->SetText(c.set);
        EXPECT_EQ(field->text(), c.kept);
    }
    field->SetCharacterLimit(2);
    field->SetText("");
    field->SendText("\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(field->text(), "\xc3\xa9\xc3\xa9") << "typed two-byte characters";
    // Lowering the limit cuts the text and tells.
    field->SetCharacterLimit(0);
    // Set while there is no limit, so all six characters are stored before the limit drops.
    field->SetText("abcdef");
    changes.clear();
    field->SetCharacterLimit(4);
    EXPECT_EQ(field->text(), "abcd");
    // Cutting to four characters is reported as one change with the final text, not one per
    // removed character.
    EXPECT_EQ(changes, (std::vector<std::string>{"abcd"}));
}
