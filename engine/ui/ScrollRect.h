#pragma once
// ScrollRect: moves its content inside its viewport by drags (on it or on anything below it that
// does not take the drag itself), along the enabled axes.
//   movementType  Unrestricted; Elastic (the content may be pulled past an end, with growing
//                 resistance, and springs back within `elasticity` seconds when let go); Clamped
//                 (the content never leaves the viewport: dragging past an end stops there);
//   inertia       after a drag the content keeps moving and slows by decelerationRate per second;
//   normalizedPosition (and its two axes): 0 = the content's left / bottom edge at the viewport's,
//                 1 = its right / top edge at the viewport's; a content smaller than the viewport
//                 reads 0 (1 when it sits past the start).
// The movement runs in LateUpdate on real time. onValueChanged carries normalizedPosition, raised
// in LateUpdate when the content, its size or the viewport changed since the last one (none for
// an unchanged value). Scrollbars, when set, follow the position and drive it.
// The drag handlers are virtual so that derived scroll views add their own steps.
#include "engine/reflection/Enum.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Scrollbar;

class ScrollRect : public Cloneable<ScrollRect, MonoBehaviour>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ZANDREL_OBJECT(ScrollRect)
    ZANDREL_NESTED_ENUM(MovementType, int32_t, (Unrestricted, 0)(Elastic, 1)(Clamped, 2))
    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

    Ref<RectTransform> content;
    // The visible area (its own rect when not set).
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    const Ref<Scrollbar>& horizontalScrollbar() const { return hBar_; }
    void SetHorizontalScrollbar(Ref<Scrollbar> s);
    const Ref<Scrollbar>& verticalScrollbar() const { return vBar_; }
    void SetVerticalScrollbar(Ref<Scrollbar> s);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v)
    {
        SetNormalizedPositionOnAxis(v.x, 0);
        SetNormalizedPositionOnAxis(v.y, 1);
    }
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    RectTransform& viewRect() const;

    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void SetContentAnchoredPosition(Vector2 position);
    // The offset that brings the content back inside the view after moving it by delta.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds() const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdateScrollbars();
    float RubberDelta(float overStretching, float viewSize) const;

    Ref<Scrollbar> hBar_, vBar_;
    Subscription hBarSub_, vBarSub_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    mutable Box viewBounds_, contentBounds_;
    Box prevView_, prevContent_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    bool updatingBars_ = false;
};

} // namespace Engine
