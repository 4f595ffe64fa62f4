#pragma once
// Toggle: isOn flips on a click; onValueChanged carries the new value (not raised for an unchanged
// value or by SetIsOnWithoutNotify). graphic (the check mark) is shown while on (alpha 1 / 0).
// A ToggleGroup keeps at most one of its toggles on (none only with allowSwitchOff): turning one on
// turns the others off, and a click cannot turn the last one off.
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    ZANDREL_OBJECT(Toggle)
    Toggle() = default;
    Toggle(const Toggle& o) : Cloneable(o), isOn_(o.isOn_), graphic_(o.graphic_), group_(o.group_) {}

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    const Ref<Graphic>& graphic() const { return graphic_; }
    void SetGraphic(Ref<Graphic> g);
    const Ref<ToggleGroup>& group() const { return group_; }
    void SetGroup(Ref<ToggleGroup> g);
    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Cloneable<ToggleGroup, MonoBehaviour> {
public:
    ZANDREL_OBJECT(ToggleGroup)
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(const Toggle& t);
    void NotifyToggleOn(Toggle& t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace Engine
