#pragma once
// UIAutoScrollRect: a scroll view that tells whether a drag is in progress and remembers the
// vertical position where the last drag ended (the news ticker also stores its restart point).
#include "engine/ui/ScrollRect.h"

class UIAutoScrollRect : public Engine::Cloneable<UIAutoScrollRect, Engine::ScrollRect> {
public:
    ZANDREL_OBJECT(UIAutoScrollRect)
    bool drag = false;
    float startPosition = 0.0f;

    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
};
