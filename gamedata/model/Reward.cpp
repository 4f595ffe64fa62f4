/*
 * Turns both reward types to and from JSON, registers them with the reflection system, and narrows
 * a BigNumber to the 64-bit amount that BigNumberReward::GetAmount returns. JSON and the reflected
 * Amount property bypass that narrowing and work on the field itself.
 */
#include "gamedata/model/Reward.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/util/JsonExtension.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ModelJson.h"

namespace Corvane::Zandrel {

int64_t BigNumberToInt64(const BigNumber& value)
{
    const double v = value.RealNumber();
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
    // where converting it is undefined behaviour.
    if (std::isnan(v)) return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // -2^63 itself fits in 64 bits, so including it here changes nothing; only smaller values are
    // really clamped.
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v); // truncates toward zero
}

using ModelJson::ReadMember;

void to_json(nlohmann::json& j, const Reward& value)
{
    j = nlohmann::json::object();
    j["ItemType"] = value.ItemType;
    j["ItemID"] = value.ItemID;
    j["Amount"] = value.Amount;
}

void from_json(const nlohmann::json& j, Reward& value)
{
    ReadMember(j, "ItemType", value.ItemType);
    ReadMember(j, "ItemID", value.ItemID);
    ReadMember(j, "Amount", value.Amount);
}

void to_json(nlohmann::json& j, const BigNumberReward& value)
{
    j = nlohmann::json::object();
    j["ItemType"] = value.ItemType;
    j["ItemID"] = value.ItemID;
    j["Amount"] = value.Amount;
}

void from_json(const nlohmann::json& j, BigNumberReward& value)
{
    ReadMember(j, "ItemType", value.ItemType);
    ReadMember(j, "ItemID", value.ItemID);
    ReadMember(j, "Amount", value.Amount);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::IRewardConvert)
{
    method("GetItemType", &Corvane::Zandrel::IRewardConvert::GetItemType);
    method("GetItemID", &Corvane::Zandrel::IRewardConvert::GetItemID);
    method("GetAmount", &Corvane::Zandrel::IRewardConvert::GetAmount);
}

ZANDREL_REFLECT(Corvane::Zandrel::Reward)
{
    prop("ItemType", &Corvane::Zandrel::Reward::ItemType);
    prop("ItemID", &Corvane::Zandrel::Reward::ItemID);
    prop("Amount", &Corvane::Zandrel::Reward::Amount);
    implements<Corvane::Zandrel::IRewardConvert>();
}

ZANDREL_REFLECT(Corvane::Zandrel::BigNumberReward)
{
    prop("ItemType", &Corvane::Zandrel::BigNumberReward::ItemType);
    prop("ItemID", &Corvane::Zandrel::BigNumberReward::ItemID);
    // A getter stands in for the member pointer, so reflection sees the RealNumber value instead
    // of a BigNumber. With 2.5 stored, this property yields 2.5 while GetAmount yields 2.
    prop("Amount", [](const Corvane::Zandrel::BigNumberReward& r) { return r.Amount.RealNumber(); });
    implements<Corvane::Zandrel::IRewardConvert>();
}
