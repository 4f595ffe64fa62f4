#pragma once
// Blasts: area damage. BlastBulletControl splashes half of its bullet's hit damage over its blast
// area on every hit the bullet delivers; BlastCarBombControl blows up its car's surroundings when
// the car dies. Both queue their blast with the scene's BlastManager, which delivers at most one
// queued blast per frame, oldest first: each object of the area as it was at the explosion that
// still exists and is active in the hierarchy gets the blast's record through the IDamageable on
// that object itself (objects without one are passed over; refusals are not looked at).
//
// Both sources track their area from their sensor's enter and exit events and start each enable
// with an empty area. BlastManager is a scene singleton: stored when created, forgotten when
// disabled.
#include <deque>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine
class BulletBase;
class DamageArgs;
class EnemyCar;
class SensorController;

class BlastManager : public Engine::Cloneable<BlastManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(BlastManager)

    struct PendingBlastInfo {
        std::shared_ptr<DamageArgs> senderDamageArgs;
        std::vector<Engine::Ref<Engine::GameObject>> blastItems;
    };

    // The stored instance, else the one in the scene; none logs "Can not find BlastManager instance".
    static Engine::Ref<BlastManager> Instance();

    std::deque<PendingBlastInfo> pendingBlastItemsQueue;

    // Queues a blast of a copy of items with a clone of damageArgs.
    void AddPendingBalstItems(const std::vector<Engine::Ref<Engine::GameObject>>& items, const DamageArgs& damageArgs);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
};

// A blast source: a template record and the area its sensor reports (each object once; emptied on
// every enable). Queue hands the area as it is now to the BlastManager with a record.
class BlastControl : public Engine::MonoBehaviour {
public:
    ZANDREL_OBJECT(BlastControl)

    BlastControl();
    BlastControl(const BlastControl&) = delete;
    ~BlastControl() override;
    // A copy gets a damage record of its own (the blast writes its sender and point).
    void OnCopiedFrom(const BlastControl& original);

    std::shared_ptr<DamageArgs> blastDamage;
    Engine::Ref<SensorController> blastSensor;

    const std::vector<Engine::Ref<Engine::GameObject>>& InBlastRangeList() const { return inBlastRangeList; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    // Follows the sensor's enter and exit events.
    void TrackArea();
    void Queue(const DamageArgs& record) const;

private:
    std::vector<Engine::Ref<Engine::GameObject>> inBlastRangeList;
    Engine::Subscription enter;
    Engine::Subscription exit;
};

// Splashes half of the bullet's hit damage (its hit box's record at that moment) on each hit.
class BlastBulletControl : public Engine::Cloneable<BlastBulletControl, BlastControl> {
public:
    ZANDREL_OBJECT(BlastBulletControl)

    Engine::Ref<BulletBase> ownerBullet;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTargetAttacked(BulletBase& bullet);

    Engine::Subscription attacked;
};

// Blasts its record when ownerCar dies.
class BlastCarBombControl : public Engine::Cloneable<BlastCarBombControl, BlastControl> {
public:
    ZANDREL_OBJECT(BlastCarBombControl)

    Engine::Ref<EnemyCar> ownerCar;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription dead;
};
