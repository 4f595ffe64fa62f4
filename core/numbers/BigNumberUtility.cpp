/*
 * Converts amounts to short text such as "1.5B" and back. Writing divides by 1000 while the value
 * reaches a limit and uses the number of steps as index into the affix table. Reading turns the
 * closing letter into a factor and hands the rest to the number parser. The two tables must stay
 * in step: the letter at i among the affixes stands at i - 1 among the units. The writer clears a
 * static buffer, builds its text there and returns a copy, so earlier results stay intact.
 */
#include "core/numbers/BigNumberUtility.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Corvane {
namespace {

std::string& SharedBuilder()
{
    static std::string sb = [] {
        std::string s;
        s.reserve(50);
        return s;
    }();
    return sb;
}

// Fixed-point text with the given decimals, invariant culture.
void AppendFixed(std::string& out, double v, int decimals)
{
    // Handled before to_chars, which would write "nan" and "inf" instead of these words.
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // The largest finite double has 309 digits before the point, so 400 characters hold it with
    // sign, point and the one decimal at most that the callers ask for.
    char buf[400];
    // to_chars is locale-independent: always "." and no grouping.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (res.ec == std::errc()) out.append(buf, res.ptr);
}

// The en-US "N" form with one decimal: "," between thousands, "." before the decimal.
void AppendGrouped(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        AppendFixed(out, v, 1);
        return;
    }
    std::string plain;
    AppendFixed(plain, std::fabs(v), 1);
    const auto dot = plain.find('.');
    const std::string intPart = plain.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : plain.substr(dot);
    // Judged on the rounded text: -0.04 becomes "0.0" and gets no minus sign.
    bool negative = std::signbit(v) && plain.find_first_not_of("0.") != std::string::npos;
    if (negative) out += '-';
    for (size_t i = 0; i < intPart.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" has 6 left at i
        // = 1 and 3 left at i = 4, giving "1,234,567".
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    out += frac;
}

bool IsNetWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const std::array<std::string, 27>& BigNumberUtility::Affix()
{
    static const std::array<std::string, 27> affix = [] {
        std::array<std::string, 27> a;
        for (int i = 1; i <= 26; ++i) a[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i - 1));
        return a;
    }();
    return affix;
}

const std::array<std::string, 26>& BigNumberUtility::Units()
{
    static const std::array<std::string, 26> units = [] {
        std::array<std::string, 26> a;
        for (int i = 0; i < 26; ++i) a[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
        return a;
    }();
    return units;
}

std::string BigNumberUtility::ConvertBigNumberToString(BigNumber number, double minValue, bool useFormat)
{
    std::string& sb = SharedBuilder();
    sb.clear();
    double v = number.RealNumber();
    int i = 0;
    if (v >= minValue) {
        // With the default limit 1,500,000 passes twice, as 1500 and then 1.5, so i = 2 picks "B".
        // The cap of 26 keeps i inside the 27 affix entries. NaN fails the comparison and gets no
        // letter.
        do {
            v /= 1000.0;
            ++i;
        } while (v >= minValue && i < 26);
    }
    if (i > 0) {
        if (useFormat)
            AppendGrouped(sb, v);
        else
            AppendFixed(sb, v, 1);
        sb += Affix()[static_cast<size_t>(i)];
    } else {
        if (useFormat)
            AppendGrouped(sb, v);
        else
            AppendFixed(sb, v, 0);
    }
    return sb;
}

// result is written only when the method returns true; on false the caller's value stays as it
// was.
bool BigNumberUtility::TryParseInvariant(std::string_view text, double& result)
{
    size_t b = 0, e = text.size();
    while (b < e && IsNetWhite(text[b])) ++b;
    while (e > b && IsNetWhite(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here and applied again
    // at the end.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (EqualsNoCase(s, "Infinity")) {
        result = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // digits [ "." digits ] [ (e|E) [sign] digits ], at least one mantissa digit
    size_t p = 0;
    size_t intDigits = 0, fracDigits = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p, ++intDigits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p, ++fracDigits;
    }
    // Rejects a lone "." and also "nan" and "inf", which from_chars would accept, while "5." and
    // ".5" pass.
    if (intDigits + fracDigits == 0) return false;
    const size_t mantEnd = p;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        ++p;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
        size_t expDigits = 0;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (p != s.size()) return false;

    std::string clean(s);
    if (!clean.empty() && clean[0] == '.') clean.insert(clean.begin(), '0');
    double v = 0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v, std::chars_format::general);
    // from_chars leaves v untouched in this case, so the result is chosen here: "12e400" has 2
    // integer digits plus 400 and becomes infinity, "1e-400" gives 1 - 400 and becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Decide overflow or underflow from the decimal magnitude.
        long long magnitude = 0;
        std::string_view mant = s.substr(0, mantEnd);
        bool seenNonZero = false;
        long long pos = 0;
        for (char c : mant) {
            if (c == '.') break;
            if (c != '0' || seenNonZero) seenNonZero = true, ++pos;
        }
        magnitude = pos;
        if (mantEnd < s.size()) {
            long long ex = 0;
            std::string_view es = s.substr(mantEnd + 1);
            bool eneg = false;
            if (!es.empty() && (es[0] == '+' || es[0] == '-')) eneg = es[0] == '-', es.remove_prefix(1);
            for (char c : es) {
                ex = ex * 10 + (c - '0');
                // Stopping early keeps a very long exponent from overflowing ex; the sign of the
                // sum is already settled by then.
                if (ex > 100000) break;
            }
            magnitude += eneg ? -ex : ex;
        }
        v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) {
        return false;
    }
    result = negative ? -v : v;
    return true;
}

BigNumber BigNumberUtility::ConvertStringToBigNumber(std::string_view numberTxt)
{
    if (numberTxt.empty()) return BigNumber(0.0);
    double factor = 1.0;
    const std::string* unit = nullptr;
    const auto& units = Units();
    for (size_t k = 0; k < units.size(); ++k) {
        // The factor grows along with k: at "B" it is 1000 * 1000, so "1.5B" yields 1,500,000.
        factor *= 1000.0;
        if (numberTxt.ends_with(units[k])) {
            unit = &units[k];
            break;
        }
    }
    std::string text(numberTxt);
    if (unit) {
        const char letter = (*unit)[0];
        std::erase(text, letter);
    } else {
        // After a search without a match the factor stands at 1000 to the 26th power and must go
        // back to 1.
        factor = 1.0;
    }
    double number = 0;
    if (!TryParseInvariant(text, number)) return BigNumber(0.0);
    return BigNumber(factor * number);
}

} // namespace Corvane
