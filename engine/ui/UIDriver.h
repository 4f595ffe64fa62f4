#pragma once
// UIDriver: presses and drags widgets the way a finger would, through Input touches and the event
// system's raycasts (tests and the autoplay script).
//
// Paths: segments separated by '/'. The first names an active object anywhere in the loaded scenes
// (a leading '/' asks for a root object); each further segment is either a child's name or "#N",
// the N-th active child in sibling order, counting from 0. So "ShopPanel/Content/#2/BuyButton" is
// the buy button of the third shown entry however the entries are named (pooled and collection
// views name every copy "<template>(Clone)"). When several children share a name, the first one
// through which the rest of the path resolves is taken. Only active objects are found.
// Shown text: FindText gives the first active Text or InputField (in hierarchy order, below `under`
// when that path is given) whose text equals the string exactly; PressText/TapText press the
// nearest object at or above it that takes clicks.
//
// A press goes to the centre of the part of the widget's rect that its masks (RectMask2D, Mask) and
// the screen's edges leave visible. It fails, injecting nothing, when a tap there could not press the
// widget: missing, wholly clipped by a mask, wholly off the screen (a finger only touches the
// screen: an entry scrolled out of its list, a page not shown), covered by another raycast target, not a raycast target
// (or in a canvas group that blocks raycasts), or, for Press/Tap, a widget that is not interactable (its own flag or a
// canvas group above). Every failure is reported in one place: a warning "UIDriver: <why>", kept as lastFailure().
//
// Press/MoveTo/Release/PressBack only inject input (the next Step routes it), so they can run inside
// a frame; Tap, Drag and StepUntil step frames themselves and must be called between frames.
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class GameObject;

class UIDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The device's back key (Android's back button arrives as Escape).
    static constexpr KeyCode kBackKey = KeyCode::Escape;

    // The object at a path (see above); empty when nothing matches.
    static Ref<GameObject> Find(const std::string& path);
    // The first active Text or InputField showing exactly `text`, below the object at `under` when given.
    static Ref<GameObject> FindText(const std::string& text, const std::string& under = {});

    // Where a press on the widget lands (its visible part's centre; the rect's centre when wholly
    // clipped or off the screen); false when there is no such widget.
    static bool ScreenPointOf(const std::string& path, Vector2& point);
    // Whether a press at that point reaches the widget (the top-most raycast target there is the
    // widget or below it); reports nothing.
    static bool IsReachable(const std::string& path);

    // Begins a touch on the widget; false (nothing injected, the reason reported) when a tap could
    // not press it.
    static bool Press(const std::string& path, int32_t finger = 0);
    // The same for the clickable object at or above the text showing `text`.
    static bool PressText(const std::string& text, const std::string& under = {}, int32_t finger = 0);
    static void MoveTo(int32_t finger, Vector2 point);
    static void Release(int32_t finger = 0);
    // Press, one frame, release, one frame.
    static bool Tap(const std::string& path, float dt = kFrame);
    static bool TapText(const std::string& text, const std::string& under = {}, float dt = kFrame);
    // Press, then `frames` moves of offset / frames each with a frame after each, then release and
    // one more frame. A drag need not start on an interactable widget.
    static bool Drag(const std::string& path, Vector2 offset, int32_t frames = 5, float dt = kFrame);

    // Steps frames of dt until the predicate holds (checked first, then after each frame), at most
    // maxFrames; whether it held.
    static bool StepUntil(const std::function<bool()>& predicate, int32_t maxFrames, float dt = kFrame);

    // A press and release of the back key: in the next frame Input::GetKeyDown and GetKeyUp of
    // kBackKey are true (for that frame only).
    static void PressBack();

    // Why the last failed call failed (empty before the first failure).
    static const std::string& lastFailure();
};

} // namespace Engine
