/*
 * Generates the wire, JSON and reflection code of both messages.
 */
#include "gamedata/model/AccountMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"

ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::AccountMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::GameStateMessage)
