#pragma once
// AiNavBrain: the lane brain of a computer-driven car. What the enemy car uses of it so far:
// switching the set of road coverages it draws from when the car changes behaviour.
// IAiNavBrainControItem is what the brain asks of the car that carries it.
#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"

// The behaviour a coverage set belongs to.
ZANDREL_ENUM(RoadCoverageConfigEnum, int32_t, (Against, 0)(SpecialAttack, 1))

class IAiNavBrainControItem {
public:
    ZANDREL_TYPE(IAiNavBrainControItem)
    virtual ~IAiNavBrainControItem() = default;
    // Whether the brain may steer the car now.
    virtual bool NavEnable() const = 0;
};

class AiNavBrain : public Engine::Cloneable<AiNavBrain, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AiNavBrain)

    // The behaviour whose coverage set is in use.
    RoadCoverageConfigEnum curRoadCoverageConfigEnum = RoadCoverageConfigEnum::Against;

    // Switches to the coverage set of that behaviour.
    virtual void UpdateRoadCoverageFavoring(RoadCoverageConfigEnum config) { curRoadCoverageConfigEnum = config; }
};
