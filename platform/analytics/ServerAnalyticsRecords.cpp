/*
 * Defines the reflection tables that let AnalyticsEvent read the server's records by name and
 * field.
 */
#include "platform/analytics/ServerAnalyticsRecords.h"

#include "engine/reflection/Type.h"
#include "platform/analytics/AnalyticsRecordFields.h"

// A field added to a struct must be listed here as well, in label order; one left out compiles but
// never becomes a label.
ZANDREL_ANALYTICS_RECORD(UpgradeCar, (ItemID))
ZANDREL_ANALYTICS_RECORD(UpgradeWingman, (ItemID))
ZANDREL_ANALYTICS_RECORD(UpgradeHomeBuild, (ItemID)(Level))
ZANDREL_ANALYTICS_RECORD(MarketSellItem, (ItemID))
ZANDREL_ANALYTICS_RECORD(DispatchMissionStart, (MissionID))
ZANDREL_ANALYTICS_RECORD(DispatchMissionRewardGet, (MissionID))
ZANDREL_ANALYTICS_RECORD(SuccessWatchVedioAD, (ItemID))
ZANDREL_ANALYTICS_RECORD(EndLessGameStart, (Time)(TodayCount))
ZANDREL_ANALYTICS_RECORD(EndLessRewardGet, (Time)(NeedScore))
ZANDREL_ANALYTICS_RECORD(LevelOffLineGridChange, (LevelID)(GridID)(CarID))
ZANDREL_ANALYTICS_RECORD(NewUserTutorialConfig, (Type))
