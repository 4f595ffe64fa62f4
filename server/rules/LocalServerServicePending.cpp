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

// ---- shop, ticket shop, packages and ad rewards ----

// The start-of-play steps of the shop (its rules replace these).
void LocalServerService::BeginInitAd() {}
void LocalServerService::StartRefreshShopTicketItemTask() {}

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

} // namespace Corvane::Zandrel
