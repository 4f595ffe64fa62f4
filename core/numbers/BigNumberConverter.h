#pragma once
// JSON form of amounts. Written as the suffix text with minValue 1000 ("1.2B"); read from a number
// token (its value), a text token (the suffix text), or null (no value). Any other token is an error.
//
// The nlohmann::json hooks to_json/from_json for BigNumber are declared with the type (BigNumber.h),
// so every amount that passes through nlohmann::json uses this converter.
//
// Full precision: while a FullPrecisionScope lives on the current thread, amounts are written as
// JSON numbers with their exact value instead of the lossy suffix text (JsonExtension::Clone uses
// it so that a deep copy keeps every digit).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/numbers/BigNumber.h"

namespace Corvane {

class BigNumberConverter {
public:
    static constexpr const char* UnhandledMessage = "Unhandled case for BigNumberConverter. Check to see if this "
                                                    "converter has been applied to the wrong serialization type.";

    static std::string ConvertDoubleToString(BigNumber value);
    static BigNumber ConvertStringToDouble(std::string_view txt);

    // Writes an amount, or null when there is none.
    static void WriteJson(nlohmann::json& j, const std::optional<BigNumber>& value);
    // Number -> that amount; text -> its suffix value; null -> no value. Other tokens throw
    // std::logic_error with UnhandledMessage.
    static std::optional<BigNumber> ReadJson(const nlohmann::json& j);

    class FullPrecisionScope {
    public:
        explicit FullPrecisionScope(bool enabled = true);
        ~FullPrecisionScope();
        FullPrecisionScope(const FullPrecisionScope&) = delete;
        FullPrecisionScope& operator=(const FullPrecisionScope&) = delete;

    private:
        bool previous_;
    };
    static bool FullPrecision();
};

} // namespace Corvane
