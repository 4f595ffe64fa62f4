/*
 * Compares, hashes, prints and saves item references by type and id, and registers the two item
 * interfaces for reflection. The pointer overloads of Equals end in the header's field comparison.
 * GetHashCode mixes the same two fields and also feeds std::hash, so a field added to one must be
 * weighed for the other.
 */
#include "gamedata/model/ItemReferenceData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/util/JsonExtension.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

bool ItemReferenceData::Equals(const IItemData* obj) const
{
    // dynamic_cast yields null for a null obj as well as for another class, so one test covers
    // both.
    const auto* other = dynamic_cast<const ItemReferenceData*>(obj);
    return other != nullptr && Equals(*other);
}

bool ItemReferenceData::Equals(const ItemReferenceData* a, const ItemReferenceData* b)
{
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(*b);
}

int32_t ItemReferenceData::GetHashCode() const
{
    // Only the low 32 bits are kept. std::hash may differ between standard libraries, so the
    // result must not be saved or sent.
    const auto idHash = static_cast<uint32_t>(std::hash<std::string>{}(itemID));
    return static_cast<int32_t>(static_cast<uint32_t>(itemType) ^ idHash);
}

std::string ItemReferenceData::ToString() const
{
    return fmt::format("[ItemReferenceData: ItemType={0}, ItemID={1}]", Engine::EnumToString(itemType), itemID);
}

void to_json(nlohmann::json& j, const ItemReferenceData& value)
{
    j = nlohmann::json::object();
    j["itemType"] = value.itemType;
    j["itemID"] = value.itemID;
}

void from_json(const nlohmann::json& j, ItemReferenceData& value)
{
    ModelJson::ReadMember(j, "itemType", value.itemType);
    ModelJson::ReadMember(j, "itemID", value.itemID);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::IItemData)
{
    prop("ItemType", &Corvane::Zandrel::IItemData::ItemType);
    prop("ItemID", &Corvane::Zandrel::IItemData::ItemID);
}

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::ITicketFragCategory)
{
    prop("TicketFragCategory", &Corvane::Zandrel::ITicketFragCategory::TicketFragCategory);
}

ZANDREL_REFLECT(Corvane::Zandrel::ItemReferenceData)
{
    prop("ItemType", &Corvane::Zandrel::ItemReferenceData::ItemType);
    prop("ItemID", &Corvane::Zandrel::ItemReferenceData::ItemID);
    implements<Corvane::Zandrel::IItemData>();
}
