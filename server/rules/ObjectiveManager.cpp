/*
 * Keeps the list of active objectives, feeds each KPI event to them and retires those that report
 * completion. Objectives are shared, so one taken off the list lives on while somebody holds it.
 */
#include "server/rules/ObjectiveManager.h"

#include <algorithm>

#include "server/rules/IObjective.h"

namespace Corvane::Zandrel {

void ObjectiveManager::Reset()
{
    objectiveList.clear();
}

void ObjectiveManager::AddObjective(std::shared_ptr<IObjective> objective)
{
    objectiveList.push_back(std::move(objective));
}

bool ObjectiveManager::RemoveObjective(const IObjective* objective)
{
    if (!objective) return false;
    const auto it = std::find_if(objectiveList.begin(), objectiveList.end(),
                                 [objective](const auto& o) { return o.get() == objective; });
    if (it == objectiveList.end()) return false;
    objectiveList.erase(it);
    return true;
}

std::shared_ptr<IObjective> ObjectiveManager::FindWithTag(const void* tag) const
{
    for (const auto& objective : objectiveList)
        if (objective->Tag() == tag) return objective;
    return nullptr;
}

void ObjectiveManager::PostEvent(KPIType type, int32_t value)
{
    // Every objective sees the event and is tested, whatever its type; the finished list is made on
    // the first completion only.
    std::unique_ptr<std::vector<std::shared_ptr<IObjective>>> finished;
    // The loop runs over a copy, so an objective that changes the list while receiving an event
    // can not invalidate the iteration.
    const auto snapshot = objectiveList;
    for (const auto& objective : snapshot) {
        objective->ReceiveEvent(type, value);
        if (!objective->Completed()) continue;
        if (!finished) finished = std::make_unique<std::vector<std::shared_ptr<IObjective>>>();
        finished->push_back(objective);
    }
    if (!finished) return;
    // All finished ones leave the list before the first OnComplete, so a handler that posts
    // another event or adds objectives can not complete them twice.
    for (const auto& objective : *finished) RemoveObjective(objective.get());
    for (const auto& objective : *finished) objective->OnComplete();
    ObjectiveStateChanged.Raise();
}

} // namespace Corvane::Zandrel
