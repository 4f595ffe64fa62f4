#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Engine::Button, Engine::MonoBehaviour)
{
    prop("interactable", &Engine::Button::interactable);
    method("Click", &Engine::Button::Click);
}

namespace Engine {

bool Button::IsInteractable() const
{
    return interactable && isActiveAndEnabled();
}

bool Button::Click()
{
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

} // namespace Engine
