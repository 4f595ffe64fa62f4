#pragma once
// TimeUtility: local time and calendar-day arithmetic on the engine's wall clock (Engine::Clock,
// which tests and the runner can set). Day boundaries are multiples of OneDay() counted on a
// date-time's own ticks, so local midnight for local times.
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

#include <cstdint>
#include <string>

namespace Corvane {

class TimeUtility {
public:
    // Ticks of 1970-01-01 00:00:00 UTC.
    static constexpr int64_t epoch = Engine::DateTime::UnixEpochTicks;

    // The length of a "day" for the day arithmetic below; one day unless changed.
    static Engine::TimeSpan OneDay();
    static void SetOneDay(Engine::TimeSpan value);
    static void ResetOneDay();

    // The local date-time now: the clock of every game rule (daily reset, refills, sign-in).
    static Engine::DateTime Now();
    // Whole seconds since 1970 (UTC).
    static int64_t UTCNowSeconds();

    // Whether b falls in the same day as a (false when OneDay is not positive).
    static bool IsSameDay(Engine::DateTime a, Engine::DateTime b);
    // Whether b falls in the day after a's.
    static bool IsNextDay(Engine::DateTime a, Engine::DateTime b);
    // Whether the two calendar dates are the same.
    static bool IsSameDayTimeSpan(Engine::DateTime a, Engine::DateTime b);
    // The next day boundary at or after t (t itself on a boundary), of unspecified kind. With a
    // OneDay that is not positive, t is returned unchanged (as unspecified).
    static Engine::DateTime CeilToMidNight(Engine::DateTime t);
    // The first day boundary at or after t that falls on `day`.
    static Engine::DateTime CeilToDayOfWeek(Engine::DateTime t, Engine::DayOfWeek day);
    // Calendar days from a to b.
    static int32_t DaysSpan(Engine::DateTime a, Engine::DateTime b);
    // Whole seconds since 1970 (UTC), truncated to 32 bits (wraps after 2038).
    static int32_t UnixNow();
    static Engine::DateTime MinValue();
    // t without the fraction of its second, same kind.
    static Engine::DateTime TruncateMillisecond(Engine::DateTime t);
    // "hh:mm:ss" of a wait with the whole hours (not wrapped at a day); a wait already over reads
    // 00:00:00.
    static std::string CountDownText(Engine::TimeSpan remaining);
};

} // namespace Corvane
