#pragma once
// HoldClickButton: a button with a held flag. Pointer down (after the button's own handling) sets
// ButtonHold when it is not held, then raises onPress; pointer up clears it when held, then raises
// onPressRelease. Writing a different ButtonHold stores it and, with `holdBinding` set (a binding
// whose target is this button's "ButtonHold"), writes it to the binding's source. Input code
// elsewhere may forward its own pointer events here, so the flag follows a finger that started on
// another control.
#include <memory>

#include "engine/ui/Button.h"

namespace Corvane::DataBinding {
class Binding;
}

class HoldClickButton : public Engine::Cloneable<HoldClickButton, Engine::Button> {
public:
    ZANDREL_OBJECT(HoldClickButton)
    class ButtonPressEvent : public Engine::Event<> {};

    HoldClickButton() = default;
    HoldClickButton(const HoldClickButton& other) : Cloneable(other), holdBinding(other.holdBinding) {}

    ButtonPressEvent onPress;
    ButtonPressEvent onPressRelease;
    std::shared_ptr<Corvane::DataBinding::Binding> holdBinding;
    bool buttonHold = false;

    bool ButtonHold() const { return buttonHold; }
    void SetButtonHold(bool value);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
};
