/*
 * Expands ZANDREL_MESSAGE_IMPL for the item message classes, so that code using them can include
 * the header without DeltaMessageCodec.h.
 */
#include "gamedata/model/ItemMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"

// The order here is free: dirty bits follow each class's property list in the header.
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::CharacterItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::WeaponItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::WingmanMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::PowerupItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::DecorateItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::FragmentItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::ValuableItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::CharacterTotalLevelMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::UnlockedCharacterItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::MasterPartialItem)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::PickUpItem)
