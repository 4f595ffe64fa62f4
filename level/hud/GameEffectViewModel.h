#pragma once
// GameEffectViewModel (binding source "GameEffectViewModel"): turns every hurt of the player car
// into one firing of PlayerBeInjuredTrigger, for the HUD's hurt effect.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"

#include <memory>

namespace Corvane::DataBinding {
class AnimatorTrigger;
}

class GameEffectViewModel : public Engine::Cloneable<GameEffectViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameEffectViewModel)
    static constexpr const char* BindName = "GameEffectViewModel";

    GameEffectViewModel();
    GameEffectViewModel(const GameEffectViewModel& other);
    ~GameEffectViewModel() override;

    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& PlayerBeInjuredTrigger() const
    {
        return playerBeInjuredTrigger;
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> playerBeInjuredTrigger;
    Engine::Subscription playerBeInjured;
};
