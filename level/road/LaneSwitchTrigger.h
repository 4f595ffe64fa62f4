#pragma once
// LaneSwitchTrigger: while the player car is inside its sensor, the car's mover may not switch
// lanes on the sides that `overrideType` names. The player car installs the source of its mover
// with SetPlayerLocomotionSource.
#include "core/scene/SensorController.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/road/LaneSegment.h"

#include <functional>

class LaneLocomotion;

class LaneSwitchTrigger : public Engine::Cloneable<LaneSwitchTrigger, Engine::MonoBehaviour> {
public:
    using SegmentType = LaneSegment::SegmentType;
    using LocomotionSource = std::function<Engine::Ref<LaneLocomotion>()>;

    LaneSwitchTrigger() = default;
    LaneSwitchTrigger(const LaneSwitchTrigger&) = delete;
    void CopySettingsFrom(const LaneSwitchTrigger& other);

    SegmentType overrideType = SegmentType::None;
    Engine::Ref<SensorController> lockSwitchSensor;
    bool savedOverrideType = false;
    SegmentType savedType = SegmentType::None;

    // Locks the player car's mover on the sides of overrideType; ResumeSwitch unlocks it.
    void LockSwitch(Engine::Collider& collider);
    void ResumeSwitch(Engine::Collider& collider);

    // Where the player car's mover comes from (the player car sets it; empty clears it).
    // Until the player car exists: it gives way to a direct read of PlayerController::Locomotion()
    // when the car lands.
    static void SetPlayerLocomotionSource(LocomotionSource source);
    static Engine::Ref<LaneLocomotion> PlayerLocomotion();

protected:
    void OnEnable() override;
    void Start() override;

private:
    Engine::SubscriptionSet sensorSubs_;
};
