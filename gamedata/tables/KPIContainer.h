#pragma once
// Table "Common/KPIConfig": how each counted event is accumulated and when a target counts as met.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct KPIConfig {
    KPIType Type = KPIType::None;
    KPIValueOperation Operation = KPIValueOperation::Add;
    KPICompleteFunction Function = KPICompleteFunction::Never;
    KPICategory Category = KPICategory::Game;
    KPIType RelatedType = KPIType::None; // None when there is none
    std::string Description;
};
ZANDREL_RECORD(KPIConfig, (Type)(Operation)(Function)(Category)(RelatedType)(Description))

struct KPIContainer {
    std::vector<KPIConfig> Configs;
};
ZANDREL_RECORD(KPIContainer, (Configs))

struct KPITable {
    using Container = KPIContainer;
    static constexpr const char* Path = "Common/KPIConfig";
    std::shared_ptr<KPIContainer> table;
    RecordIndex<KPIType, KPIConfig> kpiConfigDictionary;
    // RelatedType -> Type of the record that names it (related types of None are skipped).
    TableIndex<KPIType, KPIType> KpiAccumulativeTypeToKpiTypeDictionary;

    bool Build(std::shared_ptr<KPIContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
