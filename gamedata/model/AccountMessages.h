#pragma once
// An account's public identity and a player's standing in the ladder tournament, as delta messages
// (DeltaMessage.h). Part of the model; nothing creates, holds or sends them yet.
#include <cstdint>

#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class AccountMessage : public DeltaMessage {
    ZANDREL_MESSAGE(AccountMessage, (NullableString, UserID)(NullableString, Username)(NullableString, Icon))
};

class GameStateMessage : public DeltaMessage {
    ZANDREL_MESSAGE(GameStateMessage, (LadderTournamentGroup, LadderGroup)(int64_t, LadderScore)(int32_t, PlayerLevel))
};

} // namespace Corvane::Zandrel
