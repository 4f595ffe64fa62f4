/*
 * Does day arithmetic on tick counts, against a day length kept in one process-wide atomic. The
 * same-day, next-day and round-up methods read that length, so SetOneDay moves their boundaries
 * until ResetOneDay restores it. IsSameDayTimeSpan and DaysSpan use the fixed TicksPerDay instead
 * and do not follow such a change.
 */
#include "core/util/TimeUtility.h"

#include <atomic>
#include <cstdio>

namespace Corvane {
namespace {
std::atomic<int64_t> g_oneDayTicks{Engine::TimeSpan::TicksPerDay};

int64_t DayTicks()
{
    return g_oneDayTicks.load(std::memory_order_relaxed);
}
} // namespace

Engine::TimeSpan TimeUtility::OneDay()
{
    return Engine::TimeSpan(DayTicks());
}
void TimeUtility::SetOneDay(Engine::TimeSpan value)
{
    g_oneDayTicks.store(value.Ticks(), std::memory_order_relaxed);
}
void TimeUtility::ResetOneDay()
{
    SetOneDay(Engine::TimeSpan(Engine::TimeSpan::TicksPerDay));
}

Engine::DateTime TimeUtility::Now()
{
    return Engine::DateTime::Now();
}

int64_t TimeUtility::UTCNowSeconds()
{
    return (Engine::DateTime::UtcNow().Ticks() - epoch) / Engine::TimeSpan::TicksPerSecond;
}

bool TimeUtility::IsSameDay(Engine::DateTime a, Engine::DateTime b)
{
    // Loaded once, so both bounds below use one length even if SetOneDay runs on another thread
    // meanwhile.
    const int64_t d = DayTicks();
    if (d <= 0) return false;
    // Integer division drops the part of the day already gone. With d = 10 and a = 27, s is 20 and
    // b matches from 20 to 29; 30 belongs to the next day.
    const int64_t s = (a.Ticks() / d) * d;
    return s <= b.Ticks() && b.Ticks() < s + d;
}

bool TimeUtility::IsNextDay(Engine::DateTime a, Engine::DateTime b)
{
    const int64_t d = DayTicks();
    if (d <= 0) return false;
    const int64_t s = (a.Ticks() / d) * d + d;
    return s <= b.Ticks() && b.Ticks() < s + d;
}

bool TimeUtility::IsSameDayTimeSpan(Engine::DateTime a, Engine::DateTime b)
{
    const int64_t days = (a.Date().Ticks() - b.Date().Ticks()) / Engine::TimeSpan::TicksPerDay;
    return days > -1 && days < 1;
}

Engine::DateTime TimeUtility::CeilToMidNight(Engine::DateTime t)
{
    const int64_t d = DayTicks();
    if (d <= 0) return Engine::DateTime(t.Ticks());
    // Adding d - 1 before dividing rounds up but leaves a boundary where it is: with d = 10, 21
    // becomes 30 and 30 stays 30.
    return Engine::DateTime(((t.Ticks() + d - 1) / d) * d);
}

Engine::DateTime TimeUtility::CeilToDayOfWeek(Engine::DateTime t, Engine::DayOfWeek day)
{
    const Engine::DateTime m = CeilToMidNight(t);
    const int weekday = static_cast<int>(m.DayOfWeek());
    // Days to go forward, 0 to 6 after the wrap: from weekday 6 to day 1 gives -5, then 2.
    int k = static_cast<int>(day) - weekday;
    if (weekday > static_cast<int>(day)) k += 7;
    return m.AddMinutes(k * OneDay().TotalMinutes());
}

int32_t TimeUtility::DaysSpan(Engine::DateTime a, Engine::DateTime b)
{
    // Each side is divided before subtracting, so this counts midnights crossed, not elapsed
    // 24-hour spans: 23:00 to 01:00 the next day is 1. It is negative when b lies on an earlier
    // day.
    return static_cast<int32_t>(b.Ticks() / Engine::TimeSpan::TicksPerDay - a.Ticks() / Engine::TimeSpan::TicksPerDay);
}

int32_t TimeUtility::UnixNow()
{
    return static_cast<int32_t>(UTCNowSeconds());
}

Engine::DateTime TimeUtility::MinValue()
{
    return Engine::DateTime::MinValue();
}

Engine::DateTime TimeUtility::TruncateMillisecond(Engine::DateTime t)
{
    return t.AddTicks(-(t.Ticks() % Engine::TimeSpan::TicksPerSecond));
}

std::string TimeUtility::CountDownText(Engine::TimeSpan remaining)
{
    if (remaining.Ticks() < 0) remaining = Engine::TimeSpan();
    char text[48];
    // The cast drops the fraction of an hour, which the minutes and seconds then show: 49.5 hours
    // reads 49:30:00.
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(remaining.TotalHours()),
                  remaining.Minutes(), remaining.Seconds());
    return text;
}

} // namespace Corvane
