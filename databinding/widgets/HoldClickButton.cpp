/*
 * Turns pointer down and up into a held flag that a data binding can carry to its source. The flag
 * changes before the event is raised, so listeners of onPress and onPressRelease already read the
 * new value.
 */
#include "databinding/widgets/HoldClickButton.h"

#include "databinding/Binding.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(HoldClickButton, Engine::Button)
{
    prop("ButtonHold", &HoldClickButton::ButtonHold, &HoldClickButton::SetButtonHold);
}

void HoldClickButton::SetButtonHold(bool value)
{
    // An unchanged value stops here, so a value that comes back through the binding does not start
    // another update.
    if (buttonHold == value) return;
    buttonHold = value;
    if (holdBinding && holdBinding->IsBound()) holdBinding->UpdateSource();
}

void HoldClickButton::OnPointerDown(Engine::PointerEventData& eventData)
{
    Button::OnPointerDown(eventData);
    if (!buttonHold) SetButtonHold(true);
    onPress.Raise();
}

void HoldClickButton::OnPointerUp(Engine::PointerEventData& eventData)
{
    Button::OnPointerUp(eventData);
    if (buttonHold) SetButtonHold(false);
    onPressRelease.Raise();
}
