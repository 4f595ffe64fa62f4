#pragma once
// Parts of the player's state that the player document keeps as nested delta messages
// (DeltaMessage.h): the hearts a level start costs, the offline-reward summary, the three daily
// counters of dispatch tokens, and a daily-reset record nothing fills.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DateTime.h"
#include "engine/reflection/IReflectable.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"

namespace Corvane::Zandrel {

// The player's hearts: Amount refills by one per interval from RefillStartTime while below Capacity;
// CapacityItemID is the last heart-capacity step bought.
class PlayerHeartMessage : public DeltaMessage {
    ZANDREL_MESSAGE(PlayerHeartMessage,
                    (int32_t, Amount)(int32_t, Capacity)(Engine::DateTime, RefillStartTime)(int32_t, CapacityItemID))
};

// The offline-reward summary read by the offline-reward screen.
class PlayerOffLineRewardMessage : public DeltaMessage {
public:
    // When the offline reward is looked at next, when it was last claimed, and the rewards gathered and
    // not yet claimed. Compared by identity and sent whole.
    class PlayerOffLineRewardData {
    public:
        ZANDREL_TYPE(PlayerOffLineRewardData)
        Engine::DateTime NextCheckTime;
        Engine::DateTime LastClaimeTime;
        std::vector<Reward> AccumulateReward;
    };

    ZANDREL_MESSAGE(PlayerOffLineRewardMessage, (std::shared_ptr<PlayerOffLineRewardData>, PlayerOffLineRewardInfo))

    // Starts with an empty summary record.
    PlayerOffLineRewardMessage() : PlayerOffLineRewardInfo_(std::make_shared<PlayerOffLineRewardData>()) {}
};

void to_json(nlohmann::json& j, const PlayerOffLineRewardMessage::PlayerOffLineRewardData& value);
void from_json(const nlohmann::json& j, PlayerOffLineRewardMessage::PlayerOffLineRewardData& value);

// How many dispatch tokens of one kind the player gained today. No properties: nothing goes on the
// wire (not even a flag byte) and nothing is read; the four public fields live on the server and in
// the saved player document only, and are written directly (no PropertyChanged).
class FragCreatDailyMessage : public DeltaMessage {
    ZANDREL_MESSAGE(FragCreatDailyMessage, )

    static constexpr auto ZandrelPlainFields()
    {
        return std::tuple{
            MessagePlainField<FragCreatDailyMessage, Corvane::Zandrel::ItemType>{"itemType",
                                                                                 &FragCreatDailyMessage::itemType},
            MessagePlainField<FragCreatDailyMessage, std::string>{"itemID", &FragCreatDailyMessage::itemID},
            MessagePlainField<FragCreatDailyMessage, int32_t>{"inGameTodayCount",
                                                              &FragCreatDailyMessage::inGameTodayCount},
            MessagePlainField<FragCreatDailyMessage, int32_t>{"offLineTodayCount",
                                                              &FragCreatDailyMessage::offLineTodayCount}};
    }

    Corvane::Zandrel::ItemType itemType = Corvane::Zandrel::ItemType::None;
    std::string itemID;
    // Tokens gained in levels today (level rewards are cut so that it stays at most 10).
    int32_t inGameTodayCount = 0;
    // Tokens gained offline today.
    int32_t offLineTodayCount = 0;
};

// One date of the daily reset.
class DailyResetMessage : public DeltaMessage {
    ZANDREL_MESSAGE(DailyResetMessage, (Engine::DateTime, ClaimDailyTicket))
};

} // namespace Corvane::Zandrel
