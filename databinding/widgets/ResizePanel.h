#pragma once
// ResizePanel: resizes its parent's rect transform by dragging (a handle in a corner). Pointer
// down brings it to the front and keeps the pointer's local place and the current size; a drag of d
// (local) makes the size sourceSize + (d.x, -d.y), width within minSize.x..maxSize.x and height
// within minSize.y..maxSize.y (dragging down makes it taller).
#include "engine/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class ResizePanel : public Engine::Cloneable<ResizePanel, Engine::MonoBehaviour>,
                    public Engine::IPointerDownHandler,
                    public Engine::IDragHandler {
public:
    ZANDREL_OBJECT(ResizePanel)
    ResizePanel() = default;
    ResizePanel(const ResizePanel& other) : Cloneable(other), minSize(other.minSize), maxSize(other.maxSize) {}

    Engine::Vector2 minSize;
    Engine::Vector2 maxSize;
    Engine::Vector2 sourcePointerPosition;
    Engine::Vector2 sourceSize;
    Engine::Ref<Engine::RectTransform> rectTransform;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
