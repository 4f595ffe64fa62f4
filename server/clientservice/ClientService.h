#pragma once
// ClientService: where the client side meets the game server. Screens send every request through
// ServerService(); the server answers through the events below: a reply per request, the three
// document pushes, two notifications and three replies that answer no request of IServerService.
//
// Every event is listed once, in protocol order, in ZANDREL_CLIENT_SERVICE_EVENTS:
//   X(Name, (parameters), (arguments))
// and from that one line come
//   - the event member  NameEvent          (Engine::Event: listeners called in the order added,
//                                           a raise without listeners does nothing)
//   - the raise         RaiseNameEvent(parameters)
//   - the reader        Name(buffer)       (reads the arguments from a network message positioned
//                                           behind its id, then raises the event)
//   - the writer        WriteName(buffer, parameters)  (the id, then the arguments)
//   - the message id    ClientServiceMsgId::Name = CRC-16/ARC of "Name"
//
// Wire encodings of the arguments: result codes and other enums and int as a signed 32-bit integer,
// uint as unsigned 32-bit, long as signed 64-bit, bool as one bit, strings as the buffer's string,
// time spans as their ticks, reply records and reward lists as one BSON object with a 16-bit byte
// count (0 = absent). The push events carry the document delta itself: their readers hand the
// message on, positioned behind the id.
//
// All of it runs on the main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/Crc16.h"
#include "core/net/NetworkMessageHandlers.h"
#include "engine/Event.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/model/Reward.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

class ViewAdReplyMessage;
class LevelEndReplyMessage;
class RewardReplyMessage;
class GachaboxReplyMessage;
class FreeGachaboxCountdownMessage;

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

// The 16-bit id of each event's network message: the CRC-16/ARC of its name (the event's name
// without "Event").
struct ClientServiceMsgId {
#define ZANDREL_CLIENT_SERVICE_ID(Name, Params, Args) static constexpr uint16_t Name = Crc16Arc(#Name);
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_ID)
#undef ZANDREL_CLIENT_SERVICE_ID
};

struct ClientServiceMessage {
    std::string_view name; // the reader's name; the event is name + "Event"
    uint16_t id;
};

namespace ClientServiceDetail {
template <class Signature> struct EventFor;
template <class... A> struct EventFor<void(A...)> {
    using type = Engine::Event<A...>;
};
} // namespace ClientServiceDetail

class ClientService {
public:
    static ClientService& Instance();

    ClientService();
    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    // Where requests go: the request queue of local play or the proxy of online play. Until a host
    // sets it, a stand-in logs each request as dropped ("No server service: <request> dropped").
    IServerService& ServerService();
    bool HasServerService() const { return serverService != nullptr; }
    const std::shared_ptr<IServerService>& ServerServicePtr() const { return serverService; }
    void SetServerService(std::shared_ptr<IServerService> service) { serverService = std::move(service); }

    // ---- events, raises, readers ----
#define ZANDREL_CLIENT_SERVICE_MEMBERS(Name, Params, Args)                                                             \
    ClientServiceDetail::EventFor<void Params>::type Name##Event;                                                      \
    void Raise##Name##Event Params                                                                                     \
    {                                                                                                                  \
        Name##Event.Raise Args;                                                                                        \
    }                                                                                                                  \
    void Name(Engine::NetBuffer& message);
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_MEMBERS)
#undef ZANDREL_CLIENT_SERVICE_MEMBERS

    // ---- writers of the network messages (the id, then the arguments) ----
#define ZANDREL_CLIENT_SERVICE_WRITER(Name, Params, Args)                                                              \
    static void Write##Name(Engine::NetBuffer& out ZANDREL_CLIENT_SERVICE_PARAMS_TAIL Params);
#define ZANDREL_CLIENT_SERVICE_PARAMS_TAIL(...) __VA_OPT__(, ) __VA_ARGS__
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_CLIENT_SERVICE_WRITER)
#undef ZANDREL_CLIENT_SERVICE_WRITER

    // Every message in protocol order, with its id.
    static std::span<const ClientServiceMessage> Messages();

    // ---- reader table ----
    // The facade's own table from message id to reader; empty until RegisterHandlers().
    NetworkMessageHandlers& Handlers()
    {
        return handlers;
    }
    // A second registration of an id replaces the first with a warning.
    void RegisterHandler(uint16_t msgType, NetworkMessageDelegate handler);
    // Registers every reader under its id, in protocol order, into the facade's own table ...
    void RegisterHandlers();
    // ... or into another one (the network client's, for online play).
    void RegisterHandlers(NetworkMessageHandlers& table);

private:
    std::shared_ptr<IServerService> serverService;
    NetworkMessageHandlers handlers;
};

} // namespace Corvane::Zandrel
