#pragma once
// GameInput: the level's virtual buttons and axes, as a bindable hub (binding source
// "GameInput"). Each frame the buttons are rebuilt from the input configs: engine axes (a
// negative or positive reading presses the config's button; a Vector config copies the axis, or
// the joystick value while a joystick is held, into its axisRaw) and engine buttons. Gestures of
// its TouchInput press the buttons of the configs listening for them until the late step of that
// frame. Every query answers false or 0 while EnableInput is off, and the setters do nothing then.
// The joystick properties are written by joystick binders through bindings. A scene singleton:
// stored when created, cleared when disabled.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Enum.h"
#include "level/input/TouchInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::DataBinding {
class ICommand;
class RelayCommand;
} // namespace Corvane::DataBinding

namespace Engine {
class EventSystem;
}

class GameInput : public Engine::Cloneable<GameInput, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameInput)
    ZANDREL_NESTED_FLAGS_ENUM(VirtualButton, int32_t,
                              (None, 0)(Horizontal, 1)(Vertical, 2)(Up, 4)(Down, 8)(Fire, 16)(Horizontal2,
                                                                                              32)(Vertical2, 64))
    ZANDREL_NESTED_ENUM(AxisInput, int32_t, (None, 0)(Negative, 1)(Positive, 2)(Button, 3)(Vector, 4)(Hold, 5))
    ZANDREL_NESTED_ENUM(SwipeInput, int32_t,
                        (None, 0)(SwipeUp, 1)(SwipeDown, 2)(SwipeLeft, 3)(SwipeRight, 4)(SingleTap, 5)(DoubleTap, 6))
    ZANDREL_NESTED_ENUM(HoldInputSource, int32_t, (None, 0)(UI, 1)(Key, 2))
    // Only the first mode has a name; the mode commands also reach 1 and 2.
    ZANDREL_NESTED_ENUM(JoystickerMode, int32_t, (Fixed, 0))

    struct InputConfig {
        VirtualButton input = VirtualButton::None;
        AxisInput axisInput = AxisInput::None;
        // An engine input axis or button name.
        std::string axisName;
        SwipeInput swipeInput = SwipeInput::None;
        float axisRaw = 0.0f;
        bool isDown = false;
        HoldInputSource inputSource = HoldInputSource::None;
    };

    static constexpr const char* BindingName = "GameInput";
    // The preference that keeps the joystick mode.
    static constexpr const char* JoystickerPrefsKey = "FloatJoysticker";
    static constexpr float defaultSensitivityValue = 50.0f;

    GameInput() = default;
    // A copy takes the settings only.
    GameInput(const GameInput& other) : Cloneable(other), inputConfigs(other.inputConfigs), touchInput(other.touchInput)
    {
    }

    // Settings.
    std::vector<InputConfig> inputConfigs;
    Engine::Ref<TouchInput> touchInput;

    // Raised by CancelAllJoystickerInput; joystick binders drop their drag.
    Engine::Event<> CancelJoysticker;

    // The stored instance, else one found in the scene; logs "Can not find GameInput instance"
    // and is empty when there is none.
    static Engine::Ref<GameInput> Instance();

    // ---- queries (false / 0 while EnableInput is off) ----
    // A bit of b is set now and was not in the previous frame (buttons or gestures).
    bool IsButtonDown(VirtualButton b) const;
    // A bit of b was set in the previous frame and is not now.
    bool IsButtonUp(VirtualButton b) const;
    // A bit of b is set now and was in the previous frame.
    bool IsButtonHold(VirtualButton b) const;
    // axisRaw / isDown of the first config whose input is b (0 / false when none).
    float GetButtonRaw(VirtualButton b) const;
    bool GetButtonState(VirtualButton b) const;
    bool AcceptInput() const { return enableInput; }

    // ---- setters (only while EnableInput) ----
    void SetButtonState(VirtualButton b);
    void SetButton(VirtualButton b, bool pressed, VirtualButton& state) const;
    // The first config of b whose isDown already equals `down` ends the walk; the others on the
    // way take `down` and set or clear b in the current buttons.
    void SetButtonHoldState(VirtualButton b, bool down);
    // Raises CancelJoysticker, clears the current buttons and releases every config.
    void CancelAllJoystickerInput();

    // ---- joystick mode ----
    // Next mode (mod 3).
    void ChangeInputMode();
    JoystickerMode Joysticker() const { return joysticker; }
    // A new value is stored in the preference "FloatJoysticker".
    void SetJoysticker(JoystickerMode value);

    // ---- gestures ----
    void HandleSwipe(TouchInput::SwipeDirection direction);
    void HandleSingleTap();
    void HandleDoubleTap();

    // ---- bound properties ----
    float SensitivityValue() const { return sensitivityValue; }
    void SetSensitivityValue(float value) { SetProperty(sensitivityValue, value, "SensitivityValue"); }
    bool EnableUIInput() const { return enableUIInput; }
    // Switches the scene's UI event system when it differs; announces nothing.
    void SetEnableUIInput(bool value);
    bool EnableInput() const { return enableInput; }
    void SetEnableInput(bool value) { SetProperty(enableInput, value, "EnableInput"); }
    Engine::Vector2 JoystickInput() const { return joystickInput; }
    void SetJoystickInput(Engine::Vector2 value) { SetProperty(joystickInput, value, "JoystickInput"); }
    Engine::Vector2 JoystickStartPosition() const { return joystickStartPosition; }
    void SetJoystickStartPosition(Engine::Vector2 value)
    {
        SetProperty(joystickStartPosition, value, "JoystickStartPosition");
    }
    Engine::Vector2 JoystickCurrentPosition() const { return joystickCurrentPosition; }
    void SetJoystickCurrentPosition(Engine::Vector2 value)
    {
        SetProperty(joystickCurrentPosition, value, "JoystickCurrentPosition");
    }
    Engine::Vector2 JoystickMoveDelta() const { return joystickMoveDelta; }
    void SetJoystickMoveDelta(Engine::Vector2 value) { SetProperty(joystickMoveDelta, value, "JoystickMoveDelta"); }
    bool IsJoyinput() const { return isJoyinput; }
    void SetIsJoyinput(bool value) { SetProperty(isJoyinput, value, "IsJoyinput"); }
    Engine::Vector2 Joystick2Input() const { return joystick2Input; }
    void SetJoystick2Input(Engine::Vector2 value) { SetProperty(joystick2Input, value, "Joystick2Input"); }
    Engine::Vector2 Joystick2StartPosition() const { return joystick2StartPosition; }
    void SetJoystick2StartPosition(Engine::Vector2 value)
    {
        SetProperty(joystick2StartPosition, value, "Joystick2StartPosition");
    }
    Engine::Vector2 Joystick2CurrentPosition() const { return joystick2CurrentPosition; }
    void SetJoystick2CurrentPosition(Engine::Vector2 value)
    {
        SetProperty(joystick2CurrentPosition, value, "Joystick2CurrentPosition");
    }
    bool IsJoystick2Input() const { return isJoystick2Input; }
    void SetIsJoystick2Input(bool value) { SetProperty(isJoystick2Input, value, "IsJoystick2Input"); }

    // ---- commands ----
    // Built at creation: the previous / next joystick mode.
    std::shared_ptr<Corvane::DataBinding::RelayCommand> LeftCommand;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> RightCommand;
    // Settable; nothing in the game sets them.
    std::shared_ptr<Corvane::DataBinding::ICommand> DefendCommand;
    std::shared_ptr<Corvane::DataBinding::ICommand> DashCommand;
    std::shared_ptr<Corvane::DataBinding::ICommand> AttackBCommand;
    std::shared_ptr<Corvane::DataBinding::ICommand> TakeSkillCommand;

    // ---- state ----
    VirtualButton currentButtonState = VirtualButton::None;
    VirtualButton lastButtonState = VirtualButton::None;
    VirtualButton currentSwipeState = VirtualButton::None;
    VirtualButton lastSwipeState = VirtualButton::None;
    const Engine::Ref<Engine::EventSystem>& eventSystem() const { return eventSystem_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PressGesture(SwipeInput gesture);
    // The late step of every frame: the gesture bits become the previous frame's.
    void RollSwipes();

    float sensitivityValue = defaultSensitivityValue;
    bool enableUIInput = false;
    JoystickerMode joysticker = JoystickerMode::Fixed;
    bool enableInput = false;
    Engine::Vector2 joystickInput;
    Engine::Vector2 joystickStartPosition;
    Engine::Vector2 joystickCurrentPosition;
    Engine::Vector2 joystickMoveDelta;
    bool isJoyinput = false;
    Engine::Vector2 joystick2Input;
    Engine::Vector2 joystick2StartPosition;
    Engine::Vector2 joystick2CurrentPosition;
    bool isJoystick2Input = false;

    Engine::Ref<Engine::EventSystem> eventSystem_;
    Engine::SubscriptionSet touchSubscriptions;
    Engine::Subscription lateStep;
};
