#pragma once
// Engine side of the UI layer (not for game code): the enabled canvases, graphics and masks, the
// canvas pass and the event pass.
#include "engine/math/Rect.h"
#include "engine/render/detail/Registry.h"

#include <functional>

namespace Engine {
class Canvas;
class Component;
class Transform;
class Graphic;
class Mask;
class RectMask2D;
class RectTransform;
} // namespace Engine

namespace Engine::detail {

struct UIRegistries {
    RefList<Canvas> canvases;
    RefList<Graphic> graphics;
    RefList<RectMask2D> masks;
    // The enabled stencil masks; stencilChanged: one went away since the last canvas pass.
    RefList<Mask> stencilMasks;
    bool stencilChanged = false;
    // The layout pass of the canvas pass (installed by the layout system).
    std::function<void()> layoutPass;
    // Marks the layout of a rect for the next pass (installed by the layout system).
    std::function<void(RectTransform&)> markLayout;
    // The event system's pointer routing, run at the start of PreUpdate.
    std::function<void()> eventPass;
};
UIRegistries& UIRegistry();

// The canvas pass, right after the PostLateUpdate callbacks.
void UpdateCanvases();
// The pointer routing, at the start of PreUpdate.
void RouteUIEvents();
void ResetUI();

// The rect of a RectTransform in its root canvas's space (world space without a canvas).
Rect RootCanvasRect(const RectTransform& rect);
// The overlap of two rects; false when they do not overlap (out is then empty).
bool IntersectRects(const Rect& a, const Rect& b, Rect& out);
// fn for every component of the object at `from` and of its parents, nearest first and in component
// order, up to and including the first object with an enabled canvas that overrides sorting (the
// end of a graphic's masks and raycast filters); fn returns false to stop.
void ForEachComponentUpToSortingCanvas(const Transform& from, const std::function<bool(Component&)>& fn);

} // namespace Engine::detail
