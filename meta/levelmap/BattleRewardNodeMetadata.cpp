/*
 * Carries the map node's three scene settings into JSON: GetJson copies them into the nested
 * Metadata struct and writes that with its type name, and from_json reads such an object back.
 */
#include "meta/levelmap/BattleRewardNodeMetadata.h"

#include "core/util/JsonExtension.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::BattleRewardNodeMetadata, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::BattleRewardNodeMetadata;
    setting("nodeType", &C::nodeType);
    setting("requireID", &C::requireID);
    setting("isLine", &C::isLine);
}

CORVANE_ALLOWED_TYPE(Corvane::Zandrel::BattleRewardNodeMetadata::Metadata, "Zandrel.BattleRewardNodeMetadata.Metadata");

namespace Corvane::Zandrel {

void to_json(nlohmann::json& j, const BattleRewardNodeMetadata::Metadata& m)
{
    j = nlohmann::json{
        {"nodeType", static_cast<int32_t>(m.nodeType)}, {"requireID", m.requireID}, {"isLine", m.isLine}};
}

void from_json(const nlohmann::json& j, BattleRewardNodeMetadata::Metadata& m)
{
    if (!j.is_object()) throw std::invalid_argument("node metadata is not an object");
    // A missing key takes its default, so {"requireID": 7} reads as a BattleReward node with
    // requireID 7 that is not a line, while a string under one of these keys throws.
    m.nodeType = static_cast<BattleRewardNodeMetadata::NodeType>(j.value("nodeType", 0));
    m.requireID = j.value("requireID", 0);
    m.isLine = j.value("isLine", false);
}

std::string BattleRewardNodeMetadata::GetJson() const
{
    return JsonExtension::ToJsonWithTypeName(Metadata{nodeType, requireID, isLine});
}

} // namespace Corvane::Zandrel
