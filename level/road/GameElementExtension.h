#pragma once
// GameElementExtension: lane-switch overrides attached to a road point, handed to the player car
// when the point is consumed while spawning is disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/road/LaneSegment.h"
#include "level/road/LaneSwitchTrigger.h"

#include <vector>

class GameElementExtension : public Engine::Cloneable<GameElementExtension, Engine::MonoBehaviour> {
public:
    struct LaneSwitchItem {
        Engine::Ref<LaneSegment> overrideSegment;
        Engine::Ref<LaneSwitchTrigger> overrideLaneSwitch;
        LaneSegment::SegmentType overrideType = LaneSegment::SegmentType::None;
    };
    std::vector<LaneSwitchItem> laneSwitchItems;
};
