/*
 * Turns a left pointer click or a submit into one onClick event: both handlers reach Click through
 * Press, and Click refuses unless IsInteractable holds.
 */
#include "engine/ui/Button.h"

#include "engine/reflection/Type.h"

namespace Engine {

bool Button::Click()
{
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&)
{
    Press();
}

ZANDREL_REFLECT(Button, Selectable)
{
    method("Press", &Button::Press);
    method("Click", &Button::Click);
}

} // namespace Engine
