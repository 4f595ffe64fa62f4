/*
 * Turns amounts into JSON values and back, and is what nlohmann::json reaches through the to_json
 * and from_json hooks at the end. Writing picks between a number and suffix text by a per-thread
 * flag that FullPrecisionScope sets; reading goes by the token type alone, so both forms load
 * whatever the flag says.
 */
#include "core/numbers/BigNumberConverter.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/numbers/BigNumberUtility.h"

namespace Corvane {
namespace {
thread_local bool t_fullPrecision = false;
}

// Remembers the earlier flag instead of assuming false, so nested scopes each put back what they
// found, even when an exception unwinds them.
BigNumberConverter::FullPrecisionScope::FullPrecisionScope(bool enabled) : previous_(t_fullPrecision)
{
    t_fullPrecision = enabled;
}

BigNumberConverter::FullPrecisionScope::~FullPrecisionScope()
{
    t_fullPrecision = previous_;
}

bool BigNumberConverter::FullPrecision()
{
    return t_fullPrecision;
}

std::string BigNumberConverter::ConvertDoubleToString(BigNumber value)
{
    return BigNumberUtility::ConvertBigNumberToString(value, 1000, false);
}

BigNumber BigNumberConverter::ConvertStringToDouble(std::string_view txt)
{
    return BigNumberUtility::ConvertStringToBigNumber(txt);
}

void BigNumberConverter::WriteJson(nlohmann::json& j, const std::optional<BigNumber>& value)
{
    if (!value) {
        j = nullptr;
        return;
    }
    // JSON has no token for non-finite numbers, so those keep the text form even at full precision.
    if (t_fullPrecision && std::isfinite(value->RealNumber())) {
        j = value->RealNumber();
        return;
    }
    j = ConvertDoubleToString(*value);
}

std::optional<BigNumber> BigNumberConverter::ReadJson(const nlohmann::json& j)
{
    switch (j.type()) {
    case nlohmann::json::value_t::number_integer:
        return BigNumber(j.get<int64_t>());
    // Kept apart from the signed case because values above 9223372036854775807 do not fit int64_t.
    // Integers beyond 2^53 may be rounded when they become a double.
    case nlohmann::json::value_t::number_unsigned:
        return BigNumber(j.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
        return BigNumber(j.get<double>());
    case nlohmann::json::value_t::string:
        return ConvertStringToDouble(j.get_ref<const std::string&>());
    case nlohmann::json::value_t::null:
        return std::nullopt;
    default:
        throw std::logic_error(UnhandledMessage);
    }
}

void to_json(nlohmann::json& j, const BigNumber& value)
{
    BigNumberConverter::WriteJson(j, value);
}

// A null token leaves an amount member at zero.
void from_json(const nlohmann::json& j, BigNumber& value)
{
    value = BigNumberConverter::ReadJson(j).value_or(BigNumber(0.0));
}

} // namespace Corvane
