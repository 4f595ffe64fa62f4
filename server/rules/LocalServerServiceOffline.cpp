// Offline rewards: cars placed on a chapter's grids earn the rewards of its last unlocked sub-level
// every period while the game runs, one real-time timer per chapter. A late timer grants once per
// whole minute late plus one; emptying a grid stops the chapter's timer.
#include <memory>
#include <string>

#include "core/log/ILogger.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/ServerAnalyticsRecords.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"

namespace Corvane::Zandrel {

namespace {

// Grants offline rewards from per-chapter timers that run while a grid is filled, and handles the
// player's changes to the grids. A slot in levelOffLineRewardTasks holds the chapter's timer, and
// an empty slot means none is running. InitLevelOffLineRewardTask starts the timers from the saved
// grids, and ChangeLevelOffLineGridItem starts or stops them later. When a timer fires,
// AddCurLevelOffLineReward empties the slot, pays out and starts the next period. The due time is
// kept in the chapter's state, so the callback can tell how late it is.
bool Filled(const LevelOffLineGridState& grid)
{
    return !grid.FillItemID().value_or("").empty();
}

} // namespace

void LocalServerService::InitLevelOffLineRewardTask()
{
    const auto& data = GameDataSet::Instance();
    for (const auto& [levelID, level] : data.levelDataDictionary) {
        // Makes sure the chapter has a slot and leaves an existing one, with its timer, as it is.
        levelOffLineRewardTasks.try_emplace(levelID);
        for (const auto& [gridID, grid] : state->LevelOffLineGridStates()) {
            const auto row = data.GetLevelOffLineGridData(gridID);
            if (!row) {
                Logger().Warn("InitLevelOffLineRewardTask: grid {0} has no row", gridID);
                continue;
            }
            // One filled grid of the chapter is enough to start its timer, so the search stops
            // there.
            if (row->OwnLevelID == levelID && grid && Filled(*grid)) {
                CreatAddOffLineRewardTask(levelID);
                break;
            }
        }
    }
}

void LocalServerService::CreatAddOffLineRewardTask(int32_t levelID)
{
    auto& slot = levelOffLineRewardTasks[levelID];
    // A running timer is kept, which gives a chapter at most one. Calling this again neither adds
    // a second timer nor moves the due time.
    if (slot) return;
    const auto level = state->GetLevelState(levelID);
    const auto row = GameDataSet::Instance().GetLevelData(levelID);
    if (!level || !row) return;
    // A period that is not allowed starts nothing and leaves the slot empty.
    if (!TimeService::RepeatPeriodAllowed("Offline reward of chapter " + std::to_string(levelID),
                                          Engine::TimeSpan::FromMinutes(row->LevelOffLineMinute)))
        return;
    const Engine::DateTime now = TimeUtility::Now();
    // The due time is counted from now, replacing any older one in the state. With a period of 10
    // minutes, a start at 12:00 is due at 12:10, however long ago the last grant was.
    level->SetNextAddRewardTime(now + Engine::TimeSpan::FromMinutes(row->LevelOffLineMinute));
    ScheduleTask(
        slot, [this, levelID] { AddCurLevelOffLineReward(levelID); }, level->NextAddRewardTime() - now);
}

// Uses find so that an unknown chapter does not gain a slot.
void LocalServerService::StopLevelOffLineRewardTask(int32_t levelID)
{
    const auto slot = levelOffLineRewardTasks.find(levelID);
    if (slot != levelOffLineRewardTasks.end()) StopTask(slot->second);
}

// Timer callback of one chapter: works out how late it is, which rewards apply and at what ratio,
// then grants, saves and starts the next period.
void LocalServerService::AddCurLevelOffLineReward(int32_t levelID)
{
    const auto& data = GameDataSet::Instance();
    // The fired timer is spent. Its slot must be empty before CreatAddOffLineRewardTask is called
    // below, or that method would take the timer for a running one and the chain would end.
    levelOffLineRewardTasks[levelID].reset();
    const auto level = state->GetLevelState(levelID);
    const auto row = data.GetLevelData(levelID);
    if (!level || !row) return;
    // Minutes past the due time, as a fraction. A negative value means the callback ran before the
    // due time.
    const double late = (TimeUtility::Now() - level->NextAddRewardTime()).TotalMinutes();
    if (late < 0) {
        // Not due yet (the clock went back): wait again for the due time.
        ScheduleTask(
            levelOffLineRewardTasks[levelID], [this, levelID] { AddCurLevelOffLineReward(levelID); },
            level->NextAddRewardTime() - TimeUtility::Now());
        return;
    }
    std::shared_ptr<const PlayerOffLineLevelData> rewards;
    // The loop does not stop at the first unlocked sub-level: a later one in the row's order
    // replaces the earlier, so the last unlocked one decides the rewards.
    for (const int32_t subLevelID : row->SubLevels) {
        const auto sub = state->GetSubLevelState(subLevelID);
        if (sub && sub->UnlockState() != LevelUnlockState::Lock) rewards = data.GetPlayerOffLineLevelData(subLevelID);
    }
    if (!rewards) {
        Logger().Warn("AddCurLevelOffLineReward: chapter {0} has no unlocked sub-level with offline rewards", levelID);
        // Nothing is granted, but the timer goes on, so a sub-level unlocked later is picked up at
        // the end of a following period.
        return CreatAddOffLineRewardTask(levelID);
    }

    float ratio = 0.0f;
    int32_t grids = 0;
    int32_t filled = 0;
    for (const auto& grid : data.GetLevelOffLineGridsData(levelID)) {
        ++grids;
        const auto gridState = state->LevelOffLineGridStates().find(grid->itemID);
        if (gridState == state->LevelOffLineGridStates().end() || !gridState->second || !Filled(*gridState->second))
            continue;
        // Counted before the car is looked up, so a grid whose car is not in the inventory still
        // counts as filled but adds no ratio of its own.
        ++filled;
        const std::string carID = gridState->second->FillItemID().value_or("");
        const auto car = inventory->GetCharacterItem(carID);
        if (!car) continue;
        // A car adds two parts to the ratio, one for its level and one for its breakthroughs. A
        // part whose table row is missing adds nothing.
        if (const auto levels = data.GetCharacterLevelData(carID))
            ratio += levels->CharacterOffLineRatioColumn.GetValue(car->Level());
        if (const auto steps = data.GetCharacterBreakThroughData(carID))
            ratio += steps->GetBreakThroughAttributes(car->BreakThroughTime()).offLine;
    }
    if (grids > 0) ratio += static_cast<float>(filled / grids);

    // The cast cuts off the fraction: 0.4 minutes late gives 1 grant, 2.5 minutes late gives 3.
    const int64_t times = static_cast<int64_t>(late) + 1;
    for (int64_t i = 0; i < times; ++i) {
        AddItems(rewards->Rewards, GainedAssetType::None, ratio);
        level->SetNextAddRewardTime(level->NextAddRewardTime() +
                                    Engine::TimeSpan::FromMinutes(row->LevelOffLineMinute));
    }
    SaveThenPush({Doc::Player, Doc::State});
    CreatAddOffLineRewardTask(levelID);
}

// Puts a car on a grid, or empties the grid when itemID is empty. All checks come before the first
// change, so a refused request leaves grids, cars and timers as they were and just gets its reply.
void LocalServerService::ChangeLevelOffLineGridItem(int32_t levelID, int32_t gridID, const std::string& itemID)
{
    const auto& data = GameDataSet::Instance();
    const auto reply = [&](InventoryResult result) {
        Client().RaiseReplyChangeLevelOffLineGridItemEvent(result, levelID, gridID, itemID);
    };
    const auto row = data.GetLevelData(levelID);
    if (!row || !state->GetLevelState(levelID)) return reply(InventoryResult::InvalidItemID);
    const auto gridRow = data.GetLevelOffLineGridData(gridID);
    if (!gridRow || gridRow->OwnLevelID != levelID) return reply(InventoryResult::InvalidItemID);
    const auto& allowed = row->LevelOffLineItemRange;
    if (!itemID.empty() && std::find(allowed.begin(), allowed.end(), itemID) == allowed.end())
        return reply(InventoryResult::Fail);
    const auto found = state->LevelOffLineGridStates().find(gridID);
    if (found == state->LevelOffLineGridStates().end() || !found->second) return reply(InventoryResult::InvalidItemID);
    const auto& grid = found->second;
    std::shared_ptr<CharacterItem> car;
    // For an empty itemID the car stays null, and that null is what selects the emptying branch
    // further down.
    if (!itemID.empty()) {
        car = inventory->GetCharacterItem(itemID);
        // A locked car is not the player's.
        if (!car || car->LockStatus() != ItemLockStatus::Unlock) return reply(InventoryResult::InvalidItemID);
        // A car stands on one grid at a time.
        for (const auto& [otherID, other] : state->LevelOffLineGridStates())
            if (otherID != gridID && other && other->FillItemID() == std::optional<std::string>(itemID))
                return reply(InventoryResult::Fail);
    }

    // The old car is released before the new one is marked. When the same car is placed on its own
    // grid again, it is cleared here and marked again below; the other order would leave it
    // standing on the grid without its dispatch mark.
    if (Filled(*grid)) {
        if (const auto previous = inventory->GetCharacterItem(grid->FillItemID().value_or("")))
            previous->SetDispatch(false);
        grid->SetFillItemID(std::nullopt);
    }
    if (!car) {
        StopLevelOffLineRewardTask(levelID);
    } else {
        grid->SetFillItemID(itemID);
        car->SetDispatch(true);
        // If the chapter's timer already runs, this changes nothing, so adding or swapping a car
        // does not restart the current period.
        CreatAddOffLineRewardTask(levelID);
    }
    SaveThenPush({Doc::Inventory, Doc::State});
    SendAnalyticsRecord(LevelOffLineGridChange{levelID, gridID, itemID.empty() ? "None" : itemID});
    reply(InventoryResult::Success);
}

} // namespace Corvane::Zandrel
