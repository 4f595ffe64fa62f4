#pragma once
// UITreeDump: what the screen shows, as plain text, one line per object active in the hierarchy
// under an enabled canvas, in drawing order (canvases by sorting order, then hierarchy order).
// It runs the canvas pass first (Canvas::ForceUpdateCanvases), so it shows the current state.
// A line is the object's path as UIDriver finds it (names joined by '/', "#N" for the N-th active
// child where siblings share a name), its rect on the screen in pixels from the bottom-left
// ("rect=x,y,width,height"), then its enabled components in component order, each as its type
// name followed by its values:
//   Canvas order=N                 the sorting order it draws with
//   CanvasGroup alpha=A interactable=B blocksRaycasts=B [ignoreParentGroups=true]
//   Image sprite=NAME|none color=#RRGGBBAA [fill=F]    (fill for filled images)
//   Text text="..."                (escaped: \" \\ \n \t \xNN)
//   <Graphic> color=#RRGGBBAA      (any other graphic)
//   Button|<Selectable> interactable=B            (its own flag and the canvas groups above)
//   Toggle isOn=B interactable=B, Slider value=V interactable=B, Scrollbar value=V ...,
//   Dropdown value=N ..., InputField text="..." ...
//   ScrollRect position=X,Y        (normalized)
//   RectMask2D
// and the flags "culled" (after a graphic a mask culls) and, for an object with a pointer
// handler (click, down or drag) that a tap at its rect's centre does not reach, "covered=PATH"
// (the object the raycast meets there) or "covered" (nothing takes it). Without an event system
// nothing is marked covered. Numbers have at most three decimals (rects one), trailing zeros cut.
#include <string>

namespace Engine {

class GameObject;

class UITreeDump {
public:
    // The dump, one line per object, each ending in '\n'; "" when no canvas is shown.
    static std::string Capture();
    // The path of an object as the dump writes it.
    static std::string PathOf(const GameObject& go);
    // Logs a warning: the heading, then the dump (or "(no canvas)") on the lines below.
    static void LogWarning(const std::string& heading);
};

} // namespace Engine
