#pragma once
// Field lists of the game model's value records that the tables nest (rewards, prices, ranges), so
// that the record reader reads them with its own checks and member paths in its errors.
#include "gamedata/model/Payment.h"
#include "gamedata/model/Range.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/RecordFields.h"

namespace Corvane::Zandrel {

constexpr auto RecordFields(const Reward*)
{
    return std::make_tuple(Field("ItemType", &Reward::ItemType), Field("ItemID", &Reward::ItemID),
                           Field("Amount", &Reward::Amount));
}
constexpr auto RecordFields(const BigNumberReward*)
{
    return std::make_tuple(Field("ItemType", &BigNumberReward::ItemType), Field("ItemID", &BigNumberReward::ItemID),
                           Field("Amount", &BigNumberReward::Amount));
}
constexpr auto RecordFields(const Payment*)
{
    return std::make_tuple(Field("Currency", &Payment::Currency), Field("Price", &Payment::Price));
}
constexpr auto RecordFields(const BigNumberPayment*)
{
    return std::make_tuple(Field("Currency", &BigNumberPayment::Currency), Field("Price", &BigNumberPayment::Price));
}
// A price below zero would pay the player: reading refuses it (RecordReadError at "Price").
void CheckRecord(const Payment& payment);
void CheckRecord(const BigNumberPayment& payment);
constexpr auto RecordFields(const Range*)
{
    return std::make_tuple(Field("MinValue", &Range::MinValue), Field("MaxValue", &Range::MaxValue));
}
constexpr auto RecordFields(const FloatRange*)
{
    return std::make_tuple(Field("MinValue", &FloatRange::MinValue), Field("MaxValue", &FloatRange::MaxValue));
}

} // namespace Corvane::Zandrel
