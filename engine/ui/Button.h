#pragma once
// Button: raises onClick on a left-button click while active, enabled and interactable. Click()
// is the same click without a pointer (answers whether it clicked). The pointer handlers are
// virtual so that derived buttons add their own events around the base handling.
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    ZANDREL_OBJECT(Button)
    Button() = default;
    Button(const Button& o) : Cloneable(o) {}

    Event<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    // Clicks it as a press would (nothing when inactive or not interactable); true when it did.
    bool Click();
    void Press() { Click(); }
};

} // namespace Engine
