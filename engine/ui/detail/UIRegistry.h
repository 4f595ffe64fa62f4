#pragma once
// Engine side of the UI layer (not for game code): the enabled canvases, graphics and masks, the
// canvas pass and the event pass.
#include "engine/render/detail/Registry.h"

#include <functional>

namespace Engine {
class Canvas;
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

} // namespace Engine::detail
