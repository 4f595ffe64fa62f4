/*
 * Converts a ranking rival to and from JSON by walking the pairs of JsonFields(), so a member
 * added to that list is both written and read with no change here. The reflection block at the end
 * is a separate list, kept by hand.
 */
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
    // The comma fold runs once per pair, in list order; value.*(field.second) turns the stored
    // member pointer into that rival's field.
    std::apply([&](const auto&... field) { ((j[std::string(field.first)] = value.*(field.second)), ...); },
               FakePlayerItem::JsonFields());
}

void from_json(const nlohmann::json& j, FakePlayerItem& value)
{
    // Checked before any field is touched, so a rejected value leaves the rival as it was.
    if (!j.is_object()) throw std::invalid_argument("A ranking rival must be a JSON object");
    std::apply(
        [&](const auto&... field) { (ReadMember(j, std::string(field.first).c_str(), value.*(field.second)), ...); },
        FakePlayerItem::JsonFields());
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
