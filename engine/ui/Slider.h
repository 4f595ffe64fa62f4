#pragma once
// Slider: value in [minValue, maxValue] (whole numbers when wholeNumbers), normalizedValue in 0..1,
// onValueChanged on every change (none for an unchanged value or SetValueWithoutNotify). The fill
// rect's anchors span from the start to the value and the handle's anchors sit at it, along the
// direction. A press or drag on it sets the value from the pointer's place in its rect (the
// handle's rect when present, else its own).
#include "engine/reflection/Enum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ZANDREL_OBJECT(Slider)
    ZANDREL_NESTED_ENUM(Direction, int32_t, (LeftToRight, 0)(RightToLeft, 1)(BottomToTop, 2)(TopToBottom, 3))
    Slider() = default;
    Slider(const Slider& o)
        : Cloneable(o), minValue_(o.minValue_), maxValue_(o.maxValue_), value_(o.value_),
          wholeNumbers_(o.wholeNumbers_), direction_(o.direction_), fillRect_(o.fillRect_), handleRect_(o.handleRect_)
    {
    }

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool w);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    const Ref<RectTransform>& fillRect() const { return fillRect_; }
    void SetFillRect(Ref<RectTransform> r);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void SetHandleRect(Ref<RectTransform> r);
    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

} // namespace Engine
