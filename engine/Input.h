#pragma once
// Input, injected: nothing reads a device. Tests and the autoplay driver queue what happens and
// the next Engine::Step applies it at its input phase, so every Update of that frame sees the same
// state:
//   Input::PressKey(KeyCode::Space)   -> next frame: GetKeyDown and GetKey true
//   (no call)                          -> frame after: GetKey true, GetKeyDown false
//   Input::ReleaseKey(KeyCode::Space) -> next frame: GetKeyUp true, GetKey false
// Touches: BeginTouch / MoveTouch / EndTouch / CancelTouch per finger; a live touch with no event
// in a frame is Stationary; an ended or cancelled touch is reported for one frame and then goes.
// Mouse buttons and named buttons work like keys; axes hold the value last set.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
};

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

class Input {
public:
    // ---- reading (game code) ----
    static int32_t touchCount();
    // Throws std::out_of_range("Index out of bounds.") for a bad index.
    static Touch GetTouch(int32_t index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition();

    // Unknown names read as 0 / false.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // ---- injecting (tests, autoplay); applied at the next frame's input phase ----
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void PressMouseButton(int32_t button);
    static void ReleaseMouseButton(int32_t button);
    static void SetMousePosition(Vector3 position);
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    // Axes change at once (they have no per-frame edge).
    static void SetAxis(std::string_view name, float value);
    static void BeginTouch(int32_t fingerId, Vector2 position);
    static void MoveTouch(int32_t fingerId, Vector2 position);
    static void EndTouch(int32_t fingerId, Vector2 position);
    static void EndTouch(int32_t fingerId);
    static void CancelTouch(int32_t fingerId);

    // Engine loop: applies the queued events (input phase of Engine::Step).
    static void BeginFrame();
    static void Reset();
};

} // namespace Engine
