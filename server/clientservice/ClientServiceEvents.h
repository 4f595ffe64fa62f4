/*
 * Drives the generation of events, readers, writers and ids by passing each table row to a macro
 * given as X. Parameters and arguments stand in parentheses so that their commas do not split
 * them: ReplyLogin has two parameters, yet X still receives three macro arguments. ReplyLogout,
 * for instance, becomes ReplyLogoutEvent, RaiseReplyLogoutEvent(result), a reader and
 * WriteReplyLogout. The argument list must name the parameters in the same order, since it fixes
 * both the raise and the wire order. An id derives from the row's name, so renaming a row changes
 * the protocol for both ends.
 */
#pragma once
// The client service's messages, listed once in protocol order: X(Name, (parameters), (arguments)).
// ClientService makes its events, raises, readers and writers from this list, and
// ClientServiceMsgType its message ids. The parameter types are spelt in full, so this header needs
// none of them until a list is expanded.
#include <memory>
#include <vector>

namespace Engine {
// The three Push rows take it by non-const reference, so their listeners work on the very buffer
// that was passed to the raise, not on a decoded copy. A listener has to read what it needs during
// the call, and several listeners of one push share the same object.
class NetBuffer;
// ReplyHeartRefillCountdown takes it by value. A forward declaration is enough to name it in the
// table, but the generated raise has a body, so engine/TimeSpan.h must be included before the
// table is expanded there, as ClientService.h does.
class TimeSpan;
}

namespace Corvane::Zandrel {

// Reaches listeners of ReplyViewAd through a shared_ptr, which lets a listener keep the record
// after the event returns. The wire format allows an absent record, so test the pointer before
// reading it, whatever the result code says.
class ViewAdReplyMessage;
// Used by ReplyEndStoryLevel, which carries its rewards as a separate last argument next to this
// record. The two are encoded one after the other, so an absent record does not by itself mean
// that the reward list is empty.
class LevelEndReplyMessage;
// Shared by five rows: daily reward, challenge mission reward, wingman box, sub level reward and
// car box. A change to its fields therefore reaches all five replies, although they pair it with
// different result enums and the challenge row puts a mission id in between.
class RewardReplyMessage;
// Shared by ReplyLuckSpin, ReplyOpenGachabox and ReplyDelayAddGachaboxReward. The last has no
// result code, so its listeners have only the pointer to tell whether anything arrived;
// ReplyLuckSpin also places an index between the result and the record.
class GachaboxReplyMessage;
// Travels as a record with ReplyGetFreeGachaboxCountdown, unlike the heart refill countdown, which
// sends a bare time span. Code that handles both countdowns cannot treat their arguments alike:
// this one may be absent, the other is a plain value.
class FreeGachaboxCountdownMessage;

// The alias below may name a vector of this incomplete type, but creating, copying or walking such
// a list needs the full class from gamedata/model/Reward.h. In the rows that carry a RewardList it
// is the last argument and is passed by const reference, so a listener that needs the rewards
// after the event returns must copy them.
class Reward;
using RewardList = std::vector<Reward>;

// clang-format off
#define ZANDREL_CLIENT_SERVICE_EVENTS(X)                                                                               \
    X(NotifyError, (::Corvane::Zandrel::ServerError error), (error))                                                                       \
    X(ReplyCreateAccount, (::Corvane::Zandrel::AccountResult result, const std::string& uid), (result, uid))                              \
    X(ReplyLogin, (::Corvane::Zandrel::LoginResult result, const std::string& sessionId), (result, sessionId))                            \
    X(ReplyLogout, (::Corvane::Zandrel::LoginResult result), (result))                                                                     \
    X(ReplySetUsername, (::Corvane::Zandrel::AccountResult result), (result))                                                              \
    X(ReplySetUserIcon, (::Corvane::Zandrel::AccountResult result), (result))                                                              \
    X(PushPlayerData, (Engine::NetBuffer& buffer), (buffer))                                                           \
    X(PushInventoryData, (Engine::NetBuffer& buffer), (buffer))                                                        \
    X(PushStateData, (Engine::NetBuffer& buffer), (buffer))                                                            \
    X(ReplyBuyShopItem, (::Corvane::Zandrel::InventoryResult result, const std::string& id, const std::string& error), (result, id, error)) \
    X(ReplyGetViewAdCountDown, (), ())                                                                                 \
    X(ReplyViewAd, (::Corvane::Zandrel::ViewAdResult result, const std::shared_ptr<::Corvane::Zandrel::ViewAdReplyMessage>& replyMsg), (result, replyMsg))    \
    X(ReplySetTriggerTutorialState, (::Corvane::Zandrel::TutorialResult result, uint32_t triggerState), (result, triggerState))           \
    X(ReplyGetTriggerTutorialState, (uint32_t triggerState), (triggerState))                                           \
    X(ReplayPowerupItem, (::Corvane::Zandrel::EPowerupRes result, const std::string& itemID), (result, itemID))                           \
    X(ReplyBuyItem, (::Corvane::Zandrel::InventoryResult result, ::Corvane::Zandrel::ItemType itemType, const std::string& itemID), (result, itemType, itemID)) \
    X(NotifyPaymentError, (::Corvane::Zandrel::CurrencyType currency, int32_t amount), (currency, amount))                                 \
    X(ReplyUpgradeItemLevel, (::Corvane::Zandrel::InventoryResult result, ::Corvane::Zandrel::ItemType itemType, const std::string& itemID), (result, itemType, itemID)) \
    X(ReplySelectedItem, (::Corvane::Zandrel::SelectionResult result, ::Corvane::Zandrel::ItemType itemType, const std::string& itemID), (result, itemType, itemID)) \
    X(ReplyStartStoryLevel, (::Corvane::Zandrel::LevelResult result, ::Corvane::Zandrel::StartLevelType startLevelType, int32_t levelID), (result, startLevelType, levelID)) \
    X(ReplyEndStoryLevel, (::Corvane::Zandrel::LevelResult result, ::Corvane::Zandrel::StartLevelType startLevelType, const std::shared_ptr<::Corvane::Zandrel::LevelEndReplyMessage>& reply, const ::Corvane::Zandrel::RewardList& rewards), (result, startLevelType, reply, rewards)) \
    X(ReplyClaimDailyReward, (::Corvane::Zandrel::DailyRewardResult result, const std::shared_ptr<::Corvane::Zandrel::RewardReplyMessage>& reply), (result, reply)) \
    X(ReplyLuckSpin, (::Corvane::Zandrel::GachaboxResult result, int32_t index, const std::shared_ptr<::Corvane::Zandrel::GachaboxReplyMessage>& reply), (result, index, reply)) \
    X(ReplyOpenGachabox, (::Corvane::Zandrel::GachaboxResult result, const std::shared_ptr<::Corvane::Zandrel::GachaboxReplyMessage>& reply), (result, reply)) \
    X(ReplyGetFreeGachaboxCountdown, (::Corvane::Zandrel::GachaboxResult result, const std::shared_ptr<::Corvane::Zandrel::FreeGachaboxCountdownMessage>& reply), (result, reply)) \
    X(ReplyClaimChallengeMissionReward, (::Corvane::Zandrel::ChallengeMissionResult result, int32_t missionID, const std::shared_ptr<::Corvane::Zandrel::RewardReplyMessage>& reply), (result, missionID, reply)) \
    X(ReplyResetChallengeMission, (::Corvane::Zandrel::ChallengeMissionResult result, int32_t oldMissionID, int32_t newMissionID), (result, oldMissionID, newMissionID)) \
    X(ReplyHeartRefillCountdown, (bool result, Engine::TimeSpan timeSpan), (result, timeSpan))                         \
    X(ReplyBuyHeratCapacity, (::Corvane::Zandrel::HeartResult result), (result))                                                           \
    X(ReplyReviveOnGame, (::Corvane::Zandrel::ReviveResult result), (result))                                                              \
    X(ReplyUnlockCharacter, (::Corvane::Zandrel::UnlockItemResult result, const std::string& unlockedID), (result, unlockedID))           \
    X(ReplyUpgradeWingman, (::Corvane::Zandrel::InventoryResult result), (result))                                                         \
    X(ReplyOpenWingmanBox, (::Corvane::Zandrel::InventoryResult result, const std::shared_ptr<::Corvane::Zandrel::RewardReplyMessage>& reply), (result, reply)) \
    X(ReplyDelayAddGachaboxReward, (const std::shared_ptr<::Corvane::Zandrel::GachaboxReplyMessage>& reply), (reply))                     \
    X(ReplyClaimSubLevelReward, (::Corvane::Zandrel::ClaimRewardResult result, const std::shared_ptr<::Corvane::Zandrel::RewardReplyMessage>& reply), (result, reply)) \
    X(ReplyOpenCarBox, (::Corvane::Zandrel::InventoryResult result, const std::shared_ptr<::Corvane::Zandrel::RewardReplyMessage>& reply), (result, reply))   \
    X(ReplyClaimHomeBuildUpLevel, (::Corvane::Zandrel::InventoryResult result, const std::string& itemID), (result, itemID))              \
    X(ReplyClaimHomeBuildAccumulateReward, (::Corvane::Zandrel::HomeBuildType homeBuildType, ::Corvane::Zandrel::InventoryResult result, const ::Corvane::Zandrel::RewardList& rewards), (homeBuildType, result, rewards)) \
    X(ReplyChangeLevelOffLineGridItem, (::Corvane::Zandrel::InventoryResult result, int32_t levelID, int32_t index, const std::string& itemID), (result, levelID, index, itemID)) \
    X(ReplyBreakThroughCharacterCar, (::Corvane::Zandrel::InventoryResult result, const std::string& itemID), (result, itemID))           \
    X(ReplyClaimStartDispatchMission, (::Corvane::Zandrel::InventoryResult result, ::Corvane::Zandrel::MissionResult missionState, int32_t missionID, const std::string& dispatchCarID), (result, missionState, missionID, dispatchCarID)) \
    X(ReplyClaimDispatchMissionReward, (::Corvane::Zandrel::InventoryResult result, ::Corvane::Zandrel::MissionResult missionState, int32_t missionID, const ::Corvane::Zandrel::RewardList& rewards), (result, missionState, missionID, rewards)) \
    X(ReplyClaimDailyPointReward, (::Corvane::Zandrel::InventoryResult result, int32_t pointDotIndex, const ::Corvane::Zandrel::RewardList& rewards), (result, pointDotIndex, rewards)) \
    X(ReplyClaimDailyMissionReward, (::Corvane::Zandrel::InventoryResult result, ::Corvane::Zandrel::MissionResult missionState, int32_t missionID, const ::Corvane::Zandrel::RewardList& rewards), (result, missionState, missionID, rewards)) \
    X(ReplyClaimWeeklyMissionReward, (::Corvane::Zandrel::InventoryResult result, ::Corvane::Zandrel::MissionResult missionState, int32_t missionID, const ::Corvane::Zandrel::RewardList& rewards), (result, missionState, missionID, rewards)) \
    X(ReplyClaimRefreshHomeMarketOrder, (::Corvane::Zandrel::InventoryResult result), (result))                                            \
    X(ReplyClaimHomeMarketSellItem, (::Corvane::Zandrel::InventoryResult result, int64_t instanceID, const ::Corvane::Zandrel::RewardList& rewards), (result, instanceID, rewards)) \
    X(ReplyClaimEndlessScoreReward, (::Corvane::Zandrel::InventoryResult result, int32_t order, const ::Corvane::Zandrel::RewardList& rewards), (result, order, rewards))
// clang-format on

} // namespace Corvane::Zandrel
