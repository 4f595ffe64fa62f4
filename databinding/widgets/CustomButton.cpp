/*
 * Wraps four pointer handlers in the same two steps, base handling and then a raise. The raise is
 * unconditional: nothing here looks at whether the button is interactable, so a listener that
 * cares must check.
 */
#include "databinding/widgets/CustomButton.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(CustomButton, Engine::Button) {}

void CustomButton::OnPointerDown(Engine::PointerEventData& eventData)
{
    Button::OnPointerDown(eventData);
    onPress.Raise();
}

void CustomButton::OnPointerUp(Engine::PointerEventData& eventData)
{
    Button::OnPointerUp(eventData);
    onPressRelease.Raise();
}

void CustomButton::OnPointerEnter(Engine::PointerEventData& eventData)
{
    Button::OnPointerEnter(eventData);
    onPointerEnter.Raise();
}

void CustomButton::OnPointerExit(Engine::PointerEventData& eventData)
{
    Button::OnPointerExit(eventData);
    onPointerExit.Raise();
}
