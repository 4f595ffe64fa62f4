#include "level/player/PlayerController.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "level/road/LaneLocomotion.h"
#include "level/road/LaneSwitchTrigger.h"

namespace {
Engine::Ref<PlayerController>& StoredInstance()
{
    static Engine::Ref<PlayerController> instance;
    return instance;
}
} // namespace

Engine::Ref<PlayerController> PlayerController::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<PlayerController>();
    if (!stored) Engine::Debug::Log("Can not find PlayerController instance");
    return stored;
}

Engine::Ref<PlayerController> PlayerController::Find()
{
    auto& stored = StoredInstance();
    if (!stored) stored = Engine::Object::FindObjectOfType<PlayerController>();
    return stored;
}

Engine::Ref<LaneLocomotion> PlayerController::Locomotion() const
{
    return locomotion;
}

void PlayerController::OverrideLaneSwitch(const Engine::Ref<LaneSwitchTrigger>& /*trigger*/,
                                          const Engine::Ref<LaneSegment>& /*laneSegment*/,
                                          LaneSegment::SegmentType /*type*/)
{
}

void PlayerController::Awake()
{
    StoredInstance() = Engine::Ref<PlayerController>(this);
}

void PlayerController::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
