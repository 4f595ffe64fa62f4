#pragma once
// PlayerController: the player car. What the road reads of it so far: its road distance from the
// start of the chunk it is in (re-based by the road on every chunk entry), its dead state, its lane
// mover, and the lane-switch overrides handed over by road points.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/road/LaneLocomotion.h"
#include "level/road/LaneSegment.h"

class LaneLocomotion;
class LaneSwitchTrigger;

class PlayerController : public Engine::Cloneable<PlayerController, Engine::MonoBehaviour> {
public:
    // The stored live component, else the one in the scene; none logs
    // "Can not find PlayerController instance".
    static Engine::Ref<PlayerController> Instance();
    // The same without the log line (for per-frame reads where no car is a normal state).
    static Engine::Ref<PlayerController> Find();

    float calculatedDistance = 0.0f;
    bool inDeadState = false;
    Engine::Ref<LaneLocomotion> locomotion;

    bool InDeadState() const { return inDeadState; }
    Engine::Ref<LaneLocomotion> Locomotion() const;
    // Accepts a lane-switch override; changes nothing.
    void OverrideLaneSwitch(const Engine::Ref<LaneSwitchTrigger>& trigger, const Engine::Ref<LaneSegment>& laneSegment,
                            LaneSegment::SegmentType type);

protected:
    void Awake() override;
    void OnDisable() override;
};
