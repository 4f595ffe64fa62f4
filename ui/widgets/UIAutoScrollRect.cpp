#include "ui/widgets/UIAutoScrollRect.h"

void UIAutoScrollRect::OnDrag(Engine::PointerEventData& eventData)
{
    Engine::ScrollRect::OnDrag(eventData);
    drag = true;
}

void UIAutoScrollRect::OnEndDrag(Engine::PointerEventData& eventData)
{
    Engine::ScrollRect::OnEndDrag(eventData);
    drag = false;
    startPosition = verticalNormalizedPosition();
}
