#pragma once
// Engine side (not for game code): the objects of the enabled canvases in the order they are
// drawn, and their places on the screen, shared by the tree dump and the snapshot.
#include "engine/math/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Engine::detail {

struct UIDrawItem {
    GameObject* object = nullptr;
    // The nearest enabled canvas on the object or above it.
    Canvas* canvas = nullptr;
    int32_t sortingOrder = 0;
};

// Every object active in the hierarchy under an enabled root canvas, in drawing order: by the
// sorting order of its canvas (effectiveSortingOrder), then in hierarchy order, the root canvases
// taken in the order the event system stacks them (so the last item at a point is the one a
// raycast meets first). A subtree below a canvas component that is not enabled is left out.
// The pointers hold until the object model next changes.
std::vector<UIDrawItem> CollectUIDrawOrder();

// The rect's bounding box on the screen in pixels (origin bottom-left), seen through the camera
// of its canvas.
Rect ScreenRectOf(const RectTransform& rect);

// The path that finds the object with GameObject::Find / UIDriver: names joined by '/', from its
// root; where active siblings share a name, "#N" stands for the N-th active child of the parent
// (from 0, in sibling order); an inactive namesake counts, since a plain name finds the first
// child of that name. A root keeps its name.
std::string UIPathOf(const GameObject& go);

} // namespace Engine::detail
