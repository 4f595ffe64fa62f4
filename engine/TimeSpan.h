#pragma once
// TimeSpan: a signed time interval counted in 100-nanosecond ticks.
//
// Components (Days, Hours, ...) carry the sign of the interval; Total* are fractional.
// From* of a floating-point value keep every tick the value holds (truncated toward zero); a
// value outside the range throws std::overflow_error, NaN throws std::invalid_argument.
//
// Text:
//  - ToString() is the constant form "c": [-][d.]hh:mm:ss[.fffffff].
//  - ToString(format) also takes "g" ([-][d:]h:mm:ss[.FFFFFFF]), "G" ([-]d:hh:mm:ss.fffffff) and
//    custom formats built from d..dddddddd, h/hh, m/mm, s/ss, f..fffffff, F..FFFFFFF, quoted
//    literals, "\x" escapes and "%x". Custom formats show the absolute value (no sign). Any other
//    character is an error: std::invalid_argument("Input string was not in a correct format.").
//  - Parse / TryParse read [ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] | d:hh:mm:ss[.fffffff] }[ws].
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Throw std::out_of_range("TimeSpan overflowed because the duration is too long.") when the
    // total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static TimeSpan Zero() { return TimeSpan(0); }
    static TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Arithmetic throws std::overflow_error("TimeSpan overflowed because the duration is too long.").
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;   // MinValue throws
    TimeSpan Duration() const; // absolute value; MinValue throws
    TimeSpan Multiply(double factor) const;
    TimeSpan Divide(double divisor) const;
    double Divide(TimeSpan divisor) const { return static_cast<double>(ticks_) / static_cast<double>(divisor.ticks_); }

    TimeSpan operator+(TimeSpan o) const { return Add(o); }
    TimeSpan operator-(TimeSpan o) const { return Subtract(o); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+() const { return *this; }
    TimeSpan operator*(double f) const { return Multiply(f); }
    TimeSpan operator/(double d) const { return Divide(d); }
    double operator/(TimeSpan d) const { return Divide(d); }
    TimeSpan& operator+=(TimeSpan o) { return *this = Add(o); }
    TimeSpan& operator-=(TimeSpan o) { return *this = Subtract(o); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;
    int CompareTo(TimeSpan o) const { return ticks_ < o.ticks_ ? -1 : (ticks_ > o.ticks_ ? 1 : 0); }

    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    // Throws std::invalid_argument("String '<text>' was not recognized as a valid TimeSpan.") for a
    // malformed text and std::overflow_error for a component out of range.
    static TimeSpan Parse(std::string_view text);
    static bool TryParse(std::string_view text, TimeSpan& result);

private:
    int64_t ticks_ = 0;
};

inline TimeSpan operator*(double f, TimeSpan t)
{
    return t.Multiply(f);
}

} // namespace Engine
