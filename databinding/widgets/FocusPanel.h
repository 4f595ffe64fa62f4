#pragma once
// FocusPanel: a pointer down on it moves its own rect transform to the end of its parent's child
// list (drawn on top).
#include "engine/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class FocusPanel : public Engine::Cloneable<FocusPanel, Engine::MonoBehaviour>, public Engine::IPointerDownHandler {
public:
    ZANDREL_OBJECT(FocusPanel)
    FocusPanel() = default;
    FocusPanel(const FocusPanel& other) : Cloneable(other) {}

    Engine::Ref<Engine::RectTransform> panel;

    void OnPointerDown(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
