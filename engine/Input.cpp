/*
 * Keeps one process-wide record of injected input and turns queued events into per-frame state.
 * The press, release and touch calls only append to queues. BeginFrame drains those queues once
 * per frame, and the Get functions read the result, so readers see no change from a queued event
 * until the next BeginFrame. Axes and the mouse position bypass the queues and change at once.
 * Nothing here takes a lock, so calls must not overlap across threads.
 */
#include "engine/Input.h"

#include "engine/Time.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace Engine {

namespace {
// Edge-triggered pressed state of one kind of control (keys, mouse buttons, named buttons).
template <typename K> struct Buttons {
    // held lasts across frames, while down and up describe only the latest Apply.
    std::set<K> held, down, up;
    std::vector<std::pair<K, bool>> queued;
    // Replays the queue in order, recording an edge only when held really changes. A repeated
    // press adds nothing to down, and releasing a control that is not held adds nothing to up. A
    // press and release queued in the same frame leave the control in both down and up but not in
    // held, so a quick tap is still seen.
    void Apply()
    {
        down.clear();
        up.clear();
        for (auto& [k, press] : queued) {
            if (press) {
                if (held.insert(k).second) down.insert(k);
            } else if (held.erase(k)) {
                up.insert(k);
            }
        }
        queued.clear();
    }
};

struct TouchEvent {
    int32_t finger;
    TouchPhase phase;
    Vector2 position;
};

struct InputState {
    Buttons<KeyCode> keys;
    Buttons<int32_t> mouse;
    Buttons<std::string> buttons;
    // The transparent comparator lets GetAxis search by string_view without building a string.
    std::map<std::string, float, std::less<>> axes;
    Vector3 mousePosition;
    std::vector<Touch> touches;
    std::vector<TouchEvent> touchEvents;
};
InputState& S()
{
    // Allocated once and never freed, so it stays valid during static teardown.
    static InputState* s = new InputState();
    return *s;
}
} // namespace

int32_t Input::touchCount()
{
    // Includes touches that ended or were cancelled in the current frame, since they stay listed
    // until the next BeginFrame.
    return static_cast<int32_t>(S().touches.size());
}
Touch Input::GetTouch(int32_t index)
{
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int32_t>(t.size())) throw std::out_of_range("Index out of bounds.");
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches()
{
    // Refers to the live list: the next BeginFrame or Reset changes its contents.
    return S().touches;
}

bool Input::GetKey(KeyCode k)
{
    return S().keys.held.count(k) > 0;
}
bool Input::GetKeyDown(KeyCode k)
{
    return S().keys.down.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode k)
{
    return S().keys.up.count(k) > 0;
}
bool Input::anyKey()
{
    // Keys and mouse buttons count here; named buttons, axes and touches do not.
    return !S().keys.held.empty() || !S().mouse.held.empty();
}
bool Input::anyKeyDown()
{
    return !S().keys.down.empty() || !S().mouse.down.empty();
}

bool Input::GetMouseButton(int32_t b)
{
    return S().mouse.held.count(b) > 0;
}
bool Input::GetMouseButtonDown(int32_t b)
{
    return S().mouse.down.count(b) > 0;
}
bool Input::GetMouseButtonUp(int32_t b)
{
    return S().mouse.up.count(b) > 0;
}
Vector3 Input::mousePosition()
{
    return S().mousePosition;
}

float Input::GetAxis(std::string_view name)
{
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.0f : it->second;
}
float Input::GetAxisRaw(std::string_view name)
{
    // Reduces the stored value to its sign: 0.3 gives 1, -0.2 gives -1 and 0 stays 0.
    float v = GetAxis(name);
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
bool Input::GetButton(std::string_view n)
{
    return S().buttons.held.count(std::string(n)) > 0;
}
bool Input::GetButtonDown(std::string_view n)
{
    return S().buttons.down.count(std::string(n)) > 0;
}
bool Input::GetButtonUp(std::string_view n)
{
    return S().buttons.up.count(std::string(n)) > 0;
}

void Input::PressKey(KeyCode k)
{
    // The three mouse key codes also drive the mouse button state: Mouse1 is 324, and 324 - 323 is
    // button 1. The key event is queued as well, so GetKey and GetMouseButton both report it.
    // PressMouseButton on its own does not set the key.
    if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2) PressMouseButton(static_cast<int32_t>(k) - 323);
    S().keys.queued.push_back({k, true});
}
void Input::ReleaseKey(KeyCode k)
{
    if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2) ReleaseMouseButton(static_cast<int32_t>(k) - 323);
    S().keys.queued.push_back({k, false});
}
void Input::PressMouseButton(int32_t b)
{
    S().mouse.queued.push_back({b, true});
}
void Input::ReleaseMouseButton(int32_t b)
{
    S().mouse.queued.push_back({b, false});
}
void Input::SetMousePosition(Vector3 p)
{
    S().mousePosition = p;
}
void Input::PressButton(std::string_view n)
{
    S().buttons.queued.push_back({std::string(n), true});
}
void Input::ReleaseButton(std::string_view n)
{
    S().buttons.queued.push_back({std::string(n), false});
}
void Input::SetAxis(std::string_view n, float v)
{
    S().axes[std::string(n)] = v;
}

void Input::BeginTouch(int32_t f, Vector2 p)
{
    S().touchEvents.push_back({f, TouchPhase::Began, p});
}
void Input::MoveTouch(int32_t f, Vector2 p)
{
    S().touchEvents.push_back({f, TouchPhase::Moved, p});
}
void Input::EndTouch(int32_t f, Vector2 p)
{
    S().touchEvents.push_back({f, TouchPhase::Ended, p});
}
void Input::EndTouch(int32_t f)
{
    // Ends the touch at its last known position. The live touch is looked up first, then queued
    // events override it, with the latest winning: a finger at (1, 1) with a queued move to (4, 1)
    // ends at (4, 1).
    auto& s = S();
    Vector2 p;
    for (auto& t : s.touches)
        if (t.fingerId == f) p = t.position;
    for (auto& e : s.touchEvents)
        if (e.finger == f) p = e.position;
    s.touchEvents.push_back({f, TouchPhase::Ended, p});
}
void Input::CancelTouch(int32_t f)
{
    EndTouch(f);
    // Relies on EndTouch having just appended its event, so back() is the one to relabel.
    S().touchEvents.back().phase = TouchPhase::Canceled;
}

void Input::BeginFrame()
{
    auto& s = S();
    s.keys.Apply();
    s.mouse.Apply();
    s.buttons.Apply();

    // Touches that ended last frame go; the others are stationary unless an event moves them.
    auto& ts = s.touches;
    ts.erase(
        std::remove_if(ts.begin(), ts.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        ts.end());
    // Runs before the events are applied, so movement is summed from zero each frame. A touch that
    // begins below misses this loop and keeps its default deltaTime of 0.
    for (auto& t : ts) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
        t.deltaTime = Time::unscaledDeltaTime();
    }
    for (auto& e : s.touchEvents) {
        auto it = std::find_if(ts.begin(), ts.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
        if (e.phase == TouchPhase::Began) {
            if (it != ts.end()) continue; // already down
            Touch t;
            t.fingerId = e.finger;
            t.position = t.rawPosition = e.position;
            t.phase = TouchPhase::Began;
            ts.push_back(t);
            continue;
        }
        if (it == ts.end()) continue; // no such finger down
        // Once a touch has ended, later events of the same frame cannot revive or move it.
        if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) continue;
        // The delta is added before position is overwritten. Moves from (0, 0) to (3, 0) and then
        // (5, 0) add 3 and 2, giving (5, 0) for the frame.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (e.phase == TouchPhase::Moved) {
            // A touch that begins and moves in one frame still reports Began, so readers do not
            // miss its start; rawPosition keeps the starting point.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        } else {
            it->phase = e.phase;
        }
    }
    s.touchEvents.clear();
}

void Input::Reset()
{
    // Drops pending events along with the current state, so nothing queued earlier reaches the
    // next frame.
    S() = InputState();
}

} // namespace Engine
