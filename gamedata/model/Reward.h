#pragma once
// Rewards: which item and how many. Reward counts in 32 bits, BigNumberReward in a BigNumber;
// IRewardConvert lets reward lists and the server treat both alike. Table records: every field is
// public and named as its JSON member; members absent from the JSON keep their defaults.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/numbers/BigNumber.h"
#include "engine/reflection/IReflectable.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ItemReferenceData.h"

namespace Corvane::Zandrel {

class IRewardConvert {
public:
    ZANDREL_TYPE(IRewardConvert)
    virtual ~IRewardConvert() = default;
    virtual Corvane::Zandrel::ItemType GetItemType() const = 0;
    virtual std::string GetItemID() const = 0;
    virtual int64_t GetAmount() const = 0;
};

// A whole BigNumber amount as a 64-bit integer: truncated toward zero, saturated at the 64-bit range,
// 0 for not-a-number.
int64_t BigNumberToInt64(const BigNumber& value);

class Reward : public IRewardConvert {
public:
    ZANDREL_TYPE(Reward)
    Reward() = default;
    Reward(Corvane::Zandrel::ItemType itemType, std::string itemID, int32_t amount)
        : ItemType(itemType), ItemID(std::move(itemID)), Amount(amount)
    {
    }
    Reward(const ItemReferenceData& item, int32_t amount) : Reward(item.ItemType(), item.ItemID(), amount) {}

    ItemReferenceData GetItemRef() const { return ItemReferenceData(ItemType, ItemID); }
    Corvane::Zandrel::ItemType GetItemType() const override { return ItemType; }
    std::string GetItemID() const override { return ItemID; }
    int64_t GetAmount() const override { return Amount; }

    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::None;
    std::string ItemID;
    int32_t Amount = 0;
};

class BigNumberReward : public IRewardConvert {
public:
    ZANDREL_TYPE(BigNumberReward)
    BigNumberReward() = default;
    BigNumberReward(Corvane::Zandrel::ItemType itemType, std::string itemID, double amount)
        : ItemType(itemType), ItemID(std::move(itemID)), Amount(amount)
    {
    }
    BigNumberReward(const ItemReferenceData& item, double amount)
        : BigNumberReward(item.ItemType(), item.ItemID(), amount)
    {
    }

    ItemReferenceData GetItemRef() const { return ItemReferenceData(ItemType, ItemID); }
    Corvane::Zandrel::ItemType GetItemType() const override { return ItemType; }
    std::string GetItemID() const override { return ItemID; }
    // The whole amount, in 64 bits (see BigNumberToInt64), so a grant above 2^31 - 1 is not capped.
    int64_t GetAmount() const override { return BigNumberToInt64(Amount); }

    Corvane::Zandrel::ItemType ItemType = Corvane::Zandrel::ItemType::None;
    std::string ItemID;
    BigNumber Amount;
};

void to_json(nlohmann::json& j, const Reward& value);
void from_json(const nlohmann::json& j, Reward& value);
void to_json(nlohmann::json& j, const BigNumberReward& value);
void from_json(const nlohmann::json& j, BigNumberReward& value);

} // namespace Corvane::Zandrel
