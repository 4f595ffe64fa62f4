#pragma once
// The progress of the player's missions as delta messages (DeltaMessage.h), each also an
// IMissionMessage: daily and weekly missions, the daily-points mission and the dispatch missions of
// the radar station live in the state document keyed by mission id; challenge, collect and star
// missions are read by their item models only.
#include <cstdint>

#include "engine/DateTime.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IMissionMessage.h"

namespace Corvane::Zandrel {

// One daily or one weekly mission.
class MissionMessage : public DeltaMessage, public IMissionMessage {
    ZANDREL_MESSAGE(MissionMessage,
                    (int32_t, MissionID, override)(int32_t, CurrentValue, override)(MissionState, State, override))
};

// The daily-points mission: points gathered during the day unlock a row of point-dot rewards; bit i
// of PointDotRewardsFlag is set once the i-th reward was claimed.
class DailyPointMissionMessage : public DeltaMessage, public IMissionMessage {
    ZANDREL_MESSAGE(DailyPointMissionMessage, (int32_t, MissionID, override)(int32_t, CurrentValue, override)(
                                                  uint32_t, PointDotRewardsFlag)(MissionState, State, override))

    // Marks reward rewardIndex as claimed through the setter (bit 2 marked, PropertyChanged raised);
    // returns whether it was newly marked. An index already claimed, or outside 0 to 31 (a 32-bit set
    // has no bit for it), changes nothing and raises nothing.
    bool SetRewardClaimd(int32_t rewardIndex);
    // Whether reward rewardIndex was claimed. An index outside 0 to 31 counts as claimed, so that no
    // claim for it goes through.
    bool CheckRewardClaimd(int32_t rewardIndex) const;
};

// One dispatch mission of the home radar station: a wingman sent away for TargetValue minutes from
// StartTime; DispatchItemID is the wingman's id while it is away.
class DispatchMissionMessage : public DeltaMessage, public IMissionMessage {
    ZANDREL_MESSAGE(DispatchMissionMessage,
                    (int32_t, MissionID, override)(Engine::DateTime, StartTime)(MissionState, State, override)(
                        int32_t, CurrentValue, override)(int32_t, TargetValue)(NullableString, DispatchItemID))
};

// A challenge mission with a refresh time and a count of resets.
class ChallengeMissionMessage : public DeltaMessage, public IMissionMessage {
    ZANDREL_MESSAGE(ChallengeMissionMessage,
                    (int32_t, MissionID, override)(int32_t, CurrentValue, override)(MissionState, State, override)(
                        Engine::DateTime, RefreshMissionTime)(int32_t, ResetTimes)(NullableString, NpcIcon))
};

// One collect mission of a mission group with levels.
class CollectMissionMessage : public DeltaMessage, public IMissionMessage {
    ZANDREL_MESSAGE(CollectMissionMessage,
                    (int32_t, MissionGroupID)(int32_t, CurrentLevel)(int32_t, MissionID,
                                                                     override)(int32_t, CurrentValue, override)(
                        MissionState, State, override)(Engine::DateTime, RefreshMissionTime)(NullableString, NpcIcon))
};

// A mission attached to one star of a sub-level.
class StarMissionMessage : public DeltaMessage, public IMissionMessage {
    ZANDREL_MESSAGE(StarMissionMessage, (int32_t, MissionID, override)(int32_t, SubLevelID)(int32_t, StarIndex)(
                                            MissionState, State, override)(int32_t, CurrentValue, override))
};

} // namespace Corvane::Zandrel
