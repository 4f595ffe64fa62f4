/*
 * Pins down how a TimeSpan behaves from the outside: building it, reading its parts, arithmetic,
 * text output and parsing. The value is a signed count of 100 ns ticks, so expectations are stated
 * either as ticks or as another TimeSpan that must compare equal. The parser test feeds ToString
 * output back into Parse to show that the constant form loses nothing. Constructor shapes are easy
 * to mix up: one number is a tick count, three mean hours, minutes and seconds, and four or five
 * start with days.
 */
#include <gtest/gtest.h>

#include "engine/TimeSpan.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Engine;

TEST(TimeSpan, ComponentsCarryTheSign)
{
    TimeSpan t(1, 2, 3, 4, 567);
    // 86,400 + 7,200 + 180 + 4.567 = 93,784.567 seconds, at 10,000,000 ticks per second.
    EXPECT_EQ(t.Ticks(), 937845670000LL);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 567);
    EXPECT_DOUBLE_EQ(t.TotalHours(), 26.0 + 3.0 / 60 + 4.567 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(2).TotalSeconds(), 172800.0);

    // The parts change sign together: -t reads as -1 day and -2 hours, not as -2 days plus a
    // positive rest.
    TimeSpan n = -t;
    EXPECT_EQ(n.Days(), -1);
    EXPECT_EQ(n.Hours(), -2);
    EXPECT_EQ(n.Milliseconds(), -567);
    EXPECT_EQ(n.Duration(), t);
    // Oversized arguments carry into the larger unit, so 25 hours read as 1 day.
    EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
    EXPECT_EQ(TimeSpan(0, -90, 0), TimeSpan::FromMinutes(-90));
}

TEST(TimeSpan, FromValuesKeepEveryTickAndRejectOverflow)
{
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    // 0.0001 ms is 100 ns, exactly one tick.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.0001).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromHours(-0.5), TimeSpan(0, -30, 0));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_EQ(TimeSpan::FromTicks(42).Ticks(), 42);
    // 1e10 days would need 8.64e21 ticks, while a signed 64-bit count ends near 9.22e18.
    EXPECT_THROW(TimeSpan::FromDays(1e10), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // The negative range is one tick longer than the positive one, so MinValue has no positive
    // counterpart.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    // Here the error is out_of_range, a logic_error, while the overflows above raise
    // overflow_error, a runtime_error; a handler for one misses the other.
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), std::out_of_range);
}

TEST(TimeSpan, ArithmeticAndComparison)
{
    TimeSpan a = TimeSpan::FromMinutes(3), b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan(0, 3, 30));
    EXPECT_EQ(a - b, TimeSpan(0, 2, 30));
    EXPECT_EQ(a * 2.0, TimeSpan::FromMinutes(6));
    EXPECT_EQ(0.5 * a, TimeSpan(0, 1, 30));
    EXPECT_EQ(a / 4.0, TimeSpan(0, 0, 45));
    // Dividing by a number gives a TimeSpan, dividing by a TimeSpan gives a ratio: 180 s / 30 s =
    // 6.
    EXPECT_DOUBLE_EQ(a / b, 6.0);
    TimeSpan c = a;
    c += b;
    c -= TimeSpan::FromSeconds(10);
    EXPECT_EQ(c, TimeSpan(0, 3, 20));
    EXPECT_LT(b, a);
    EXPECT_GT(a, TimeSpan::Zero());
    EXPECT_LT(TimeSpan::MinValue(), TimeSpan::Zero());
    EXPECT_EQ(a.CompareTo(b), 1);
    EXPECT_EQ(b.CompareTo(a), -1);
    EXPECT_EQ(a.CompareTo(a), 0);
}

TEST(TimeSpan, ConstantAndStandardText)
{
    struct Case {
        TimeSpan value;
        const char* c;
        const char* g;
        const char* G;
    };
    // "c" leaves out zero days and a zero fraction but otherwise prints seven decimals, "g" trims
    // trailing zeros and the padding of the leading part, and "G" prints days and seven decimals
    // even when they are zero.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00", "0:00:00", "0:00:00:00.0000000"},
        {TimeSpan(0, 1, 2, 3, 0), "01:02:03", "1:02:03", "0:01:02:03.0000000"},
        {TimeSpan(3, 4, 5, 6, 700), "3.04:05:06.7000000", "3:4:05:06.7", "3:04:05:06.7000000"},
        {-TimeSpan(0, 0, 0, 1, 500), "-00:00:01.5000000", "-0:00:01.5", "-0:00:00:01.5000000"},
        {TimeSpan(1), "00:00:00.0000001", "0:00:00.0000001", "0:00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807", "10675199:2:48:05.4775807", "10675199:02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808", "-10675199:2:48:05.4775808", "-10675199:02:48:05.4775808"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.value.ToString(), k.c);
        EXPECT_EQ(k.value.ToString("c"), k.c);
        EXPECT_EQ(k.value.ToString("g"), k.g);
        EXPECT_EQ(k.value.ToString("G"), k.G);
    }
}

TEST(TimeSpan, CustomFormats)
{
    TimeSpan t = TimeSpan(2, 3, 4, 5, 60);
    struct Case {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    // Separators must be escaped or quoted, and a lone specifier needs a leading %. "fff" keeps
    // trailing zeros (.060) while "FFF" drops them (.06), yet the escaped dot stays even when no
    // digit follows. Specifiers read parts, not totals: 30 hours under "hh" give 06.
    const Case cases[] = {
        {t, "hh\\:mm\\:ss", "03:04:05"},
        {t, "mm\\:ss", "04:05"},
        {t, "dd\\.hh\\:mm\\:ss", "02.03:04:05"},
        {t, "%d", "2"},
        {t, "%h", "3"},
        {t, "d\\d\\ h\\h", "2d 3h"},
        {t, "ddd", "002"},
        {t, "'T='h':'mm", "T=3:04"},
        {t, "ss\\.fff", "05.060"},
        {t, "ss\\.FFF", "05.06"},
        {TimeSpan(0, 0, 5), "ss\\.FFF", "05."},
        {t, "fffffff", "0600000"},
        {-t, "hh\\:mm\\:ss", "03:04:05"}, // custom formats show the magnitude
        {TimeSpan::FromHours(30), "hh\\:mm", "06:00"},
        {TimeSpan::MinValue(), "%d", "10675199"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;

    for (const char* bad : {"hh:mm", "x", "hhh", "ffffffff", "%", "hh\\", "'open", "%%h"}) {
        try {
            (void)t.ToString(bad);
            // Reached only when ToString accepted the bad format.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << bad;
        }
    }
}

TEST(TimeSpan, ParseConstantForm)
{
    struct Case {
        const char* text;
        TimeSpan expected;
    };
    // A number alone means days, and two parts mean hours and minutes. Days may be split off by a
    // dot or, with all four parts present, by a colon.
    const Case cases[] = {
        {"00:00:00", TimeSpan::Zero()},
        {"5", TimeSpan::FromDays(5)},
        {"01:02", TimeSpan(1, 2, 0)},
        {"01:02:03", TimeSpan(1, 2, 3)},
        {" 3.04:05:06.7 ", TimeSpan(3, 4, 5, 6, 700)},
        {"3.04:05", TimeSpan(3, 4, 5, 0)},
        {"-00:00:01.5000000", -TimeSpan::FromMilliseconds(1500)},
        {"1:02:03:04.0000001", TimeSpan(1, 2, 3, 4) + TimeSpan(1)},
        {"10675199.02:48:05.4775807", TimeSpan::MaxValue()},
        {"-10675199.02:48:05.4775808", TimeSpan::MinValue()},
    };
    for (const Case& c : cases) {
        TimeSpan parsed;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
        EXPECT_EQ(TimeSpan::Parse(c.expected.ToString()), c.expected);
    }
    for (const char* bad : {"", "-", "abc", "1:", "1.2", "01:02:03:", "01:02:03.", "01:02x", "1.02:03:04:05",
                            "24:00:00", "00:60:00", "00:00:60", "00:00:00.12345678", "10675200.00:00:00"}) {
        // Starting from 7 ticks rather than zero shows that a failed TryParse leaves its output
        // alone.
        TimeSpan untouched = TimeSpan(7);
        EXPECT_FALSE(TimeSpan::TryParse(bad, untouched)) << bad;
        EXPECT_EQ(untouched, TimeSpan(7));
    }
    EXPECT_THROW(TimeSpan::Parse("abc"), std::invalid_argument);
    // Well-formed text with a part beyond its limit is an overflow, not a format error.
    EXPECT_THROW(TimeSpan::Parse("24:00:00"), std::overflow_error);
}
