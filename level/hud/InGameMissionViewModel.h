#pragma once
// InGameMissionViewModel (binding source "InGameMissionViewModel"): the level's in-run missions
// and KPI values. What the HUD anchors hold so far: the component itself.
#include "databinding/BindableComponent.h"

class InGameMissionViewModel
    : public Engine::Cloneable<InGameMissionViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(InGameMissionViewModel)
    static constexpr const char* BindName = "InGameMissionViewModel";
    InGameMissionViewModel() = default;
    InGameMissionViewModel(const InGameMissionViewModel& other) : Cloneable(other) {}
};
