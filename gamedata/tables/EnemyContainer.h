#pragma once
// Table "Client/Enemy": the enemy kinds (by name) and their attribute rows.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/AttributeUpgradeData.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct EnemyData {
    std::string Name; // the enemy kind, the key
    std::string Desc;
    std::vector<std::string> AttributeItemIDs; // ids of AttributeUpgradeData rows
};
ZANDREL_RECORD(EnemyData, (Name)(Desc)(AttributeItemIDs))

struct EnemyContainer {
    std::vector<EnemyData> EnemyItems;
    std::vector<AttributeUpgradeData> EnemyAttributeItems;
};
ZANDREL_RECORD(EnemyContainer, (EnemyItems)(EnemyAttributeItems))

struct EnemyTable {
    using Container = EnemyContainer;
    static constexpr const char* Path = "Client/Enemy";
    std::shared_ptr<EnemyContainer> table;
    RecordIndex<std::string, EnemyData> enemyDataDic;
    RecordIndex<std::string, AttributeUpgradeData> enemyAttributeUpgradeDic;

    bool Build(std::shared_ptr<EnemyContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
