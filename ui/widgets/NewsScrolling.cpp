/*
 * Moves the content of a scroll rect along by a small step each frame and sends it back to the
 * start once it has left the view. Range and speed are worked out anew from the current widths, so
 * the ticker follows content that changes its size.
 */
#include "ui/widgets/NewsScrolling.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/widgets/UIAutoScrollRect.h"

void NewsScrolling::Awake()
{
    scrollRect = gameObject().GetComponent<UIAutoScrollRect>();
}

void NewsScrolling::OnEnable()
{
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0.0f);
}

void NewsScrolling::Update()
{
    if (!scrollRect || !scrollRect->content) return;
    if (scrollRect->drag) {
        timer = 0.0f;
        return;
    }
    const float w = scrollRect->viewRect().rect().width;
    const float c = scrollRect->content->rect().width;
    // This also keeps c - w, the divisor below, above zero.
    if (c <= w) return; // the ticker needs a content wider than its viewport
    // Viewport 200 and content 600 give r = 0.5, so the range is -0.5 to 1.5; a speed of 100
    // becomes 0.25 per second.
    const float r = w / (c - w);
    validStartPosition = -r;
    validEndPosition = 1.0f + r;
    validSpeed = speed / (c - w);
    timer += Engine::Time::deltaTime();
    if (timer < 1.0f) return;
    if (scrollRect->horizontalNormalizedPosition() > validEndPosition) {
        scrollRect->startPosition = validStartPosition;
        if (scrollRect->vertical)
            scrollRect->SetVerticalNormalizedPosition(validStartPosition);
        else
            scrollRect->SetHorizontalNormalizedPosition(validStartPosition);
    } else {
        scrollRect->SetHorizontalNormalizedPosition(scrollRect->horizontalNormalizedPosition() +
                                                    Engine::Time::deltaTime() * validSpeed);
    }
    curPosition = scrollRect->horizontalNormalizedPosition();
}

ZANDREL_REFLECT(NewsScrolling, Engine::MonoBehaviour)
{
    setting("speed", &NewsScrolling::speed);
    setting("scrollRect", &NewsScrolling::scrollRect);
}
