// Missions: the daily-points mission, the daily and the weekly missions of the state document, their
// running objectives (which advance only through the server's own KPI posts), the draws of a new
// day or week, and the three claims.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/Config.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/Mission.h"
#include "server/rules/ObjectiveManager.h"

namespace Corvane::Zandrel {

// Moves missions through the states UnStart, Underway, Completed and Claimed, held on the entries
// of the state document. The reset methods fill that document with fresh UnStart entries, and
// BeginMission turns them into objectives that share those entries. KPI posts go to the objective
// manager, or are dropped while there is none. EndMission puts running entries back to UnStart, so
// it has to come before the next BeginMission, which skips whatever is still Underway. The claims
// read the same entries, pay out the rewards of the table row, save, and then answer through the
// client service.
void LocalServerService::PostKPIEvent(KPIType type, int32_t value)
{
    if (objectiveManager) objectiveManager->PostEvent(type, value);
}

// ---------------------------------------------------------------- running objectives

std::shared_ptr<Mission> LocalServerService::MakeMission(const std::shared_ptr<IMissionMessage>& entry,
                                                         const MissionData* row)
{
    // A missing row or KPI config returns null before anything is changed. The entry then stays
    // UnStart, and the next begin tries it again.
    if (!row) return nullptr;
    const auto config = GameDataSet::Instance().GetKPIConfig(row->Type);
    if (!config) return nullptr;
    entry->SetState(MissionState::Underway);
    // The Mission gets the shared entry itself, not a copy, so the objective and the state
    // document refer to one and the same object. The row adds the target value, and the KPI config
    // says which events count and how.
    auto mission =
        std::make_shared<Mission>(entry, config->Type, config->Operation, config->Function, row->TargetValue);
    objectiveManager->AddObjective(mission);
    return mission;
}

// Starts from an empty set of objectives and subscriptions, then lets the three steps add theirs.
// A subscription left over from an earlier run would stay registered beside the new one. Entries
// that are Underway, Completed or Claimed are passed over by the steps.
void LocalServerService::BeginMission()
{
    objectiveManager->Reset();
    missionSubscriptions.clear();
    BeginDailyPointMission();
    BeginDailyMissions();
    BeginWeeklyMissions();
}

// Starts the first UnStart entry and stops there, so one call runs at most one daily-points
// mission. The returned mission is not subscribed to, because ClaimDailyPointReward compares the
// entry's current value with the dots instead of waiting for a completion.
void LocalServerService::BeginDailyPointMission()
{
    for (const auto& [id, entry] : state->DailyPointsMissions()) {
        if (entry->State() != MissionState::UnStart) continue;
        MakeMission(entry, GameDataSet::Instance().GetDailyPointMissionData(id).get());
        break;
    }
    SaveThenPush({Doc::State});
}

// Shared by the daily and weekly missions, which differ in their entry map, their table lookup and
// their completion handler. The last two come in as member pointers and are called through this
// object and the data set.
template <class Set>
void LocalServerService::BeginMissions(Set& missions,
                                       std::shared_ptr<const MissionData> (GameDataSet::*rowOf)(int32_t) const,
                                       void (LocalServerService::*completed)(int32_t))
{
    for (const auto& [id, entry] : missions) {
        if (entry->State() != MissionState::UnStart) continue;
        const auto row = (GameDataSet::Instance().*rowOf)(id);
        // An entry without a row passes null on, and MakeMission answers null for it. The row is
        // therefore read for its MissionID only when it exists.
        if (const auto mission = MakeMission(entry, row.get())) {
            // The subscription is kept in missionSubscriptions so that EndMission and BeginMission
            // can drop it. The lambda copies the mission ID and the handler pointer, since the
            // locals of this loop are gone by the time it runs.
            missionSubscriptions.push_back(mission->MissionCompleted.Subscribe(
                [this, completed, missionID = row->MissionID] { (this->*completed)(missionID); }));
        }
    }
    SaveThenPush({Doc::State});
}

void LocalServerService::BeginDailyMissions()
{
    BeginMissions(state->DailyMissions(), &GameDataSet::GetDailyMissionData,
                  &LocalServerService::HandleDailyMissionCompleted);
}

void LocalServerService::BeginWeeklyMissions()
{
    BeginMissions(state->WeeklyMissions(), &GameDataSet::GetWeeklyMissionData,
                  &LocalServerService::HandleWeeklyMissionCompleted);
}

// Does nothing before the manager and the state document exist, so it can be called early.
// Underway entries go back to UnStart for the next BeginMission, while Completed and Claimed ones
// keep their state and stay claimable or claimed. The current values are not touched here.
void LocalServerService::EndMission()
{
    if (!objectiveManager || !state) return;
    objectiveManager->Reset();
    missionSubscriptions.clear();
    EndDailyPointMission();
    EndDailyMissions();
    EndWeeklyMissions();
}

void LocalServerService::EndDailyPointMission()
{
    for (const auto& [id, entry] : state->DailyPointsMissions()) {
        if (entry->State() != MissionState::Underway) continue;
        entry->SetState(MissionState::UnStart);
        // The entry is cast to the interface type under which MakeMission handed it to the
        // Mission, so the search uses the same kind of pointer. An objective that is not found is
        // simply skipped, which lets this method work with or without a running objective.
        if (const auto objective = objectiveManager->FindWithTag(static_cast<IMissionMessage*>(entry.get())))
            objectiveManager->RemoveObjective(objective.get());
        break;
    }
    SaveThenPush({Doc::State});
}

namespace {
// Unlike the daily-points variant this does not stop at the first hit, because several daily or
// weekly missions can be Underway together. It changes entries in memory, and the two callers save
// afterwards.
template <class Set> void StopUnderway(Set& missions, ObjectiveManager& objectives)
{
    for (const auto& [id, entry] : missions) {
        if (entry->State() != MissionState::Underway) continue;
        entry->SetState(MissionState::UnStart);
        if (const auto objective = objectives.FindWithTag(static_cast<IMissionMessage*>(entry.get())))
            objectives.RemoveObjective(objective.get());
    }
}
} // namespace

void LocalServerService::EndDailyMissions()
{
    StopUnderway(state->DailyMissions(), *objectiveManager);
    SaveThenPush({Doc::State});
}

void LocalServerService::EndWeeklyMissions()
{
    StopUnderway(state->WeeklyMissions(), *objectiveManager);
    SaveThenPush({Doc::State});
}

// ---------------------------------------------------------------- new missions

void LocalServerService::ResetDailyPointMission()
{
    auto& missions = state->DailyPointsMissions();
    missions.clear();
    const auto& rows = GameDataSet::Instance().dailyPointMissionDic.Entries();
    if (rows.empty()) {
        Logger().Warn("No daily-points mission in the table: none for today");
    } else {
        // The upper bound of Next is exclusive, so a table of 4 rows gives an index from 0 to 3.
        // The empty table was handled above, which keeps this index valid.
        const auto& row = rows[static_cast<size_t>(Next(0, static_cast<int32_t>(rows.size())))].second;
        auto message = std::make_shared<DailyPointMissionMessage>();
        message->SetMissionID(row->MissionID);
        message->SetCurrentValue(row->InitialValue);
        // No dot is claimed yet on a new mission. ClaimDailyPointReward marks the dots one at a
        // time on this entry.
        message->SetPointDotRewardsFlag(0);
        message->SetState(MissionState::UnStart);
        missions.emplace(row->MissionID, message);
    }
    SaveThenPush({Doc::State});
}

// Draws different missions at random until the capacity is reached or the table runs out. The old
// entries are dropped first, including completed ones that were not claimed.
void LocalServerService::ResetAllDailyMission()
{
    auto& missions = state->DailyMissions();
    missions.clear();
    const auto& rows = GameDataSet::Instance().dailyMissionDic.Entries();
    for (int32_t i = 0; i < Config::DailyMissionCapacity; ++i) {
        // The candidates are collected again for each draw, leaving out what was already drawn, so
        // no mission appears twice. With a capacity of 3 and a table of 5 rows, the draws pick
        // from 5, then 4, then 3 candidates. A table of 2 rows ends the loop with 2 missions.
        std::vector<const MissionData*> left;
        for (const auto& [id, row] : rows)
            if (!missions.count(row->MissionID)) left.push_back(row.get());
        if (left.empty()) break;
        const MissionData* row = left[static_cast<size_t>(Next(0, static_cast<int32_t>(left.size())))];
        auto message = std::make_shared<MissionMessage>();
        message->SetMissionID(row->MissionID);
        message->SetCurrentValue(row->InitialValue);
        message->SetState(MissionState::UnStart);
        missions.emplace(row->MissionID, message);
    }
    SaveThenPush({Doc::State});
}

// Weekly missions are not drawn: each row of the weekly table becomes a fresh UnStart entry.
// Progress and unclaimed completions of the old week are cleared.
void LocalServerService::ReserAllWeeklyMission()
{
    auto& missions = state->WeeklyMissions();
    missions.clear();
    for (const auto& [id, row] : GameDataSet::Instance().weeklyMissionDic) {
        auto message = std::make_shared<MissionMessage>();
        message->SetMissionID(row->MissionID);
        message->SetCurrentValue(row->InitialValue);
        message->SetState(MissionState::UnStart);
        missions.emplace(row->MissionID, message);
    }
    SaveThenPush({Doc::State});
}

bool LocalServerService::IsWeeklyMissionResetDue(Engine::DateTime now) const
{
    // A player who has never logged in and has no weekly missions gets them at once, whatever the
    // day is.
    if (player->LastLogin().Ticks() == 0 && state->WeeklyMissions().empty()) return true;
    // A week starts on Monday 00:00 local time. The week was last seen at the later of the last
    // log-out and the last log-in (the midnight task stamps the log-in, so play that runs through a
    // Monday resets once, and a save left without a log-out does not reset twice).
    const Engine::DateTime seen = std::max(player->LastLogout(), player->LastLogin());
    // DayOfWeek counts from Sunday as 0, and adding 6 modulo 7 moves the zero to Monday: Monday
    // gives 0, Wednesday 2, Sunday 6. On a Wednesday the week start is therefore two days back at
    // midnight. Last seen on Sunday evening means a reset is due, last seen on Monday morning
    // means it is not.
    const int32_t daysSinceMonday = (static_cast<int32_t>(now.DayOfWeek()) + 6) % 7;
    const Engine::DateTime weekStart = now.Date().AddDays(-daysSinceMonday);
    return weekStart > seen && weekStart <= now;
}

// ---------------------------------------------------------------- claims

void LocalServerService::ClaimDailyPointReward(int32_t pointDotIndex)
{
    std::vector<Reward> rewards;
    // This result and the empty reward list are what the reply carries when there is no running
    // mission or its row is missing.
    InventoryResult result = InventoryResult::Fail;
    std::shared_ptr<DailyPointMissionMessage> entry;
    for (const auto& [id, mission] : state->DailyPointsMissions()) {
        if (mission->State() == MissionState::Underway) {
            entry = mission;
            break;
        }
    }
    // No running daily-points mission (not started yet, or done): nothing to claim.
    const auto row = entry ? GameDataSet::Instance().GetDailyPointMissionData(entry->MissionID()) : nullptr;
    if (entry && row) {
        const auto& dots = row->DailyPointDotRewardDatas;
        // The index comes from the caller and is checked before the two branches below use it to
        // read a dot.
        if (pointDotIndex < 0 || pointDotIndex >= static_cast<int32_t>(dots.size())) {
            result = InventoryResult::InvalidItemID;
        } else if (entry->CurrentValue() < dots[static_cast<size_t>(pointDotIndex)].Point) {
            result = InventoryResult::NotEnoughPoint;
        } else if (entry->CheckRewardClaimd(pointDotIndex)) {
            result = InventoryResult::AlreadyClaimed;
        } else {
            // The dot is marked before the items are added, and both go out in the same save, so a
            // second claim of this dot gets AlreadyClaimed.
            entry->SetRewardClaimd(pointDotIndex);
            rewards = dots[static_cast<size_t>(pointDotIndex)].Rewards;
            AddItems(rewards, GainedAssetType::None, 1.0f);
            SaveThenPush({Doc::Player, Doc::Inventory, Doc::State});
            result = InventoryResult::Success;
        }
    }
    Client().RaiseReplyClaimDailyPointRewardEvent(result, pointDotIndex, rewards);
}

// Common path of the daily and weekly claims. The caller passes the table row, the entry and the
// reply to raise, and each path raises that reply once. Refusals change and save nothing and carry
// an empty reward list.
void LocalServerService::ClaimMission(const MissionData* row, const std::shared_ptr<IMissionMessage>& entry,
                                      void (ClientService::*reply)(InventoryResult, MissionResult, int32_t,
                                                                   const std::vector<Reward>&),
                                      int32_t missionID)
{
    ClientService& client = Client();
    if (!row || !entry)
        return (client.*reply)(InventoryResult::InvalidItemID, MissionResult::NeedOnline, missionID, {});
    if (entry->State() != MissionState::Completed)
        return (client.*reply)(InventoryResult::Fail, MissionResult::UncompletedMission, missionID, {});
    // Leaving Completed is what blocks a second payout: a repeated claim fails the check above and
    // gets UncompletedMission.
    entry->SetState(MissionState::Claimed);
    const std::vector<Reward> rewards = row->Rewards;
    AddItems(rewards, GainedAssetType::None, 1.0f);
    SaveThenPush({Doc::Player, Doc::Inventory, Doc::State});
    (client.*reply)(InventoryResult::Success, MissionResult::Success, missionID, rewards);
}

void LocalServerService::ClaimDailyMissionReward(int32_t missionID)
{
    const auto row = GameDataSet::Instance().GetDailyMissionData(missionID);
    const auto it = state->DailyMissions().find(missionID);
    // An ID that is not among the current missions becomes a null entry, which ClaimMission
    // answers with InvalidItemID. The same happens when the ID has no table row.
    const std::shared_ptr<IMissionMessage> entry =
        it == state->DailyMissions().end() ? nullptr : std::shared_ptr<IMissionMessage>(it->second);
    ClaimMission(row.get(), entry, &ClientService::RaiseReplyClaimDailyMissionRewardEvent, missionID);
}

void LocalServerService::ClaimWeeklyMissionReward(int32_t missionID)
{
    const auto row = GameDataSet::Instance().GetWeeklyMissionData(missionID);
    const auto it = state->WeeklyMissions().find(missionID);
    const std::shared_ptr<IMissionMessage> entry =
        it == state->WeeklyMissions().end() ? nullptr : std::shared_ptr<IMissionMessage>(it->second);
    ClaimMission(row.get(), entry, &ClientService::RaiseReplyClaimWeeklyMissionRewardEvent, missionID);
}

} // namespace Corvane::Zandrel
