#pragma once
// LaneSwitchTrigger: while the player car is inside its sensor, the car's mover may not switch
// lanes on the sides that `overrideType` names (the mover of PlayerController; nothing without
// a player car or mover).
#include "core/scene/SensorController.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/road/LaneSegment.h"

class LaneLocomotion;

class LaneSwitchTrigger : public Engine::Cloneable<LaneSwitchTrigger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LaneSwitchTrigger)
    using SegmentType = LaneSegment::SegmentType;

    LaneSwitchTrigger() = default;
    LaneSwitchTrigger(const LaneSwitchTrigger&) = delete;

    SegmentType overrideType = SegmentType::None;
    Engine::Ref<SensorController> lockSwitchSensor;
    bool savedOverrideType = false;
    SegmentType savedType = SegmentType::None;

    // Locks the player car's mover on the sides of overrideType; ResumeSwitch unlocks it.
    void LockSwitch(Engine::Collider& collider);
    void ResumeSwitch(Engine::Collider& collider);

protected:
    void OnEnable() override;
    void Start() override;

private:
    Engine::SubscriptionSet sensorSubs_;
};
