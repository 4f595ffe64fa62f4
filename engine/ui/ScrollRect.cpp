/*
 * Turns drags, wheel scrolls, scrollbar changes and leftover velocity into moves of the content's
 * anchored position. UpdateBounds caches view and content boxes in the view's local space, and
 * CalculateOffset reads them, so bounds must be fresh before an offset is asked for. While
 * dragging_ is set the handlers place the content and LateUpdate samples its speed; after release
 * LateUpdate moves it by spring or inertia. LateUpdate then compares the result with the
 * remembered state to update the scrollbars and raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>

namespace Engine {

// Velocity, drag state and remembered bounds are not copied, so a copy made mid-drag starts at
// rest.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable(o), content(o.content), viewport(o.viewport), horizontal(o.horizontal), vertical(o.vertical),
      movementType(o.movementType), elasticity(o.elasticity), inertia(o.inertia), decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity), hBar_(o.hBar_), vBar_(o.vBar_)
{
}

// If no viewport is set and the object has a plain transform, a RectTransform is added, so this
// const getter can change the game object.
RectTransform& ScrollRect::viewRect() const
{
    if (viewport) return *viewport;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>().Get();
    return *rt;
}

void ScrollRect::UpdateBounds() const
{
    RectTransform& view = viewRect();
    Rect vr = view.rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!content) {
        contentBounds_ = Box();
        return;
    }
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
    for (auto& c : corners) {
        Vector3 l = view.InverseTransformPoint(c);
        mn = Vector2(Mathf::Min(mn.x, l.x), Mathf::Min(mn.y, l.y));
        mx = Vector2(Mathf::Max(mx.x, l.x), Mathf::Max(mx.y, l.y));
    }
    // A content smaller than the view counts as filling it, around its pivot.
    Vector2 pivot = content->pivot();
    Vector2 size = mx - mn, viewSize = viewBounds_.size();
    for (int axis = 0; axis < 2; ++axis) {
        float s = axis == 0 ? size.x : size.y, v = axis == 0 ? viewSize.x : viewSize.y;
        if (s >= v) continue;
        // The missing length is split by the pivot: content 60 wide in a view of 100 with pivot.x
        // 0.25 has diff 40, so the low edge moves down 10 and the high edge up 30. The box then
        // equals the view's length and nothing is left to scroll.
        float diff = v - s, p = axis == 0 ? pivot.x : pivot.y;
        float& lo = axis == 0 ? mn.x : mn.y;
        float& hi = axis == 0 ? mx.x : mx.y;
        lo -= diff * p;
        hi += diff * (1.0f - p);
    }
    contentBounds_ = {mn, mx};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        // With the view at 0..100 and content at 0..300, a delta of 20 gives 20..320; minOffset is
        // -20 and closes the gap. The padding in UpdateBounds keeps gaps from opening at both ends
        // at once.
        float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Maps a pull past an end to the part that shows, keeping its sign. In a view of 100, a pull of
// 100 gives (1 - 1 / 1.55) * 100, about 35.5; longer pulls approach viewSize but do not pass it.
float ScrollRect::RubberDelta(float over, float viewSize) const
{
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (Mathf::Abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    // A disabled axis keeps its current coordinate, so callers can pass a full position.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press stops coasting at once, even if no drag follows.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Measured from the press, so the content follows the finger exactly, including the move that
    // crossed the drag threshold.
    pointerStartLocal_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.pressPosition,
                                                             eventData.pressEventCamera, pointerStartLocal_);
    // OnDrag adds the whole pointer travel to this start instead of summing steps, so rounding
    // errors do not build up.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera, local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The delta is taken from the content's present position because the cached bounds belong to
    // it, not to the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position = position + offset;
    // position is now exactly at the edge; subtracting the damped offset lets it past again. An
    // offset of -100 in a view of 100 ends about 35.5 beyond the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // velocity_ keeps the last speed LateUpdate measured, which the content then coasts with.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;
    // With one axis enabled the stronger component drives it: for a vertical list, (3, 1) is (3,
    // -1) after the flip and scrolls y by 3.
    if (vertical && !horizontal) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped)
        position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// The order matters: free movement first, then the drag speed measured against prevPosition_, then
// the comparison that overwrites prevPosition_.
void ScrollRect::LateUpdate()
{
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero()) && dt > 0.0f) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float o = axis == 0 ? offset.x : offset.y;
            // Tested before inertia, so overpulled content springs back even with inertia off. The
            // current velocity is SmoothDamp's starting speed, so a fling runs on past the edge
            // before it returns.
            if (movementType == MovementType::Elastic && o != 0.0f) {
                float speed = v;
                float smooth = elasticity > 0.0f ? elasticity : 0.0001f;
                p = Mathf::SmoothDamp(p, p + o, speed, smooth, Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                v = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second. The cut below 1 ends a decay that would
                // otherwise trail on.
                v *= std::pow(decelerationRate, dt);
                if (Mathf::Abs(v) < 1.0f) v = 0.0f;
                p += v * dt;
            } else {
                v = 0.0f;
            }
        }
        // The earlier offset was taken before this frame's move, so the new position needs its
        // own.
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->anchoredPosition());
            position = position + offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // Speed is measured on the content, not the pointer, so elastic resistance slows it too.
        // At dt 0.02 the blend moves velocity_ 20% of the way to the new speed, which evens out
        // jerky frames.
        Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) * (1.0f / dt);
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    Vector2 position = content->anchoredPosition();
    if (!hasPrev_ || !(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) || position != prevPosition_) {
        UpdateScrollbars();
        bool first = !hasPrev_;
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = position;
        hasPrev_ = true;
        // Raised after the state is stored, so a handler that moves the content causes a new
        // change for the next LateUpdate. The first pass after enabling stays silent.
        if (!first) onValueChanged.Raise(normalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const
{
    UpdateBounds();
    float c = contentBounds_.size().x, v = viewBounds_.size().x;
    // Nothing is hidden here, or there is no content; returning early also avoids dividing by
    // zero.
    if (c <= v || !content) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // Content at -50..150 in a view of 0..100 gives 50 / 100 = 0.5. Content pulled past an end
    // reads below 0 or above 1.
    return (viewBounds_.min.x - contentBounds_.min.x) / (c - v);
}

float ScrollRect::verticalNormalizedPosition() const
{
    UpdateBounds();
    float c = contentBounds_.size().y, v = viewBounds_.size().y;
    if (c <= v || !content) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (c - v);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis)
{
    if (!content) return;
    UpdateBounds();
    float hidden =
        axis == 0 ? contentBounds_.size().x - viewBounds_.size().x : contentBounds_.size().y - viewBounds_.size().y;
    // minPos is where the content's low edge must go. With 100 hidden, the view starting at 0 and
    // value 0.25 it is -25; a low edge now at -50 moves the content by 25. The value is not
    // clamped, and disabled axes move too.
    float minPos = (axis == 0 ? viewBounds_.min.x : viewBounds_.min.y) - value * hidden;
    Vector2 anchored = content->anchoredPosition();
    float& a = axis == 0 ? anchored.x : anchored.y;
    float target = a + minPos - (axis == 0 ? contentBounds_.min.x : contentBounds_.min.y);
    if (Mathf::Abs(a - target) > 0.01f) {
        a = target;
        content->SetAnchoredPosition(anchored);
        (axis == 0 ? velocity_.x : velocity_.y) = 0.0f;
        UpdateBounds();
    }
}

// The bars are set through calls that raise no event, and updatingBars_ makes the handlers ignore
// any that arrives meanwhile, so a bar's clamped or snapped value is not written back to the
// content.
void ScrollRect::UpdateScrollbars()
{
    updatingBars_ = true;
    if (hBar_) {
        float c = contentBounds_.size().x;
        // A view of 100 over content of 400 gives a handle of 0.25.
        hBar_->SetSize(c > 0 ? Mathf::Clamp01((viewBounds_.size().x - 0.0f) / c) : 1.0f);
        hBar_->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (vBar_) {
        float c = contentBounds_.size().y;
        vBar_->SetSize(c > 0 ? Mathf::Clamp01(viewBounds_.size().y / c) : 1.0f);
        vBar_->SetValueWithoutNotify(verticalNormalizedPosition());
    }
    updatingBars_ = false;
}

void ScrollRect::SetHorizontalScrollbar(Ref<Scrollbar> s)
{
    hBar_ = std::move(s);
    // The handler captures this, so its subscription is kept in a member of the same object; a
    // null bar leaves an empty one.
    hBarSub_ = hBar_ ? hBar_->onValueChanged.Subscribe([this](float v) {
        if (!updatingBars_) SetHorizontalNormalizedPosition(v);
    })
                     : Subscription();
}

void ScrollRect::SetVerticalScrollbar(Ref<Scrollbar> s)
{
    vBar_ = std::move(s);
    vBarSub_ = vBar_ ? vBar_->onValueChanged.Subscribe([this](float v) {
        if (!updatingBars_) SetVerticalNormalizedPosition(v);
    })
                     : Subscription();
}

void ScrollRect::OnEnable()
{
    // Makes the next LateUpdate refresh the scrollbars even if nothing moved while disabled.
    hasPrev_ = false;
}

void ScrollRect::OnDisable()
{
    dragging_ = false;
    velocity_ = Vector2::zero();
}

ZANDREL_REFLECT(ScrollRect, Behaviour)
{
    setting("content", &ScrollRect::content);
    setting("viewport", &ScrollRect::viewport);
    setting("horizontal", &ScrollRect::horizontal);
    setting("vertical", &ScrollRect::vertical);
    setting("movementType", &ScrollRect::movementType);
    setting("elasticity", &ScrollRect::elasticity);
    setting("inertia", &ScrollRect::inertia);
    setting("decelerationRate", &ScrollRect::decelerationRate);
    setting("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // Registered with setters because assigning a bar must also subscribe to it.
    setting("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::SetHorizontalScrollbar);
    setting("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::SetVerticalScrollbar);
    prop("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition);
    prop("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
         &ScrollRect::SetHorizontalNormalizedPosition);
    prop("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
         &ScrollRect::SetVerticalNormalizedPosition);
}

} // namespace Engine
