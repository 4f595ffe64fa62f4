#pragma once
// DragPanel: drags its parent (the panel) inside the canvas above it. Pointer down brings the
// panel to the front and keeps the pointer's place in it (`pointerOffset`, zero when the pointer is
// not over the panel's plane); a drag moves the panel so that this place follows the pointer,
// clamped to the canvas's world corners first (ClampToWindow).
#include "engine/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class DragPanel : public Engine::Cloneable<DragPanel, Engine::MonoBehaviour>,
                  public Engine::IPointerDownHandler,
                  public Engine::IDragHandler {
public:
    ZANDREL_OBJECT(DragPanel)
    DragPanel() = default;
    DragPanel(const DragPanel& other) : Cloneable(other) {}

    Engine::Vector2 pointerOffset;
    Engine::Ref<Engine::RectTransform> canvasRectTransform;
    Engine::Ref<Engine::RectTransform> panelRectTransform;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    // The pointer's screen position clamped to the canvas's world corners.
    Engine::Vector2 ClampToWindow(const Engine::PointerEventData& eventData) const;

protected:
    void Awake() override;
};
