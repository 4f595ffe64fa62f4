// The home base: building level-ups, the market (orders drawn on a timer or for a price, and sales
// against them), the workshop (scrap metal turned into an accumulated reward on a timer, claimed in
// one go) and the radar station's dispatch missions. The headquarters' level scales the market,
// workshop and dispatch rewards. A missing configuration row answers InvalidItemID and changes
// nothing; a timer that finds one logs and skips.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "engine/Log.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/ServerAnalyticsRecords.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "server/rules/RuleMath.h"

namespace Corvane::Zandrel {

namespace {

// The building rules work on a single market, the first entry of the map. The result is null when
// the map is empty, so callers test it before reading the level or the orders.
std::shared_ptr<HomeMarketMessage> Market(const Inventory& inventory)
{
    const auto& markets = inventory.HomeMarketItems();
    return markets.empty() ? nullptr : markets.begin()->second;
}

// Same rule as for the market: the first entry stands for the workshop, and null means that there
// is none.
std::shared_ptr<HomeWorkshopMessage> Workshop(const Inventory& inventory)
{
    const auto& workshops = inventory.HomeWorkshopItems();
    return workshops.empty() ? nullptr : workshops.begin()->second;
}

// The level of the radar station (from HomeBuildItems), or none.
std::shared_ptr<IHomeBuildMessage> RadarStation(const Inventory& inventory)
{
    const auto& data = GameDataSet::Instance();
    // A non-null result therefore also proves that homeRadarStationData is set.
    // ClaimStartDispatchMission relies on this when it reads the dispatch grids without a test of
    // its own.
    if (!data.homeRadarStationData) return nullptr;
    return inventory.GetHomeBuildMessage(HomeBuildType::RadarStation, data.homeRadarStationData->ItemID);
}

// A wingman the player owns (an unlocked entry), or null.
std::shared_ptr<WingmanMessage> OwnedWingman(const Inventory& inventory, const std::string& itemID)
{
    auto wingman = inventory.GetWingmanItem(itemID);
    // A locked wingman and one that is not there both give null, so the dispatch rules answer both
    // with the same code.
    return wingman && wingman->LockStatus() == ItemLockStatus::Unlock ? wingman : nullptr;
}

} // namespace

// Puts a one-shot action into the slot and starts it. The slot is overwritten without a test, so a
// caller that must not run two timers checks it first, and the action clears it when it has run.
// Without a time service the slot stays as it was, and a later call can try again.
void LocalServerService::ScheduleTask(TaskHandle& slot, std::function<void()> action, Engine::TimeSpan delay)
{
    if (!timeService) timeService = TimeService::Instance();
    if (!timeService) return;
    // A due time that passed while the game was closed gives a negative delay. It is raised to
    // zero, so a refresh due two hours ago is scheduled without further waiting.
    slot = TimeService::CreateScheduledAction(std::move(action), std::max(delay, Engine::TimeSpan()));
    timeService->StartTask(slot);
}

// The profit ratio of the headquarters' current level. An empty result means that the building or
// a table row is missing, which keeps that case apart from a ratio of 0; callers must test it
// before they multiply.
std::optional<float> LocalServerService::HeadquartersFactor() const
{
    const auto& data = GameDataSet::Instance();
    if (!data.homeHeadquartersData) return std::nullopt;
    const auto headquarters =
        inventory->GetHomeBuildMessage(HomeBuildType::Headquarters, data.homeHeadquartersData->ItemID);
    if (!headquarters) return std::nullopt;
    const auto level = data.GetHomeBuildLevelData(HomeBuildType::Headquarters, headquarters->Level());
    if (!level) return std::nullopt;
    return level->BaseProfitRatio;
}

// ---------------------------------------------------------------- level-ups

void LocalServerService::ClaimHomeBuildUpLevel(const std::string& itemID)
{
    // Every check comes before Spend, so a refused level-up costs nothing and leaves the level as
    // it was.
    const auto& data = GameDataSet::Instance();
    const auto reply = [&](InventoryResult result) { Client().RaiseReplyClaimHomeBuildUpLevelEvent(result, itemID); };
    const auto build = data.GetHomeBuildData(itemID);
    if (!build) return reply(InventoryResult::InvalidItemID);
    const auto message = inventory->GetHomeBuildMessage(build->BuildType, itemID);
    if (!message) return reply(InventoryResult::InvalidItemID);
    if (message->Level() >= build->MaxLevel) return reply(InventoryResult::ReachMaxLevel);
    // The row of the current level holds the conditions and the price for leaving it: going from
    // level 3 to 4 reads row 3.
    const auto level = data.GetHomeBuildLevelData(build->BuildType, message->Level());
    if (!level) return reply(InventoryResult::InvalidItemID);
    if (player->Reputation() < level->NeedReputation) return reply(InventoryResult::NotEnoughReputation);
    // Other buildings must have reached a given level first. Each is looked up by its type, and
    // one the player does not have counts as too low, not as an invalid item.
    for (const NeedHomeBuildLevelData& need : level->NeedHomeBuildLevelList) {
        const auto other = data.GetHomeBuildData(need.Type);
        const auto otherMessage = other ? inventory->GetHomeBuildMessage(need.Type, other->ItemID) : nullptr;
        if (!otherMessage || otherMessage->Level() < need.Level) return reply(InventoryResult::NotEnoughLevel);
    }
    const CurrencyType currency = level->UpLevelPayment.Currency;
    // The price is narrowed once, so the amount that is checked is the amount that is spent.
    const int32_t price = level->UpLevelPayment.Price.ToInt32();
    if (!CanAfford(currency, price)) return reply(ShortageCode(currency));

    Spend(currency, price, SpendAssetType::None);
    message->SetLevel(message->Level() + 1);
    SaveThenPush({Doc::Player, Doc::Inventory});
    // The level was already raised above, so the record carries the level reached, not the one
    // left.
    SendAnalyticsRecord(UpgradeHomeBuild{itemID, message->Level()});
    reply(InventoryResult::Success);
}

// ---------------------------------------------------------------- market

void LocalServerService::RefreshHomeMarketOrder()
{
    // Draws a new set of orders, at most one per grid, and writes the next refresh time. It does
    // not touch the timer: whoever calls it during play must have CreatMarketRefreshOrderTask run
    // afterwards, so that the delay comes from the new time.
    const auto& data = GameDataSet::Instance();
    const auto market = Market(*inventory);
    const auto level = market ? data.GetHomeMarketLevelData(market->Level()) : nullptr;
    if (!market || !level || !data.homeMarketData) {
        Logger().Warn("RefreshHomeMarketOrder: no market or market level row");
        return;
    }
    std::vector<std::string> orders;
    // Looks through the orders drawn so far, so that no item is ordered by two grids of the same
    // refresh.
    const auto taken = [&orders](const std::string& id) {
        return std::find(orders.begin(), orders.end(), id) != orders.end();
    };
    // Needs a non-empty list, since it indexes into it; both uses below test for that first.
    const auto pick = [&](const std::vector<std::string>& candidates) {
        orders.push_back(candidates[static_cast<size_t>(Next(0, static_cast<int32_t>(candidates.size())))]);
    };
    for (const HomeMarketGridData& grid : data.homeMarketData->RefreshGrids) {
        std::vector<std::string> candidates;
        // This grid prefers what the player already holds. Several copies of one item add a single
        // candidate: holding A, A and B gives the list A, B. If nothing is held, or all of it is
        // already ordered, the grid falls through to the table draw below.
        if (grid.FromOwnItem) {
            for (const auto& [instance, item] : inventory->ValuableItems()) {
                const std::string id = item->ItemID().value_or("");
                if (!taken(id) && std::find(candidates.begin(), candidates.end(), id) == candidates.end())
                    candidates.push_back(id);
            }
            if (!candidates.empty()) {
                pick(candidates);
                continue;
            }
        }
        for (const auto& [id, row] : data.valuableItemDatas) {
            // The market level limits the table draw to its unlocked item types. The draw from the
            // player's own items does not apply this filter.
            const auto& unlocked = level->UnlockValuableItems;
            if (std::find(unlocked.begin(), unlocked.end(), row->ValuableItemType) == unlocked.end()) continue;
            if (!taken(row->ItemID) && std::find(candidates.begin(), candidates.end(), row->ItemID) == candidates.end())
                candidates.push_back(row->ItemID);
        }
        if (candidates.empty()) {
            // The grid is left out, so the list of orders can be shorter than the list of grids.
            Engine::Debug::LogError("RefreshHomeMarketOrder Fail");
            continue;
        }
        pick(candidates);
    }
    auto record = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
    record->orderValidFlag = 15;
    record->orders = std::move(orders);
    // The whole record is replaced, so orders left from the last refresh end here.
    market->SetHomeMarketOrders(std::move(record));
    // The next time is counted from now, not from the old due time, so a long absence brings one
    // refresh and not a series. With a RefreshSecond of 3600, a refresh due at 10:00 that runs at
    // 13:00 sets the next one to 14:00.
    market->SetNextRefreshOrderTime(TimeUtility::Now() + Engine::TimeSpan::FromSeconds(level->RefreshSecond));
    SaveThenPush({Doc::Inventory});
}

// Starts the wait for the saved refresh time, at the start of play and again after each refresh.
// Because the time is kept in the market's data, a restart continues the running period. A filled
// slot means that a timer is already waiting, and the call does nothing.
void LocalServerService::CreatMarketRefreshOrderTask()
{
    if (marketRefreshOrderTask) return;
    const auto market = Market(*inventory);
    if (!market) {
        Logger().Warn("CreatMarketRefreshOrderTask: no market");
        return;
    }
    // The timer refreshes again a RefreshSecond after each refresh: it needs a positive period.
    const auto level = GameDataSet::Instance().GetHomeMarketLevelData(market->Level());
    if (level &&
        !TimeService::RepeatPeriodAllowed("Market order refresh", Engine::TimeSpan::FromSeconds(level->RefreshSecond)))
        return;
    ScheduleTask(
        marketRefreshOrderTask,
        [this] {
            // The order of these three steps matters. The refresh writes the new due time that the
            // next task reads, and the slot must be empty before the creation, which otherwise
            // returns at once and ends the cycle.
            RefreshHomeMarketOrder();
            marketRefreshOrderTask.reset();
            CreatMarketRefreshOrderTask();
        },
        market->NextRefreshOrderTime() - TimeUtility::Now());
}

void LocalServerService::StopRefreshHomeMarketOrder()
{
    StopTask(marketRefreshOrderTask);
}

void LocalServerService::ClaimRefreshHomeMarketOrder()
{
    const auto& data = GameDataSet::Instance();
    const auto reply = [&](InventoryResult result) { Client().RaiseReplyClaimRefreshHomeMarketOrderEvent(result); };
    const auto market = Market(*inventory);
    // RefreshHomeMarketOrder only logs and returns when one of these is missing. Testing them here
    // keeps the player from paying for a refresh that does not happen.
    if (!data.homeMarketData || !market || !data.GetHomeMarketLevelData(market->Level()))
        return reply(InventoryResult::InvalidItemID);
    const Payment& payment = data.homeMarketData->RefreshPayment;
    if (!CanAfford(payment.Currency, payment.Price)) return reply(ShortageCode(payment.Currency));

    Spend(payment.Currency, payment.Price, SpendAssetType::None);
    // The waiting timer still aims at the old due time. It is stopped before the draw and made
    // anew after it, so a paid refresh also starts a full new period.
    StopRefreshHomeMarketOrder();
    RefreshHomeMarketOrder();
    CreatMarketRefreshOrderTask();
    // The refresh has saved the inventory by itself; this save adds the player, whose currency was
    // spent.
    SaveThenPush({Doc::Player, Doc::Inventory});
    reply(InventoryResult::Success);
}

// Sells one owned instance against a current order for its item. The order list is not changed by
// a sale, so further copies of the item can be sold until the next refresh replaces the list.
void LocalServerService::ClaimHomeMarketSellItem(int64_t instanceID)
{
    const auto& data = GameDataSet::Instance();
    const auto reply = [&](InventoryResult result, const RewardList& rewards) {
        Client().RaiseReplyClaimHomeMarketSellItemEvent(result, instanceID, rewards);
    };
    auto& valuables = inventory->ValuableItems();
    const auto found = valuables.find(instanceID);
    if (found == valuables.end() || !found->second) return reply(InventoryResult::InvalidInstanceID, {});
    // The ID is copied out because the order check, the analytics record and the reward row
    // outlive the instance, which is erased below.
    const std::string itemID = found->second->ItemID().value_or("");
    const auto row = data.GetValuableItemData(itemID);
    if (!row) return reply(InventoryResult::InvalidItemID, {});
    const auto market = Market(*inventory);
    const auto level = market ? data.GetHomeMarketLevelData(market->Level()) : nullptr;
    const auto factor = HeadquartersFactor();
    if (!level || !factor) return reply(InventoryResult::InvalidItemID, {});
    const auto& orders = market->HomeMarketOrders();
    if (!orders || std::find(orders->orders.begin(), orders->orders.end(), itemID) == orders->orders.end())
        return reply(InventoryResult::NoMarketOrder, {});

    // The item goes only after the last check has passed. From here on the iterator is invalid,
    // and the code works with the copied ID and the table row.
    valuables.erase(found);
    // The grant scales the price once by the ratio and truncates, in double precision; the reply shows
    // the same product, so the player is told what was granted.
    const float ratio = level->BaseProfitRatio * *factor;
    const int32_t price = row->Price.Amount.ToInt32();
    AddItem(row->Price.GetItemRef(), price, GainedAssetType::None, ratio);
    // For example, a price of 101 with a market ratio of 1.5 and a headquarters ratio of 1.25
    // gives 189.375, and the reply shows 189.
    const double amount = static_cast<double>(price) * static_cast<double>(ratio);
    const RewardList rewards{Reward(row->Price.ItemType, row->Price.ItemID, BigNumber(std::trunc(amount)).ToInt32())};
    SaveThenPush({Doc::Player, Doc::Inventory});
    SendAnalyticsRecord(MarketSellItem{itemID});
    reply(InventoryResult::Success, rewards);
}

// ---------------------------------------------------------------- workshop

void LocalServerService::BeginNewHomeWorkshopRewardTask()
{
    // Starts a full new period, while CreatHomeWorkshopRewardTask resumes the saved one. A task
    // that is already waiting keeps its due time.
    if (homeWorkShopRewardTask) return;
    const auto& data = GameDataSet::Instance();
    const auto workshop = Workshop(*inventory);
    if (!workshop || !data.homeWorkshopData) {
        Logger().Warn("BeginNewHomeWorkshopRewardTask: no workshop");
        return;
    }
    // The due time must be written before the task is created, because the task takes its delay
    // from it.
    workshop->SetNextRewardTime(TimeUtility::Now() +
                                Engine::TimeSpan::FromMinutes(data.homeWorkshopData->RewardMinute));
    SaveThenPush({Doc::Inventory});
    CreatHomeWorkshopRewardTask();
}

void LocalServerService::CreatHomeWorkshopRewardTask()
{
    if (homeWorkShopRewardTask) return;
    const auto& data = GameDataSet::Instance();
    const auto workshop = Workshop(*inventory);
    const auto level = workshop ? data.GetHomeWorkshopLevelData(workshop->Level()) : nullptr;
    if (!level || !data.homeWorkshopData) {
        Logger().Warn("CreatHomeWorkshopRewardTask: no workshop or workshop level row");
        return;
    }
    // Without scrap for one batch no timer runs. The slot stays empty, so a later call can start
    // one once there is material.
    if (!CheckFragment(data.homeWorkshopData->SpendMaterial, level->SpendMaterial.ToInt32())) return;
    if (!TimeService::RepeatPeriodAllowed("Workshop reward",
                                          Engine::TimeSpan::FromMinutes(data.homeWorkshopData->RewardMinute)))
        return;
    ScheduleTask(
        homeWorkShopRewardTask, [this] { AddHomeWorkshopReward(); }, workshop->NextRewardTime() - TimeUtility::Now());
}

// The timer's action: turns material into accumulated reward, batch by batch, and starts the next
// period if material is left. The player receives nothing here; ClaimHomeBuildAccumulateReward
// pays out the sum.
void LocalServerService::AddHomeWorkshopReward()
{
    // The slot is cleared first, since both functions that may start the next timer below return
    // at once while it is filled.
    homeWorkShopRewardTask.reset();
    const auto& data = GameDataSet::Instance();
    const auto workshop = Workshop(*inventory);
    const auto level = workshop ? data.GetHomeWorkshopLevelData(workshop->Level()) : nullptr;
    const auto factor = HeadquartersFactor();
    if (!level || !factor || !data.homeWorkshopData) {
        Logger().Warn("AddHomeWorkshopReward: no workshop, workshop level or headquarters level row");
        return;
    }
    const double elapsed = (TimeUtility::Now() - workshop->NextRewardTime()).TotalMinutes();
    // The clock went back: wait again for the due time.
    if (elapsed < 0) return CreatHomeWorkshopRewardTask();

    const std::string& material = data.homeWorkshopData->SpendMaterial;
    const int32_t spend = level->SpendMaterial.ToInt32();
    const int64_t batches = static_cast<int64_t>(elapsed) + 1;
    // The fraction is dropped per batch, not from the sum. An amount of 10 with ratios 1.25 and
    // 1.5 gives 18.75, so each batch adds 18 and three batches add 54, not 56.
    const int32_t perBatch = BigNumber(std::trunc(level->RewardAmount.ToDouble() * static_cast<double>(*factor) *
                                                  static_cast<double>(level->BaseProfitRatio)))
                                 .ToInt32();
    for (int64_t i = 0; i < batches; ++i) {
        // Each batch is paid for before it is credited, so the material limits the catch-up. With
        // 70 pieces and a cost of 30, two batches run and 10 pieces remain, however many were due.
        if (!CheckFragment(material, spend)) break;
        SpendFragment(material, spend);
        workshop->SetAccumulateRewardAmount(
            RuleMath::Saturate32(int64_t{workshop->AccumulateRewardAmount()} + perBatch));
    }
    SaveThenPush({Doc::Inventory});
    // The next period counts from now. When the material has run out, no new due time is written
    // and the timer rests.
    if (CheckFragment(material, spend)) BeginNewHomeWorkshopRewardTask();
}

void LocalServerService::BeginHomeWorkshop()
{
    // BeginGame raises the run count before it calls this, so 1 means the first play. Later starts
    // resume the saved due time, and an overdue one fires with no delay and catches up in
    // AddHomeWorkshopReward.
    if (player->RunGameTime() != 1) return CreatHomeWorkshopRewardTask();
    const auto& data = GameDataSet::Instance();
    const auto workshop = Workshop(*inventory);
    const auto level = workshop ? data.GetHomeWorkshopLevelData(workshop->Level()) : nullptr;
    if (!level || !data.homeWorkshopData) {
        Logger().Warn("BeginHomeWorkshop: no workshop or workshop level row");
        return;
    }
    // BeginNewHomeWorkshopRewardTask writes a due time before the material is looked at. The test
    // here keeps a first period from starting with nothing to spend.
    if (CheckFragment(data.homeWorkshopData->SpendMaterial, level->SpendMaterial.ToInt32()))
        BeginNewHomeWorkshopRewardTask();
}

void LocalServerService::ClaimHomeBuildAccumulateReward(HomeBuildType homeBuildType)
{
    const auto& data = GameDataSet::Instance();
    if (homeBuildType != HomeBuildType::Workshop)
        return Client().RaiseReplyClaimHomeBuildAccumulateRewardEvent(homeBuildType, InventoryResult::InvalidItemType,
                                                                      RewardList{});
    const auto reply = [&](InventoryResult result, const RewardList& rewards) {
        Client().RaiseReplyClaimHomeBuildAccumulateRewardEvent(HomeBuildType::Workshop, result, rewards);
    };
    const auto workshop = Workshop(*inventory);
    if (!workshop || !data.homeWorkshopData) return reply(InventoryResult::InvalidItemID, {});
    if (workshop->AccumulateRewardAmount() < 1) return reply(InventoryResult::NotEnoughItem, {});

    // Copied before the store is set to zero, because both the grant and the reply need it.
    const int32_t amount = workshop->AccumulateRewardAmount();
    const auto& row = *data.homeWorkshopData;
    // The factor is 1 because the headquarters and workshop ratios were already applied to each
    // batch as it was accumulated; scaling here would count them twice.
    AddItem(row.RewardType, row.RewardID, amount, GainedAssetType::None, 1.0f);
    const RewardList rewards{Reward(row.RewardType, row.RewardID, amount)};
    workshop->SetAccumulateRewardAmount(0);
    PostKPIEvent(KPIType::ClaimBankOrWorkshopReward, 1);
    SaveThenPush({Doc::Player, Doc::Inventory});
    constexpr auto firstClaim = static_cast<uint32_t>(NewUserTutorialAnalyticsFlag::TFirstClaimWorkshopReward);
    // The bit is added to the existing flags and written on the first claim only.
    if ((state->GameStorageFlagState() & firstClaim) == 0)
        SetGameStorageFlagState(state->GameStorageFlagState() | firstClaim);
    reply(InventoryResult::Success, rewards);
}

// ---------------------------------------------------------------- dispatch

void LocalServerService::ClaimStartDispatchMission(int32_t missionID, const std::string& dispatchCarID)
{
    // Sends one owned wingman on one mission. The mission's state and the wingman's dispatch mark
    // are set together here and undone together in ClaimDispatchMissionReward; changing one alone
    // would leave the wingman tied up or the mission unclaimable.
    const auto& data = GameDataSet::Instance();
    // Where a refusal carries NeedOnline, the inventory result is the one that gives the reason.
    const auto reply = [&](InventoryResult result, MissionResult mission) {
        Client().RaiseReplyClaimStartDispatchMissionEvent(result, mission, missionID, dispatchCarID);
    };
    const auto wingman = OwnedWingman(*inventory, dispatchCarID);
    if (!data.GetWingmanData(dispatchCarID) || !wingman)
        return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline);
    const auto radar = RadarStation(*inventory);
    const auto radarLevel = radar ? data.GetHomeRadarStationLevelData(radar->Level()) : nullptr;
    if (!radarLevel) return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline);
    if (wingman->Level() < radarLevel->NeedWingmanLevel)
        return reply(InventoryResult::NotEnoughLevel, MissionResult::NeedOnline);
    if (wingman->Dispatch()) return reply(InventoryResult::AlreadyDispatch, MissionResult::NeedOnline);
    const auto& missions = state->DispatchMissions();
    const auto entry = missions.find(missionID);
    if (!data.GetDispatchMissionData(missionID) || entry == missions.end() || !entry->second)
        return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline);
    if (entry->second->State() != MissionState::UnStart)
        return reply(InventoryResult::InvalidMissionState, MissionResult::NotUnStart);
    // The cost of a mission is kept in the radar station's grid for it, not in the mission's own
    // row, so a mission without a grid cannot be started.
    const auto& grids = data.homeRadarStationData->DispatchGridList;
    const auto grid = std::find_if(grids.begin(), grids.end(), [missionID](const HomeRadarDispatchGridData& g) {
        return g.MissionID == missionID;
    });
    if (grid == grids.end()) return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline);
    if (!CheckFragment(grid->SpendMaterial, grid->SpendAmount))
        return reply(InventoryResult::NotEnoughFrag, MissionResult::NotUnStart);

    SpendFragment(grid->SpendMaterial, grid->SpendAmount);
    const auto& mission = entry->second;
    // No timer is started for a mission. The claim compares the clock with this time, so the
    // mission goes on while the game is closed.
    mission->SetStartTime(TimeUtility::Now());
    mission->SetState(MissionState::Underway);
    mission->SetCurrentValue(0);
    // The duration in minutes, fixed by the radar level at the start. Raising the station later
    // does not shorten or lengthen a mission under way.
    mission->SetTargetValue(radarLevel->OverriteMissionTime);
    mission->SetDispatchItemID(dispatchCarID);
    wingman->SetDispatch(true);
    SaveThenPush({Doc::Inventory, Doc::State});
    SendAnalyticsRecord(DispatchMissionStart{missionID});
    reply(InventoryResult::Success, MissionResult::Success);
}

// Ends a mission whose time is up: frees the wingman, grants the rewards and makes the mission
// ready to start again. All checks come first, so a refused claim leaves the mission running and
// can be repeated.
void LocalServerService::ClaimDispatchMissionReward(int32_t missionID)
{
    const auto& data = GameDataSet::Instance();
    const auto reply = [&](InventoryResult result, MissionResult mission, const RewardList& rewards) {
        Client().RaiseReplyClaimDispatchMissionRewardEvent(result, mission, missionID, rewards);
    };
    const auto row = data.GetDispatchMissionData(missionID);
    const auto& missions = state->DispatchMissions();
    const auto entry = missions.find(missionID);
    if (!row || entry == missions.end() || !entry->second)
        return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline, {});
    const auto& mission = entry->second;
    if (mission->State() != MissionState::Underway)
        return reply(InventoryResult::InvalidMissionState, MissionResult::NotUnderway, {});
    // With a target of 30, a mission started at 10:00 is refused at 10:29 and accepted from 10:30
    // on.
    if ((TimeUtility::Now() - mission->StartTime()).TotalMinutes() < mission->TargetValue())
        return reply(InventoryResult::InvalidMissionState, MissionResult::UncompletedMission, {});
    const auto wingman = OwnedWingman(*inventory, mission->DispatchItemID().value_or(""));
    if (!wingman || !wingman->Dispatch()) return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline, {});
    const auto radar = RadarStation(*inventory);
    const auto radarLevel = radar ? data.GetHomeRadarStationLevelData(radar->Level()) : nullptr;
    // Unlike the duration, both ratios are read at the claim, so a level-up during the mission
    // counts for its reward.
    const auto factor = HeadquartersFactor();
    if (!radarLevel || !factor) return reply(InventoryResult::InvalidItemID, MissionResult::NeedOnline, {});

    wingman->SetDispatch(false);
    RewardList rewards;
    // The loop variable is a copy on purpose: a reference would scale the shared table row, and
    // the next claim would scale it again.
    for (Reward reward : row->Rewards) {
        // Only currency is scaled. With both ratios at 1.5, a reward of 100 becomes 225, while
        // three pieces of an item stay three.
        if (reward.ItemType == ItemType::Currency)
            reward.Amount =
                RuleMath::Truncate32(static_cast<float>(reward.Amount) * radarLevel->BaseProfitRatio * *factor);
        rewards.push_back(std::move(reward));
    }
    // The amounts are already scaled, hence the factor of 1, and the reply shows the same list
    // that is granted.
    AddItems(rewards, GainedAssetType::None, 1.0f);
    PostKPIEvent(KPIType::FinishDispatchMission, 1);
    // Back to UnStart, the state that a new start requires. StartTime and the target keep their
    // old values, which the next start overwrites.
    mission->SetState(MissionState::UnStart);
    mission->SetCurrentValue(row->InitialValue);
    mission->SetDispatchItemID(std::nullopt);
    SaveThenPush({Doc::Player, Doc::Inventory, Doc::State});
    SendAnalyticsRecord(DispatchMissionRewardGet{missionID});
    reply(InventoryResult::Success, MissionResult::Success, rewards);
}

// Part of DailyReset, which runs at midnight or at the first start of a new day. It does not save;
// BeginGame and OnDailyReset save the player after the reset.
void LocalServerService::ResetDailyDispatchCount()
{
    for (const auto& daily : {player->DailyDispatchOne(), player->DailyDispatchTwo(), player->DailyDispatchThree()}) {
        // An entry that does not exist is skipped, so the others are still reset.
        if (!daily) continue;
        daily->inGameTodayCount = 0;
        daily->offLineTodayCount = 0;
    }
}

} // namespace Corvane::Zandrel
