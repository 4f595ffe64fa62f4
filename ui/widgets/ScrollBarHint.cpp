/*
 * Fades two hints in and out as a scroll bar moves. Start subscribes to the bar and evaluates its
 * current value once, so the hints are right before the first change; OnValueChanged then decides
 * for each hint and Show skips those already in the wanted state.
 */
#include "ui/widgets/ScrollBarHint.h"
#include "engine/reflection/Type.h"

#include "engine/ui/Scrollbar.h"
#include "ui/widgets/UIItemFade.h"

namespace {
void Show(const Engine::Ref<UIItemFade>& hint, bool shown)
{
    if (!hint || hint->IsShowing() == shown) return;
    if (shown)
        hint->DoFadeIn();
    else
        hint->DoFadeOut();
}
} // namespace

ScrollBarHint::ScrollBarHint(const ScrollBarHint& other)
    : Engine::Cloneable<ScrollBarHint, Engine::MonoBehaviour>(other), minHint(other.minHint), maxHint(other.maxHint),
      scrollBar(other.scrollBar)
{
}

void ScrollBarHint::Start()
{
    if (!scrollBar) return;
    valueSubscription = scrollBar->onValueChanged.Subscribe([this](float v) { OnValueChanged(v); });
    OnValueChanged(scrollBar->value());
}

void ScrollBarHint::OnDestroy()
{
    valueSubscription = {};
}

void ScrollBarHint::OnValueChanged(float value)
{
    // The limits themselves count as shown: 0.1 shows both hints, 0.05 only the upper one.
    Show(minHint, !(value < 0.1f));
    Show(maxHint, !(value > 0.9f));
}

ZANDREL_REFLECT(ScrollBarHint, Engine::MonoBehaviour)
{
    setting("minHint", &ScrollBarHint::minHint);
    setting("maxHint", &ScrollBarHint::maxHint);
    setting("scrollBar", &ScrollBarHint::scrollBar);
}
