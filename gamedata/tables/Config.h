#pragma once
// Config: the game's fixed constants, used directly by the rules and the screens. Everything else that
// balances the game lives in the configuration tables.
#include <array>
#include <cstdint>

#include "engine/TimeSpan.h"
#include "engine/reflection/Enum.h"

// The five lanes of the road, left to right.
ZANDREL_ENUM(RoadNumberID, int32_t, (Road1, 0)(Road2, 1)(Road3, 2)(Road4, 3)(Road5, 4))

namespace Corvane::Zandrel {

class Config {
public:
    Config() = delete;

    // Least time between two rewarded videos of the luck spin.
    static constexpr Engine::TimeSpan LuckSpinViewAdInterval{2 * Engine::TimeSpan::TicksPerMinute};
    // Time to refill one heart.
    static constexpr Engine::TimeSpan HeartRefillTime{15 * Engine::TimeSpan::TicksPerMinute};
    static constexpr int32_t MaxDailyRewardDays = 7;

    // Rich text: an invisible icon placeholder of size 70 named {0}, then the text {1}.
    static constexpr const char* iconDes = "<color=\"#00000000\"><quad name={0} size=70 /></color>{1}";
    // Rich text: an invisible icon placeholder named {0} of size {1}.
    static constexpr const char* iconSizeFormat = "<color=\"#00000000\"><quad name={0} size={1} /></color>";

    static constexpr float RoadWidth = 6.3f;
    static constexpr float collectionScore = 1.0f;
    static constexpr int32_t MaxRobCount = 5;
    static constexpr int32_t DailyTicketAmount = 2;
    static constexpr int32_t DailyShopAdsClaimCount = 5;
    static constexpr int32_t GachaTimesPerDay = 5;
    static constexpr bool EnableAIRobRealReward = true;
    static constexpr int32_t InGameInvalidScoreInterval = 50;
    static constexpr bool HideWingmanAndMaster = false;
    static constexpr int32_t tutorialLeaderAIScore = 80;
    static constexpr const char* tutorialCharacterID = "C2";
    static constexpr const char* tutorialDecorateID = "D9";

    static constexpr std::array<RoadNumberID, 5> RoadIDConfig{
        RoadNumberID::Road1, RoadNumberID::Road2, RoadNumberID::Road3, RoadNumberID::Road4, RoadNumberID::Road5};

    // Currency item ids of one gold and one diamond.
    static constexpr const char* GoldOne = "Gold_One";
    static constexpr const char* DiamondOne = "Diamond_One";

    static constexpr int32_t DailyMissionCapacity = 6;
    static constexpr const char* ArrowIconName = "BG_jiantou";

    static constexpr int32_t DailyDispatchTokenOneInGame = 10;
    static constexpr int32_t DailyDispatchTokenOneOffLine = 10;
    static constexpr int32_t DailyDispatchTokenTwoInGame = 10;
    static constexpr int32_t DailyDispatchTokenTwoOffLine = 10;
    static constexpr int32_t DailyDispatchTokenThreeInGame = 10;
    static constexpr int32_t DailyDispatchTokenThreeOffLine = 10;

    static constexpr int32_t UnlockWingmanSystemBattleCount = 2;
    static constexpr int32_t UnlockShopSystemBattleCount = 2;

    // Hours of the day (local time) of the two daily refreshes of the ticket shop.
    static constexpr int32_t RefreshShopTicketItemTime1 = 5;
    static constexpr int32_t RefreshShopTicketItemTime2 = 17;
};

} // namespace Corvane::Zandrel
