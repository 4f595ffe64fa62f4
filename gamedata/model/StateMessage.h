#pragma once
// The state document's messages: the progress of every level and sub-level, the ad entries, the
// missions, the offline grids and the ticket-shop slots as nine dictionaries of messages, plus two
// 32-bit bit sets (tutorial triggers, bit 0; game storage flags, bit 1) with a flag byte.
// StateMessageEx (inside the server's State document) holds plain dictionaries; StateMessage (the
// client mirror's copy) holds observable ones.
//
// Wire form: the low byte of the dirty set, each flagged bit set as a 32-bit unsigned integer, then
// the dirty set is cleared, then nine message dictionary deltas in the order below (bits 2 to 7 of
// the byte mean nothing and are ignored on reading). A write that throws leaves the buffer, the
// snapshots and every dirty bit as they were.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/DocumentMessage.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/ShopMessages.h"

// (Property, field, key, message), in wire and save order; the State document's bits 0 to 8.
#define ZANDREL_STATE_DICTIONARIES(X)                                                                                  \
    X(LevelStates, levelStates, int32_t, LevelState)                                                                   \
    X(SubLevelStates, subLevelStates, int32_t, SubLevelState)                                                          \
    X(AdItemStates, adItemStates, std::string, AdvertisementItemState)                                                 \
    X(DailyPointsMissions, dailyPointsMissions, int32_t, DailyPointMissionMessage)                                     \
    X(DailyMissions, dailyMissions, int32_t, MissionMessage)                                                           \
    X(WeeklyMissions, weeklyMissions, int32_t, MissionMessage)                                                         \
    X(DispatchMissions, dispatchMissions, int32_t, DispatchMissionMessage)                                             \
    X(LevelOffLineGridStates, levelOffLineGridStates, int32_t, LevelOffLineGridState)                                  \
    X(TicktShopItems, ticktShopItems, int32_t, TicktShopItemMessage)

namespace Corvane::Zandrel {

class StateMessageEx : public DeltaMessage {
    ZANDREL_MESSAGE(StateMessageEx, (uint32_t, TriggerTutorialState)(uint32_t, GameStorageFlagState))
    ZANDREL_DOCUMENT_DICTIONARIES(StateMessageEx, ZANDREL_STATE_DICTIONARIES, PLAIN)

    StateMessageEx() = default;

    // Plain assignment: no bit, no notification.
#define ZANDREL_DETAIL_STATE_SETTER(Prop, field, K, M)                                                                 \
    void Set##Prop(MessageDictionary<K, M> value)                                                                      \
    {                                                                                                                  \
        field = std::move(value);                                                                                      \
    }
    ZANDREL_STATE_DICTIONARIES(ZANDREL_DETAIL_STATE_SETTER)
#undef ZANDREL_DETAIL_STATE_SETTER
};

class StateMessage : public DeltaMessage {
    ZANDREL_MESSAGE(StateMessage, (uint32_t, TriggerTutorialState)(uint32_t, GameStorageFlagState))
    ZANDREL_DOCUMENT_DICTIONARIES(StateMessage, ZANDREL_STATE_DICTIONARIES, OBSERVABLE)

    StateMessage() = default;
};

} // namespace Corvane::Zandrel
