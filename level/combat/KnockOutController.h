#pragma once
// Knock-outs throw a road obstacle or an enemy car out of the player car's way without the
// ordinary damage rules. KnockOutEffect is a knock-out volume the player car switches on; when a
// collider tagged "Block", "Enemy" or "Slope" whose object has a KnockOutController enters it, the
// controller is knocked out with the volume's settings. Obstacles are always blown up: they fly
// away from the player car at blowUpSpeed plus the player car's speed, at the curve's height, and
// go back to the pool after duration seconds (once per life). An enemy car is blown up or blasted
// as the volume says: a blast activates the volume's hit box, which then kills through the damage
// rules with the player car as sender. Knocking out a living enemy car counts as the player's kill
// for the KPIs (SlopeOnGroundKillCar first for a slope-landing volume); a blow-up kills nothing.
#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine
class AttackBox;
class EnemyCar;

ZANDREL_ENUM(KnockOutEffectType, int32_t,
             (None, 0)(ReviveKnockOut, 1)(ReviveProtectKnockOut, 2)(SprintKnockOut, 3)(SlopOnGroundKnockOut, 4))

class KnockOutEffect : public Engine::Cloneable<KnockOutEffect, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(KnockOutEffect)
    ZANDREL_NESTED_ENUM(KnockOutType, int32_t, (Blast, 0)(BlowUp, 1))

    KnockOutEffect();
    KnockOutEffect(const KnockOutEffect& other);
    ~KnockOutEffect() override;

    KnockOutEffectType effectType = KnockOutEffectType::None;
    // What the volume does to enemy cars.
    KnockOutType knockOutType = KnockOutType::Blast;
    // Seconds a blown-up object flies before it goes back to the pool.
    float duration = 0.0f;
    // Height above the start over the seconds of the flight.
    Engine::AnimationCurve blowUpYAxisCurve;
    // Speed away from the player car, on top of the player car's own.
    float blowUpSpeed = 0.0f;
    Engine::Ref<AttackBox> blastAttackBox;

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

class KnockOutController : public Engine::Cloneable<KnockOutController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(KnockOutController)

    KnockOutController();
    KnockOutController(const KnockOutController& other);
    ~KnockOutController() override;

    // The car on the same object; none for an obstacle.
    Engine::Ref<EnemyCar> enemyCar;

    // Run-time state of a blow-up.
    bool enableKnockOut = false;
    float timer = 0.0f;
    Engine::Vector3 rotateSpeed;
    Engine::Vector3 prePos;
    Engine::Ref<KnockOutEffect> senderEffect;

    // Knocks the object out with the volume's settings (sender and effectType are not read).
    virtual void DoKnockOut(const Engine::Ref<Engine::GameObject>& sender, KnockOutEffectType effectType,
                            const Engine::Ref<KnockOutEffect>& knockOutEffect);
    // The car kind's kill KPI, then KillAnyCar (no vibration).
    void SendDeadInGameKPIData();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void BlowUp();
    void Blast();
    bool LivingCar() const;
};
