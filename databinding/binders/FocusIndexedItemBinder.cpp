/*
 * Turns a new bound index into a timed glide of the scroll content. SetSelectIndex stores the
 * index; OnIndexChanged checks the settings, restarts the timer, computes start and target
 * positions for the scroll direction and switches protectGroup on. Update then moves the content
 * until the duration has passed. A new index during a glide starts over from the content's current
 * position.
 */
#include "databinding/binders/FocusIndexedItemBinder.h"

#include <fmt/format.h>

#include <algorithm>

#include "databinding/widgets/NonDrawingGraphic.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

ZANDREL_REFLECT(FocusIndexedItemBinder, Corvane::DataBinding::BinderBase)
{
    using S = FocusIndexedItemBinder;
    setting("path", &S::path);
    setting("fixedCount", &S::fixedCount);
    setting("topOffset", &S::topOffset);
    setting("downOffset", &S::downOffset);
    setting("leftOffset", &S::leftOffset);
    setting("rightOffset", &S::rightOffset);
    setting("itemSize", &S::itemSize);
    setting("lerpDuration", &S::lerpDuration);
    setting("protectGroup", &S::protectGroup);
    prop("SelectIndex", &FocusIndexedItemBinder::SelectIndex, &FocusIndexedItemBinder::SetSelectIndex);
}

FocusIndexedItemBinder::FocusIndexedItemBinder(const FocusIndexedItemBinder& o)
    : Engine::Cloneable<FocusIndexedItemBinder, Corvane::DataBinding::WidgetBinder<Engine::ScrollRect>>(o),
      path(o.path), fixedCount(o.fixedCount), topOffset(o.topOffset), downOffset(o.downOffset),
      leftOffset(o.leftOffset), rightOffset(o.rightOffset), itemSize(o.itemSize), lerpDuration(o.lerpDuration),
      protectGroup(o.protectGroup)
{
}

void FocusIndexedItemBinder::CreateBindings()
{
    Protect(false);
    binding = Add(path, Self(), "SelectIndex", true); // a notice of all properties does not move it
}

void FocusIndexedItemBinder::Protect(bool on)
{
    if (protectGroup) protectGroup->SetRaycastTarget(on);
}

void FocusIndexedItemBinder::SetSelectIndex(int32_t value)
{
    selectIndex = value;
    OnIndexChanged();
}

void FocusIndexedItemBinder::OnIndexChanged()
{
    if (selectIndex == -1 || !target || !target->content) return;
    if (!target->vertical && fixedCount < 1) {
        // A column count below 1 has no column to go to.
        Engine::Debug::LogError(
            fmt::format("FocusIndexedItemBinder needs a fixedCount of at least 1, not {0}", fixedCount), this);
        return;
    }
    // Zero is allowed when vertical: it selects the plain list, which does not go through LineOf
    // and its division.
    if (target->vertical && fixedCount < 0) {
        Engine::Debug::LogError(
            fmt::format("FocusIndexedItemBinder needs a fixedCount of 0 or more, not {0}", fixedCount), this);
        return;
    }
    enableLerp = true;
    timer = 0.0f;
    if (target->vertical)
        CalculateVerticalTargetPosition();
    else
        CalculateHorizontalTargetPosition();
    Protect(true);
}

namespace {
// The row (or column) of the index, counted from 1.
int32_t LineOf(int32_t index, int32_t perLine)
{
    const int32_t n = index + 1;
    return n / perLine + (n % perLine != 0 ? 1 : 0);
}
} // namespace

void FocusIndexedItemBinder::CalculateVerticalTargetPosition()
{
    Engine::RectTransform& content = *target->content;
    startPosition = content.anchoredPosition();
    const float bottom = content.sizeDelta().y - downOffset;
    float y = 0.0f;
    if (fixedCount > 0) {
        const int32_t before = LineOf(selectIndex, fixedCount) - 1;
        // The first row stays at 0, without topOffset. For the third row, with items 100 high and
        // topOffset 20, y is 200 - 20 = 180 unless bottom is smaller.
        if (before != 0) y = std::min(itemSize.y * static_cast<float>(before) - topOffset, bottom);
    } else if (selectIndex != 0) {
        y = std::min(itemSize.y * static_cast<float>(selectIndex) - topOffset, bottom);
    }
    targetPosition = Engine::Vector2(startPosition.x, y);
}

void FocusIndexedItemBinder::CalculateHorizontalTargetPosition()
{
    Engine::RectTransform& content = *target->content;
    startPosition = content.anchoredPosition();
    const float view = target->viewRect().rect().width;
    const int32_t before = LineOf(selectIndex, std::max(fixedCount, 1)) - 1;
    float x = 0.0f;
    if (before != 0) {
        // With a view 300 wide, items 100 wide and four columns before, x is 150 - 400 = -250. The
        // -leftOffset limit comes last, so it wins when the content is too narrow for both limits
        // to hold.
        x = view * 0.5f - itemSize.x * static_cast<float>(before);
        x = std::max(x, view - content.sizeDelta().x - rightOffset);
        x = std::min(x, -leftOffset);
    }
    targetPosition = Engine::Vector2(x, startPosition.y);
}

void FocusIndexedItemBinder::Update()
{
    if (!enableLerp || !target || !target->content) return;
    timer += Engine::Time::deltaTime();
    // The glide ends here, yet the position below is still written in this call with k held at 1,
    // so the content lands on the target.
    if (timer > lerpDuration) {
        enableLerp = false;
        Protect(false);
    }
    // A duration of 0 cannot be divided by; the content jumps to the target instead.
    const float k = lerpDuration > 0.0f ? std::clamp(timer / lerpDuration, 0.0f, 1.0f) : 1.0f;
    target->content->SetAnchoredPosition(startPosition + (targetPosition - startPosition) * k);
}
