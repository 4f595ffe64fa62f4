#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/numbers/BigNumber.h"
#include "core/numbers/BigNumberConverter.h"
#include "core/numbers/BigNumberUtility.h"

using Corvane::BigNumber;
using Corvane::BigNumberConverter;
using Corvane::BigNumberUtility;

namespace {

// A process locale that writes a decimal comma and groups thousands with ".", as many player devices do.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class GlobalLocaleScope {
public:
    explicit GlobalLocaleScope(const std::locale& loc) : previous_(std::locale::global(loc)) {}
    ~GlobalLocaleScope() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

enum class Op { Format, Parse, JsonWrite, JsonRead, JsonRoundTrip, ToInt };

struct AmountCase {
    Op op = Op::Format;
    double number = 0;        // input of Format, JsonWrite, JsonRoundTrip, ToInt
    std::string text;         // input of Parse and JsonRead (JSON source text)
    double minValue = 1000;   // Format only
    bool useFormat = false;   // Format only
    std::string expectText;   // Format and JsonWrite
    double expectNumber = 0;  // Parse, JsonRead, JsonRoundTrip, ToInt
    bool expectNull = false;  // JsonRead gives no value
    bool expectThrow = false; // JsonRead raises the converter's error
};

AmountCase Fmt(double n, std::string expect, double minValue = 1000, bool useFormat = false)
{
    AmountCase c;
    c.op = Op::Format;
    c.number = n;
    c.minValue = minValue;
    c.useFormat = useFormat;
    c.expectText = std::move(expect);
    return c;
}
AmountCase Parse(std::string text, double expect)
{
    AmountCase c;
    c.op = Op::Parse;
    c.text = std::move(text);
    c.expectNumber = expect;
    return c;
}
AmountCase JWrite(double n, std::string expectJson)
{
    AmountCase c;
    c.op = Op::JsonWrite;
    c.number = n;
    c.expectText = std::move(expectJson);
    return c;
}
AmountCase JRead(std::string json, double expect, bool isNull = false, bool throws = false)
{
    AmountCase c;
    c.op = Op::JsonRead;
    c.text = std::move(json);
    c.expectNumber = expect;
    c.expectNull = isNull;
    c.expectThrow = throws;
    return c;
}
AmountCase JRound(double n, double expect)
{
    AmountCase c;
    c.op = Op::JsonRoundTrip;
    c.number = n;
    c.expectNumber = expect;
    return c;
}
AmountCase ToInt(double n, double expect)
{
    AmountCase c;
    c.op = Op::ToInt;
    c.number = n;
    c.expectNumber = expect;
    return c;
}

} // namespace

TEST(BigNumberTest, FormattingParsingAndJsonTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<AmountCase> cases = {
        // Suffix text, minValue 1000, plain form.
        Fmt(999, "999"),
        Fmt(1500, "1.5A"),
        Fmt(1234567, "1.2B"),
        Fmt(2000000000.0, "2.0C"),
        Fmt(1000, "1.0A"),
        Fmt(-5000, "-5000"), // negative amounts never get a suffix
        Fmt(0, "0"),
        Fmt(999.7, "1000"),   // below the minimum: no decimals
        Fmt(1e81, "1000.0Z"), // at most 26 divisions
        Fmt(1234567, "1234.6A", 1000000),
        Fmt(5, "0.0Z", 0), // minValue 0 divides the full 26 times
        // Grouped en-US form, one decimal.
        Fmt(999, "999.0", 1000, true),
        Fmt(1500, "1.5A", 1000, true),
        Fmt(1234567, "1,234.6A", 1000000, true),
        Fmt(-1234.5, "-1,234.5", 1000, true),
        Fmt(1234567890, "1,234,567,890.0", 1e12, true),
        // Parsing.
        Parse("1.5A", 1500),
        Parse("1.5a", 0), // lower case is no unit
        Parse("2E", 2e15),
        Parse("2E3", 2000), // ends with a digit: an exponent
        Parse("A1A", 1000), // every occurrence of the unit letter is removed
        Parse("1AB", 0),    // unit B, "1A" does not parse
        Parse("", 0),
        Parse("999", 999),
        Parse(" -2.5B", -2500000),
        Parse("2.5B ", 0), // trailing white space: no unit, and "2.5B" does not parse
        Parse("+.5A", 500),
        Parse("1000.0Z", 1e81),
        Parse("abc", 0),
        Parse("1.5.5", 0),
        // Invariant culture: "." is the decimal point and a comma is never read as a separator, so
        // the table text 1.5A is 1500 on every device and 1,5A is not a number.
        Parse("1,5A", 0),
        Parse("1,500", 0),
        Parse("1e400", inf),
        // JSON write: the suffix text.
        JWrite(1500, "\"1.5A\""),
        JWrite(1234567, "\"1.2B\""),
        JWrite(999.7, "\"1000\""),
        // JSON read by token.
        JRead("1500", 1500),
        JRead("2.5", 2.5),
        JRead("-7", -7),
        JRead("18446744073709551615", 18446744073709551615.0),
        JRead("\"1.5A\"", 1500),
        JRead("\"\"", 0),
        JRead("null", 0, true),
        JRead("true", 0, false, true),
        JRead("false", 0, false, true),
        JRead("{}", 0, false, true),
        JRead("[1]", 0, false, true),
        // Write then read keeps only the shown digits.
        JRound(1234567, 1200000),
        JRound(999.7, 1000),
        JRound(1500, 1500),
        // To a 32-bit integer: truncation toward zero, saturation, not-a-number gives 0.
        ToInt(3.9, 3),
        ToInt(-3.9, -3),
        ToInt(3e9, 2147483647),
        ToInt(-3e9, -2147483648.0),
        ToInt(2147483647.5, 2147483647),
        ToInt(inf, 2147483647),
        ToInt(-inf, -2147483648.0),
        ToInt(nan, 0),
    };

    // Everything runs under a decimal-comma process locale: amounts must not follow it.
    GlobalLocaleScope localeScope(std::locale(std::locale::classic(), new DecimalComma));

    for (size_t i = 0; i < cases.size(); ++i) {
        const AmountCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i) + " text '" + c.text + "' number " + std::to_string(c.number));
        switch (c.op) {
        case Op::Format:
            EXPECT_EQ(BigNumberUtility::ConvertBigNumberToString(c.number, c.minValue, c.useFormat), c.expectText);
            break;
        case Op::Parse:
            EXPECT_DOUBLE_EQ(BigNumberUtility::ConvertStringToBigNumber(c.text).RealNumber(), c.expectNumber);
            break;
        case Op::JsonWrite:
            EXPECT_EQ(nlohmann::json(BigNumber(c.number)).dump(), c.expectText);
            break;
        case Op::JsonRead: {
            const auto j = nlohmann::json::parse(c.text);
            if (c.expectThrow) {
                try {
                    (void)BigNumberConverter::ReadJson(j);
                    ADD_FAILURE() << "no error";
                } catch (const std::logic_error& e) {
                    EXPECT_STREQ(e.what(), "Unhandled case for BigNumberConverter. Check to see if this converter "
                                           "has been applied to the wrong serialization type.");
                }
                EXPECT_THROW((void)j.get<BigNumber>(), std::logic_error);
            } else {
                const std::optional<BigNumber> v = BigNumberConverter::ReadJson(j);
                EXPECT_EQ(!v.has_value(), c.expectNull);
                EXPECT_EQ(j.get<BigNumber>().RealNumber(), c.expectNumber);
            }
            break;
        }
        case Op::JsonRoundTrip: {
            const std::string text = nlohmann::json(BigNumber(c.number)).dump();
            EXPECT_EQ(nlohmann::json::parse(text).get<BigNumber>().RealNumber(), c.expectNumber);
            break;
        }
        case Op::ToInt:
            EXPECT_EQ(BigNumber(c.number).ToInt32(), static_cast<int32_t>(c.expectNumber));
            EXPECT_EQ(static_cast<int32_t>(BigNumber(c.number)), static_cast<int32_t>(c.expectNumber));
            break;
        }
    }

    // Sanity check that the locale above really writes a comma for stream-based formatting.
    std::ostringstream os;
    os << 1.5;
    EXPECT_EQ(os.str(), "1,5");
}

TEST(BigNumberTest, ToleranceEqualityAndExactKeys)
{
    const BigNumber a(1.0);
    const BigNumber b(1.0 + 1e-13);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.ExactlyEquals(b));

    // Absolute tolerance: large amounts compare exactly.
    const BigNumber big(1e15);
    const BigNumber next(std::nextafter(1e15, 2e15));
    EXPECT_FALSE(big == next);
    EXPECT_TRUE(big < next);

    // Hashed containers compare keys exactly.
    std::unordered_map<BigNumber, int> map;
    map[a] = 1;
    map[b] = 2;
    EXPECT_EQ(map.size(), 2u);
    map[BigNumber(-0.0)] = 3;
    map[BigNumber(0.0)] = 4;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(BigNumber(std::nan("")).GetHashCode(), BigNumber(std::nan("1")).GetHashCode());
    EXPECT_TRUE(BigNumber(std::nan("")).ExactlyEquals(BigNumber(std::nan(""))));
}

TEST(BigNumberTest, ArithmeticAndText)
{
    const BigNumber price(400);
    EXPECT_EQ((price + 100).RealNumber(), 500);
    EXPECT_EQ((price - BigNumber(1000)).RealNumber(), -600);
    EXPECT_EQ((price * 2.5).RealNumber(), 1000);
    EXPECT_EQ((3 * price).RealNumber(), 1200);
    EXPECT_EQ((price / 8).RealNumber(), 50);
    EXPECT_EQ((2000 / price).RealNumber(), 5); // number divided by the amount
    EXPECT_EQ((-price).RealNumber(), -400);
    EXPECT_TRUE(price > 399 && price <= 400 && price >= 400 && price < 401);
    BigNumber total = 10;
    total += price;
    total -= 10;
    EXPECT_EQ(total.RealNumber(), 400);
    EXPECT_EQ(BigNumber(int64_t{1} << 40).RealNumber(), 1099511627776.0);

    EXPECT_EQ(BigNumber(1234567).ToString(), "1234567");
    EXPECT_EQ(BigNumber(0.5).ToString(), "0.5");
    EXPECT_EQ(BigNumber(-2.25).ToString(), "-2.25");
    EXPECT_EQ(BigNumber(1e15).ToString(), "1E+15");
    EXPECT_EQ(BigNumber(1e-5).ToString(), "1E-05");
    EXPECT_EQ(BigNumber(0.0001).ToString(), "0.0001");
}
