/*
 * Turns a sensor's enter and exit events into writes to `triggerOverrideControl` on the player's
 * mover, which is looked up at each event, so no reference to it is kept here.
 */
#include "level/road/LaneSwitchTrigger.h"

#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"
#include "level/road/LaneLocomotion.h"

ZANDREL_REFLECT(LaneSwitchTrigger, Engine::MonoBehaviour)
{
    setting("overrideType", &LaneSwitchTrigger::overrideType);
    setting("lockSwitchSensor", &LaneSwitchTrigger::lockSwitchSensor);
}

namespace {
Engine::Ref<LaneLocomotion> PlayerLocomotion()
{
    auto player = PlayerController::Find();
    return player ? player->Locomotion() : Engine::Ref<LaneLocomotion>();
}
} // namespace

void LaneSwitchTrigger::OnEnable()
{
    if (!savedOverrideType) {
        savedType = overrideType;
        savedOverrideType = true;
    } else {
        // A later enable drops whatever type was written since and goes back to the one saved
        // first.
        overrideType = savedType;
    }
}

void LaneSwitchTrigger::Start()
{
    if (!lockSwitchSensor) return;
    sensorSubs_ += lockSwitchSensor->TriggerEnter.Subscribe([this](Engine::Collider& c) { LockSwitch(c); });
    sensorSubs_ += lockSwitchSensor->TriggerExit.Subscribe([this](Engine::Collider& c) { ResumeSwitch(c); });
}

void LaneSwitchTrigger::LockSwitch(Engine::Collider& /*collider*/)
{
    // The type is read when the sensor fires, so a change made after Start counts from the next
    // entry.
    if (auto mover = PlayerLocomotion()) mover->triggerOverrideControl = overrideType;
}

void LaneSwitchTrigger::ResumeSwitch(Engine::Collider& /*collider*/)
{
    if (auto mover = PlayerLocomotion()) mover->triggerOverrideControl = SegmentType::None;
}
