/*
 * Expands a single list of names into an enumeration, and the matching source file expands it
 * again into a table pairing each name with its value. A number read from the wire goes through
 * ClientServiceMsgTypeFromId, whose empty result means that no member has it, so callers must test
 * the result before use. ToString goes the other way, over the same table. Because the value
 * depends on the spelling alone, reordering the list changes the table order but no id, while
 * correcting a spelling changes the id and breaks agreement with a peer that still uses the old
 * one.
 */
#pragma once
// Ids of the messages the client services receive. Each id is the CRC-16/ARC of the member's name,
// carried on the wire as an unsigned 16-bit number; names are spelt exactly as the protocol has them
// (ReplayPowerupItem, ReplyBuyHeratCapacity).
#include "core/net/Crc16.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Corvane::Zandrel {

// The members in protocol order.
#define ZANDREL_CLIENT_SERVICE_MSG_TYPES(X)                                                                            \
    X(NotifyError)                                                                                                     \
    X(ReplyCreateAccount)                                                                                              \
    X(ReplyLogin)                                                                                                      \
    X(ReplyLogout)                                                                                                     \
    X(ReplySetUsername)                                                                                                \
    X(ReplySetUserIcon)                                                                                                \
    X(PushPlayerData)                                                                                                  \
    X(PushInventoryData)                                                                                               \
    X(PushStateData)                                                                                                   \
    X(ReplyBuyShopItem)                                                                                                \
    X(ReplyGetViewAdCountDown)                                                                                         \
    X(ReplyViewAd)                                                                                                     \
    X(ReplySetTriggerTutorialState)                                                                                    \
    X(ReplyGetTriggerTutorialState)                                                                                    \
    X(ReplayPowerupItem)                                                                                               \
    X(ReplyBuyItem)                                                                                                    \
    X(NotifyPaymentError)                                                                                              \
    X(ReplyUpgradeItemLevel)                                                                                           \
    X(ReplySelectedItem)                                                                                               \
    X(ReplyStartStoryLevel)                                                                                            \
    X(ReplyEndStoryLevel)                                                                                              \
    X(ReplyClaimDailyReward)                                                                                           \
    X(ReplyLuckSpin)                                                                                                   \
    X(ReplyOpenGachabox)                                                                                               \
    X(ReplyGetFreeGachaboxCountdown)                                                                                   \
    X(ReplyClaimChallengeMissionReward)                                                                                \
    X(ReplyResetChallengeMission)                                                                                      \
    X(ReplyHeartRefillCountdown)                                                                                       \
    X(ReplyBuyHeratCapacity)                                                                                           \
    X(ReplyReviveOnGame)                                                                                               \
    X(ReplyUnlockCharacter)                                                                                            \
    X(ReplyUpgradeWingman)                                                                                             \
    X(ReplyOpenWingmanBox)                                                                                             \
    X(ReplyDelayAddGachaboxReward)                                                                                     \
    X(ReplyClaimSubLevelReward)                                                                                        \
    X(ReplyOpenCarBox)                                                                                                 \
    X(ReplyClaimHomeBuildUpLevel)                                                                                      \
    X(ReplyClaimHomeBuildAccumulateReward)                                                                             \
    X(ReplyChangeLevelOffLineGridItem)                                                                                 \
    X(ReplyBreakThroughCharacterCar)                                                                                   \
    X(ReplyClaimStartDispatchMission)                                                                                  \
    X(ReplyClaimDispatchMissionReward)                                                                                 \
    X(ReplyClaimDailyPointReward)                                                                                      \
    X(ReplyClaimDailyMissionReward)                                                                                    \
    X(ReplyClaimWeeklyMissionReward)                                                                                   \
    X(ReplyClaimRefreshHomeMarketOrder)                                                                                \
    X(ReplyClaimHomeMarketSellItem)                                                                                    \
    X(ReplyClaimEndlessScoreReward)

// The ids span 0 to 65535, so the underlying type has to be wider than a signed 16-bit integer.
// The CRC-16/ARC of the text "123456789", for example, is 0xBB3D or 47933, which int16_t would
// turn into -17603. The values are scattered rather than consecutive, so they can't index an array
// or be stepped through with an increment; use ClientServiceMsgTypes() to visit the members. Two
// different names with the same checksum would still compile here, since enumerators may share a
// value, but they could no longer be told apart on the wire, so compare the ids when adding a
// name.
enum class ClientServiceMsgType : int32_t {
// The # operator makes the hashed text from the very token that names the member, so the two can't
// drift apart: ReplyLogin becomes ReplyLogin = Crc16Arc("ReplyLogin"). An enumerator's value must
// be a constant expression, so Crc16Arc has to stay usable at compile time, and no hashing is left
// for run time.
#define ZANDREL_MSG_TYPE_MEMBER(name) name = Crc16Arc(#name),
    // Yields one enumerator for each name, and the comma after the last one is allowed in an
    // enumeration. Listing a name twice stops the build, as an enumerator can't be defined again.
    // The helper macro is dropped straight afterwards, but the list macro must stay defined,
    // because the source file expands it with a helper of its own. To append a message, first give
    // the present last entry a comma-free continuation backslash; the enumeration and the table
    // then both pick up the new line.
    ZANDREL_CLIENT_SERVICE_MSG_TYPES(ZANDREL_MSG_TYPE_MEMBER)
#undef ZANDREL_MSG_TYPE_MEMBER
};

using ClientServiceMsgTypeEntry = MessageIdEntry<ClientServiceMsgType>;

// Every member with its name, in protocol order.
std::span<const ClientServiceMsgTypeEntry> ClientServiceMsgTypes();
// The member's name, or none for a value that is not a member.
std::optional<std::string_view> ToString(ClientServiceMsgType type);
// The member with the 16-bit id, or none.
std::optional<ClientServiceMsgType> ClientServiceMsgTypeFromId(uint16_t id);

// Lets the network core print message ids by these names.
void InstallClientServiceMsgTypeNames();

} // namespace Corvane::Zandrel
