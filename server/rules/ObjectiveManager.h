#pragma once
// ObjectiveManager: the server's running objectives, in the order they were added. A post hands the
// event to every objective, then takes the completed ones out of the list and calls their OnComplete
// in list order, so no objective is removed while the list is walked. A post saves and pushes
// nothing: the rule that posts does. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class IObjective;

class ObjectiveManager {
public:
    // Raised after a post that completed at least one objective.
    Engine::Event<> ObjectiveStateChanged;

    void Reset();
    void AddObjective(std::shared_ptr<IObjective> objective);
    // Removes the first occurrence; false when absent (or null).
    bool RemoveObjective(const IObjective* objective);
    // The first objective whose Tag is that very object; null when none.
    std::shared_ptr<IObjective> FindWithTag(const void* tag) const;
    void PostEvent(KPIType type, int32_t value);

    const std::vector<std::shared_ptr<IObjective>>& Objectives() const { return objectiveList; }

private:
    std::vector<std::shared_ptr<IObjective>> objectiveList;
};

} // namespace Corvane::Zandrel
