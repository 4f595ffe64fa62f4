/*
 * Keeps two pairs of button masks, each a current and a previous value, and answers press, release
 * and hold queries by comparing them. Button bits roll at the start of Update and are then rebuilt
 * from the configs, while gesture bits arrive through touch callbacks and roll in a PostLateUpdate
 * callback. Awake connects those callbacks, builds the mode commands, loads the joystick mode and
 * then registers the binding source; OnDestroy undoes the subscriptions and the registration.
 * Turning enableInput off mutes the queries and new presses, but Update goes on rolling the masks.
 */
#include "level/input/GameInput.h"

#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/EngineLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/ui/EventSystem.h"

#include <string>

using Corvane::DataBinding::ICommand;
using Corvane::DataBinding::RelayCommand;

ZANDREL_REFLECT(GameInput, Corvane::DataBinding::BindableComponent)
{
    // The names of the bound values match the strings their setters announce, so a rename has to
    // change both.
    prop("SensitivityValue", &GameInput::SensitivityValue, &GameInput::SetSensitivityValue);
    prop("EnableUIInput", &GameInput::EnableUIInput, &GameInput::SetEnableUIInput);
    prop("Joysticker", &GameInput::Joysticker, &GameInput::SetJoysticker);
    prop("EnableInput", &GameInput::EnableInput, &GameInput::SetEnableInput);
    prop("JoystickInput", &GameInput::JoystickInput, &GameInput::SetJoystickInput);
    prop("JoystickStartPosition", &GameInput::JoystickStartPosition, &GameInput::SetJoystickStartPosition);
    prop("JoystickCurrentPosition", &GameInput::JoystickCurrentPosition, &GameInput::SetJoystickCurrentPosition);
    prop("JoystickMoveDelta", &GameInput::JoystickMoveDelta, &GameInput::SetJoystickMoveDelta);
    prop("IsJoyinput", &GameInput::IsJoyinput, &GameInput::SetIsJoyinput);
    prop("Joystick2Input", &GameInput::Joystick2Input, &GameInput::SetJoystick2Input);
    prop("Joystick2StartPosition", &GameInput::Joystick2StartPosition, &GameInput::SetJoystick2StartPosition);
    prop("Joystick2CurrentPosition", &GameInput::Joystick2CurrentPosition, &GameInput::SetJoystick2CurrentPosition);
    prop("IsJoystick2Input", &GameInput::IsJoystick2Input, &GameInput::SetIsJoystick2Input);
    prop("LeftCommand", [](const GameInput& g) { return g.LeftCommand; });
    prop("RightCommand", [](const GameInput& g) { return g.RightCommand; });
    prop("DefendCommand", &GameInput::DefendCommand);
    prop("DashCommand", &GameInput::DashCommand);
    prop("AttackBCommand", &GameInput::AttackBCommand);
    prop("TakeSkillCommand", &GameInput::TakeSkillCommand);
    method("ChangeInputMode", &GameInput::ChangeInputMode);
    method("CancelAllJoystickerInput", &GameInput::CancelAllJoystickerInput);
}

namespace {

constexpr uint32_t JoystickerModeCount = 3;

bool Any(GameInput::VirtualButton value)
{
    return value != GameInput::VirtualButton::None;
}
} // namespace

Engine::Ref<GameInput> GameInput::Instance()
{
    return Engine::SceneInstance<GameInput>::Get({.name = "GameInput"});
}

void GameInput::Awake()
{
    Engine::SceneInstance<GameInput>::Register(this);
    eventSystem_ = Engine::Object::FindObjectOfType<Engine::EventSystem>();
    if (touchInput) {
        // The handlers capture this, so they must not outlive the object; OnDestroy clears the
        // whole set.
        touchSubscriptions += touchInput->OnSwipe.Subscribe([this](TouchInput::SwipeDirection d) { HandleSwipe(d); });
        touchSubscriptions += touchInput->OnDoubleTap.Subscribe([this] { HandleDoubleTap(); });
        touchSubscriptions += touchInput->OnSingleTap.Subscribe([this] { HandleSingleTap(); });
    }
    LeftCommand = std::make_shared<RelayCommand>([this] {
        const uint32_t mode = static_cast<uint32_t>(joysticker) - 1u;
        SetJoysticker(static_cast<JoystickerMode>(mode % JoystickerModeCount));
        NotifyPropertyChanged("JoystickerName");
    });
    RightCommand = std::make_shared<RelayCommand>([this] {
        ChangeInputMode();
        NotifyPropertyChanged("JoystickerName");
    });
    // Assigned to the field and not through SetJoysticker, so loading neither writes the
    // preference back nor announces a change.
    joysticker = static_cast<JoystickerMode>(Engine::PlayerPrefs::GetInt(JoystickerPrefsKey, 0));
    lateStep = Engine::AddFrameCallback(Engine::FramePhase::PostLateUpdate, [this] { RollSwipes(); });
    // Comes last, so that a binding resolved from here on finds the commands built and the stored
    // mode loaded.
    BindUtility::AddSource(*this, BindingName);
}

void GameInput::OnDisable()
{
    Engine::SceneInstance<GameInput>::Unregister(this);
}

void GameInput::OnDestroy()
{
    touchSubscriptions.Clear();
    lateStep.Reset();
    BindUtility::RemoveSource(*this);
}

void GameInput::Update()
{
    // The roll has to come before the rebuild: the edge queries compare this frame's mask with the
    // one saved here. Bits added by SetButtonState since the last Update also move into
    // lastButtonState at this point.
    lastButtonState = currentButtonState;
    currentButtonState = VirtualButton::None;
    for (auto& config : inputConfigs) {
        switch (config.axisInput) {
        case AxisInput::Negative:
        case AxisInput::Positive:
        case AxisInput::Vector: {
            const float raw = Engine::Input::GetAxisRaw(config.axisName);
            if ((config.axisInput == AxisInput::Negative && raw < 0.0f) ||
                (config.axisInput == AxisInput::Positive && raw > 0.0f)) {
                // The mask is ORed, so several configs can feed one button. With input off nothing
                // is added, so a key still held when input comes back counts as a new press.
                if (enableInput) currentButtonState = currentButtonState | config.input;
            } else if (config.axisInput == AxisInput::Vector) {
                if (config.input == VirtualButton::Horizontal || config.input == VirtualButton::Vertical) {
                    const bool x = config.input == VirtualButton::Horizontal;
                    if (isJoyinput) {
                        // A joystick value is used up by the read: the component is zeroed, so a
                        // binder has to write it again before the next Update or the axis reads 0.
                        // The field is changed directly, without a property notification. Each
                        // component is cleared by its own config, so reading x leaves y for the
                        // Vertical config.
                        config.axisRaw = x ? joystickInput.x : joystickInput.y;
                        (x ? joystickInput.x : joystickInput.y) = 0.0f;
                    } else {
                        config.axisRaw = raw;
                    }
                } else if (config.input == VirtualButton::Horizontal2 || config.input == VirtualButton::Vertical2) {
                    const bool x = config.input == VirtualButton::Horizontal2;
                    if (isJoystick2Input) {
                        config.axisRaw = x ? joystick2Input.x : joystick2Input.y;
                        (x ? joystick2Input.x : joystick2Input.y) = 0.0f;
                    } else {
                        config.axisRaw = raw;
                    }
                }
            }
            break;
        }
        case AxisInput::Button:
            if (Engine::Input::GetButton(config.axisName) && enableInput)
                currentButtonState = currentButtonState | config.input;
            break;
        case AxisInput::None:
        case AxisInput::Hold:
            break;
        }
    }
}

void GameInput::RollSwipes()
{
    // A gesture bit set during a frame counts as current until this step, then as previous until
    // the next one. IsButtonDown therefore answers true up to here, and IsButtonUp from here to
    // the next late step, unless the gesture is repeated.
    lastSwipeState = currentSwipeState;
    currentSwipeState = VirtualButton::None;
}

bool GameInput::IsButtonDown(VirtualButton b) const
{
    if (!enableInput) return false;
    // Works bit by bit, so b may combine buttons. For Up and Down together (12), with 12 set now
    // and 4 set before, 12 & 12 & ~4 leaves 8 and the answer is true, although Up was already
    // held. IsButtonHold is true for the same mask, because bit 4 is in both frames.
    return Any(currentButtonState & b & ~lastButtonState) || Any(currentSwipeState & b & ~lastSwipeState);
}

bool GameInput::IsButtonUp(VirtualButton b) const
{
    if (!enableInput) return false;
    return Any(lastButtonState & b & ~currentButtonState) || Any(lastSwipeState & b & ~currentSwipeState);
}

bool GameInput::IsButtonHold(VirtualButton b) const
{
    if (!enableInput) return false;
    return Any(currentButtonState & b & lastButtonState) || Any(currentSwipeState & b & lastSwipeState);
}

float GameInput::GetButtonRaw(VirtualButton b) const
{
    if (!enableInput) return 0.0f;
    for (const auto& config : inputConfigs)
        if (config.input == b) return config.axisRaw;
    return 0.0f;
}

bool GameInput::GetButtonState(VirtualButton b) const
{
    if (!enableInput) return false;
    for (const auto& config : inputConfigs)
        if (config.input == b) return config.isDown;
    return false;
}

void GameInput::SetButtonState(VirtualButton b)
{
    // The bit lasts until the next Update, which rebuilds the mask from the configs.
    if (enableInput) currentButtonState = currentButtonState | b;
}

void GameInput::SetButton(VirtualButton b, bool pressed, VirtualButton& state) const
{
    if (!enableInput) return;
    // Changes the mask the caller passes in, not a member, which is why the method can be const.
    state = pressed ? (state | b) : (state & ~b);
}

void GameInput::SetButtonHoldState(VirtualButton b, bool down)
{
    if (!enableInput) return;
    for (auto& config : inputConfigs) {
        if (config.input != b) continue;
        if (config.isDown == down) return;
        config.isDown = down;
        SetButton(b, down, currentButtonState);
    }
}

void GameInput::CancelAllJoystickerInput()
{
    // Raised before the reset, so whatever a handler writes to the button mask or the configs
    // while dropping its drag is cleared as well. lastButtonState stays, so buttons that were down
    // in it can report IsButtonUp until the next Update. This works with input off too.
    CancelJoysticker.Raise();
    currentButtonState = VirtualButton::None;
    for (auto& config : inputConfigs) {
        config.inputSource = HoldInputSource::None;
        config.isDown = false;
    }
}

void GameInput::ChangeInputMode()
{
    // Wraps past the last mode: 0, 1, 2, then (2 + 1) % 3 = 0.
    SetJoysticker(static_cast<JoystickerMode>((static_cast<uint32_t>(joysticker) + 1u) % JoystickerModeCount));
}

void GameInput::SetJoysticker(JoystickerMode value)
{
    // Choosing the current mode again neither writes the preference nor notifies.
    if (value == joysticker) return;
    joysticker = value;
    Engine::PlayerPrefs::SetInt(JoystickerPrefsKey, static_cast<int32_t>(value));
    NotifyPropertyChanged("Joysticker");
}

void GameInput::SetEnableUIInput(bool value)
{
    // The event system is looked up once, in Awake. Before that, or in a scene without one, just
    // the flag is kept.
    if (eventSystem_ && eventSystem_->enabled() != value) eventSystem_->SetEnabled(value);
    enableUIInput = value;
}

void GameInput::HandleSwipe(TouchInput::SwipeDirection direction)
{
    SwipeInput gesture = SwipeInput::None;
    switch (direction) {
    case TouchInput::SwipeDirection::Up:
        gesture = SwipeInput::SwipeUp;
        break;
    case TouchInput::SwipeDirection::Down:
        gesture = SwipeInput::SwipeDown;
        break;
    case TouchInput::SwipeDirection::Left:
        gesture = SwipeInput::SwipeLeft;
        break;
    case TouchInput::SwipeDirection::Right:
        gesture = SwipeInput::SwipeRight;
        break;
    case TouchInput::SwipeDirection::None:
        break;
    default:
        // Reached by a value outside the enum; gesture stays None, so PressGesture ignores it
        // after the log.
        Engine::Debug::LogError("Unhandled swipe direction " + std::to_string(static_cast<int32_t>(direction)));
        break;
    }
    PressGesture(gesture);
}

void GameInput::HandleSingleTap()
{
    PressGesture(SwipeInput::SingleTap);
}

void GameInput::HandleDoubleTap()
{
    PressGesture(SwipeInput::DoubleTap);
}

void GameInput::PressGesture(SwipeInput gesture)
{
    if (gesture == SwipeInput::None || !enableInput) return;
    // Every config listening for the gesture is pressed, whatever its axisInput, and gestures
    // arriving in the same frame add up in the mask.
    for (const auto& config : inputConfigs)
        if (config.swipeInput == gesture) currentSwipeState = currentSwipeState | config.input;
}
