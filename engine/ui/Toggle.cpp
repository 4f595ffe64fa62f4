/*
 * Implements an on/off control and a group that keeps at most one of its toggles on as they
 * switch. A click, a submit or a setter ends in Toggle::Set, which consults the group; the group
 * answers by switching its other members off through their own Set. Toggles are registered only
 * while active and enabled, so a disabled one keeps its state but no longer counts in the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflection/Type.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::SetGraphic(Ref<Graphic> g)
{
    graphic_ = std::move(g);
    ShowGraphic();
}

void Toggle::SetGroup(Ref<ToggleGroup> g)
{
    // Leaves the old group before the reference is replaced. An inactive toggle is not registered
    // here; OnEnable does that later.
    if (group_) group_->UnregisterToggle(*this);
    group_ = std::move(g);
    if (group_ && isActiveAndEnabled()) {
        group_->RegisterToggle(*this);
        if (isOn_) group_->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify)
{
    if (isOn_ == on) return;
    // Stored before the group is consulted, since AnyTogglesOn and the nested Set calls of other
    // members read it. When B is switched on while A is on, A sees B on and may go off, and A's
    // event comes before B's.
    isOn_ = on;
    if (group_ && isActiveAndEnabled()) {
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            isOn_ = true;
            group_->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    // If the group forced the toggle back on, isOn_ differs from the request and no event is
    // raised.
    if (notify && isOn_ == on) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic()
{
    if (graphic_) graphic_->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&)
{
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (group_) {
        group_->RegisterToggle(*this);
        // Turns the other members off silently, so enabling an object raises no change events.
        if (isOn_) group_->NotifyToggleOn(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable()
{
    if (group_) group_->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void ToggleGroup::RegisterToggle(Toggle& t)
{
    // SetGroup and OnEnable can both register the same toggle; a second entry is refused.
    for (auto& r : toggles_)
        if (r.Get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(const Toggle& t)
{
    // Also sweeps out references that have become empty.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool notify)
{
    // Iterates over a copy, because listeners run inside the loop and may register or unregister
    // toggles.
    auto list = toggles_;
    for (auto& r : list) {
        if (!r || r.Get() == &t) continue;
        if (notify)
            r->SetIsOn(false);
        else
            r->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const
{
    std::vector<Ref<Toggle>> on;
    for (auto& r : toggles_)
        if (r && r->isOn()) on.push_back(r);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    bool keep = allowSwitchOff;
    // Without this, Set would turn the last toggle that is on straight back on. The previous
    // setting is restored after the loop.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list) {
        if (!r) continue;
        if (notify)
            r->SetIsOn(false);
        else
            r->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

ZANDREL_REFLECT(Toggle, Selectable)
{
    setting("graphic", &Toggle::graphic, &Toggle::SetGraphic);
    setting("group", &Toggle::group, &Toggle::SetGroup);
    setting("isOn", &Toggle::isOn, &Toggle::SetIsOn);
}
ZANDREL_REFLECT(ToggleGroup, Behaviour)
{
    setting("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

} // namespace Engine
