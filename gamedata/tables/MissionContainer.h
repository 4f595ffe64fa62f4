/*
 * Declares the mission records, the container that holds them in four lists, and the table that
 * offers one index by id for each list. The kinds share one base record and differ only in what
 * they add to it. Build receives the loaded container and reports failure through its result and
 * the error text.
 */
#pragma once
// Table "Common/MissionData": daily-point, daily, weekly and dispatch missions (targets and rewards;
// the progress lives in the player documents). A mission id is unique within its list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableIndex.h"

namespace Corvane::Zandrel {

// Common part of all four lists; daily and weekly missions use it directly, without a type of
// their own.
struct MissionData {
    // Lets a derived mission be deleted correctly through a MissionData pointer.
    virtual ~MissionData() = default;

    int32_t MissionID = 0;
    std::string MissionName;
    std::string Description;
    KPIType Type = KPIType::None;
    int32_t InitialValue = 0;
    int32_t TargetValue = 0;
    std::vector<Reward> Rewards;
    std::string GotoWayItemID;
};
ZANDREL_RECORD(MissionData,
               (MissionID)(MissionName)(Description)(Type)(InitialValue)(TargetValue)(Rewards)(GotoWayItemID))

struct DailyPointDotRewardData {
    int32_t Point = 0; // points needed
    std::vector<Reward> Rewards;
};
ZANDREL_RECORD(DailyPointDotRewardData, (Point)(Rewards))

struct DailyPointMissionData : MissionData {
    // Reward steps of this mission, each with its own point threshold, in addition to the
    // inherited Rewards.
    std::vector<DailyPointDotRewardData> DailyPointDotRewardDatas;
};
ZANDREL_DERIVED_RECORD(DailyPointMissionData, MissionData, (DailyPointDotRewardDatas))

// Started from the radar station of the home base.
struct DispatchMissionData : MissionData {};
// The empty last argument is intended: the type adds no fields to MissionData, but keeps dispatch
// missions distinct in their list and index.
ZANDREL_DERIVED_RECORD(DispatchMissionData, MissionData, )

struct MissionContainer {
    std::vector<DailyPointMissionData> DailyPointMissionItems;
    std::vector<MissionData> DailyMissionItems;
    std::vector<MissionData> WeeklyMissionItems;
    std::vector<DispatchMissionData> DispatchMissionItems;
};
ZANDREL_RECORD(MissionContainer, (DailyPointMissionItems)(DailyMissionItems)(WeeklyMissionItems)(DispatchMissionItems))

struct MissionTable {
    using Container = MissionContainer;
    static constexpr const char* Path = "Common/MissionData";
    std::shared_ptr<MissionContainer> table;
    // Ids are unique only within a list, so a lookup has to start from the index of the right
    // mission kind.
    RecordIndex<int32_t, DailyPointMissionData> dailyPointMissionDic;
    RecordIndex<int32_t, MissionData> dailyMissionDic;
    RecordIndex<int32_t, MissionData> weeklyMissionDic;
    RecordIndex<int32_t, DispatchMissionData> dispatchMissionDic;

    bool Build(std::shared_ptr<MissionContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
