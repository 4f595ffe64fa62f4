#pragma once
// StartGamePropViewModel (binding source "StartGamePropViewModel"): the start-prop screen shown
// behind the level's start. What the level controller uses so far: applying the marked start
// power-ups when the run starts.
#include "databinding/BindableComponent.h"

class StartGamePropViewModel
    : public Engine::Cloneable<StartGamePropViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(StartGamePropViewModel)
    static constexpr const char* BindName = "StartGamePropViewModel";
    StartGamePropViewModel() = default;
    StartGamePropViewModel(const StartGamePropViewModel& other) : Cloneable(other) {}

    // Called once per level, on the first entry into the run.
    virtual void UsePowerUpOnGameStart() {}
};
