#pragma once
// AttackBox: a trigger hit box. When a collider of one of targetTags enters the box's trigger, or
// stays in it, the box clones its template record, stamps its world position into the clone and
// hands it to the receiver's IDamageable (the collider's body's object, else the collider's own).
// Per-collider protection keeps a target from being hit again until its entry has aged past
// persistentProtectTime seconds of scaled time; effectOnce allows one delivery per enable.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"

class DamageArgs;

class AttackBox : public Engine::Cloneable<AttackBox, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AttackBox)

    // One protected target: the collider that was hit and the scaled seconds since the hit.
    struct CheckConfig {
        Engine::Ref<Engine::Collider> target;
        float timer = 0;
    };

    AttackBox();
    AttackBox(const AttackBox&) = delete;
    ~AttackBox() override;
    // A copy gets a damage record of its own: bullets and launchers overwrite its damagePoint and sender.
    void OnCopiedFrom(const AttackBox& original);

    // A contact counts only with a collider carrying one of these tags.
    std::vector<std::string> targetTags;
    // The template record (a zero record until the template sets one); bullets and launchers
    // overwrite its damagePoint and sender.
    std::shared_ptr<DamageArgs> damage;
    // After the first delivery nothing more is delivered until the box is enabled again.
    bool effectOnce = false;
    // Per-target re-hit protection.
    bool enableTargetCheck = true;
    // Seconds (scaled) a hit collider stays protected from this box.
    float persistentProtectTime = 0.1f;
    // Drawing the box in an editor; kept as a setting, there is nothing to draw here.
    bool showGizmos = false;
    // Logs every contact.
    bool enableDebug = false;

    // Raised with the hit collider's object after each delivery, taken or refused.
    Engine::Event<Engine::GameObject&> DamageEvent;

    // Run-time state.
    Engine::Ref<Engine::Collider> collider;
    bool hasAttacked = false;
    std::vector<CheckConfig> enemyCheckList;
    std::vector<size_t> removeList;

    // false deactivates the box's object; true activates it and wakes the body on it, so that a
    // resting body reports contacts at once (an animation event).
    void SetEnable(bool enable);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

private:
    void Deliver(Engine::Collider& other);
    bool IsProtected(const Engine::Collider& other) const;
};
