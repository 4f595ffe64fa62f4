/*
 * Passes each KPI report on to the registered containers, in order of registration, and keeps no
 * values itself.
 */
#include "level/flow/InGameKPIManager.h"

#include "level/flow/IKPIDataContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Corvane::Zandrel::KPIType;

InGameKPIManager& InGameKPIManager::Instance()
{
    static InGameKPIManager instance;
    return instance;
}

// Null and duplicates are ignored, so a container gets each report once. The list does not own its
// containers: one must unregister before it is destroyed.
void InGameKPIManager::RegisterContainer(IKPIDataContainer* container)
{
    if (!container) return;
    if (std::find(containerList.begin(), containerList.end(), container) == containerList.end())
        containerList.push_back(container);
}

void InGameKPIManager::UnRegisterContainer(IKPIDataContainer* container)
{
    std::erase(containerList, container);
}

void InGameKPIManager::UpdateKPIData(int32_t value, KPIType type)
{
    // A container must not register or unregister from inside this call, as the loop is walking
    // the list.
    for (IKPIDataContainer* container : containerList) container->UpdateKPIData(value, type);
}

void InGameKPIManager::UpdateKPIDataWithMax(int32_t value, KPIType type)
{
    for (IKPIDataContainer* container : containerList) container->UpdateKPIDataWithMax(value, type);
}

void InGameKPIManager::AddKPIData(int32_t value, KPIType type)
{
    for (IKPIDataContainer* container : containerList) container->AddKPIData(value, type);
}

int32_t InGameKPIManager::ToKPIValue(double value)
{
    // NaN fails both range checks below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // Clamps before casting: 3.9 gives 3, -3.9 gives -3, and 3e9 gives 2147483647.
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}
