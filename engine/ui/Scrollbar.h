#pragma once
// Scrollbar: value in 0..1 (snapped to numberOfSteps when above 1), size in 0..1 (the handle's
// share of the track), onValueChanged on every change. The handle's anchors cover
// [value x (1 - size), that + size] along the direction. Dragging the handle moves the value by the
// pointer's movement over the track's free length.
#include "engine/reflection/Enum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Scrollbar : public Cloneable<Scrollbar, Selectable>,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    ZANDREL_OBJECT(Scrollbar)
    ZANDREL_NESTED_ENUM(Direction, int32_t, (LeftToRight, 0)(RightToLeft, 1)(BottomToTop, 2)(TopToBottom, 3))
    Scrollbar() = default;
    Scrollbar(const Scrollbar& o)
        : Cloneable(o), value_(o.value_), size_(o.size_), steps_(o.steps_), direction_(o.direction_),
          handleRect_(o.handleRect_)
    {
    }

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    int32_t numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int32_t n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void SetHandleRect(Ref<RectTransform> r);
    Event<float> onValueChanged;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool Vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    float value_ = 0.0f;
    float size_ = 0.2f;
    int32_t steps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handleRect_;
    Vector2 dragStartLocal_;
    float dragStartValue_ = 0.0f;
};

} // namespace Engine
