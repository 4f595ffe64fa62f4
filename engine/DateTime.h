#pragma once
// DateTime: a point in time as 100-nanosecond ticks since 0001-01-01 00:00:00 with a kind.
//
// Kinds: Utc ticks count UTC; Local ticks count the machine's wall-clock time (the C library's
// time zone, which honours TZ; call RefreshTimeZone() after changing TZ); Unspecified carries no
// zone: ToLocalTime treats it as UTC and ToUniversalTime as local time.
// Comparisons and differences use the ticks alone, whatever the kinds.
//
// Binary form (ToBinary/FromBinary), bit for bit the layout saves rely on: Utc and Unspecified
// are the ticks with the kind in the top two bits (01 Utc, 00 Unspecified); a Local time is stored
// as its UTC ticks (wrapped below zero into the 62-bit range) with the top bit set, and is turned
// back into the machine's wall clock when read, so a local time written in one zone reads back as
// the same instant in another.
//
// Now() and UtcNow() read Engine::Clock (settable by tests and the runner).
//
// Text: ToString(format) takes the custom specifiers d dd ddd dddd, f..fffffff, F..FFFFFFF, g,
// h hh H HH, K, m mm, M MM MMM MMMM, s ss, t tt, y yy yyy yyyy yyyyy, z zz zzz, ':' '/', quoted
// literals, "\x" and "%x", and the standard formats d D f F g G m M o O r R s t T u U y Y, all in
// the invariant culture (English names, "/" and ":" separators). "o" is the round-trip form
// 2026-12-27T14:05:09.1234567Z (Utc), ...+08:00 (Local), no suffix (Unspecified).
// A bad format throws std::invalid_argument("Input string was not in a correct format.").
// Parse/TryParse read ISO 8601 (see DateTime.cpp) keeping the kind: "Z" gives Utc, an offset gives
// the Local time of that instant, no zone gives Unspecified.
#include "engine/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01

    constexpr DateTime() = default;
    // Ticks outside [MinTicks, MaxTicks] throw std::out_of_range("Ticks must be between
    // DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.").
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // An impossible date or time throws std::out_of_range.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    static DateTime Now();    // local
    static DateTime UtcNow(); // UTC
    static DateTime Today();  // local midnight of Now()

    static bool IsLeapYear(int year); // year 1..9999, else std::out_of_range
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);
    // Re-reads TZ (tzset); call after changing the environment's TZ.
    static void RefreshTimeZone();

    int64_t Ticks() const { return static_cast<int64_t>(data_ & kTicksMask); }
    DateTimeKind Kind() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerMillisecond) % 1000); }
    Engine::DayOfWeek DayOfWeek() const
    {
        return static_cast<Engine::DayOfWeek>((Ticks() / TimeSpan::TicksPerDay + 1) % 7);
    }
    int DayOfYear() const;
    DateTime Date() const; // same kind, time of day cut
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }

    // Each throws std::out_of_range("The added or subtracted value results in an un-representable
    // DateTime.") past MinValue/MaxValue. The double forms keep every whole tick of the value.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime value) const { return TimeSpan(Ticks() - value.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan t) const { return Add(t); }
    DateTime operator-(TimeSpan t) const { return Subtract(t); }
    TimeSpan operator-(DateTime d) const { return Subtract(d); }
    DateTime& operator+=(TimeSpan t) { return *this = Add(t); }
    DateTime& operator-=(TimeSpan t) { return *this = Subtract(t); }

    bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
    std::strong_ordering operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }
    int CompareTo(DateTime o) const { return Ticks() < o.Ticks() ? -1 : (Ticks() > o.Ticks() ? 1 : 0); }

    // Local and UTC. Results beyond the range are clamped to MinValue/MaxValue.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // The machine's UTC offset at this time (zero for Utc kind).
    TimeSpan LocalUtcOffset() const;

    int64_t ToBinary() const;
    // Bad data throws std::invalid_argument("The binary data must result in a DateTime value between
    // DateTime.MinValue and DateTime.MaxValue.").
    static DateTime FromBinary(int64_t data);

    // Seconds since 1970-01-01 UTC (the instant, so Local is converted first).
    int64_t ToUnixTimeSeconds() const;
    static DateTime FromUnixTimeSeconds(int64_t seconds); // Utc

    std::string ToString() const; // "G" in the invariant culture: 12/27/2026 14:05:09
    std::string ToString(std::string_view format) const;
    // Round-trip text, the "o" format.
    std::string ToIso8601() const { return ToString("o"); }
    // Appends the "o" form (ToIso8601) to out.
    void AppendIso8601(std::string& out) const;

    // ISO 8601: yyyy-MM-dd, then optionally 'T' or ' ' and HH:mm[:ss[.fraction]], then optionally
    // 'Z' or an offset +hh:mm, +hhmm or +hh; leading and trailing white space is allowed.
    // Throws std::invalid_argument("String '<text>' was not recognized as a valid DateTime.").
    static DateTime Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& result);

private:
    static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
    static constexpr uint64_t kKindUtc = 0x4000000000000000ULL;
    static constexpr uint64_t kKindLocal = 0x8000000000000000ULL;
    static constexpr uint64_t kKindLocalAmbiguousDst = 0xC000000000000000ULL;
    static constexpr int kKindShift = 62;

    struct RawTag {};
    constexpr DateTime(uint64_t data, RawTag) : data_(data) {}
    static DateTime FromRaw(uint64_t data) { return DateTime(data, RawTag{}); }
    bool IsAmbiguousDaylightSavingTime() const { return (data_ & kKindLocalAmbiguousDst) == kKindLocalAmbiguousDst; }
    void DatePart(int* year, int* month, int* day, int* dayOfYear) const;

    uint64_t data_ = 0;
};

} // namespace Engine
