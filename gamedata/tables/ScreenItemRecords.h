#pragma once
// Records that screen item models build on but that no table of this game loads: battle rewards,
// collect-mission groups, the car's partial parts and player levels. They read and write through the
// record reader like every table record.
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableColumns.h"

namespace Corvane::Zandrel {

struct BattleRewardData {
    int32_t IntItemID = 0;
    int32_t RequireScore = 0;
    std::string RewardDescription;
    std::string RewardIconName;
    Corvane::Zandrel::Reward Reward;
};
ZANDREL_RECORD(BattleRewardData, (IntItemID)(RequireScore)(RewardDescription)(RewardIconName)(Reward))

struct CollectMissionGroupData {
    int32_t GroupIntID = 0;
    std::string GroupIconName;
    std::string DropModelName;
    int32_t InitLevel = 0;
    int32_t MaxLevel = 0;
    ListDataColumn<int32_t> MissionIDs; // mission id by group level
};
ZANDREL_RECORD(CollectMissionGroupData, (GroupIntID)(GroupIconName)(DropModelName)(InitLevel)(MaxLevel)(MissionIDs))

struct MasterPartialItemData {
    std::string ItemID;
    MasterPartialCategory Category = MasterPartialCategory::ForntCannon;
    std::string ItemName;
    std::string ItemIcon;
    int32_t MaxLevel = 0;
    int32_t MaxStarLevel = 0;
    std::string AbilityAttribute;
    ListDataColumn<int32_t> AbilityValues;        // ability by level
    ObjectListDataColumn<Payment> CurrencyColumn; // upgrade price by level
    std::vector<std::string> AssetName;           // model by star level
    ListDataColumn<int32_t> NeedStarLevels;       // star level needed by level
    ObjectListDataColumn<Payment> StarPaymentColumn;
    ObjectListDataColumn<std::string> InGameAssetNames;
};
ZANDREL_RECORD(
    MasterPartialItemData,
    (ItemID)(Category)(ItemName)(ItemIcon)(MaxLevel)(MaxStarLevel)(AbilityAttribute)(AbilityValues)(CurrencyColumn)(AssetName)(NeedStarLevels)(StarPaymentColumn)(InGameAssetNames))

struct PlayerLevelData {
    int32_t Level = 0;
    int32_t Experience = 0; // needed for the next level
    std::vector<Reward> Rewards;
    std::vector<Reward> VIPRewards;
    int32_t TotalExp = 0;
};
ZANDREL_RECORD(PlayerLevelData, (Level)(Experience)(Rewards)(VIPRewards)(TotalExp))

} // namespace Corvane::Zandrel
