/*
 * Checks a date type that counts 100-nanosecond ticks from 0001-01-01, with its calendar parts,
 * arithmetic, binary and text forms, zone conversions and a clock that can be set by hand. Tests
 * that depend on the zone hold a ScopedTz, which changes the environment of the whole process, so
 * they must not run in parallel threads. Equality compares ticks alone, so Kind is checked
 * separately where it matters.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {
// Sets TZ for the lifetime of the object and restores the previous value afterwards.
class ScopedTz {
public:
    explicit ScopedTz(const char* zone)
    {
        // Copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // The zone data is read again after TZ changes; otherwise conversions could go on using
        // the earlier zone.
        DateTime::RefreshTimeZone();
    }
    ~ScopedTz()
    {
        // A variable that was unset is removed again rather than set to an empty text, which is a
        // different state.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        DateTime::RefreshTimeZone();
    }

private:
    // Holds no value when TZ was not set at construction.
    std::optional<std::string> old_;
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}
} // namespace

TEST(DateTime, TicksAndCalendarParts)
{
    // 719162 days lie between 0001-01-01 and 1970-01-01, and each has 864000000000 ticks.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000LL);
    // The largest value is one tick before the year 10000 would begin.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999LL);
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);

    // The extra 4567 ticks are less than a millisecond (10000 ticks), so Millisecond stays 123 and
    // only TimeOfDay shows them.
    DateTime t = DateTime(2026, 12, 27, 14, 5, 9, 123).AddTicks(4567);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 27);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 123);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Sunday);
    // Four days of a 365-day year follow December 27, which leaves 361.
    EXPECT_EQ(t.DayOfYear(), 361);
    EXPECT_EQ(t.Date(), DateTime(2026, 12, 27));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 14, 5, 9, 123) + TimeSpan(4567));

    DateTime leapDay(2024, 2, 29);
    // 31 days of January plus 29 make 60.
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().Month(), 12);
    EXPECT_EQ(DateTime::MaxValue().Day(), 31);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);

    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is one.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_THROW(DateTime::DaysInMonth(2026, 13), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
    // Hour 24 is refused and not read as midnight of the next day.
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), std::out_of_range);
    // The constructor with one argument takes ticks, and these cannot be negative.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsKindAndRange)
{
    // The 31st is chosen because the target months are shorter: AddMonths then falls back to the
    // month's last day, which is February 29 in 2024, November 30, and February 28 in 2025.
    DateTime jan31 = Utc(2024, 1, 31, 10);
    EXPECT_EQ(jan31.AddMonths(1), Utc(2024, 2, 29, 10));
    EXPECT_EQ(jan31.AddMonths(-2), Utc(2023, 11, 30, 10));
    EXPECT_EQ(jan31.AddMonths(13), Utc(2025, 2, 28, 10));
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // One and a half days are 36 hours, from January 31 10:00 to February 1 22:00.
    EXPECT_EQ(jan31.AddDays(1.5), Utc(2024, 2, 1, 22));
    EXPECT_EQ(jan31.AddHours(-10), Utc(2024, 1, 31));
    EXPECT_EQ(jan31.AddMinutes(90).Minute(), 30);
    // A ten-millionth of a second is exactly one tick, so the fraction must not be rounded to
    // milliseconds.
    EXPECT_EQ(jan31.AddSeconds(0.0000001).Ticks(), jan31.Ticks() + 1);
    EXPECT_EQ(jan31.AddMilliseconds(1.5).Ticks(), jan31.Ticks() + 15000);

    EXPECT_EQ(Utc(2026, 1, 2) - Utc(2026, 1, 1), TimeSpan::FromDays(1));
    EXPECT_EQ(Utc(2026, 1, 1) + TimeSpan::FromHours(25), Utc(2026, 1, 2, 1));
    EXPECT_EQ((Local(2026, 1, 1) - TimeSpan::FromMinutes(1)).Kind(), DateTimeKind::Local);
    // Comparison looks at the ticks only, as the platform does.
    EXPECT_EQ(Utc(2026, 1, 1), DateTime(2026, 1, 1));
    // No conversion to a common zone takes place: the local value is greater because its ticks are
    // one second ahead.
    EXPECT_LT(Utc(2026, 1, 1), Local(2026, 1, 1, 0, 0, 1));

    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // Subtracting the most negative span is a step upwards past the end of the range, and it must
    // throw instead of wrapping.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), std::out_of_range);
}

TEST(DateTime, BinaryFormOfUtcAndUnspecifiedIsTicksWithKind)
{
    // The UTC kind adds 2^62 to the ticks: 630822816000000000 + 4611686018427387904. An
    // unspecified kind adds nothing, so the next value is the plain tick count.
    EXPECT_EQ(Utc(2000, 1, 1).ToBinary(), 5242508834427387904LL);
    EXPECT_EQ(DateTime(2000, 1, 1).ToBinary(), 630822816000000000LL);
    for (DateTime d : {Utc(2026, 12, 27, 14, 5, 9), DateTime(2026, 12, 27, 14, 5, 9), DateTime::MaxValue(),
                       DateTime::MinValue(), DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc)}) {
        DateTime back = DateTime::FromBinary(d.ToBinary());
        EXPECT_EQ(back.Ticks(), d.Ticks());
        EXPECT_EQ(back.Kind(), d.Kind());
    }
    // A tick count beyond the range is reported as an invalid argument here, not as out of range
    // as in the constructor.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
}

TEST(DateTime, LocalBinaryStoresUtcAndReadsBackInTheCurrentZone)
{
    // Declared outside the blocks because it is written in one zone and read in another.
    int64_t binary;
    {
        ScopedTz tz("Asia/Shanghai");
        DateTime local = Local(2026, 12, 27, 14, 5, 9).AddTicks(1234567);
        binary = local.ToBinary();
        // UTC ticks 2026-12-27 06:05:09.1234567 with the local flag in the top bit.
        EXPECT_EQ(binary, -8584032553763541241LL);
        DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
        EXPECT_EQ(back.Ticks(), local.Ticks());
    }
    {
        // The earlier ScopedTz has already ended with its block, so the two zones never overlap.
        ScopedTz tz("America/New_York");
        DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
        // The stored instant is 06:05:09 UTC, which is 01:05:09 at New York's winter offset of -5
        // hours.
        EXPECT_EQ(back.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "2026-12-27 01:05:09.1234567");
        EXPECT_EQ(back.ToUniversalTime(), Utc(2026, 12, 27, 6, 5, 9).AddTicks(1234567));
    }
    {
        // A local time whose UTC instant lies before 0001-01-01 wraps inside the 62-bit range.
        ScopedTz tz("Asia/Shanghai");
        // 02:00 minus an offset of about eight hours is a negative tick count in UTC, yet it has
        // to come back as the same local ticks.
        DateTime early = Local(1, 1, 1, 2, 0, 0);
        DateTime back = DateTime::FromBinary(early.ToBinary());
        EXPECT_EQ(back.Ticks(), early.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    }
}

TEST(DateTime, LocalConversionAcrossDaylightSavingChanges)
{
    ScopedTz tz("America/New_York");
    // Spring forward on 2026-03-08: 02:00 EST becomes 03:00 EDT.
    EXPECT_EQ(Utc(2026, 3, 8, 6, 59, 59).ToLocalTime(), Local(2026, 3, 8, 1, 59, 59));
    // 07:00 UTC is the first instant at offset -4, giving 03:00; one second earlier the offset is
    // still -5, giving 01:59:59.
    EXPECT_EQ(Utc(2026, 3, 8, 7).ToLocalTime(), Local(2026, 3, 8, 3));
    EXPECT_EQ(Local(2026, 3, 8, 1, 30).ToUniversalTime(), Utc(2026, 3, 8, 6, 30));
    EXPECT_EQ(Local(2026, 3, 8, 3, 30).ToUniversalTime(), Utc(2026, 3, 8, 7, 30));
    // 02:30 does not exist that day; it is read with the daylight-saving offset.
    EXPECT_EQ(Local(2026, 3, 8, 2, 30).ToUniversalTime(), Utc(2026, 3, 8, 6, 30));
    EXPECT_EQ(Local(2026, 7, 1, 12).LocalUtcOffset(), TimeSpan::FromHours(-4));
    EXPECT_EQ(Local(2026, 12, 1, 12).LocalUtcOffset(), TimeSpan::FromHours(-5));

    // Fall back on 2026-11-01: 01:30 happens twice (EDT, then EST).
    DateTime first = Utc(2026, 11, 1, 5, 30).ToLocalTime();
    // 05:30 minus 4 hours and 06:30 minus 5 hours both give 01:30, so the two results have equal
    // ticks.
    DateTime second = Utc(2026, 11, 1, 6, 30).ToLocalTime();
    EXPECT_EQ(first.Ticks(), Local(2026, 11, 1, 1, 30).Ticks());
    EXPECT_EQ(second.Ticks(), first.Ticks());
    // The converted times remember which one they are, through the binary form as well.
    EXPECT_EQ(first.ToUniversalTime(), Utc(2026, 11, 1, 5, 30));
    EXPECT_EQ(second.ToUniversalTime(), Utc(2026, 11, 1, 6, 30));
    EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).ToUniversalTime(), Utc(2026, 11, 1, 5, 30));
    EXPECT_EQ(DateTime::FromBinary(second.ToBinary()).ToUniversalTime(), Utc(2026, 11, 1, 6, 30));
    // The binary form stores the UTC instant, so the two differ although their local ticks are
    // equal.
    EXPECT_NE(first.ToBinary(), second.ToBinary());
    EXPECT_EQ(first.ToString("o"), "2026-11-01T01:30:00.0000000-04:00");
    EXPECT_EQ(second.ToString("o"), "2026-11-01T01:30:00.0000000-05:00");
    // A wall-clock 01:30 typed in is standard time.
    EXPECT_EQ(Local(2026, 11, 1, 1, 30).ToUniversalTime(), Utc(2026, 11, 1, 6, 30));

    // Unspecified reads as UTC for ToLocalTime and as local for ToUniversalTime.
    EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0).ToLocalTime(), Local(2026, 7, 1, 8));
    // Noon read as New York summer time is four hours behind UTC, hence 16:00.
    EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0).ToUniversalTime(), Utc(2026, 7, 1, 16));
    EXPECT_EQ(Utc(2026, 7, 1).ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Conversions beyond the range clamp instead of failing.
    EXPECT_EQ(DateTime(0, DateTimeKind::Utc).ToLocalTime(), DateTime::MinValue());
}

TEST(DateTime, IsoRoundTripText)
{
    ScopedTz tz("Asia/Shanghai");
    DateTime utc = Utc(2026, 12, 27, 14, 5, 9).AddTicks(1234567);
    EXPECT_EQ(utc.ToString("o"), "2026-12-27T14:05:09.1234567Z");
    EXPECT_EQ(utc.ToIso8601(), "2026-12-27T14:05:09.1234567Z");
    // The offset is part of the text: 14:05 UTC is 22:05 at +08:00.
    EXPECT_EQ(utc.ToLocalTime().ToString("o"), "2026-12-27T22:05:09.1234567+08:00");
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToString("o"), "2026-12-27T14:05:09.1234567");

    for (DateTime d : {utc, utc.ToLocalTime(), DateTime::SpecifyKind(utc, DateTimeKind::Unspecified),
                       DateTime::MinValue(), DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc)}) {
        // The ending carries the kind: Z gives Utc, an offset gives Local and no ending gives
        // Unspecified. The local value keeps its ticks because the zone is the same for writing
        // and reading.
        DateTime back = DateTime::Parse(d.ToString("o"));
        EXPECT_EQ(back.Ticks(), d.Ticks()) << d.ToString("o");
        EXPECT_EQ(back.Kind(), d.Kind()) << d.ToString("o");
    }
}

TEST(DateTime, ParseAcceptsCommonIsoForms)
{
    // Text with an offset is converted to the current zone, so the expected values hold only with
    // a fixed one.
    ScopedTz tz("Asia/Shanghai");
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // Fractions are cut after seven digits, not rounded: .123456789 gives 1234567 ticks. Any
    // numeric offset yields a Local value, even +00. For example, 01:05:09-05:00 is 06:05:09 UTC
    // and so 14:05:09 in Shanghai.
    const Case cases[] = {
        {"2026-12-27", DateTime(2026, 12, 27), DateTimeKind::Unspecified},
        {"2026-12-27T14:05", DateTime(2026, 12, 27, 14, 5, 0), DateTimeKind::Unspecified},
        {"2026-12-27 14:05:09", DateTime(2026, 12, 27, 14, 5, 9), DateTimeKind::Unspecified},
        {"  2026-12-27T14:05:09.5  ", DateTime(2026, 12, 27, 14, 5, 9, 500), DateTimeKind::Unspecified},
        {"2026-12-27T14:05:09,25", DateTime(2026, 12, 27, 14, 5, 9, 250), DateTimeKind::Unspecified},
        {"2026-12-27T14:05:09.123456789Z", Utc(2026, 12, 27, 14, 5, 9).AddTicks(1234567), DateTimeKind::Utc},
        {"2026-12-27T14:05:09Z", Utc(2026, 12, 27, 14, 5, 9), DateTimeKind::Utc},
        {"2026-12-27T14:05:09+08:00", Local(2026, 12, 27, 14, 5, 9), DateTimeKind::Local},
        {"2026-12-27T14:05:09+0800", Local(2026, 12, 27, 14, 5, 9), DateTimeKind::Local},
        {"2026-12-27T06:05:09+00", Local(2026, 12, 27, 14, 5, 9), DateTimeKind::Local},
        {"2026-12-27T01:05:09-05:00", Local(2026, 12, 27, 14, 5, 9), DateTimeKind::Local},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }

    // Besides broken syntax, the list holds dates that do not exist, an offset that is too large,
    // and a last entry whose UTC instant lies one hour before the first representable date.
    const char* bad[] = {"",
                         "2026",
                         "2026-13-01",
                         "2026-02-29",
                         "2026-1-1",
                         "2026-12-27T24:00",
                         "2026-12-27T14:60",
                         "2026-12-27T14:05:09.",
                         "2026-12-27T14:05:09+15:00",
                         "2026-12-27T14:05:09Zjunk",
                         "27/12/2026",
                         "0001-01-01T00:00:00+01:00"};
    for (const char* text : bad) {
        // Starts with a known value to show that a failed TryParse leaves its output alone.
        DateTime untouched = Utc(2020, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, untouched)) << text;
        EXPECT_EQ(untouched, Utc(2020, 1, 1));
    }
    try {
        DateTime::Parse("tomorrow");
        // Reached only if Parse does not throw, which would otherwise pass unnoticed.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "String 'tomorrow' was not recognized as a valid DateTime.");
    }
}

TEST(DateTime, FormatStrings)
{
    ScopedTz tz("Asia/Shanghai");
    DateTime utc = Utc(2026, 12, 27, 14, 5, 9).AddTicks(1234567);
    // 50000 ticks are 5 milliseconds, so the F specifiers, which drop trailing zeros, print .005.
    // The time just after midnight tests that the 12-hour clock shows 12, and that UTC falls on
    // the previous day.
    DateTime morning = DateTime(2026, 3, 4, 0, 7, 8, DateTimeKind::Local).AddTicks(50000);
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    // A single letter selects a whole standard format, and a leading % makes it a custom
    // specifier: "d" prints the full date but "%d" only 27. Quotes and backslashes protect literal
    // text, and two quoted pieces side by side simply join, so 'it''s' prints its.
    const Case cases[] = {
        {utc, "yyyy-MM-dd HH:mm:ss", "2026-12-27 14:05:09"},
        {utc, "MM/dd", "12/27"},
        {utc, "HH:mm", "14:05"},
        {utc, "s", "2026-12-27T14:05:09"},
        {utc, "u", "2026-12-27 14:05:09Z"},
        {utc, "d", "12/27/2026"},
        {utc, "D", "Sunday, 27 December 2026"},
        {utc, "t", "14:05"},
        {utc, "T", "14:05:09"},
        {utc, "g", "12/27/2026 14:05"},
        {utc, "G", "12/27/2026 14:05:09"},
        {utc, "f", "Sunday, 27 December 2026 14:05"},
        {utc, "F", "Sunday, 27 December 2026 14:05:09"},
        {utc, "M", "December 27"},
        {utc, "Y", "2026 December"},
        {utc, "R", "Sun, 27 Dec 2026 14:05:09 GMT"},
        {morning, "r", "Tue, 03 Mar 2026 16:07:08 GMT"}, // local is converted to UTC first
        {utc, "ddd d MMM yy", "Sun 27 Dec 26"},
        {morning, "d/M/y h:m:s tt", "4/3/26 12:7:8 AM"},
        {utc, "hh:mm t", "02:05 P"},
        {utc, "%d", "27"},
        {utc, "%H", "14"},
        {utc, "HH:mm:ss.fff", "14:05:09.123"},
        {utc, "ss.fffffff", "09.1234567"},
        {morning, "ss.FFFFFFF", "08.005"},
        {DateTime(2026, 1, 1), "HH:mm:ss.FFF", "00:00:00"}, // no fraction: the dot goes too
        {DateTime(2026, 1, 1), "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", "2026-01-01T00:00:00"},
        {utc, "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", "2026-12-27T14:05:09.1234567Z"},
        {morning, "zzz|zz|z|K", "+08:00|+08|+8|+08:00"},
        {utc, "zzz", "+00:00"},
        {utc, "'Day' dd \"of\" MMMM", "Day 27 of December"},
        {utc, "yyyy\\-MM\\-dd 'it''s'", "2026-12-27 its"},
        {utc, "yyyyy yyy", "02026 2026"},
        {utc, "dddd gg", "Sunday A.D."},
        {DateTime(5, 1, 1), "yyyy yy y", "0005 05 5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    // Without a format the result equals that of "G".
    EXPECT_EQ(utc.ToString(), "12/27/2026 14:05:09");

    // These are an unknown single letter, a % with nothing usable after it, a backslash at the
    // end, an unclosed quote, and eight fraction digits where seven are the limit.
    for (const char* bad : {"x", "%", "yyyy%%", "HH:mm\\", "'unclosed", "ffffffff"}) {
        try {
            (void)utc.ToString(bad);
            // Records the failure without leaving the test, so the remaining formats are still
            // tried.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << bad;
        }
    }
}

TEST(Clock, SetAdvanceAndFollowFrames)
{
    ScopedTz tz("Asia/Shanghai");
    Clock::Set(Utc(2026, 12, 27, 14, 5, 9));
    EXPECT_TRUE(Clock::IsManual());
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 12, 27, 14, 5, 9));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 14:05:09 UTC is 22:05:09 in Shanghai, still the same day.
    EXPECT_EQ(DateTime::Now(), Local(2026, 12, 27, 22, 5, 9));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), Local(2026, 12, 27));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

    Clock::Advance(TimeSpan::FromHours(2));
    // Two more hours make it 00:05:09 local, so Today moves on although the UTC date is still the
    // 27th.
    EXPECT_EQ(DateTime::Today(), Local(2026, 12, 28));

    // Frames move the clock only while it follows them.
    Clock::AdvanceFrame(TimeSpan::FromSeconds(1));
    // Still 16:05:09: the frame was ignored because following had not been switched on yet.
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 12, 27, 16, 5, 9));
    Clock::SetFollowFrames(true);
    Clock::AdvanceFrame(TimeSpan::FromSeconds(1));
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 12, 27, 16, 5, 10));

    // A local start time is taken as that instant.
    Clock::Set(Local(2026, 1, 1, 8));
    // 08:00 in Shanghai is midnight UTC.
    EXPECT_EQ(DateTime::UtcNow(), Utc(2026, 1, 1));

    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::IsManual());
    // Returning to system time also switches off following the frames.
    EXPECT_FALSE(Clock::FollowsFrames());
    // Read once and used for both comparisons. The five-second margin covers the whole-second
    // precision of std::time and the time that passes between the readings.
    int64_t system = DateTime::UnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * TimeSpan::TicksPerSecond;
    EXPECT_LT(std::abs(DateTime::UtcNow().Ticks() - system), 5 * TimeSpan::TicksPerSecond);
    // In system mode, Advance shifts the machine's clock by an offset.
    Clock::Advance(TimeSpan::FromDays(3));
    EXPECT_LT(std::abs((DateTime::UtcNow() - TimeSpan::FromDays(3)).Ticks() - system), 5 * TimeSpan::TicksPerSecond);
    // The clock is shared by the whole process, so it goes back to system time for the tests that
    // follow.
    Clock::UseSystemTime();
}
