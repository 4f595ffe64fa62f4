#pragma once
// Table "Common/PlayerOffLineData": the off-line income that the player collects after being away.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Reward.h"
#include "gamedata/tables/ModelRecordFields.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct PlayerOffLineTimeData {
    float OffLineMaxMinute = 0.0f; // longest absence that earns income
};
ZANDREL_RECORD(PlayerOffLineTimeData, (OffLineMaxMinute))

struct PlayerOffLineLevelData {
    int32_t LevelID = 0;         // a sub-level id
    std::vector<Reward> Rewards; // income per minute for that sub-level
};
ZANDREL_RECORD(PlayerOffLineLevelData, (LevelID)(Rewards))

struct PlayerOffLineContainer {
    std::vector<PlayerOffLineTimeData> PlayerOffLineTimeDatas; // only the first is used
    std::vector<PlayerOffLineLevelData> PlayerOffLineLevelDatas;
};
ZANDREL_RECORD(PlayerOffLineContainer, (PlayerOffLineTimeDatas)(PlayerOffLineLevelDatas))

struct PlayerOffLineTable {
    using Container = PlayerOffLineContainer;
    static constexpr const char* Path = "Common/PlayerOffLineData";
    std::shared_ptr<PlayerOffLineContainer> table;
    std::shared_ptr<PlayerOffLineTimeData> playerOffLineTimeData; // the first time record
    RecordIndex<int32_t, PlayerOffLineLevelData> playerOffLineLevelDatas;

    // Refuses an empty PlayerOffLineTimeDatas and a repeated LevelID.
    bool Build(std::shared_ptr<PlayerOffLineContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
