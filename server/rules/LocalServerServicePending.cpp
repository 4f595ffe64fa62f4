// The requests whose rules are not in place yet. Each answers the failure its rule gives for a
// request it can not carry out (changing, saving and pushing nothing, with an empty reward list
// where the reply has one), or does nothing where its rule sends no answer. A rule that lands
// moves its operations out of this file into its own source.
#include <memory>
#include <string>

#include "core/ILogger.h"
#include "gamedata/model/ReplyRecords.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"

namespace Corvane::Zandrel {

namespace {

ClientService& Facade(ClientService* client)
{
    return client ? *client : ClientService::Instance();
}

} // namespace

// ---- level rivals and offline rewards ----

void LocalServerService::ChangeLevelOffLineGridItem(int32_t levelID, int32_t index, const std::string& itemID)
{
    Facade(clientService)
        .RaiseReplyChangeLevelOffLineGridItemEvent(InventoryResult::InvalidItemID, levelID, index, itemID);
}

// ---- home base ----

// The market's order refresh (the home base rules replace these).
void LocalServerService::StopRefreshHomeMarketOrder() {}
void LocalServerService::RefreshHomeMarketOrder() {}
void LocalServerService::CreatMarketRefreshOrderTask() {}

void LocalServerService::ClaimHomeBuildUpLevel(const std::string& itemID)
{
    Facade(clientService).RaiseReplyClaimHomeBuildUpLevelEvent(InventoryResult::InvalidItemID, itemID);
}

void LocalServerService::ClaimHomeBuildAccumulateReward(HomeBuildType homeBuildType)
{
    Facade(clientService)
        .RaiseReplyClaimHomeBuildAccumulateRewardEvent(homeBuildType, InventoryResult::Fail, RewardList{});
}

void LocalServerService::ClaimStartDispatchMission(int32_t missionID, const std::string& dispatchCarID)
{
    Facade(clientService)
        .RaiseReplyClaimStartDispatchMissionEvent(InventoryResult::Fail, MissionResult::InvalidMissionID, missionID,
                                                  dispatchCarID);
}

void LocalServerService::ClaimDispatchMissionReward(int32_t missionID)
{
    Facade(clientService)
        .RaiseReplyClaimDispatchMissionRewardEvent(InventoryResult::Fail, MissionResult::InvalidMissionID, missionID,
                                                   RewardList{});
}

void LocalServerService::ClaimRefreshHomeMarketOrder()
{
    Facade(clientService).RaiseReplyClaimRefreshHomeMarketOrderEvent(InventoryResult::NoMarketOrder);
}

void LocalServerService::ClaimHomeMarketSellItem(int64_t instanceID)
{
    Facade(clientService)
        .RaiseReplyClaimHomeMarketSellItemEvent(InventoryResult::InvalidInstanceID, instanceID, RewardList{});
}

} // namespace Corvane::Zandrel
