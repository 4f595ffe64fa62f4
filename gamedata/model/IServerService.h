#pragma once
// IServerService: the game's requests. Every operation returns nothing; the answer comes later as an
// event of the client service (a reply carrying a result code, or a document push), always after
// the documents it changed have been pushed.
//
// The operations are listed once, in slot order, in ZANDREL_SERVER_SERVICE_OPERATIONS:
//   X(Name, ReplyEvent, (parameters), (arguments))
// ReplyEvent is the client-service event that answers the request ("" when none does). The abstract
// interface, the request queue, the request ids and the network proxy are all generated from it.
//
// Strings travel as copies; the record arguments (LevelEndMessage, GachaboxReplyMessage) are shared,
// so a queued request sees the record as it is when the request runs.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class LevelEndMessage;
class GachaboxReplyMessage;

// clang-format off
#define ZANDREL_SERVER_SERVICE_OPERATIONS(X)                                                                           \
    X(CreateAccount, "ReplyCreateAccountEvent", (const std::string& username, const std::string& password), (username, password)) \
    X(Login, "ReplyLoginEvent", (const std::string& username, const std::string& password), (username, password))   \
    X(Logout, "ReplyLogoutEvent", (), ())                                                                              \
    X(SetUsername, "ReplySetUsernameEvent", (const std::string& username), (username))                                \
    X(SetUserIcon, "ReplySetUserIconEvent", (const std::string& icon), (icon))                                        \
    X(GetPlayerData, "PushPlayerDataEvent", (), ())                                                                    \
    X(GetInventoryData, "PushInventoryDataEvent", (), ())                                                              \
    X(GetStateData, "PushStateDataEvent", (), ())                                                                      \
    X(BuyShopItem, "ReplyBuyShopItemEvent", (const std::string& id, int32_t key), (id, key))                          \
    X(GetViewAdCountDown, "ReplyGetViewAdCountDownEvent", (), ())                                                      \
    X(ViewAd, "ReplyViewAdEvent", (::Corvane::Zandrel::AdCategory category), (category))                                                   \
    X(SetTriggerTutorialState, "ReplySetTriggerTutorialStateEvent", (uint32_t triggerState), (triggerState))          \
    X(GetTriggerTutorialState, "ReplyGetTriggerTutorialStateEvent", (), ())                                            \
    X(UpgradePowerupItem, "ReplayPowerupItemEvent", (const std::string& itemID, int32_t upgradeLevel), (itemID, upgradeLevel)) \
    X(BuyItem, "ReplyBuyItemEvent", (::Corvane::Zandrel::ItemType itemType, const std::string& itemID), (itemType, itemID))              \
    X(UpgradeItemLevel, "ReplyUpgradeItemLevelEvent", (::Corvane::Zandrel::ItemType itemType, const std::string& itemID), (itemType, itemID)) \
    X(SelectedItem, "ReplySelectedItemEvent", (::Corvane::Zandrel::ItemType itemType, const std::string& itemID), (itemType, itemID))    \
    X(StartStoryLevel, "ReplyStartStoryLevelEvent", (int32_t levelID, ::Corvane::Zandrel::StartLevelType startLevelType), (levelID, startLevelType)) \
    X(EndStoryLevel, "ReplyEndStoryLevelEvent", (const std::shared_ptr<::Corvane::Zandrel::LevelEndMessage>& message), (message))        \
    X(ClaimDailyReward, "ReplyClaimDailyRewardEvent", (bool isViewAd), (isViewAd))                                     \
    X(LuckSpin, "ReplyLuckSpinEvent", (::Corvane::Zandrel::GachaOpenType openType), (openType))                                            \
    X(OpenGachabox, "ReplyOpenGachaboxEvent", (::Corvane::Zandrel::GachaboxType gachaboxType, bool isViewAd), (gachaboxType, isViewAd))  \
    X(GetFreeGachaboxCountdown, "ReplyGetFreeGachaboxCountdownEvent", (::Corvane::Zandrel::GachaboxType gachaboxType), (gachaboxType))   \
    X(DelayAddGachaboxReward, "ReplyDelayAddGachaboxRewardEvent", (const std::shared_ptr<::Corvane::Zandrel::GachaboxReplyMessage>& rewardMessage), (rewardMessage)) \
    X(GetHeartRefillCountdown, "ReplyHeartRefillCountdownEvent", (), ())                                               \
    X(BuyHeratCapacity, "ReplyBuyHeratCapacityEvent", (), ())                                                          \
    X(ClaimPlayerLevelReward, "", (), ())                                                                              \
    X(AddInventoryData, "", (::Corvane::Zandrel::ItemType itemType, const std::string& itemID, int32_t count), (itemType, itemID, count)) \
    X(ReviveOnGame, "ReplyReviveOnGameEvent", (int32_t costDiamond), (costDiamond))                                    \
    X(UpgradeWingman, "ReplyUpgradeWingmanEvent", (const std::string& itemID), (itemID))                              \
    X(OpenWingmanBox, "ReplyOpenWingmanBoxEvent", (::Corvane::Zandrel::GachaboxType gachaboxType), (gachaboxType))                         \
    X(SetGameStorageFlagState, "", (uint32_t state), (state))                                                          \
    X(ClaimSubLevelReward, "ReplyClaimSubLevelRewardEvent", (int32_t levelID), (levelID))                              \
    X(OpenCarBox, "ReplyOpenCarBoxEvent", (::Corvane::Zandrel::GachaboxType gachaboxType), (gachaboxType))                                 \
    X(ClaimHomeBuildUpLevel, "ReplyClaimHomeBuildUpLevelEvent", (const std::string& itemID), (itemID))                \
    X(ClaimHomeBuildAccumulateReward, "ReplyClaimHomeBuildAccumulateRewardEvent", (::Corvane::Zandrel::HomeBuildType homeBuildType), (homeBuildType)) \
    X(ChangeLevelOffLineGridItem, "ReplyChangeLevelOffLineGridItemEvent", (int32_t levelID, int32_t index, const std::string& itemID), (levelID, index, itemID)) \
    X(BreakThroughCharacterCar, "ReplyBreakThroughCharacterCarEvent", (const std::string& itemID), (itemID))          \
    X(ClaimStartDispatchMission, "ReplyClaimStartDispatchMissionEvent", (int32_t missionID, const std::string& dispatchCarID), (missionID, dispatchCarID)) \
    X(ClaimDispatchMissionReward, "ReplyClaimDispatchMissionRewardEvent", (int32_t missionID), (missionID))            \
    X(ClaimDailyPointReward, "ReplyClaimDailyPointRewardEvent", (int32_t pointDotIndex), (pointDotIndex))              \
    X(ClaimDailyMissionReward, "ReplyClaimDailyMissionRewardEvent", (int32_t missionID), (missionID))                  \
    X(ClaimWeeklyMissionReward, "ReplyClaimWeeklyMissionRewardEvent", (int32_t missionID), (missionID))                \
    X(ClaimRefreshHomeMarketOrder, "ReplyClaimRefreshHomeMarketOrderEvent", (), ())                                    \
    X(ClaimHomeMarketSellItem, "ReplyClaimHomeMarketSellItemEvent", (int64_t instanceID), (instanceID))                \
    X(ClaimEndlessScoreReward, "ReplyClaimEndlessScoreRewardEvent", (int32_t order), (order))
// clang-format on

class IServerService {
public:
    virtual ~IServerService() = default;

#define ZANDREL_SERVER_SERVICE_PURE(Name, Reply, Params, Args) virtual void Name Params = 0;
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_SERVICE_PURE)
#undef ZANDREL_SERVER_SERVICE_PURE
};

// The same operations declared a second time, in the same order, for design tools; nothing
// implements it.
class IServerServiceDesign {
public:
    virtual ~IServerServiceDesign() = default;

#define ZANDREL_SERVER_SERVICE_PURE(Name, Reply, Params, Args) virtual void Name Params = 0;
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_SERVER_SERVICE_PURE)
#undef ZANDREL_SERVER_SERVICE_PURE
};

// One operation of IServerService as the catalogue lists it.
struct ServerServiceOperation {
    int slot;
    std::string_view name;
    std::string_view replyEvent; // empty: the request has no answer of its own
};

// The 46 operations in slot order.
std::span<const ServerServiceOperation> ServerServiceOperations();

} // namespace Corvane::Zandrel
