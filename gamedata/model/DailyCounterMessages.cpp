/*
 * Generates the code of the four messages and supplies the JSON form of the offline-reward record.
 * The record codec uses that form twice: for the saved document and, as BSON, on the wire.
 */
#include "gamedata/model/DailyCounterMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

void to_json(nlohmann::json& j, const PlayerOffLineRewardMessage::PlayerOffLineRewardData& value)
{
    j = nlohmann::json::object();
    j["NextCheckTime"] = value.NextCheckTime;
    j["LastClaimeTime"] = value.LastClaimeTime;
    j["AccumulateReward"] = value.AccumulateReward;
}

void from_json(const nlohmann::json& j, PlayerOffLineRewardMessage::PlayerOffLineRewardData& value)
{
    ModelJson::ReadMember(j, "NextCheckTime", value.NextCheckTime);
    ModelJson::ReadMember(j, "LastClaimeTime", value.LastClaimeTime);
    ModelJson::ReadMember(j, "AccumulateReward", value.AccumulateReward);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::PlayerOffLineRewardMessage::PlayerOffLineRewardData)
{
    using R = Corvane::Zandrel::PlayerOffLineRewardMessage::PlayerOffLineRewardData;
    fullName("Corvane.Zandrel.PlayerOffLineRewardMessage+PlayerOffLineRewardData");
    // AccumulateReward has no entry here, so lookup by name reaches the two dates only, while JSON
    // carries all three members.
    prop("NextCheckTime", &R::NextCheckTime);
    prop("LastClaimeTime", &R::LastClaimeTime);
}

// These stand at global scope because the macro opens Corvane::Zandrel itself for the JSON hooks.
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::PlayerHeartMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::PlayerOffLineRewardMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::FragCreatDailyMessage)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::DailyResetMessage)
