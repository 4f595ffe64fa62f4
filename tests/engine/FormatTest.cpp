/*
 * Checks number and composite formatting against fixed expected text. Tables of cases by culture,
 * of floating-point values and of custom patterns go through Format::Number; the other tests cover
 * integer widths, the current culture and patterns with items. Errors take two routes:
 * Format::Number throws on a bad specifier, while CompositeIn logs it and returns the pattern, and
 * TryComposite returns false with an error text. Most cases name their culture; the test that
 * switches the current one restores it through a guard.
 */
#include <gtest/gtest.h>

#include "engine/Format.h"
#include "engine/Log.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>

using namespace Engine;

namespace {
// UTF-8 bytes of U+00A0 and, below, U+202F. As macros they join neighbouring literals while
// staying separate tokens; written inline, the hex escape would swallow the digits that follow, as
// in "\xA0234".
#define NBSP "\xC2\xA0"
#define NNBSP "\xE2\x80\xAF"

// The variant keeps integers and doubles apart, because the specifier rules differ: D and X take
// an integer but throw for a double.
struct Case {
    const char* culture;
    const char* format;
    std::variant<int64_t, double> value;
    const char* expected;
};

std::string FormatCase(const Case& c)
{
    if (std::holds_alternative<int64_t>(c.value))
        return Format::Number(std::get<int64_t>(c.value), c.format, c.culture);
    return Format::Number(std::get<double>(c.value), c.format, c.culture);
}

// Restores the current culture after a test changes it.
struct CultureGuard {
    std::string saved = Format::Current();
    // Also runs when a failed ASSERT leaves the test early, so later tests still see the culture
    // they expect.
    ~CultureGuard() { Format::SetCurrentCulture(saved); }
};
} // namespace

TEST(Format, StandardFormatsByCulture)
{
    // P multiplies by 100 before grouping, so the integer 12 gives 1,200.00 %. Rounding can add a
    // digit and with it a separator: 999.95 as N1 becomes 1,000.0. The minus sign is not counted
    // in the D width, so -42 as D5 has five digits after it.
    const Case cases[] = {
        {"en-US", "N0", int64_t{1234567}, "1,234,567"},
        {"de-DE", "N0", int64_t{1234567}, "1.234.567"},
        {"fr-FR", "N0", int64_t{1234567}, "1" NNBSP "234" NNBSP "567"},
        {"ru-RU", "N0", int64_t{1234567}, "1" NBSP "234" NBSP "567"},
        {"es-ES", "N0", int64_t{1234}, "1.234"},
        {"pt-BR", "N0", int64_t{1234567}, "1.234.567"},
        {"", "N0", int64_t{1234567}, "1,234,567"},
        {"ja-JP", "N2", -1234567.891, "-1,234,567.89"},
        {"de-DE", "N2", -1234567.891, "-1.234.567,89"},
        {"ko-KR", "N", 1234.5, "1,234.50"},
        {"zh-CN", "N1", 999.95, "1,000.0"},
        {"en-US", "F1", 1234.56, "1234.6"},
        {"de-DE", "F1", 1234.56, "1234,6"},
        {"en-US", "F2", 2.0, "2.00"},
        {"en-US", "F", int64_t{-5}, "-5.00"},
        {"en-US", "F0", 0.4, "0"},
        {"en-US", "F1", -0.04, "0.0"}, // rounds to zero: no minus sign
        {"en-US", "P0", 0.25, "25%"},
        {"en-US", "P1", -0.1234, "-12.3%"},
        {"zh-TW", "P0", 0.25, "25%"},
        {"ja-JP", "P0", 0.25, "25%"},
        {"pt-BR", "P0", 0.25, "25%"},
        {"de-DE", "P0", 0.25, "25" NBSP "%"},
        {"fr-FR", "P1", 0.125, "12,5" NBSP "%"},
        {"es-ES", "P0", 0.25, "25" NBSP "%"},
        {"ru-RU", "P0", 0.25, "25" NBSP "%"},
        {"", "P0", 0.25, "25 %"},
        {"", "P", int64_t{12}, "1,200.00 %"},
        {"en-US", "D2", int64_t{7}, "07"},
        {"en-US", "D", int64_t{-42}, "-42"},
        {"en-US", "D5", int64_t{-42}, "-00042"},
        {"en-US", "X8", int64_t{255}, "000000FF"},
        {"en-US", "x", int64_t{255}, "ff"},
        {"en-US", "X", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"en-US", "G", int64_t{-1234567}, "-1234567"},
        {"en-US", "G", 1.5, "1.5"},
        {"de-DE", "G", 1.5, "1,5"},
        {"en-US", "G3", int64_t{1234567}, "1.23E+06"},
        {"en-US", "E", 1234.5678, "1.234568E+003"},
        {"en-US", "e2", -0.000123, "-1.23e-004"},
        {"de-DE", "E0", 5.0, "5E+000"},
        {"en-US", "0.00", 3.14159, "3.14"},
        {"de-DE", "0.00", 3.14159, "3,14"},
        {"en-US", "#,##0", int64_t{1234567}, "1,234,567"},
        {"de-DE", "#,##0", 1234567.4, "1.234.567"},
        {"", "#,##0", int64_t{-12}, "-12"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCase(c), c.expected) << "[" << c.culture << "] " << c.format;
}

TEST(Format, FloatingPointText)
{
    struct F {
        double value;
        const char* format;
        const char* expected;
    };
    // G changes to exponent form at both ends of the range: 1e14 is written out but 1e15 is not,
    // and 0.0001 stays plain while 0.00001 becomes 1E-05.
    const F cases[] = {
        {0.1 + 0.2, "G", "0.30000000000000004"}, // shortest text that reads back the same
        {1e15, "G", "1E+15"},
        {1e14, "G", "100000000000000"},
        {-60.0, "G", "-60"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {1.0 / 3, "R", "0.3333333333333333"},
        {1.0 / 3, "G4", "0.3333"},
        {1.7976931348623157e308, "G", "1.7976931348623157E+308"},
        {0.125, "F2", "0.12"},   // exact tie: to even
        {1.005, "F2", "1.00"},   // the binary value is below 1.005
        {1.005, "0.00", "1.01"}, // custom formats keep 15 digits first, then round half up
        {0.125, "0.00", "0.13"},
        {std::nan(""), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "N0", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "G", "-Infinity"},
    };
    for (const F& c : cases) EXPECT_EQ(Format::Number(c.value, c.format, ""), c.expected) << c.format;
    // The name of infinity depends on the culture too: the invariant culture spells it out, en-US
    // uses the sign U+221E.
    EXPECT_EQ(Format::Number(-std::numeric_limits<double>::infinity(), "G", "en-US"), "-\xE2\x88\x9E");

    // Floats show their own shortest digits, not those of the widened double.
    EXPECT_EQ(Format::Number(0.1f, "G", ""), "0.1");
    // Both this value and the next have eight integer digits, yet only this one takes an exponent;
    // 12345678 needs all eight digits and stays plain.
    EXPECT_EQ(Format::Number(1e7f, "G", ""), "1E+07");
    EXPECT_EQ(Format::Number(12345678.0f, "G", ""), "12345678");
    EXPECT_EQ(Format::Number(0.1f, "F2", ""), "0.10");
}

TEST(Format, IntegersKeepTheirWidth)
{
    // Hex digits follow the argument's own type: -1 gives eight as int and sixteen as int64_t, and
    // -2 gives four as int16_t. Widening before formatting would add leading Fs.
    EXPECT_EQ(Format::Number(-1, "X", ""), "FFFFFFFF");
    EXPECT_EQ(Format::Number(int64_t{-1}, "x", ""), "ffffffffffffffff");
    EXPECT_EQ(Format::Number(int16_t{-2}, "X", ""), "FFFE");
    EXPECT_EQ(Format::Number(uint8_t{200}, "D4", ""), "0200");
    EXPECT_EQ(Format::Number(uint32_t{4000000000u}, "N0", "en-US"), "4,000,000,000");
    // Does not fit a signed 64-bit integer; passed through one, it would read as -1.
    EXPECT_EQ(Format::Number(UINT64_MAX, "N0", "en-US"), "18,446,744,073,709,551,615");
    // The magnitude is one more than INT64_MAX, so negating the value in its own type would
    // overflow.
    EXPECT_EQ(Format::Number(INT64_MIN, "G", ""), "-9223372036854775808");
    EXPECT_EQ(Format::Number(INT64_MIN, "N0", "de-DE"), "-9.223.372.036.854.775.808");
    EXPECT_EQ(Format::Number(INT32_MIN, "D", ""), "-2147483648");
}

TEST(Format, CustomFormats)
{
    struct C {
        double value;
        const char* format;
        const char* expected;
    };
    // A negative section receives the magnitude without a minus, so the parentheses alone mark the
    // sign. Commas after the last digit place divide by 1000 each: 1234567 becomes 1234.567 and
    // prints as 1,235. # drops a zero that 0 would keep, which leaves 0 as empty text and 0.5 as
    // .5.
    const C cases[] = {
        {1234.5678, "0.###", "1234.568"},
        {1234.5, "#", "1235"},
        {0, "#.##", ""},
        {0.5, "#.##", ".5"},
        {-0.5, "0.0", "-0.5"},
        {1234.5678, "00000.0", "01234.6"},
        {1234.5678, "#,##0.00;(#,##0.00);zero", "1,234.57"},
        {-1234.5678, "#,##0.00;(#,##0.00);zero", "(1,234.57)"},
        {0, "#,##0.00;(#,##0.00);zero", "zero"},
        {-0.004, "+0;-0;0", "0"}, // rounds to zero, so the zero section
        {5, "+0;-0;0", "+5"},
        {-5, "+0;-0;0", "-5"},
        {1234567, "#,##0,", "1,235"},
        {1234567890, "0,,", "1235"},
        {0.256, "0%", "26%"},
        {0.25, "0.0\xE2\x80\xB0", "250.0\xE2\x80\xB0"},
        {1234.5678, "0.0E+0", "1.2E+3"},
        {0.000123, "0.00e0", "1.23e-4"},
        {1234.5, "'$'#,##0", "$1,235"},
        {42, "\\#0 \"pts\"", "#42 pts"},
        {7, "[000]", "[007]"},
    };
    for (const C& c : cases) EXPECT_EQ(Format::Number(c.value, c.format, ""), c.expected) << c.format;
    // Comma and point in the pattern only mark roles; the characters written come from the
    // culture.
    EXPECT_EQ(Format::Number(1234567.891, "#,##0.00", "fr-FR"), "1" NNBSP "234" NNBSP "567,89");
}

TEST(Format, BadFormatsThrowArgumentErrors)
{
    // Another exception type is not caught here; it leaves the test body, and GoogleTest reports
    // it as a failure.
    auto expectBad = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Format specifier was invalid.");
        }
    };
    expectBad([] { (void)Format::Number(1.5, "D2", ""); });
    expectBad([] { (void)Format::Number(1.5, "X", ""); });
    // R is refused for an integer, though the floating-point table accepts it for doubles.
    expectBad([] { (void)Format::Number(5, "R", ""); });
    expectBad([] { (void)Format::Number(5, "Q", ""); });
    expectBad([] { (void)Format::Number(5, "C", "en-US"); });
}

TEST(Format, CurrentCulture)
{
    CultureGuard guard;
    EXPECT_TRUE(Format::IsKnownCulture(""));
    EXPECT_TRUE(Format::IsKnownCulture("zh-TW"));
    EXPECT_FALSE(Format::IsKnownCulture("xx-YY"));
    // The space before the percent sign tells the invariant result from the en-US one, 25%.
    EXPECT_EQ(Format::Number(0.25, "P0", "xx-YY"), "25 %"); // no data: invariant

    ASSERT_TRUE(Format::SetCurrentCulture("de-DE"));
    EXPECT_EQ(Format::Current(), "de-DE");
    EXPECT_EQ(Format::Number(1234567, "N0"), "1.234.567");
    EXPECT_EQ(Format::Composite("{0:F1}", 2.5), "2,5");
    // A named culture wins over the current one, which is still de-DE here.
    EXPECT_EQ(Format::CompositeIn("en-US", "{0:F1}", 2.5), "2.5");

    LogCapture log;
    EXPECT_FALSE(Format::SetCurrentCulture("xx-YY"));
    EXPECT_EQ(Format::Current(), "de-DE");
    EXPECT_TRUE(log.Contains("Unknown culture: xx-YY"));
}

TEST(Format, CompositeItems)
{
    // Looks like a pattern on purpose. It is later passed as the only argument, so scanning the
    // result again would meet {1:N0} with no argument to match.
    std::string player = "{0} <b>Bob</b> {1:N0}";
    // 2.25 is an exact tie in binary, so F1 rounds to the even digit and gives 2.2.
    EXPECT_EQ(Format::CompositeIn("", "{0} {1:F1}", "Gold", 2.25), "Gold 2.2");
    EXPECT_EQ(Format::CompositeIn("", "{1}-{0}-{1}", 1, 2), "2-1-2");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format::CompositeIn("", "[{0,5}] [{0,-5}] [{0, 3}]", 42), "[   42] [42   ] [ 42]");
    // Width counts characters, not bytes: these two characters take six bytes, yet width 4 still
    // adds two spaces.
    EXPECT_EQ(Format::CompositeIn("", "[{0,4}]", "\xE4\xBD\xA0\xE5\xA5\xBD"), "[  \xE4\xBD\xA0\xE5\xA5\xBD]");
    EXPECT_EQ(Format::CompositeIn("", "{{{0}}}", 7), "{7}");
    // nullptr becomes empty text, which leaves two spaces in a row after True.
    EXPECT_EQ(Format::CompositeIn("", "{0} {1} {2} {3}", true, nullptr, 'x', std::string("s")), "True  x s");
    EXPECT_EQ(Format::CompositeIn("", "{0:yyyy-MM-dd HH:mm} {1:hh\\:mm\\:ss} {1}", DateTime(2026, 12, 27, 14, 5, 0),
                                  TimeSpan(1, 2, 3)),
              "2026-12-27 14:05 01:02:03 01:02:03");
    EXPECT_EQ(Format::CompositeIn("en-US", "{0:P0} {1:X8} {2:D2}", 0.25, 255u, 7), "25% 000000FF 07");
    // Outside text is an argument: braces in it are shown as they are.
    EXPECT_EQ(Format::CompositeIn("", "Hello {0}!", player), "Hello {0} <b>Bob</b> {1:N0}!");
    EXPECT_EQ(Format::CompositeIn("", "no items"), "no items");
}

TEST(Format, CompositeNeverThrowsOnBadPatterns)
{
    // Not all of these are broken syntax: {1} points past the single argument, and {0:Q} parses
    // but carries a specifier that makes Format::Number throw, so that exception has to be turned
    // into a logged error.
    const char* bad[] = {"{",     "}",     "{0",      "{a}",   "{1}",  "{0,}",
                         "{0,-}", "{0:{}", "x {0} }", "{0:Q}", "{-1}", "{99999999999}"};
    for (const char* pattern : bad) {
        // Created anew for each pattern, so a message logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        std::string out;
        EXPECT_NO_THROW(out = Format::CompositeIn("", pattern, 5)) << pattern;
        EXPECT_EQ(out, pattern);
        EXPECT_TRUE(log.Contains("Invalid format pattern")) << pattern;

        // On failure TryComposite leaves the output string as it was, where CompositeIn hands back
        // the pattern.
        std::string untouched = "keep";
        std::string error;
        FormatArg arg(5);
        EXPECT_FALSE(Format::TryComposite("", pattern, std::span<const FormatArg>(&arg, 1), untouched, &error));
        EXPECT_EQ(untouched, "keep");
        EXPECT_FALSE(error.empty());
    }
}
