#pragma once
// SwipePanel: reports swipes. Pointer down runs BeginDragAction, pointer up EndDragAction. Each
// drag event measures `angle`, the unsigned angle (0..180 degrees) between that event's movement
// and the rightward direction: above 180 - angleRange runs LeftRoteAction, below angleRange
// RightRoteAction (once per qualifying event). Missing actions are skipped.
#include <functional>

#include "engine/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"

class SwipePanel : public Engine::Cloneable<SwipePanel, Engine::MonoBehaviour>,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IPointerClickHandler,
                   public Engine::IDragHandler {
public:
    ZANDREL_OBJECT(SwipePanel)
    SwipePanel() = default;
    SwipePanel(const SwipePanel& other) : Cloneable(other), angleRange(other.angleRange) {}

    float angleRange = 45.0f;
    std::function<void()> LeftRoteAction;
    std::function<void()> RightRoteAction;
    std::function<void()> BeginDragAction;
    std::function<void()> EndDragAction;
    float angle = 0.0f;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
};
