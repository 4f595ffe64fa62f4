#pragma once
// The player's progress through the level map and the endless mode as delta messages
// (DeltaMessage.h): one LevelState per level, one SubLevelState per sub-level and one
// LevelOffLineGridState per offline grid slot in the state document; the endless-mode counters and
// the battle counters in the player document. LevelState, with 27 properties, has a 32-bit flag word.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/DateTime.h"
#include "engine/reflection/IReflectable.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

// One level of the map, keyed by level id. Bits 13 to 22 describe the rival holding (or last holding)
// the level; they are drawn by the server and travel only when drawn again.
class LevelState : public DeltaMessage {
    ZANDREL_MESSAGE(LevelState,
                    (int32_t, LevelID)(LevelStarNumber, BestStarLevel)(LevelStarNumber, LastStarLevel)(
                        int32_t, BestScore)(LevelUnlockState, UnlockState)(bool, BattledFlag)(bool, AttackByPlayer)(
                        int32_t, RobbedCount)(int32_t, ProtectCount)(int32_t, ClaimCount)(MissionState, ClaimState)(
                        Engine::DateTime, LastClaimTime)(Engine::DateTime, StartTime)(NullableString, AiHeadIcon)(
                        NullableString, AiName)(int32_t, AiLevel)(int32_t, CenterLauncherLevel)(
                        int32_t, TopLancherLevel)(int32_t, LeftLauncherLevel)(int32_t, RightLauncherLevel)(
                        int32_t, ArmorLevel)(NullableString, AiDurationID)(Engine::DateTime,
                                                                           LastAIDate)(bool, FailedBossTutorialFlag)(
                        int32_t, BattledBossCount)(bool, ClaimedBossReward)(Engine::DateTime, NextAddRewardTime))
};

// One sub-level (stage) of a level, keyed by sub-level id.
class SubLevelState : public DeltaMessage {
    ZANDREL_MESSAGE(SubLevelState, (int32_t, LevelID)(int32_t, BestScore)(LevelUnlockState, UnlockState)(
                                       int32_t, BattledCount)(int32_t, BattledBossCount)(RewardState, LevelRewardState))
};

// One slot of a level's offline grid, keyed by grid id; FillItemID is the car placed in it (null on
// the server, empty on the client, when the slot is empty).
class LevelOffLineGridState : public DeltaMessage {
    ZANDREL_MESSAGE(LevelOffLineGridState, (int32_t, ItemID)(NullableString, FillItemID))
};

// The endless mode's daily counters. RemainTime is the count of endless runs left today; bit i of
// RewardClaimFlag is set once the score reward of order i was claimed today.
class PlayerEndlessRankingMessage : public DeltaMessage {
    ZANDREL_MESSAGE(PlayerEndlessRankingMessage, (int32_t, RemainTime)(int32_t, MaxScore)(uint32_t, RewardClaimFlag))

    // Whether today's score reaches score.
    bool CheckScore(int32_t score) const { return MaxScore() >= score; }
    // Whether the score reward of order index was claimed. An index outside 0 to 31 counts as
    // claimed (the 32-bit set has no bit for it), so that no claim for it goes through.
    bool CheckClaim(int32_t index) const
    {
        if (index < 0 || index >= 32) return true;
        return (RewardClaimFlag() & (uint32_t{1} << index)) != 0;
    }
};

// The battle counters of the player.
class BattleMessage : public DeltaMessage {
public:
    // Ranking reward levels already claimed; compared by identity and sent whole.
    class RankingRewardClaimedInfo {
    public:
        ZANDREL_TYPE(RankingRewardClaimedInfo)
        std::vector<int32_t> ClaimedRewardLevels;
    };

    ZANDREL_MESSAGE(BattleMessage,
                    (std::shared_ptr<RankingRewardClaimedInfo>,
                     ClaimedRewardInfo)(int32_t, BattleCount)(bool, ChallengedKing)(int32_t, TotalGameDays))

    // Starts with an empty claimed-levels record.
    BattleMessage() : ClaimedRewardInfo_(std::make_shared<RankingRewardClaimedInfo>()) {}
};

void to_json(nlohmann::json& j, const BattleMessage::RankingRewardClaimedInfo& value);
void from_json(const nlohmann::json& j, BattleMessage::RankingRewardClaimedInfo& value);

} // namespace Corvane::Zandrel
