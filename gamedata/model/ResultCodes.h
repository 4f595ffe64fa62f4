#pragma once
// Result codes of the game requests. Game failures are never exceptions: every reply carries one of
// these, 0 meaning success (`Success`, `Finished` for ads, `None` for the error notice). On a message
// buffer a code is a 32-bit integer. Spellings are kept as the replies and tables use them
// (`ALreadyUnlockChapter`, `CurrenyNotEnough`, `EPowerupRes`).
#include <cstdint>

#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

// ---- replies of the client service ----

// Buying, upgrading, breaking through, boxes, home buildings, mission rewards and the other inventory
// changes. 13 and 14 are not used.
ZANDREL_ENUM(InventoryResult, int32_t,
             (Success, 0)(InvalidInstanceID, 1)(InvalidItemType, 2)(InvalidItemID, 3)(InvalidAmount, 4)(
                 InvalidPayment, 5)(InvalidMissionState, 6)(AlreadyBought, 7)(NotEnoughCurrency, 8)(
                 NotEnoughDiamond, 9)(NotEnoughGold, 10)(NotEnoughTicket, 11)(NeedOnline, 12)(ReachMaxLevel, 15)(
                 AstrictByMainBuild, 16)(AlreadyClaimed, 17)(NotEnoughCard, 18)(NotEnoughItem, 19)(NotEnoughLevel, 20)(
                 NotEnoughFrag, 21)(NotEnoughTime, 22)(NotEnoughPoint, 23)(NotEnoughReputation, 24)(ItemLock, 25)(
                 NeedBreakThrough, 26)(CannotBreakThrough, 27)(AlreadyDispatch, 28)(NoMarketOrder, 29)(Fail, 30))

// Start and end of a level.
ZANDREL_ENUM(LevelResult, int32_t,
             (Success, 0)(InvalidLevelID, 1)(InvalidCount, 2)(LockedLevelChapter, 3)(LockedLevel, 4)(
                 NotEnoughChallengeCount, 5)(NotEnoughHeart, 6)(NotEnoughStarNumber, 7)(NotStarted, 8)(
                 ChallengeCountReachMax, 9)(ResetChallengeCountReachUpperLimit,
                                            10)(ALreadyUnlockChapter, 11)(InvalidChapterID, 12)(NotEnoughGold, 13)(
                 NotEnoughRuble, 14)(NotUsePayForUnlock, 15)(NotEnoughEndlessTime, 16)(AlreadyStartLevel,
                                                                                       17)(LevelTicketNotEnough, 18))

// Boxes and the luck spin.
ZANDREL_ENUM(GachaboxResult, int32_t,
             (Success, 0)(InvalidGachaboxType, 1)(InvalidItemType, 2)(InvalidItemID, 3)(InvalidAmount, 4)(
                 NotEnoughGold, 5)(NotEnoughDiamond, 6)(NeedOnline, 7)(AlreadyCountdown, 8)(OtherItemCountdown, 9)(
                 AlreadyCountdownComplete, 10)(AdsFailed, 11)(InternalError, 12))

// Buying heart capacity.
ZANDREL_ENUM(HeartResult, int32_t,
             (Success, 0)(InvalidShopItem, 1)(InvalidItemID, 2)(InvalidAmount, 3)(NotEnoughGold, 4)(NotEnoughRuble, 5)(
                 NotEnoughHeart, 6)(ReachMaxContainerCapacity, 7)(ReachHeartDailyBuyMaxNumber,
                                                                  8)(ReachContainerDailyBuyMaxNumber, 9))

// Selecting a car, weapon, decoration or wingman.
ZANDREL_ENUM(SelectionResult, int32_t,
             (Success, 0)(InvalidInstanceID, 1)(InvalidSlot, 2)(InvalidWeapon, 3)(FeatureLocked, 4)(AlreadySelected, 5)(
                 InvalidType, 6)(NotMatch, 7)(CountNotEnough, 8)(InvalidItemType, 9))

// The mission part of the mission replies.
ZANDREL_ENUM(MissionResult, int32_t,
             (Success, 0)(InvalidMissionID, 1)(UncompletedMission, 2)(AlreadyClaimed,
                                                                      3)(NeedOnline, 4)(NotUnStart, 5)(NotUnderway, 6))

// Sub-level rewards.
ZANDREL_ENUM(ClaimRewardResult, int32_t,
             (Success, 0)(AlreadyClaimed, 1)(UnfulfilledCondition, 2)(InvalidID, 3)(CantClaim, 4)(AlreadyMax, 5))

// Daily sign-in.
ZANDREL_ENUM(DailyRewardResult, int32_t, (Success, 0)(AlreadyClaimed, 1)(SignBroken, 2)(TypeBSuccess, 3)(NeedOnline, 4))

// Revive in a run.
ZANDREL_ENUM(ReviveResult, int32_t,
             (Success, 0)(NotEnoughDiamond, 1)(NotEnoughGold, 2)(NotEnoughRuble, 3)(NotEnoughSoul, 4)(Fail, 5))

// Power-up upgrade.
ZANDREL_ENUM(EPowerupRes, int32_t,
             (Success, 0)(CurrenyNotEnough, 1)(MaterialNotEnough, 2)(MaxLevel, 3)(LockItem, 4)(InvalidItem, 5))

// Rewarded video; a successful view is Finished.
ZANDREL_ENUM(ViewAdResult, int32_t,
             (Finished, 0)(Skipped, 1)(Failed, 2)(NotReady, 3)(AlreadyMaxViewCount, 4)(AlreadyViewAd,
                                                                                       5)(NetworkNotReachable, 6))

ZANDREL_ENUM(TutorialResult, int32_t, (Success, 0)(Fail, 1))

// Unlocking a car.
ZANDREL_ENUM(UnlockItemResult, int32_t, (Success, 0)(InvalidItemID, 1)(AlreadyUnlocked, 2))

// Challenge missions.
ZANDREL_ENUM(ChallengeMissionResult, int32_t,
             (Success, 0)(InvalidMissionID, 1)(UncompletedMission, 2)(AlreadyClaimed, 3)(NeedOnline, 4)(CantReset, 5))

// Account creation, user name, icon; in remote mode also device token and platform info.
ZANDREL_ENUM(AccountResult, int32_t,
             (Success, 0)(InvalidArgument, 1)(InvalidAccountID, 2)(InvalidAccountPassword, 3)(AccountAlreadyExists, 4)(
                 InvalidUsername, 5)(InvalidIcon, 6)(InvalidDeviceToken, 7)(InvalidPlatform, 8)(InvalidChannelID,
                                                                                                9)(InvalidPlatformInfo,
                                                                                                   10)(NeedOnline, 11))

// Log-in, log-out; in remote mode also reconnect.
ZANDREL_ENUM(LoginResult, int32_t,
             (Success, 0)(InvalidArgument, 1)(AccountNotExists, 2)(AccountPasswordNotMatch, 3)(InvalidLoginToken, 4))

// The error notice of the client service.
ZANDREL_ENUM(ServerError, int32_t, (None, 0)(InvalidSession, 1))

// ---- replies of the remote-mode network service ----

// Setting the player level.
ZANDREL_ENUM(GameStateResult, int32_t, (Success, 0)(Failed, 1)(InvalidPlayerLevel, 2))

// Reading a mail.
ZANDREL_ENUM(MailResult, int32_t, (Success, 0)(InvalidMailID, 1))

// Sending a service mail.
ZANDREL_ENUM(ServiceMailResult, int32_t, (Success, 0)(InvalidMessage, 1)(InvalidContent, 2))

// Download, upload and sync of the cloud document.
ZANDREL_ENUM(CloudStorageResult, int32_t,
             (Success, 0)(InvalidArgument, 1)(InvalidHash, 2)(InvalidVersion, 3)(InvalidPatch, 4))

} // namespace Corvane::Zandrel
