#pragma once
// IAttributeModelOwner: the car an attribute model belongs to, as the model reads it when it is
// initialised. The player car and the enemy cars implement it on the model's object or one of its
// parents; the model looks it up there at InitAttribute.
#include <cstdint>

#include "level/combat/CarType.h"

namespace Corvane::Zandrel {

class IAttributeModelOwner {
public:
    virtual ~IAttributeModelOwner() = default;
    // The car's baseHealthPoint setting: its HP before the HealthPoint attribute.
    virtual int32_t BaseHealthPoint() const = 0;
    // The player car's base speed (its move settings' defaultMoveSpeed); enemy cars answer 0.
    virtual float DefaultMoveSpeed() const = 0;
    virtual Corvane::Zandrel::CarType CarType() const = 0;
};

} // namespace Corvane::Zandrel
