#pragma once
// Prices: which currency and how much. Payment counts in 32 bits, BigNumberPayment in a BigNumber;
// IPaymentConvert lets price labels and the server treat both alike. Table records, filled by the
// JSON reader; members absent from the JSON keep their defaults.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "core/numbers/BigNumber.h"
#include "engine/reflection/IReflectable.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class IPaymentConvert {
public:
    ZANDREL_TYPE(IPaymentConvert)
    virtual ~IPaymentConvert() = default;
    virtual CurrencyType GetCurrencyType() const = 0;
    virtual int64_t GetPrice() const = 0;
};

class Payment : public IPaymentConvert {
public:
    ZANDREL_TYPE(Payment)
    CurrencyType GetCurrencyType() const override { return Currency; }
    int64_t GetPrice() const override { return Price; }

    CurrencyType Currency = CurrencyType::Gold;
    int32_t Price = 0;
};

class BigNumberPayment : public IPaymentConvert {
public:
    ZANDREL_TYPE(BigNumberPayment)
    CurrencyType GetCurrencyType() const override { return Currency; }
    // The whole price in 64 bits (truncated toward zero, saturated), so a price above 2^31 - 1 is
    // charged as the table gives it.
    int64_t GetPrice() const override;

    CurrencyType Currency = CurrencyType::Gold;
    BigNumber Price;
};

void to_json(nlohmann::json& j, const Payment& value);
void from_json(const nlohmann::json& j, Payment& value);
void to_json(nlohmann::json& j, const BigNumberPayment& value);
void from_json(const nlohmann::json& j, BigNumberPayment& value);

} // namespace Corvane::Zandrel
