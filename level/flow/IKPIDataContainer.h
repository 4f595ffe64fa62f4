#pragma once
// IKPIDataContainer: a receiver of the level's KPI reports (value first, KPI type second).
#include "gamedata/model/Enums.h"

#include <cstdint>

class IKPIDataContainer {
public:
    virtual ~IKPIDataContainer() = default;
    // The KPI now has this value.
    virtual void UpdateKPIData(int32_t value, Corvane::Zandrel::KPIType type) = 0;
    // The KPI has reached this value: keep the highest seen.
    virtual void UpdateKPIDataWithMax(int32_t value, Corvane::Zandrel::KPIType type) = 0;
    // Add this amount to the KPI.
    virtual void AddKPIData(int32_t value, Corvane::Zandrel::KPIType type) = 0;
};
