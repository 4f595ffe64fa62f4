/*
 * Gives the claimed-levels record its JSON hooks and reflected name, then expands the message
 * implementation for the level, endless-mode and battle messages.
 */
#include "gamedata/model/LevelMessages.h"

#include "gamedata/model/DeltaMessageCodec.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

void to_json(nlohmann::json& j, const BattleMessage::RankingRewardClaimedInfo& value)
{
    j = nlohmann::json::object();
    j["ClaimedRewardLevels"] = value.ClaimedRewardLevels;
}

void from_json(const nlohmann::json& j, BattleMessage::RankingRewardClaimedInfo& value)
{
    // The list is read into a temporary first, so an element that fails to read leaves the old
    // list untouched.
    ModelJson::ReadMember(j, "ClaimedRewardLevels", value.ClaimedRewardLevels);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::BattleMessage::RankingRewardClaimedInfo)
{
    // The + is the .NET notation for a nested type, so the name is spelled out here.
    fullName("Corvane.Zandrel.BattleMessage+RankingRewardClaimedInfo");
}

ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::LevelState)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::SubLevelState)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::LevelOffLineGridState)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::PlayerEndlessRankingMessage,
                     method("CheckScore", &Corvane::Zandrel::PlayerEndlessRankingMessage::CheckScore);
                     method("CheckClaim", &Corvane::Zandrel::PlayerEndlessRankingMessage::CheckClaim);)
ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::BattleMessage)
