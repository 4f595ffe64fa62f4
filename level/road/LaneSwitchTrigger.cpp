#include "level/road/LaneSwitchTrigger.h"

#include "level/road/LaneLocomotion.h"

#include <utility>

namespace {
LaneSwitchTrigger::LocomotionSource& Source()
{
    static LaneSwitchTrigger::LocomotionSource source;
    return source;
}
} // namespace

void LaneSwitchTrigger::CopySettingsFrom(const LaneSwitchTrigger& other)
{
    overrideType = other.overrideType;
    lockSwitchSensor = other.lockSwitchSensor;
    savedOverrideType = other.savedOverrideType;
    savedType = other.savedType;
}

void LaneSwitchTrigger::OnEnable()
{
    if (!savedOverrideType) {
        savedType = overrideType;
        savedOverrideType = true;
    } else {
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
    if (auto mover = PlayerLocomotion()) mover->triggerOverrideControl = overrideType;
}

void LaneSwitchTrigger::ResumeSwitch(Engine::Collider& /*collider*/)
{
    if (auto mover = PlayerLocomotion()) mover->triggerOverrideControl = SegmentType::None;
}

void LaneSwitchTrigger::SetPlayerLocomotionSource(LocomotionSource source)
{
    Source() = std::move(source);
}

Engine::Ref<LaneLocomotion> LaneSwitchTrigger::PlayerLocomotion()
{
    return Source() ? Source()() : Engine::Ref<LaneLocomotion>();
}
