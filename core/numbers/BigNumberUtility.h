#pragma once
// Suffix text of amounts: one letter per factor of 1000 ("1.5A" = 1500, "2.0B" = two million).
// Texts are written and read in the invariant culture: "." before the decimals, no grouping.
// Formatting uses one shared buffer: main thread only.
#include <array>
#include <string>
#include <string_view>

#include "core/numbers/BigNumber.h"

namespace Corvane {

class BigNumberUtility {
public:
    // affix[i] is the suffix after i divisions by 1000 ("" then "A" to "Z").
    static const std::array<std::string, 27>& Affix();
    // units[k] is the suffix worth 1000^(k+1) when parsing ("A" to "Z").
    static const std::array<std::string, 26>& Units();

    // Divides by 1000 while the value is at least minValue (at most 26 times) and appends the letter.
    // useFormat: the grouped en-US "N" form with one decimal ("1,234.6A"); otherwise "F1" with a
    // suffix and "F0" without.
    static std::string ConvertBigNumberToString(BigNumber number, double minValue = 1000, bool useFormat = false);

    // Reads an optional trailing unit letter (case-sensitive; every occurrence of it is removed) and a
    // plain invariant number; empty or unparsable text gives 0.
    static BigNumber ConvertStringToBigNumber(std::string_view numberTxt);

    // Invariant number parsing: optional white space, sign, digits with an optional "." and an
    // optional exponent (no grouping); "Infinity" is accepted. Returns false when the text is not a number.
    static bool TryParseInvariant(std::string_view text, double& result);
};

} // namespace Corvane
