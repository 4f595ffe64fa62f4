#pragma once
// IDamageable: everything a hit can reach (the player car, enemy cars). The target alone decides
// what a record does to it.
#include <memory>

#include "engine/reflection/IReflectable.h"

class DamageArgs;

class IDamageable {
public:
    ZANDREL_TYPE(IDamageable)
    virtual ~IDamageable() = default;
    // True when the target took the hit; false when it refused it (invulnerable, dead, protected
    // or between its own damage intervals).
    virtual bool Damage(std::shared_ptr<DamageArgs> args) = 0;
};
