#pragma once
// Shop, advertisement, lottery and payment state as delta messages (DeltaMessage.h): one
// AdvertisementItemState per rewarded-ad entry and the three ticket-shop offers in the state
// document, the payment state in the player document, and a lottery record nothing fills.
#include <cstdint>

#include "engine/DateTime.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

// One rewarded-ad entry, keyed by the entry's id: views since the daily reset, the start of the
// count-down after the last view, and the entry's state.
class AdvertisementItemState : public DeltaMessage {
    ZANDREL_MESSAGE(AdvertisementItemState,
                    (NullableString, ItemID)(int32_t, ViewCount)(Engine::DateTime, StartTime)(AdsItemSate, ItemState))
};

// The package categories owned, the ticket-shop slots bought since the last refresh, and when the
// ticket shop's offers are drawn again.
class PaymentStateMessage : public DeltaMessage {
    ZANDREL_MESSAGE(PaymentStateMessage,
                    (PackageCategoryFlag, PackageFlag)(TicketShopItemFlag, TicketItemFlag)(Engine::DateTime,
                                                                                           NextRefreshTicketItemTime))
};

// One current offer of the ticket shop, keyed by its slot value (1, 2 or 4).
class TicktShopItemMessage : public DeltaMessage {
    ZANDREL_MESSAGE(TicktShopItemMessage, (TicketShopItemFlag, TicketShopItemType)(NullableString, ShopItemID)(
                                              ItemType, RewardItemType)(NullableString, RewardItemID))
};

// Counters of a lottery (box drawing).
class LotteryStateMessage : public DeltaMessage {
    ZANDREL_MESSAGE(LotteryStateMessage,
                    (int32_t, GachaTimes)(Engine::DateTime, GachaDate)(Engine::DateTime, ViewAdGachaDate))
};

} // namespace Corvane::Zandrel
