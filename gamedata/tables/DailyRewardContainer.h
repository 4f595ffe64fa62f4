#pragma once
// Table "Common/DailyRewardData": the daily sign-in rewards by day of the cycle and by cycle
// (RoundIndex) of the sign-in calendar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Reward.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

struct DailyRewardData {
    int32_t ItemID = 0;
    int32_t Day = 0;
    int32_t RoundIndex = 0;
    std::string Title;
    bool isSpecial = false; // a highlighted day
    std::string Description;
    std::vector<Reward> Rewards;
};
ZANDREL_RECORD(DailyRewardData, (ItemID)(Day)(RoundIndex)(Title)(isSpecial)(Description)(Rewards))

struct DailyRewardContainer {
    std::vector<DailyRewardData> DailyRewards;
};
ZANDREL_RECORD(DailyRewardContainer, (DailyRewards))

struct DailyRewardTable {
    using Container = DailyRewardContainer;
    static constexpr const char* Path = "Common/DailyRewardData";
    std::shared_ptr<DailyRewardContainer> table;
    // Day -> RoundIndex -> record; a repeated (Day, RoundIndex) refuses the load.
    TableIndex<int32_t, RecordIndex<int32_t, DailyRewardData>> dailyRewardDataMultiDic;
    // The largest RoundIndex of the table, and at least 1.
    int32_t MaxDailyRewardRoundIndex = 1;

    bool Build(std::shared_ptr<DailyRewardContainer> loaded, std::string& error);
    // The record of (day, roundIndex); null when the table has none.
    std::shared_ptr<DailyRewardData> Find(int32_t day, int32_t roundIndex) const;
    // The record of (day, roundIndex), else the day's record with the highest RoundIndex; null for a
    // day the table lacks.
    std::shared_ptr<DailyRewardData> FindOrHighestRound(int32_t day, int32_t roundIndex) const;
};

} // namespace Corvane::Zandrel
