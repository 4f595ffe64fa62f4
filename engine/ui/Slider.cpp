/*
 * Keeps a number inside a range and mirrors it in the anchors of an optional fill and handle rect.
 * Changes to the value go through Set, which clamps, drops unchanged results, redraws and then
 * raises the event. Pointer input runs the other way: UpdateDrag turns a screen position into a
 * 0..1 fraction and passes it to SetNormalizedValue, which ends in Set. The range setters also
 * call Set, so narrowing the range can move the value and notify listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Slider::ClampValue(float v) const
{
    v = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify)
{
    // The comparison below uses the clamped value: with a range of 0..1 and the value at 1, a
    // request for 5 becomes 1 and raises nothing.
    v = ClampValue(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float v)
{
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its relative place has moved: at 0.5 in
    // 0..1, a new minimum of 0.25 takes the normalized value to about 0.33.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v)
{
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w)
{
    wholeNumbers_ = w;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n)
{
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

void Slider::SetDirection(Direction d)
{
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> r)
{
    fillRect_ = std::move(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> r)
{
    handleRect_ = std::move(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    float n = normalizedValue();
    auto axis = [vertical](Vector2& v) -> float& { return vertical ? v.y : v.x; };
    if (fillRect_) {
        Vector2 mn = Vector2::zero(), mx = Vector2::one();
        if (reversed)
            axis(mn) = 1.0f - n;
        else
            axis(mx) = n;
        fillRect_->SetAnchorMin(mn);
        fillRect_->SetAnchorMax(mx);
    }
    if (handleRect_) {
        Vector2 mn = Vector2::zero(), mx = Vector2::one();
        // Both anchors meet at the value on the slide axis and keep 0..1 on the other. At n = 0.25
        // from right to left the handle sits at 0.75 and the fill spans 0.75..1.
        axis(mn) = axis(mx) = reversed ? 1.0f - n : n;
        handleRect_->SetAnchorMin(mn);
        handleRect_->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData)
{
    // The handle's anchors are relative to its parent, so the pointer is measured in that rect;
    // the slider's own rect serves when there is no such parent.
    RectTransform* area =
        handleRect_ && handleRect_->parent() ? dynamic_cast<RectTransform*>(handleRect_->parent()) : nullptr;
    if (!area) area = dynamic_cast<RectTransform*>(&transform());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera,
                                                                  local))
        return;
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    Rect r = area->rect();
    float size = vertical ? r.height : r.width;
    if (size <= 0.0f) return;
    // With xMin -50, width 200 and local x 0, t is 0.25, or 0.75 once reversed.
    float t = Mathf::Clamp01(((vertical ? local.y - r.yMin() : local.x - r.xMin())) / size);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(eventData);
}

ZANDREL_REFLECT(Slider, Selectable)
{
    setting("minValue", &Slider::minValue, &Slider::SetMinValue);
    setting("maxValue", &Slider::maxValue, &Slider::SetMaxValue);
    setting("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
    setting("direction", &Slider::direction, &Slider::SetDirection);
    setting("fillRect", &Slider::fillRect, &Slider::SetFillRect);
    setting("handleRect", &Slider::handleRect, &Slider::SetHandleRect);
    setting("value", &Slider::value, &Slider::SetValue);
    prop("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
}

} // namespace Engine
