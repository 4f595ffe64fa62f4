#pragma once
// ShieldEffect: a shield held by the player car. While it runs the car's shieldEffect names it and
// its glow shows; the car hands it one hit (HandleDamage): the glow goes, the broken particles play
// and the shield ends delayBrokenTime seconds later, while the car stays invincible for
// invicinbleTime seconds. A second shield adds its time to the running one (at most 999 s) and
// makes a broken shield whole again. An ended shield is no longer the car's.
#include "level/items/BaseEffect.h"

namespace Engine {
class GameObject;
}

class ShieldEffect : public Engine::Cloneable<ShieldEffect, BaseEffect>, public IEffectCombinable {
public:
    ZANDREL_OBJECT(ShieldEffect)

    static constexpr float MaxDuration = 999.0f;

    ShieldEffect() = default;
    ShieldEffect(const ShieldEffect& other);

    float delayBrokenTime = 0.0f;
    float invicinbleTime = 0.0f;
    Engine::Ref<Engine::GameObject> glowFx;
    Engine::Ref<Engine::ParticleSystem> brokenFx;

    // The hit the car let the shield absorb.
    virtual void HandleDamage();

    void OnAddEffect() override;
    void OnRemoveEffect() override;
    bool CombineEffect(BaseEffect& other) override;

private:
    void HoldOnCar();
};
