#pragma once
// The game server's analytics event records: each is sent as an SDK event named by the record,
// with its fields, in order, as labels (AnalyticsEvent; the server sends them with
// SendAnalyticsRecord).
#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/reflection/IReflectable.h"

// The car's level upgrade.
struct UpgradeCar {
    ZANDREL_TYPE(UpgradeCar)
    std::string ItemID;
};

// A wingman's upgrade.
struct UpgradeWingman {
    ZANDREL_TYPE(UpgradeWingman)
    std::string ItemID;
};

// A home building's new level.
struct UpgradeHomeBuild {
    ZANDREL_TYPE(UpgradeHomeBuild)
    std::string ItemID;
    int32_t Level = 0;
};

// A valuable item sold at the market.
struct MarketSellItem {
    ZANDREL_TYPE(MarketSellItem)
    std::string ItemID;
};

// A dispatch mission started.
struct DispatchMissionStart {
    ZANDREL_TYPE(DispatchMissionStart)
    int32_t MissionID = 0;
};

// A dispatch mission's reward claimed.
struct DispatchMissionRewardGet {
    ZANDREL_TYPE(DispatchMissionRewardGet)
    int32_t MissionID = 0;
};

// The reward of a finished rewarded ad (the ad row's item id).
struct SuccessWatchVedioAD {
    ZANDREL_TYPE(SuccessWatchVedioAD)
    std::string ItemID;
};

// An endless run started: now and the runs started today.
struct EndLessGameStart {
    ZANDREL_TYPE(EndLessGameStart)
    Engine::DateTime Time;
    int32_t TodayCount = 0;
};

// An endless score reward claimed.
struct EndLessRewardGet {
    ZANDREL_TYPE(EndLessRewardGet)
    Engine::DateTime Time;
    int32_t NeedScore = 0;
};

// An offline grid's car changed ("None" when emptied).
struct LevelOffLineGridChange {
    ZANDREL_TYPE(LevelOffLineGridChange)
    int32_t LevelID = 0;
    int32_t GridID = 0;
    std::string CarID;
};

// A tutorial milestone reached (its flag's name).
struct NewUserTutorialConfig {
    ZANDREL_TYPE(NewUserTutorialConfig)
    std::string Type;
};
