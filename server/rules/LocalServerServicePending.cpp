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

std::shared_ptr<RewardReplyMessage> EmptyRewardReply(GachaboxType type)
{
    auto reply = std::make_shared<RewardReplyMessage>();
    reply->GachaboxType = type;
    return reply;
}

} // namespace

// ---- shop, ticket shop, packages and ad rewards ----

void LocalServerService::BuyShopItem(const std::string& id, int32_t)
{
    Facade(clientService).RaiseReplyBuyShopItemEvent(InventoryResult::InvalidItemID, id, "");
}

void LocalServerService::GetViewAdCountDown()
{
    Facade(clientService).RaiseReplyGetViewAdCountDownEvent();
}

void LocalServerService::ViewAd(AdCategory)
{
    Facade(clientService).RaiseReplyViewAdEvent(ViewAdResult::NotReady, std::make_shared<ViewAdReplyMessage>());
}

// ---- story and endless levels ----

void LocalServerService::StartStoryLevel(int32_t levelID, StartLevelType type)
{
    Facade(clientService).RaiseReplyStartStoryLevelEvent(LevelResult::InvalidLevelID, type, levelID);
}

void LocalServerService::EndStoryLevel(const std::shared_ptr<LevelEndMessage>&)
{
    Facade(clientService)
        .RaiseReplyEndStoryLevelEvent(LevelResult::NotStarted, startLevelType, std::make_shared<LevelEndReplyMessage>(),
                                      RewardList{});
}

void LocalServerService::ClaimDailyReward(bool)
{
    Facade(clientService)
        .RaiseReplyClaimDailyRewardEvent(DailyRewardResult::AlreadyClaimed, EmptyRewardReply(GachaboxType::None));
}

void LocalServerService::ClaimPlayerLevelReward() {}

void LocalServerService::ReviveOnGame(int32_t)
{
    Facade(clientService).RaiseReplyReviveOnGameEvent(ReviveResult::Fail);
}

void LocalServerService::ClaimSubLevelReward(int32_t)
{
    Facade(clientService)
        .RaiseReplyClaimSubLevelRewardEvent(ClaimRewardResult::InvalidID, EmptyRewardReply(GachaboxType::None));
}

void LocalServerService::ClaimEndlessScoreReward(int32_t order)
{
    Facade(clientService).RaiseReplyClaimEndlessScoreRewardEvent(InventoryResult::Fail, order, RewardList{});
}

} // namespace Corvane::Zandrel
