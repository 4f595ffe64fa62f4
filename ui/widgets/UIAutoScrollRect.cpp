/*
 * Passes each drag event to the base scroll view first, so the stored position is read after the
 * base has handled the release.
 */
#include "ui/widgets/UIAutoScrollRect.h"
#include "engine/reflection/Type.h"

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

ZANDREL_REFLECT(UIAutoScrollRect, Engine::ScrollRect) {}
