/*
 * Keeps a clamped, optionally stepped value and shows it through the handle's anchors. Value
 * changes, from code or from a drag, pass through Set, which redraws and can raise onValueChanged;
 * the silent path lets an owner such as ScrollRect mirror its position without an echo.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Scrollbar::Set(float v, bool notify)
{
    v = Mathf::Clamp01(v);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. One step is excluded because it would divide
    // by zero.
    if (steps_ > 1) v = Mathf::Round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    // Compared after snapping, so moves within one step raise nothing.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float s)
{
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int32_t n)
{
    steps_ = n;
    // Snaps the present value to the new steps, notifying if it changes.
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d)
{
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(Ref<RectTransform> r)
{
    handleRect_ = std::move(r);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    if (!handleRect_) return;
    float start = value_ * (1.0f - size_);
    // Value 0.25 with size 0.2 starts at 0.2; reversed, the handle covers 0.6..0.8.
    if (Reversed()) start = 1.0f - start - size_;
    Vector2 mn = Vector2::zero(), mx = Vector2::one();
    (Vertical() ? mn.y : mn.x) = start;
    (Vertical() ? mx.y : mx.x) = start + size_;
    handleRect_->SetAnchorMin(mn);
    handleRect_->SetAnchorMax(mx);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    auto* track = dynamic_cast<RectTransform*>(&transform());
    if (!track) return;
    // From where the finger went down: the handle follows the finger from its grab point.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.pressPosition,
                                                             eventData.pressEventCamera, dragStartLocal_);
    dragStartValue_ = value_;
}

void Scrollbar::OnDrag(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    auto* track = dynamic_cast<RectTransform*>(&transform());
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  eventData.pressEventCamera, local))
        return;
    Rect r = track->rect();
    float free = (Vertical() ? r.height : r.width) * (1.0f - size_);
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // length.
    if (free <= 0.0f) return;
    float moved = Vertical() ? local.y - dragStartLocal_.y : local.x - dragStartLocal_.x;
    // On a 200 long track with size 0.2, free is 160, so moving 40 adds 0.25. Counting from the
    // start value keeps small moves from being lost to snapping.
    SetValue(dragStartValue_ + (Reversed() ? -moved : moved) / free);
}

ZANDREL_REFLECT(Scrollbar, Selectable)
{
    setting("direction", &Scrollbar::direction, &Scrollbar::SetDirection);
    setting("handleRect", &Scrollbar::handleRect, &Scrollbar::SetHandleRect);
    setting("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps);
    setting("size", &Scrollbar::size, &Scrollbar::SetSize);
    setting("value", &Scrollbar::value, &Scrollbar::SetValue);
}

} // namespace Engine
