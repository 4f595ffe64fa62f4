/*
 * Drives a GameInput component through simulated axes, buttons, touches and joystick values, then
 * checks its button states, raw values and change notices. Tests build their component from a list
 * of configs through one fixture helper, feed the simulated input, step frames and read the
 * result; a few call the component's methods directly instead. Input set on the engine reaches the
 * button state only when a frame runs, so the order of feeding, stepping and checking matters. A
 * small probe component samples the state from inside the frame, for button edges that last a
 * single frame.
 */
#include "level/input/GameInput.h"

#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/ui/EventSystem.h"
#include "tests/level/InputFixture.h"

#include <functional>

namespace gameinputtest {
// Runs a check in its own Update or LateUpdate (made after the input, so it runs after it).
class Probe : public Engine::Cloneable<Probe, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(Probe)
    std::function<void()> onUpdate, onLateUpdate;

protected:
    void Update() override
    {
        // Calling an empty std::function throws, so a test may set just the callback it needs.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate) onLateUpdate();
    }
};
} // namespace gameinputtest

ZANDREL_REFLECT(gameinputtest::Probe, Engine::MonoBehaviour) {}

namespace {

using B = GameInput::VirtualButton;
using Config = GameInput::InputConfig;
using Corvane::DataBinding::BindingManager;
using Corvane::DataBinding::BindingUtility;
using gameinputtest::Probe;

// Builds one config in a single expression. The defaults describe a button that is up, has raw
// value 0 and has no axis name or swipe, so a test spells out only what it is about.
Config Cfg(B input, GameInput::AxisInput axis, std::string name = {},
           GameInput::SwipeInput swipe = GameInput::SwipeInput::None, bool isDown = false, float raw = 0.0f)
{
    Config c;
    c.input = input;
    c.axisInput = axis;
    c.axisName = std::move(name);
    c.swipeInput = swipe;
    c.isDown = isDown;
    c.axisRaw = raw;
    return c;
}

class GameInputTest : public InputFixture {
protected:
    // The touch input is made first because the setup callback hands it to the new component. The
    // handler is attached last, so neither creation nor the SetEnableInput call here shows up in
    // `changes`; tests can compare that list exactly without clearing it first.
    Engine::Ref<GameInput> MakeInput(std::vector<Config> configs, bool enabled = true)
    {
        touch = Make<TouchInput>("TouchInput");
        auto input = Make<GameInput>("GameInput", [&](GameInput& g) {
            g.inputConfigs = std::move(configs);
            g.touchInput = touch;
        });
        input->SetEnableInput(enabled);
        input->AddPropertyChanged(handler);
        return input;
    }

    // Kept by the fixture so that a test can still inspect the touch input's subscribers after the
    // GameInput is destroyed.
    Engine::Ref<TouchInput> touch;
    Engine::SubscriptionSet subs;
    std::vector<std::string> changes;
    // Records property names in the order they are announced. A notice without a name is stored as
    // "*", which keeps it visible in an exact comparison.
    Corvane::DataBinding::PropertyChangedHandler handler = Corvane::DataBinding::PropertyChangedHandler(
        [this](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
            changes.push_back(name ? std::string(*name) : "*");
        });
};

TEST_F(GameInputTest, AxesAndButtonsPressTheirVirtualButtonsEachFrame)
{
    auto input = MakeInput({
        Cfg(B::Up, GameInput::AxisInput::Positive, "Vertical"),
        Cfg(B::Down, GameInput::AxisInput::Negative, "Vertical"),
        Cfg(B::Fire, GameInput::AxisInput::Button, "Fire1"),
    });
    Frames();
    EXPECT_EQ(input->currentButtonState, B::None);

    Engine::Input::SetAxis("Vertical", 1.0f);
    Engine::Input::PressButton("Fire1");
    Frames();
    EXPECT_EQ(input->currentButtonState, B::Up | B::Fire);
    EXPECT_TRUE(input->IsButtonDown(B::Up));
    EXPECT_TRUE(input->IsButtonDown(B::Fire | B::Down)); // any bit of the argument
    // On its first pressed frame a button counts as down but not yet as held.
    EXPECT_FALSE(input->IsButtonHold(B::Up));

    // One step from 1 to -1 covers three edges in the same frame: Up is released, Down is newly
    // pressed, and Fire, untouched since the last frame, turns from down to held.
    Engine::Input::SetAxis("Vertical", -1.0f);
    Frames();
    EXPECT_TRUE(input->IsButtonHold(B::Fire));
    EXPECT_TRUE(input->IsButtonUp(B::Up));
    EXPECT_TRUE(input->IsButtonDown(B::Down));

    Engine::Input::SetAxis("Vertical", 0.0f);
    Engine::Input::ReleaseButton("Fire1");
    Frames();
    EXPECT_EQ(input->currentButtonState, B::None);
    EXPECT_TRUE(input->IsButtonUp(B::Fire | B::Down));
}

TEST_F(GameInputTest, EverythingIsOffWhileInputIsDisabled)
{
    // The config starts with isDown true and raw 0.5, so the getters have something to hide while
    // input is off; with default values the checks below would pass for nothing.
    auto input = MakeInput(
        {Cfg(B::Up, GameInput::AxisInput::Positive, "Vertical", GameInput::SwipeInput::None, true, 0.5f)}, false);
    Engine::Input::SetAxis("Vertical", 1.0f);
    Frames();
    EXPECT_EQ(input->currentButtonState, B::None);
    input->SetButtonState(B::Fire);
    // A release is ignored too while input is off: isDown stays true.
    input->SetButtonHoldState(B::Up, false);
    EXPECT_EQ(input->currentButtonState, B::None);
    EXPECT_TRUE(input->inputConfigs[0].isDown);
    EXPECT_FALSE(input->IsButtonDown(B::Up));
    EXPECT_FALSE(input->GetButtonState(B::Up));
    EXPECT_EQ(input->GetButtonRaw(B::Up), 0.0f);
    EXPECT_FALSE(input->AcceptInput());
    // No frame runs after this, so the values that reappear are the stored ones, 0.5 and not a
    // fresh reading of the axis at 1.
    input->SetEnableInput(true);
    EXPECT_TRUE(input->GetButtonState(B::Up));
    EXPECT_EQ(input->GetButtonRaw(B::Up), 0.5f);
    EXPECT_EQ(changes, (std::vector<std::string>{"EnableInput"}));
}

TEST_F(GameInputTest, VectorAxesTakeTheJoystickWhileItIsHeld)
{
    auto input = MakeInput({
        Cfg(B::Horizontal, GameInput::AxisInput::Vector, "Horizontal"),
        Cfg(B::Vertical, GameInput::AxisInput::Vector, "Vertical"),
        Cfg(B::Horizontal2, GameInput::AxisInput::Vector, "Horizontal"),
    });
    Engine::Input::SetAxis("Horizontal", 0.25f);
    Engine::Input::SetAxis("Vertical", -0.5f);
    Frames();
    // The engine's raw reading (its sign).
    EXPECT_EQ(input->GetButtonRaw(B::Horizontal), 1.0f);
    EXPECT_EQ(input->GetButtonRaw(B::Vertical), -1.0f);

    // The held joystick replaces the axis reading: x (0.6) goes to Horizontal and y (0.8) to
    // Vertical. Horizontal2 reads the same named axis but belongs to the second stick, so it keeps
    // the axis value.
    input->SetIsJoyinput(true);
    input->SetJoystickInput({0.6f, 0.8f});
    Frames();
    EXPECT_EQ(input->GetButtonRaw(B::Horizontal), 0.6f);
    EXPECT_EQ(input->GetButtonRaw(B::Vertical), 0.8f);
    EXPECT_EQ(input->GetButtonRaw(B::Horizontal2), 1.0f); // the second joystick is not held
    // Each read value is consumed.
    EXPECT_EQ(input->JoystickInput(), Engine::Vector2::zero());
    // Vector configs deliver raw values only and set no button bits.
    EXPECT_EQ(input->currentButtonState, B::None);
}

TEST_F(GameInputTest, GesturesPressTheirButtonsUntilTheLateStep)
{
    auto input = MakeInput({
        Cfg(B::Up, GameInput::AxisInput::None, "", GameInput::SwipeInput::SwipeUp),
        Cfg(B::Fire, GameInput::AxisInput::None, "", GameInput::SwipeInput::SingleTap),
        Cfg(B::Down, GameInput::AxisInput::None, "", GameInput::SwipeInput::DoubleTap),
    });
    auto probe = Make<Probe>("Probe");
    std::vector<std::string> seen;
    probe->onLateUpdate = [&] {
        std::string frame;
        for (auto [b, name] : {std::pair{B::Up, "Up"}, std::pair{B::Fire, "Fire"}, std::pair{B::Down, "Down"}}) {
            if (input->IsButtonDown(b)) frame += std::string(name) + " down ";
            if (input->IsButtonUp(b)) frame += std::string(name) + " up ";
        }
        // Pushed even when empty, so the position in `seen` is the frame number.
        seen.push_back(frame);
    };
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    // Moving 50 up is recognised while the finger is still down, so Up goes down in frame two and
    // is released in frame three, where the touch ends without counting as a tap.
    Engine::Input::MoveTouch(0, {100, 150});
    Frames();
    Engine::Input::EndTouch(0);
    Frames();
    // A one-second frame separates the swipe from the taps. The next touch ends as a single tap;
    // the one straight after it presses both Fire and Down, since a double tap also reports its
    // second tap as a single one.
    Frames(1, 1.0f);
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    Engine::Input::EndTouch(0);
    Frames();
    Engine::Input::BeginTouch(0, {100, 100});
    Frames();
    Engine::Input::EndTouch(0);
    Frames();
    Frames();
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Up down ", "Up up ", "", "", "Fire down ", "Fire up ",
                                              "Fire down Down down ", "Fire up Down up "}));
}

TEST_F(GameInputTest, AnUnknownSwipeDirectionIsLoggedAndIgnored)
{
    auto input = MakeInput({Cfg(B::Up, GameInput::AxisInput::None, "", GameInput::SwipeInput::SwipeUp)});
    input->HandleSwipe(static_cast<TouchInput::SwipeDirection>(9));
    input->HandleSwipe(TouchInput::SwipeDirection::None);
    EXPECT_EQ(input->currentSwipeState, B::None);
    EXPECT_EQ(CountLogs("Unhandled swipe direction 9"), 1u);
    // A valid direction on the same config shows that the earlier calls were ignored for their
    // direction and not for lack of a matching config.
    input->HandleSwipe(TouchInput::SwipeDirection::Up);
    EXPECT_EQ(input->currentSwipeState, B::Up);
}

TEST_F(GameInputTest, HoldStateWalksTheConfigsOfTheButtonInOrder)
{
    auto input = MakeInput({
        Cfg(B::Fire, GameInput::AxisInput::Hold),
        Cfg(B::Up, GameInput::AxisInput::Hold),
        Cfg(B::Fire, GameInput::AxisInput::Hold, "", GameInput::SwipeInput::None, true),
        Cfg(B::Fire, GameInput::AxisInput::Hold),
    });
    // Configs 0, 2 and 3 belong to Fire, and 2 starts down. Pressing sets 0, skips 1 as another
    // button, and ends at 2, so 3 stays up.
    input->SetButtonHoldState(B::Fire, true);
    // The first Fire config is set; the walk stops at the second, which is already down.
    EXPECT_TRUE(input->inputConfigs[0].isDown);
    EXPECT_FALSE(input->inputConfigs[1].isDown);
    EXPECT_FALSE(input->inputConfigs[3].isDown);
    EXPECT_EQ(input->currentButtonState, B::Fire);
    EXPECT_TRUE(input->GetButtonState(B::Fire));

    // Releasing does not end at the first config: both 0 and 2 are cleared.
    input->SetButtonHoldState(B::Fire, false);
    EXPECT_FALSE(input->inputConfigs[0].isDown);
    EXPECT_FALSE(input->inputConfigs[2].isDown);
    EXPECT_EQ(input->currentButtonState, B::None);

    // SetButton edits the mask passed to it and touches only the named bit: Up gains Fire, then
    // loses Up and leaves Fire.
    B state = B::Up;
    input->SetButton(B::Fire, true, state);
    EXPECT_EQ(state, B::Up | B::Fire);
    input->SetButton(B::Up, false, state);
    EXPECT_EQ(state, B::Fire);
}

TEST_F(GameInputTest, CancellingReleasesEveryConfig)
{
    auto input = MakeInput({Cfg(B::Fire, GameInput::AxisInput::Hold, "", GameInput::SwipeInput::None, true)});
    input->inputConfigs[0].inputSource = GameInput::HoldInputSource::UI;
    int cancelled = 0;
    subs += input->CancelJoysticker.Subscribe([&] { ++cancelled; });
    // Up has no config here, so the empty state afterwards shows that the whole mask is cleared,
    // not just the configured buttons.
    input->SetButtonState(B::Fire | B::Up);
    input->CancelAllJoystickerInput();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(input->currentButtonState, B::None);
    EXPECT_FALSE(input->inputConfigs[0].isDown);
    EXPECT_EQ(input->inputConfigs[0].inputSource, GameInput::HoldInputSource::None);
}

TEST_F(GameInputTest, ModeCommandsStepTheJoystickModeAndStoreIt)
{
    using M = GameInput::JoystickerMode;
    struct Case {
        int from;
        bool right;
        int to;
    };
    // Left stops at 0 while right wraps from 2 to 0. The case {0, left, 0} has to stay first: it
    // expects the stored value to be absent (-1), which no longer holds once another case has
    // saved a mode.
    const Case cases[] = {{0, false, 0}, {1, false, 0}, {2, false, 1}, {0, true, 1}, {1, true, 2}, {2, true, 0}};
    auto input = MakeInput({});
    for (const auto& c : cases) {
        input->SetJoysticker(static_cast<M>(c.from));
        // Drops the notice caused by setting the starting mode, leaving only what the command
        // announces.
        changes.clear();
        (c.right ? input->RightCommand : input->LeftCommand)->Execute();
        EXPECT_EQ(static_cast<int>(input->Joysticker()), c.to) << c.from << (c.right ? " right" : " left");
        // Only a new mode is stored.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("FloatJoysticker", -1), c.from == c.to && c.to == 0 ? -1 : c.to);
        // The name is announced even when the mode stays the same; the mode itself only when it
        // changes.
        const std::vector<std::string> expected = c.from == c.to
                                                      ? std::vector<std::string>{"JoystickerName"}
                                                      : std::vector<std::string>{"Joysticker", "JoystickerName"};
        EXPECT_EQ(changes, expected);
    }
    changes.clear();
    // The last case left the mode at 0, so this steps to 1. Unlike the commands, it does not
    // announce JoystickerName.
    input->ChangeInputMode();
    EXPECT_EQ(input->Joysticker(), M(1));
    EXPECT_EQ(changes, (std::vector<std::string>{"Joysticker"}));
}

TEST_F(GameInputTest, CreationReadsTheModeRegistersTheSourceAndFindsTheEventSystem)
{
    auto events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    // The stored mode and the event system must exist before the input is made, because it picks
    // both up while being created.
    Engine::PlayerPrefs::SetInt("FloatJoysticker", 2);
    auto input = MakeInput({});
    EXPECT_EQ(static_cast<int>(input->Joysticker()), 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(input->SensitivityValue(), GameInput::defaultSensitivityValue);
    EXPECT_EQ(input->eventSystem().Get(), events.Get());
    EXPECT_EQ(BindingManager::Instance().GetSource("GameInput"), BindingUtility::ObjectValue(*input));
    EXPECT_EQ(GameInput::Instance().Get(), input.Get());

    // The UI switch follows the flag and announces nothing.
    input->SetEnableUIInput(false);
    EXPECT_FALSE(events->enabled());
    input->SetEnableUIInput(true);
    EXPECT_TRUE(events->enabled());
    EXPECT_TRUE(changes.empty());

    // Takes effect at once, so the checks below need no frame in between.
    Engine::Object::DestroyImmediate(&input->gameObject());
    EXPECT_TRUE(BindingManager::Instance().GetSource("GameInput").IsNull());
    EXPECT_FALSE(touch->OnSwipe.HasSubscribers());
    // This lookup finds nothing and logs the message counted next, so it must come before that
    // count.
    EXPECT_FALSE(GameInput::Instance());
    EXPECT_EQ(CountLogs("Can not find GameInput instance"), 1u);
}

} // namespace
