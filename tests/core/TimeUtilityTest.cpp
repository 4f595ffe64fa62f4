/*
 * Checks calendar arithmetic against a clock set by hand and a fixed time zone, so the results do
 * not depend on the machine or the moment of the run. The clock, the TZ variable and the length of
 * a day are shared by the whole process. The fixture therefore puts all three back after each
 * test, and a test may change them freely.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/util/TimeUtility.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"

using Corvane::TimeUtility;
using Engine::Clock;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// A fixed zone (UTC+8, no daylight saving) and a manual clock for each test.
class TimeUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) oldTz_ = old;
        // POSIX counts offsets westward, so the -8 means eight hours ahead of UTC.
        setenv("TZ", "CST-8", 1);
        // Has to follow setenv, so that the conversions use the new zone.
        DateTime::RefreshTimeZone();
    }
    void TearDown() override
    {
        Clock::UseSystemTime();
        TimeUtility::ResetOneDay();
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        DateTime::RefreshTimeZone();
    }

private:
    // Empty means that TZ was not set at all. TearDown then removes it, since a TZ set to an empty
    // string is not the same as none.
    std::optional<std::string> oldTz_;
};

TEST_F(TimeUtilityTest, DaysTurnAtLocalMidnightAcrossAMonthEnd)
{
    // 23:59:59 local on 31 January is 15:59:59 UTC: the UTC day would not turn, the local one does.
    Clock::Set(Local(2024, 1, 31, 23, 59, 59));
    const DateTime before = TimeUtility::Now();
    EXPECT_EQ(before.Kind(), DateTimeKind::Local);
    EXPECT_EQ(before, Local(2024, 1, 31, 23, 59, 59));
    Clock::Advance(TimeSpan::FromSeconds(1));
    const DateTime after = TimeUtility::Now();
    EXPECT_EQ(after, Local(2024, 2, 1));

    EXPECT_FALSE(TimeUtility::IsSameDay(before, after));
    EXPECT_TRUE(TimeUtility::IsNextDay(before, after));
    EXPECT_TRUE(TimeUtility::IsSameDay(after, Local(2024, 2, 1, 23, 59, 59)));
    // The order of the arguments matters: the second moment is tested against the day of the
    // first.
    EXPECT_FALSE(TimeUtility::IsSameDay(after, before)); // b before a's day
    EXPECT_FALSE(TimeUtility::IsSameDayTimeSpan(before, after));
    EXPECT_TRUE(TimeUtility::IsSameDayTimeSpan(after, Local(2024, 2, 1, 18)));
    // Counts the midnights between the two moments, not periods of 24 hours. One second apart
    // gives 1 here, and the 37 hours from 28 February 12:00 to 1 March 01:00 give 2.
    EXPECT_EQ(TimeUtility::DaysSpan(before, after), 1);
    EXPECT_EQ(TimeUtility::DaysSpan(Local(2024, 2, 28, 12), Local(2024, 3, 1, 1)), 2); // leap year
    EXPECT_EQ(TimeUtility::DaysSpan(Local(2023, 2, 28, 12), Local(2023, 3, 1, 1)), 1);

    EXPECT_EQ(TimeUtility::CeilToMidNight(before), DateTime(2024, 2, 1));
    // The result loses the Local kind of its input.
    EXPECT_EQ(TimeUtility::CeilToMidNight(before).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(TimeUtility::CeilToMidNight(after).Ticks(), after.Ticks()); // exactly midnight: unchanged
    EXPECT_FALSE(TimeUtility::IsNextDay(before, Local(2024, 2, 2)));
}

TEST_F(TimeUtilityTest, SameDayEdgesAndAChangedDayLength)
{
    const DateTime lastSecond = Local(2025, 12, 31, 23, 59, 59);
    const DateTime nextMidnight = Local(2026, 1, 1);
    EXPECT_FALSE(TimeUtility::IsSameDay(lastSecond, nextMidnight));
    EXPECT_TRUE(TimeUtility::IsSameDay(Local(2025, 12, 31), lastSecond));

    // With days of 12 hours, 11:00 and 12:00 fall into different days, and 11:00 rounds up to
    // 12:00 instead of midnight.
    TimeUtility::SetOneDay(TimeSpan::FromHours(12));
    EXPECT_FALSE(TimeUtility::IsSameDay(Local(2025, 12, 31, 11), Local(2025, 12, 31, 12)));
    EXPECT_EQ(TimeUtility::CeilToMidNight(Local(2025, 12, 31, 11)), DateTime(2025, 12, 31, 12, 0, 0));
    TimeUtility::SetOneDay(TimeSpan::Zero());
    // A day of length zero holds no moment, so even equal times are not on the same day.
    EXPECT_FALSE(TimeUtility::IsSameDay(lastSecond, lastSecond));
    EXPECT_FALSE(TimeUtility::IsNextDay(lastSecond, lastSecond));
    EXPECT_EQ(TimeUtility::CeilToMidNight(lastSecond).Ticks(), lastSecond.Ticks()); // no division by zero
    TimeUtility::ResetOneDay();
    EXPECT_EQ(TimeUtility::OneDay(), TimeSpan::FromDays(1));
}

TEST_F(TimeUtilityTest, WeekdaysSecondsAndTruncation)
{
    // 2024-01-31 is a Wednesday; the next Monday midnight after it is 5 February.
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(Local(2024, 1, 31, 10), Engine::DayOfWeek::Monday), DateTime(2024, 2, 5));
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(Local(2024, 1, 31, 10), Engine::DayOfWeek::Thursday), DateTime(2024, 2, 1));
    // 1 February 2024 is itself a Thursday, so its midnight is returned as it is and not moved on
    // by a week.
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(Local(2024, 2, 1), Engine::DayOfWeek::Thursday), DateTime(2024, 2, 1));

    // A tick is 100 ns, so this is one tick short of the next full second. Both functions must
    // drop the fraction, not round it.
    Clock::Set(DateTime(2024, 1, 31, 16, 0, 0, DateTimeKind::Utc).AddTicks(9'999'999));
    EXPECT_EQ(TimeUtility::UTCNowSeconds(), 1706716800);
    EXPECT_EQ(TimeUtility::UnixNow(), 1706716800);
    Clock::Set(DateTime(2040, 1, 1, 0, 0, 0, DateTimeKind::Utc)); // past 2038: 32 bits wrap
    EXPECT_EQ(TimeUtility::UTCNowSeconds(), 2208988800LL);
    // The 32-bit value wraps to -2085978496.
    EXPECT_EQ(TimeUtility::UnixNow(), static_cast<int32_t>(2208988800LL - 4294967296LL));

    // The added ticks are 0.1234567 s. The whole fraction goes, including the part finer than a
    // millisecond.
    const DateTime t = Local(2024, 5, 6, 7, 8, 9).AddTicks(1'234'567);
    EXPECT_EQ(TimeUtility::TruncateMillisecond(t), Local(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(TimeUtility::TruncateMillisecond(t).Kind(), DateTimeKind::Local);
    EXPECT_EQ(TimeUtility::MinValue().Ticks(), 0);
}

} // namespace
