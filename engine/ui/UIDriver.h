#pragma once
// UIDriver: presses and drags named widgets the way a finger would, through Input touches and the
// event system's raycasts (tests and the autoplay script). A widget is found by name (or a '/'
// path) among the active objects; its point is the centre of its rect on the screen.
// Press/MoveTo/Release only inject input (the next Step routes it), so they can run inside a
// frame; Tap and Drag step frames themselves and must be called between frames.
#include "engine/math/Vector2.h"

#include <cstdint>
#include <string>

namespace Engine {

class UIDriver {
public:
    static bool ScreenPointOf(const std::string& name, Vector2& point);
    // Whether the top-most raycast target at the widget's point is the widget or below it.
    static bool IsReachable(const std::string& name);
    // Begins a touch on the widget; false (nothing injected) when it is missing or covered.
    static bool Press(const std::string& name, int32_t finger = 0);
    static void MoveTo(int32_t finger, Vector2 point);
    static void Release(int32_t finger = 0);
    // Press, one frame, release, one frame.
    static bool Tap(const std::string& name, float dt = 1.0f / 60.0f);
    // Press, then `frames` moves of offset / frames each with a frame after each, then release and
    // one more frame.
    static bool Drag(const std::string& name, Vector2 offset, int32_t frames = 5, float dt = 1.0f / 60.0f);
};

} // namespace Engine
