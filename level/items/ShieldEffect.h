#pragma once
// ShieldEffect: a shield held by the player car; it absorbs one hit (HandleDamage).
#include <memory>

class ShieldEffect {
public:
    virtual ~ShieldEffect() = default;
    // Seconds of invincibility after the absorbed hit.
    float invicinbleTime = 0.0f;
    // The shield absorbs one hit.
    virtual void HandleDamage() {}
};
