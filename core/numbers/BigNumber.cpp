/*
 * Converts amounts to integers, text and hash codes and compares them. Two notions of equality
 * live side by side: Equals allows a tolerance, while ExactlyEquals pairs with GetHashCode so that
 * equal keys hash alike.
 */
#include "core/numbers/BigNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Corvane {

int32_t BigNumber::ToInt32() const
{
    // Handle NaN and out-of-range values first, because casting them to int32_t is undefined
    // behaviour.
    if (std::isnan(realNumber)) return 0;
    if (realNumber >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (realNumber <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(realNumber); // truncates toward zero
}

// Not transitive: 0 equals 0.8e-12 and that equals 1.6e-12, yet 0 does not equal 1.6e-12, so it
// cannot serve hashed keys.
bool BigNumber::Equals(BigNumber other) const
{
    return std::fabs(realNumber - other.realNumber) < Tolerance;
}

bool BigNumber::ExactlyEquals(BigNumber other) const
{
    if (std::isnan(realNumber)) return std::isnan(other.realNumber);
    return realNumber == other.realNumber;
}

size_t BigNumber::GetHashCode() const
{
    double v = realNumber;
    if (v == 0.0) v = 0.0; // -0 hashes as +0
    // NaN comes in many bit patterns that ExactlyEquals treats as one, so hash a single one.
    if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
    return std::hash<double>{}(v);
}

std::string BigNumber::ToString() const
{
    const double v = realNumber;
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Shortest digits in scientific form: d[.ddd]e[+-]x
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string mant = sci.substr(0, ePos);
    // 1234.5 arrives as 1.2345e+03, giving digits 12345 and exponent 3; the point then goes after
    // the fourth digit.
    const int exp = std::stoi(sci.substr(ePos + 1));
    std::string sign;
    if (!mant.empty() && mant[0] == '-') {
        sign = "-";
        mant.erase(0, 1);
    }
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    if (exp >= 15 || exp < -4) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int a = exp < 0 ? -exp : exp;
        out += exp < 0 ? "E-" : "E+";
        if (a < 10) out += '0';
        out += std::to_string(a);
        return out;
    }
    std::string out;
    if (exp < 0) {
        // 0.05 is 5e-02: one zero after the point, then the digit.
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else if (static_cast<size_t>(exp) + 1 >= digits.size()) {
        // 1500 has digits 15 and exponent 3, so two zeros fill up the whole part.
        out = digits + std::string(static_cast<size_t>(exp) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(exp) + 1) + "." + digits.substr(static_cast<size_t>(exp) + 1);
    }
    return sign + out;
}

} // namespace Corvane
