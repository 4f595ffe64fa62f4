#include "gamedata/model/FakePlayerItem.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/util/JsonExtension.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

using ModelJson::ReadMember;

void to_json(nlohmann::json& j, const FakePlayerItem& value)
{
    j = nlohmann::json::object();
    j["InstanceId"] = value.InstanceId;
    j["ItemIcon"] = value.ItemIcon;
    j["ItemName"] = value.ItemName;
    j["Level"] = value.Level;
    j["LevelBestScore"] = value.LevelBestScore;
    j["BestScore"] = value.BestScore;
    j["LastRank"] = value.LastRank;
}

void from_json(const nlohmann::json& j, FakePlayerItem& value)
{
    if (!j.is_object()) throw std::invalid_argument("A ranking rival must be a JSON object");
    ReadMember(j, "InstanceId", value.InstanceId);
    ReadMember(j, "ItemIcon", value.ItemIcon);
    ReadMember(j, "ItemName", value.ItemName);
    ReadMember(j, "Level", value.Level);
    ReadMember(j, "LevelBestScore", value.LevelBestScore);
    ReadMember(j, "BestScore", value.BestScore);
    ReadMember(j, "LastRank", value.LastRank);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT(Corvane::Zandrel::FakePlayerItem)
{
    using R = Corvane::Zandrel::FakePlayerItem;
    fullName("Corvane.Zandrel.FakePlayerItem");
    prop("InstanceId", &R::InstanceId);
    prop("Level", &R::Level);
    prop("LevelBestScore", &R::LevelBestScore);
    prop("BestScore", &R::BestScore);
    prop("LastRank", &R::LastRank);
}
