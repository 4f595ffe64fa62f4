/*
 * Converts big-number prices to 64 bits and gives both payment records their JSON hooks and
 * reflection. Both save the same two members, but Price is read differently: Payment's as a
 * checked 32-bit integer, BigNumberPayment's through BigNumber's own hook.
 */
#include "gamedata/model/Payment.h"

#include <nlohmann/json.hpp>

#include "core/util/JsonExtension.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ModelJson.h"
#include "gamedata/model/Reward.h"

namespace Corvane::Zandrel {

int64_t BigNumberPayment::GetPrice() const
{
    // A price of 3000000000 comes through whole here, though it would not fit Payment's 32-bit
    // field.
    return BigNumberToInt64(Price);
}

using ModelJson::ReadMember;

void to_json(nlohmann::json& j, const Payment& value)
{
    j = nlohmann::json::object();
    j["Currency"] = value.Currency;
    j["Price"] = value.Price;
}

void from_json(const nlohmann::json& j, Payment& value)
{
    // A missing or null member keeps its value, so a fresh record without them costs 0 Gold.
    ReadMember(j, "Currency", value.Currency);
    ReadMember(j, "Price", value.Price);
}

void to_json(nlohmann::json& j, const BigNumberPayment& value)
{
    j = nlohmann::json::object();
    j["Currency"] = value.Currency;
    j["Price"] = value.Price;
}

void from_json(const nlohmann::json& j, BigNumberPayment& value)
{
    ReadMember(j, "Currency", value.Currency);
    ReadMember(j, "Price", value.Price);
}

} // namespace Corvane::Zandrel

ZANDREL_REFLECT_INTERFACE(Corvane::Zandrel::IPaymentConvert)
{
    method("GetCurrencyType", &Corvane::Zandrel::IPaymentConvert::GetCurrencyType);
    method("GetPrice", &Corvane::Zandrel::IPaymentConvert::GetPrice);
}

ZANDREL_REFLECT(Corvane::Zandrel::Payment)
{
    prop("Currency", &Corvane::Zandrel::Payment::Currency);
    prop("Price", &Corvane::Zandrel::Payment::Price);
    implements<Corvane::Zandrel::IPaymentConvert>();
}

ZANDREL_REFLECT(Corvane::Zandrel::BigNumberPayment)
{
    prop("Currency", &Corvane::Zandrel::BigNumberPayment::Currency);
    // Reflected through a getter alone, as the RealNumber of the price, while Payment exposes its
    // field directly.
    prop("Price", [](const Corvane::Zandrel::BigNumberPayment& p) { return p.Price.RealNumber(); });
    implements<Corvane::Zandrel::IPaymentConvert>();
}
