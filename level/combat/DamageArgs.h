#pragma once
// DamageArgs: the record every hit carries to its target (an IDamageable), with the kind of attack
// and the hit effect variant. Held by std::shared_ptr: a hit box or launcher owns its template
// record and delivers clones, so a target may keep the record it receives.
#include <memory>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class GameObject;
}

// How the target reads a hit; the target alone turns it into lost HP or death.
ZANDREL_ENUM(GenericAttackType, int32_t,
             (None, 0)(ImpactAttack, 1)(EnemyBombAttack, 2)(BulletAttack, 3)(MissileAttack, 4)(FixedHpRatioAttack,
                                                                                               5)(BlastCarBomb,
                                                                                                  6)(KnockOutBlast, 7))

// The hit effect variant: Bomb makes a surviving enemy car play its bomb hit particle.
ZANDREL_ENUM(AdditionalEffect, int32_t, (None, 0)(Bomb, 1))

class DamageArgs : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(DamageArgs)

    // The bullet's own damage is used unchanged (the launcher's damage is not added).
    bool useFixedDamage = false;
    // The amount of damage; for FixedHpRatioAttack against the player car, the fraction of its
    // maximum HP.
    float damagePoint = 0;
    // The object credited with the hit (the owner of the launcher, the player car for its blasts).
    Engine::Ref<Engine::GameObject> sender;
    // The object that carried the threat.
    Engine::Ref<Engine::GameObject> owerObject;
    GenericAttackType attackType = GenericAttackType::None;
    AdditionalEffect additionalEffect = AdditionalEffect::None;
    // World position of the hit box when the record was delivered.
    Engine::Vector3 damageBoxPosition;

    // A new record with every field copied; the object references are shared.
    std::shared_ptr<DamageArgs> Clone() const;
};
