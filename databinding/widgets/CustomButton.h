#pragma once
// CustomButton: a button that also reports press, release, enter and exit: each pointer event
// first gets the button's own handling, then raises onPress, onPressRelease, onPointerEnter or
// onPointerExit.
#include "engine/ui/Button.h"

class CustomButton : public Engine::Cloneable<CustomButton, Engine::Button> {
public:
    ZANDREL_OBJECT(CustomButton)
    class ButtonPressEvent : public Engine::Event<> {};

    CustomButton() = default;
    CustomButton(const CustomButton& other) : Cloneable(other) {}

    ButtonPressEvent onPress;
    ButtonPressEvent onPressRelease;
    ButtonPressEvent onPointerEnter;
    ButtonPressEvent onPointerExit;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
};
