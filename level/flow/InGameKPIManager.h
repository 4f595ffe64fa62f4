#pragma once
// InGameKPIManager: the one entry point for the KPI values gameplay reports during a run. Each
// report goes, unchanged and inside the caller's call, to every registered container in
// registration order; the manager stores no values. A report is a plain loop over the containers
// (several are posted every frame): no allocation, lookup or logging. With no container the report
// is dropped. Containers register themselves when they start and unregister before they go; the
// list holds them without owning them. Created on first use, kept for the process.
#include "gamedata/model/Enums.h"

#include <cstdint>
#include <vector>

class IKPIDataContainer;

class InGameKPIManager {
public:
    static InGameKPIManager& Instance();

    // Appends the container unless it is listed already.
    void RegisterContainer(IKPIDataContainer* container);
    // Removes it; nothing when it is not listed.
    void UnRegisterContainer(IKPIDataContainer* container);

    void UpdateKPIData(int32_t value, Corvane::Zandrel::KPIType type);
    void UpdateKPIDataWithMax(int32_t value, Corvane::Zandrel::KPIType type);
    void AddKPIData(int32_t value, Corvane::Zandrel::KPIType type);

    // A duration, score or time as a KPI value: truncated toward zero (2.9 gives 2, -0.5 gives 0),
    // held to the int range (NaN gives 0).
    static int32_t ToKPIValue(double value);

    const std::vector<IKPIDataContainer*>& ContainerList() const { return containerList; }

private:
    InGameKPIManager() = default;

    std::vector<IKPIDataContainer*> containerList;
};
