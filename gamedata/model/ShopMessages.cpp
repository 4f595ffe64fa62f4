/*
 * Expands the implementation macro once for each of the four message classes declared in the
 * header.
 */
#include "gamedata/model/ShopMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"

ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::AdvertisementItemState)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::PaymentStateMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::TicktShopItemMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::LotteryStateMessage)
