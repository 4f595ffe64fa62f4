#pragma once
// The vocabulary shared by the configuration tables, the documents, the delta messages, the requests
// and the replies. Every enum has a 32-bit signed underlying value; tables and saves write enums by
// member name, message buffers as a 32-bit integer. Member names are spelled as the data spells them
// (`Catgory`, `Sate`, `Dispaly`, `Fornt`, `Complate`, `Carr`): saved files and tables depend on them.
// The result codes of the requests are in ResultCodes.h.
#include <cstdint>

#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

// ---- items and currencies ----

// The kind of every reward, price target and inventory entry; a character is a car.
ZANDREL_ENUM(ItemType, int32_t,
             (None, 0)(Currency, 1)(Advertisement, 2)(PowerupItem, 3)(Character, 4)(Weapon, 5)(Decorate, 6)(
                 SpecialItem, 7)(Package, 8)(Heart, 9)(PlayerExp, 10)(UnlockCharacter,
                                                                      11)(Wingman, 12)(Wingman_Right, 13)(Fragment, 14)(
                 Payment, 15)(HomeDefCannon, 16)(ValuableItem, 17)(Reputation, 18)(HomeMarketGrid, 19))

// The currency of every price; CNY is a price in real money.
ZANDREL_ENUM(CurrencyType, int32_t, (Gold, 0)(Diamond, 1)(Ticket, 2)(CNY, 3))

ZANDREL_ENUM(ItemLockStatus, int32_t, (Lock, 0)(Unlock, 1))

ZANDREL_ENUM(CharacterQualityStatus, int32_t, (Normal, 0)(Strong, 1)(Rare, 2)(Epic, 3)(Legend, 4))

ZANDREL_ENUM(DecorateCategory, int32_t, (Color, 0)(Decal, 1))

// How a decoration is unlocked.
ZANDREL_ENUM(UnlockType, int32_t, (None, 0)(Ad, 1)(Currency, 2))

ZANDREL_ENUM(WeaponCategory, int32_t, (Master, 0)(Secondly, 1)(Armor, 2))

ZANDREL_ENUM(MasterPartialCategory, int32_t, (ForntCannon, 0)(LeftCannon, 1)(RightCannon, 2)(BackCannon, 3)(Armor, 4))

// A collectable prop, or a prop chosen at the start of a run.
ZANDREL_ENUM(PowerUpType, int32_t, (CollectProp, 0)(GameStartProp, 1))

ZANDREL_ENUM(FragmentCatgory, int32_t, (Other, 0)(Car, 1)(Wingman, 2)(ScrapMetal, 3)(DispatchToken, 4))

// The ticket-shop category of a fragment.
ZANDREL_ENUM(TicketFragCategoryEnum, int32_t, (A, 0)(B, 1)(C, 2)(D, 3)(E, 4))

// Member Vn is bit n - 1; a market level lists the valuable items it unlocks as a combination.
ZANDREL_FLAGS_ENUM(ValuableItemType, int32_t,
                   (V1, 1)(V2, 2)(V3, 4)(V4, 8)(V5, 16)(V6, 32)(V7, 64)(V8, 128)(V9, 256)(V10, 512)(V11, 1024)(V12,
                                                                                                               2048)(
                       V13, 4096)(V14, 8192)(V15, 16384)(V16, 32768)(V17, 65536)(V18, 131072)(V19, 262144)(V20, 524288))

// The state of one valuable item on the home market.
ZANDREL_ENUM(ValuableItemState, int32_t, (Idle, 0)(DispalySell, 1)(AlreadySell, 2))

// ---- boxes, shops and ads ----

ZANDREL_ENUM(GachaboxType, int32_t, (None, 0)(Normal, 1)(Middle, 2)(Advance, 3)(UAVResearchA, 4)(CarResearchA, 5))

// How a luck spin is paid.
ZANDREL_ENUM(GachaOpenType, int32_t, (Free, 0)(RewardAd, 1)(Payment, 2))

ZANDREL_ENUM(ShopType, int32_t, (NormalShop, 0)(QuickPayment, 1)(SpecialLogic, 2))

ZANDREL_ENUM(ShopShelf, int32_t, (Gift, 0)(Ticket, 1)(Diamond, 2)(Gold, 3))

ZANDREL_ENUM(PaymentItemCategory, int32_t,
             (TicketFragOwnShopItem, 0)(TicketFragOwnNotShopItem, 1)(TicketCurrencyShopItem, 2))

// The ticket-shop slots, used as a set.
ZANDREL_FLAGS_ENUM(TicketShopItemFlag, int32_t, (TicketItemA, 1)(TicketItemB, 2)(TicketItemC, 4))

// The package categories the player owns, used as a set.
ZANDREL_FLAGS_ENUM(PackageCategoryFlag, int32_t, (None, 0)(ExemptAD, 1)(GiftA, 2))

ZANDREL_ENUM(PackageUnlockType, int32_t, (None, 0)(SubLevel, 1))

// The placement of an ad.
ZANDREL_ENUM(AdCategory, int32_t,
             (None, 0)(Banner, 1)(GameSplash, 2)(ShopFreeDiamond, 3)(FreeDiamond, 4)(FreeLuckSpin,
                                                                                     5)(ResetChallengeMission, 6)(
                 LevelReward, 7)(DoubleLuckSpinReward, 8)(DoubleDailyReward, 9)(ReviveGame, 10)(DailyShopReward, 11)(
                 FreeStamina, 12)(FreeGold, 13)(FreeTicket, 14)(Decorate, 15)(ShopFreeGold, 16)(ShopFreeWingManCard,
                                                                                                17))

// State of one ad entry.
ZANDREL_ENUM(AdsItemSate, int32_t, (CountDown, 0)(CountDownComplete, 1)(Finish, 2))

// ---- levels ----

// How a level is started.
ZANDREL_ENUM(StartLevelType, int32_t, (None, 0)(Normal, 1)(Endless, 2)(OnlyMaster, 3))

ZANDREL_ENUM(LevelUnlockState, int32_t, (Lock, 0)(Unlock, 1)(Finish, 2))

ZANDREL_ENUM(LevelStarNumber, int32_t, (None, 0)(One, 1)(Two, 2)(Three, 3))

// How a run ended; level-end records carry it as a plain 32-bit integer.
ZANDREL_FLAGS_ENUM(BattleWinType, int32_t, (Failed, 1)(BattleWinBoss, 2)(EnoughScore, 4))

// What an AI rival did on a level.
ZANDREL_ENUM(LevelOperation, int32_t, (None, 0)(Rob, 1)(Attack, 2)(Protect, 3))

ZANDREL_ENUM(RewardState, int32_t, (NonReward, 0)(CanClaim, 1)(Claimed, 2))

// ---- missions and KPI events ----

ZANDREL_ENUM(MissionState, int32_t, (UnStart, 0)(Underway, 1)(Completed, 2)(Claimed, 3))

ZANDREL_ENUM(MissionType, int32_t, (DailyPointMission, 0)(DailyMission, 1)(WeeklyMission, 2)(DispatchMission, 3))

ZANDREL_ENUM(DailyMissionType, int32_t, (Game, 0)(Level, 1)(Collect, 2))

ZANDREL_ENUM(KPICategory, int32_t, (Game, 0)(Level, 1)(Character, 2))

// How a posted value changes the counted value.
ZANDREL_ENUM(KPIValueOperation, int32_t, (Add, 0)(Overwrite, 1)(OverTop, 2)(EqualOverwrite, 3))

// The test of the counted value against the target.
ZANDREL_ENUM(KPICompleteFunction, int32_t,
             (Never, 0)(Less, 1)(LessEqual, 2)(Greater, 3)(GreaterEqual, 4)(Equal, 5)(NotEqual, 6)(Always, 7))

// The events that missions and level tasks count. A counted event's "_Accumulative" twin is one
// higher (the twin of KillPoliceCar is spelled KillPoliceCarr_Accumulative).
ZANDREL_ENUM(KPIType, int32_t,
             (None, 0)(PlayerLevelTo, 1)(StayLeftWayTime, 2)(StayRightWayTime, 3)(NonDamageDuration, 4)(
                 BloodOverHalfDuration, 5)(SteerMissile, 6)(SteerMissile_Accumulative, 7)(SteerBlock, 8)(
                 SteerBlock_Accumulative, 9)(KillAnyCar, 10)(KillAnyCar_Accumulative, 11)(KillShootCar, 12)(
                 KillShootCar_Accumulative, 13)(KillOilCar, 14)(KillOilCar_Accumulative, 15)(KillRubleCar, 16)(
                 KillRubleCar_Accumulative, 17)(KillAmbulance, 18)(KillAmbulance_Accumulative, 19)(KillPoliceCar, 20)(
                 KillPoliceCarr_Accumulative, 21)(SlopeFly, 22)(SlopeFly_Accumulative, 23)(SlopeOnGroundKillCar, 24)(
                 SlopeOnGroundKillCar_Accumulative,
                 25)(ComplateGameCount, 26)(DropCollectCount, 27)(CollectRuble, 28)(CollectRuble_Accumulative, 29)(
                 KillBoss1, 30)(KillBoss, 31)(KillBoss_Accumulative, 32)(KillLeaderboardCar,
                                                                         33)(KillLeaderboardCar_Accumulative, 34)(
                 LevelScoreTo, 35)(LevelEndTimeLessThan, 36)(PassMinuteTimeTo, 37)(DailyPointTo, 38)(WeeklyPointTo, 39)(
                 CharacterCarLevelUp, 40)(ClaimBankOrWorkshopReward, 41)(WingmanLevelUp, 42)(FinishDispatchMission,
                                                                                             43)(StartNormalLevel, 44))

// ---- home base ----

ZANDREL_ENUM(HomeBuildType, int32_t,
             (None, 0)(Headquarters, 1)(Garage, 2)(UAVResearch, 3)(DefBuild, 4)(Market, 5)(Workshop, 6)(RadarStation,
                                                                                                        7))

// ---- mail, events, accounts and tournament groups (records of the remote mode) ----

ZANDREL_ENUM(MailType, int32_t, (System, 0)(User, 1))
ZANDREL_ENUM(MailContentType, int32_t, (RichText, 0)(Html, 1)(URL, 2))
ZANDREL_ENUM(MailExpireType, int32_t, (Never, 0)(AfterSend, 1)(SpecifiedDateTime, 2))
ZANDREL_ENUM(SystemEventType, int32_t, (ForceLogout, 0))
ZANDREL_ENUM(LoginType, int32_t, (DeviceID, 0)(GameAccount, 1))
ZANDREL_ENUM(DevicePlatform, int32_t, (Android, 0)(iOS, 1))

// Five groups per tier from the lowest, each tier counted down from 5 to 1, then the top group.
ZANDREL_ENUM(LadderTournamentGroup, int32_t,
             (Bronze5, 0)(Bronze4, 1)(Bronze3, 2)(Bronze2, 3)(Bronze1, 4)(Silver5, 5)(Silver4, 6)(Silver3, 7)(
                 Silver2, 8)(Silver1, 9)(Gold5, 10)(Gold4, 11)(Gold3, 12)(Gold2, 13)(Gold1, 14)(Platinum5, 15)(
                 Platinum4, 16)(Platinum3, 17)(Platinum2, 18)(Platinum1, 19)(Diamond5, 20)(Diamond4, 21)(Diamond3, 22)(
                 Diamond2, 23)(Diamond1, 24)(Master5, 25)(Master4, 26)(Master3, 27)(Master2, 28)(Master1, 29)(Ace, 30))

// ---- server mode and analytics ----

// The server host that the scene's setting selects.
ZANDREL_ENUM(ServerMode, int32_t, (RemoteServer, 0)(LocalServer, 1))

// Why the player gained an asset (analytics).
ZANDREL_ENUM(GainedAssetType, int32_t,
             (None, 0)(SystemAward, 1)(PlayerLevelReward,
                                       2)(ChallengeMission,
                                          3)(CollectMission, 4)(Shop, 5)(ADReward, 6)(BattleReward, 7)(DailyReward, 8)(
                 LuckSpin, 9)(BattleWinBoss, 10)(MasterReward, 11)(ReturnReward, 12)(SubLevelReward, 13))

// Why the player spent an asset (analytics).
ZANDREL_ENUM(SpendAssetType, int32_t,
             (None, 0)(BuyCharacter, 1)(UpgradeCharacter, 2)(UpgradeWeapon, 3)(UpgradeMaster, 4)(UpgradeDecorate, 5)(
                 UpgradePowerUp, 6)(UpgradeWingman, 7)(Shop, 8)(Revive, 9)(LuckSpin, 10)(Decorate, 11)(BuyHeartCapacity,
                                                                                                       12))

} // namespace Corvane::Zandrel
