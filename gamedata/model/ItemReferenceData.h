#pragma once
// IItemData: an item record seen by its kind and id (the item records of the configuration and
// ItemReferenceData); ITicketFragCategory: a record with a ticket-shop category.
// ItemReferenceData: a reference to one item, equal to another with the same type and the same id
// (ordinal, case-sensitive).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/reflection/IReflectable.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class IItemData {
public:
    ZANDREL_TYPE(IItemData)
    virtual ~IItemData() = default;
    virtual Corvane::Zandrel::ItemType ItemType() const = 0;
    virtual const std::string& ItemID() const = 0;
};

class ITicketFragCategory {
public:
    ZANDREL_TYPE(ITicketFragCategory)
    virtual ~ITicketFragCategory() = default;
    virtual TicketFragCategoryEnum TicketFragCategory() const = 0;
};

class ItemReferenceData : public IItemData {
public:
    ZANDREL_TYPE(ItemReferenceData)

    ItemReferenceData(Corvane::Zandrel::ItemType type, std::string id) : itemType(type), itemID(std::move(id)) {}
    // Only for readers that fill the fields afterwards (JSON).
    ItemReferenceData() = default;

    Corvane::Zandrel::ItemType ItemType() const override { return itemType; }
    const std::string& ItemID() const override { return itemID; }

    bool Equals(const ItemReferenceData& other) const { return itemType == other.itemType && itemID == other.itemID; }
    // False for null and for an object of another class.
    bool Equals(const IItemData* obj) const;
    // Two nulls are equal, a null and a reference are not, otherwise Equals.
    static bool Equals(const ItemReferenceData* a, const ItemReferenceData* b);
    friend bool operator==(const ItemReferenceData& a, const ItemReferenceData& b) { return a.Equals(b); }
    friend bool operator!=(const ItemReferenceData& a, const ItemReferenceData& b) { return !a.Equals(b); }

    // The item type's value XOR the hash of the id: equal references hash equally.
    int32_t GetHashCode() const;
    // "[ItemReferenceData: ItemType=Character, ItemID=car_01]"
    std::string ToString() const;

    Corvane::Zandrel::ItemType itemType = Corvane::Zandrel::ItemType::None;
    std::string itemID;
};

void to_json(nlohmann::json& j, const ItemReferenceData& value);
void from_json(const nlohmann::json& j, ItemReferenceData& value);

} // namespace Corvane::Zandrel

template <> struct std::hash<Corvane::Zandrel::ItemReferenceData> {
    size_t operator()(const Corvane::Zandrel::ItemReferenceData& v) const noexcept
    {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
