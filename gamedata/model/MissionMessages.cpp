/*
 * Keeps the claimed rewards of the daily-points mission as bits of one flag word and registers the
 * mission messages for reflection. SetRewardClaimd and CheckRewardClaimd share one index check.
 * Each mission class also declares IMissionMessage, so reflection can reach id, value and state
 * through the interface.
 */
#include "gamedata/model/MissionMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"

namespace Corvane::Zandrel {

namespace {
// Shifting a 32-bit value by a negative count or by 32 or more is undefined, so both callers check
// before they build a mask.
bool ValidClaimIndex(int32_t index)
{
    return index >= 0 && index < 32;
}
} // namespace

bool DailyPointMissionMessage::SetRewardClaimd(int32_t rewardIndex)
{
    if (!ValidClaimIndex(rewardIndex)) return false;
    const uint32_t mask = uint32_t{1} << rewardIndex;
    if ((PointDotRewardsFlag() & mask) != 0) return false;
    // With flags 5 (rewards 0 and 2) and index 3, the mask is 8 and the flags become 13; a second
    // call stops at the test above.
    SetPointDotRewardsFlag(PointDotRewardsFlag() | mask);
    return true;
}

bool DailyPointMissionMessage::CheckRewardClaimd(int32_t rewardIndex) const
{
    if (!ValidClaimIndex(rewardIndex)) return true;
    return (PointDotRewardsFlag() & (uint32_t{1} << rewardIndex)) != 0;
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::IMissionMessage)
{
    using I = Corvane::Zandrel::IMissionMessage;
    prop("MissionID", &I::MissionID, &I::SetMissionID);
    prop("CurrentValue", &I::CurrentValue, &I::SetCurrentValue);
    prop("State", &I::State, &I::SetState);
}

ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::MissionMessage, implements<Corvane::Zandrel::IMissionMessage>();)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::DailyPointMissionMessage, implements<Corvane::Zandrel::IMissionMessage>();
                     method("SetRewardClaimd", &Corvane::Zandrel::DailyPointMissionMessage::SetRewardClaimd);
                     method("CheckRewardClaimd", &Corvane::Zandrel::DailyPointMissionMessage::CheckRewardClaimd);)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::DispatchMissionMessage, implements<Corvane::Zandrel::IMissionMessage>();)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::ChallengeMissionMessage, implements<Corvane::Zandrel::IMissionMessage>();)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::CollectMissionMessage, implements<Corvane::Zandrel::IMissionMessage>();)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::StarMissionMessage, implements<Corvane::Zandrel::IMissionMessage>();)
