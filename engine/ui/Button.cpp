#include "engine/ui/Button.h"

#include "engine/reflection/Type.h"

namespace Engine {

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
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
}

} // namespace Engine
