// The frame of a day of play: the start of play (once per process, in a fixed order so that every
// timed rule starts and every daily counter is reset once per calendar day), the daily reset with
// its midnight task, and the end of play at quit.
#include <cstdint>
#include <memory>

#include "core/log/ILogger.h"
#include "core/util/TimeUtility.h"
#include "engine/DateTime.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/model/State.h"
#include "gamedata/model/Reward.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "server/rules/ObjectiveManager.h"
#include "server/save/DatabaseService.h"

namespace Corvane::Zandrel {

namespace {

void CountGameDay(Player& player)
{
    const auto& battle = player.BattleState();
    if (battle) battle->SetTotalGameDays(battle->TotalGameDays() + 1);
}

} // namespace

void LocalServerService::BeginGame()
{
    if (!initialized) {
        Logger().Error("BeginGame called on a server that was not initialised");
        return;
    }
    // Play begins once per process.
    if (playing || ended) return;
    playing = true;

    const Engine::DateTime now = TimeUtility::Now();
    if (!TimeUtility::IsSameDay(player->LastLogin(), now)) {
        DailyReset();
        CountGameDay(*player);
    }
    player->SetLastLogin(now);
    player->SetRunGameTime(player->RunGameTime() + 1);

    const bool firstPlay = player->RunGameTime() == 1;
    if (firstPlay) {
        // A fresh save's chapters start now.
        for (const auto& [levelID, level] : state->LevelStates())
            if (level) level->SetStartTime(now);
        const uint32_t flags = state->GameStorageFlagState();
        const uint32_t enteredMainMenu = static_cast<uint32_t>(NewUserTutorialAnalyticsFlag::TFirstEnterMainMenu);
        if ((flags & enteredMainMenu) == 0) SetGameStorageFlagState(flags | enteredMainMenu);
        RefreshHomeMarketOrder();
    }

    BeginHeart();
    BeginInitAd();
    BeginMission();
    CheckLevelAIPlayer();
    BeginGameCheckMasterRewardTask();
    DailyResetCountdownTask();
    CreatMarketRefreshOrderTask();
    InitLevelOffLineRewardTask();
    StartRefreshShopTicketItemTask();
    BeginHomeWorkshop();
    UpdateInventoryData();
    // A luck-spin prize drawn before the game was left is credited now.
    if (Reward prize; TakePendingLuckSpin(prize))
        Logger().Info("BeginGame: the pending luck-spin prize {0} x{1} is credited", prize.ItemID, prize.Amount);

    SaveThenPush({Doc::Player, Doc::State, Doc::Inventory}, {Doc::Player, Doc::Inventory, Doc::State});
}

void LocalServerService::DailyReset()
{
    for (const auto& [id, ad] : state->AdItemStates()) {
        if (!ad) continue;
        ad->SetItemState(AdsItemSate::CountDownComplete);
        ad->SetViewCount(0);
    }
    ResetEndlessRankingState();
    ResetDailyDispatchCount();
    DailyResetAIStatus();
    ResetDailyPointMission();
    ResetAllDailyMission();
    if (IsWeeklyMissionResetDue(TimeUtility::Now())) ReserAllWeeklyMission();
}

void LocalServerService::DailyResetCountdownTask()
{
    if (dailyResetTask) return;
    const Engine::DateTime now = TimeUtility::Now();
    const Engine::DateTime next = now.Date().AddDays(1);
    ScheduleTask(
        dailyResetTask, [this] { OnDailyReset(); }, next - now);
}

void LocalServerService::OnDailyReset()
{
    // The running objectives end before the reset and the new day's missions start after it, so
    // they advance from midnight on; the day is recorded, so a restart later today resets nothing.
    EndMission();
    DailyReset();
    BeginMission();
    player->SetLastLogin(TimeUtility::Now());
    CountGameDay(*player);
    // This task has run: the field is free for the next one.
    dailyResetTask.reset();
    SaveThenPush({Doc::Inventory, Doc::Player, Doc::State});
    DailyResetCountdownTask();
}

void LocalServerService::EndGame()
{
    if (!initialized || ended) return;
    ended = true;
    playing = false;

    BegainMasterRewardNoticeboard();
    EndHeart();
    EndMission();
    // No timed rule changes the documents after their last save.
    StopTimedTasks();
    player->SetLastLogout(TimeUtility::Now());
    SavePlayer();
    SaveInventory();
    SaveState();
}

void LocalServerService::Shutdown()
{
    StopTimedTasks();
    missionSubscriptions.clear();
    if (objectiveManager) objectiveManager->Reset();
    if (database) database->Shutdown();
}

} // namespace Corvane::Zandrel
