/*
 * Packs a count of ticks and a kind into one 64-bit word and builds calendar, arithmetic, time
 * zone and text operations on it. Calendar and arithmetic methods unpack the ticks, compute on
 * plain integers, check the range and repack the result with the kind bits carried over.
 * Conversions between local time and UTC go through ZoneAtUnix, which reads the process-wide zone
 * of the C library after EnsureTz has loaded it. Formatting expands a one-letter format to a full
 * pattern and then walks that pattern, while both parsing entry points share one ISO-style reader.
 */
#include "engine/DateTime.h"

#include "engine/Clock.h"
#include "engine/detail/TextCursor.h"

#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {
constexpr const char* kBadFormat = TextDetail::kBadFormat;
using TextDetail::AppendPadded;
using TextDetail::RepeatCount;
constexpr const char* kAddRange = "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadBinary =
    "The binary data must result in a DateTime value between DateTime.MinValue and DateTime.MaxValue.";
// Equals 2^62, just above the bits that hold ticks. ToBinary adds it to a negative UTC tick count
// so that the count fits in those bits, and FromBinary subtracts it again.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

// Running day totals: entry m-1 is the number of days before month m. The thirteenth entry is the
// length of the year, so days[m] - days[m-1] gives the month length for December too.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbr[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Century years are leap only when divisible by 400: 2000 is leap, 1900 is not. Does no range
// check; callers do that first.
bool Leap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Ticks of a date, or -1 when the date does not exist.
int64_t DateToTicks(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) return -1;
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) return -1;
    // Counts whole years before this one, then adds their leap days. For 1970-01-01, y is 1969 and
    // the sum is 718685 + 492 - 19 + 4 = 719162 days since 0001-01-01.
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Returns -1 when a part is out of range, which is distinct from midnight's 0. Hour 24 and second
// 60 are refused, so neither end-of-day notation nor leap seconds can get in.
int64_t TimeToTicks(int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return -1;
    return (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

// Rounds toward negative infinity, where C++ division truncates toward zero: -5 / 10 gives -1
// here, not 0. Without this, instants shortly before the Unix epoch would land in second 0 instead
// of second -1.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// ---- the machine's time zone, through the C library ------------------------------------------

std::once_flag g_tzOnce;
// POSIX does not require localtime_r to load the zone settings itself, so tzset must have run
// before the first lookup. The once flag makes that hold when several threads arrive together.
void EnsureTz()
{
    std::call_once(g_tzOnce, [] { tzset(); });
}

// The defaults describe UTC without daylight saving, which is what ZoneAtUnix hands back when
// localtime_r fails.
struct ZoneInfo {
    int64_t offsetSeconds = 0;
    bool dst = false;
};

// Offset in effect at a UTC instant given in Unix seconds.
ZoneInfo ZoneAtUnix(int64_t unixSeconds)
{
    EnsureTz();
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    // tm_isdst is negative when the library does not know, and that counts as no daylight saving
    // here.
    return {static_cast<int64_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
}

int64_t TicksToUnixSeconds(int64_t ticks)
{
    return FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// Offset (ticks) at a UTC instant; `ambiguousDst` tells whether the local time there is the
// daylight-saving occurrence of a wall-clock time that happens twice.
int64_t OffsetFromUtc(int64_t utcTicks, bool* ambiguousDst);

// Carries the offset in ticks, ready for subtraction, and whether the wall-clock time occurs
// twice.
struct LocalResolution {
    int64_t offsetTicks = 0;
    bool ambiguous = false;
};

// Offset to subtract from a local wall-clock time to get UTC. Offsets never exceed a day, so the
// offsets a day before and a day after bracket every transition near the time. A time that occurs
// twice is read as standard time unless `preferDst`; a time skipped by a transition takes the
// offset after it (the daylight-saving one when clocks go forward).
LocalResolution ResolveLocal(int64_t localTicks, bool preferDst)
{
    // Treats the wall-clock reading as if it were UTC. The result is wrong by the zone offset,
    // which is harmless for the probes a day either side.
    int64_t wall = TicksToUnixSeconds(localTicks);
    ZoneInfo before = ZoneAtUnix(wall - 86400);
    ZoneInfo after = ZoneAtUnix(wall + 86400);
    if (before.offsetSeconds == after.offsetSeconds) {
        // Usually no transition; still check the instant itself for two transitions close together.
        ZoneInfo at = ZoneAtUnix(wall - before.offsetSeconds);
        if (at.offsetSeconds == before.offsetSeconds) return {before.offsetSeconds * TimeSpan::TicksPerSecond, false};
        // The offset is the same on both sides but differs at the instant itself, so a short-lived
        // offset is in force. Using it as the first candidate gives the tests below two different
        // offsets to compare.
        before = at;
    }
    // Each candidate offset is tested by applying it and asking the zone what holds at the
    // resulting UTC instant. A candidate is valid only if the zone answers with that same offset.
    ZoneInfo atBefore = ZoneAtUnix(wall - before.offsetSeconds);
    ZoneInfo atAfter = ZoneAtUnix(wall - after.offsetSeconds);
    bool validBefore = atBefore.offsetSeconds == before.offsetSeconds;
    bool validAfter = atAfter.offsetSeconds == after.offsetSeconds;
    int64_t chosen;
    bool ambiguous = false;
    // Both fit when clocks went back. If the offset drops from +2h to +1h at 03:00 local, then
    // 02:30 can mean 00:30 UTC or 01:30 UTC, and both readings check out.
    if (validBefore && validAfter) {
        ambiguous = true;
        const ZoneInfo& dstOne = atBefore.dst ? atBefore : atAfter;
        const ZoneInfo& stdOne = atBefore.dst ? atAfter : atBefore;
        // When the daylight flags match, the change was in the zone's base offset and the flag
        // cannot tell the readings apart. preferDst then selects the earlier offset instead.
        if (atBefore.dst == atAfter.dst)
            chosen = preferDst ? before.offsetSeconds : after.offsetSeconds;
        else
            chosen = preferDst ? dstOne.offsetSeconds : stdOne.offsetSeconds;
    } else if (validBefore) {
        chosen = before.offsetSeconds;
    } else {
        // Also reached when neither candidate fits, the skipped hour. If clocks jump from +1h to
        // +2h at 02:00 local, 02:30 takes +2h and becomes 00:30 UTC.
        chosen = after.offsetSeconds;
    }
    return {chosen * TimeSpan::TicksPerSecond, ambiguous};
}

// Going from UTC to local has one answer, so the offset comes from a single lookup. The reverse
// resolution runs only when the caller asks for the flag.
int64_t OffsetFromUtc(int64_t utcTicks, bool* ambiguousDst)
{
    ZoneInfo z = ZoneAtUnix(TicksToUnixSeconds(utcTicks));
    int64_t offset = z.offsetSeconds * TimeSpan::TicksPerSecond;
    if (ambiguousDst) {
        *ambiguousDst = false;
        // Only the daylight-saving occurrence needs marking, because ResolveLocal reads an
        // unmarked repeated time as standard time.
        if (z.dst) {
            __int128 local = static_cast<__int128>(utcTicks) + offset;
            if (local >= DateTime::MinTicks && local <= DateTime::MaxTicks) {
                LocalResolution r = ResolveLocal(static_cast<int64_t>(local), true);
                *ambiguousDst = r.ambiguous;
            }
        }
    }
    return offset;
}

// ---- text -------------------------------------------------------------------------------------

void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLen)
{
    // The token length selects the form. For an offset of five and a half hours, length 1 gives
    // +5, length 2 gives +05 and length 3 or more gives +05:30. The shorter forms drop the
    // minutes, and seconds in an offset are never written.
    out += offsetTicks >= 0 ? '+' : '-';
    int64_t abs = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    int64_t hours = abs / TimeSpan::TicksPerHour;
    int64_t minutes = abs / TimeSpan::TicksPerMinute % 60;
    if (tokenLen <= 1) {
        out += std::to_string(hours);
    } else {
        AppendPadded(out, hours, 2);
        if (tokenLen >= 3) {
            out += ':';
            AppendPadded(out, minutes, 2);
        }
    }
}

// Maps a one-letter format to the pattern that ToString then walks. An empty result means the
// letter is unknown, and ToString turns that into an exception. The letters o and O are handled
// before this is called.
std::string_view ExpandStandard(char c)
{
    switch (c) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
        return "MMMM dd";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U':
        // Same pattern as F; the difference is that ToString converts the value to UTC first.
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y':
        return "yyyy MMMM";
    case 'r':
    case 'R':
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    default:
        return {};
    }
}
} // namespace

// ---- construction -----------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
{
    // Both checks must precede the packing: a tick count outside the range or an unknown kind
    // could spill into the other field's bits.
    if (ticks < MinTicks || ticks > MaxTicks)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        throw std::invalid_argument("Invalid DateTimeKind value.");
    data_ = static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << kKindShift);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind)
{
}

// Checks date, time and milliseconds separately so that each failure gets its own message, then
// leaves the kind check and the packing to the tick constructor.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
{
    int64_t date = DateToTicks(year, month, day);
    if (date < 0) throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    int64_t time = TimeToTicks(hour, minute, second);
    if (time < 0) throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("Valid values are between 0 and 999, inclusive.");
    *this = DateTime(date + time + millisecond * TimeSpan::TicksPerMillisecond, kind);
}

DateTime DateTime::Now()
{
    return Clock::UtcNow().ToLocalTime();
}
DateTime DateTime::UtcNow()
{
    return Clock::UtcNow();
}
// Keeps the Local kind, since Date carries the kind bits over.
DateTime DateTime::Today()
{
    return Now().Date();
}

// Unlike Leap, rejects years outside 1 to 9999 by throwing.
bool DateTime::IsLeapYear(int year)
{
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Relabels without converting: the ticks stay the same and only the kind changes. Rebuilding
// through the constructor also drops any daylight-saving mark held in the old kind bits.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind)
{
    return DateTime(value.Ticks(), kind);
}

// Reads the zone settings again after they change, which EnsureTz alone would not do because its
// call runs once. Existing Local values keep their wall-clock ticks, so their UTC equivalent may
// change.
void DateTime::RefreshTimeZone()
{
    EnsureTz();
    tzset();
}

DateTimeKind DateTime::Kind() const
{
    switch (data_ >> kKindShift) {
    case 0:
        return DateTimeKind::Unspecified;
    case 1:
        return DateTimeKind::Utc;
    // Local has a second stored form, which ToLocalTime uses to mark the daylight-saving
    // occurrence of a repeated time. Both forms read as Local here.
    default:
        return DateTimeKind::Local;
    }
}

// ---- calendar parts ---------------------------------------------------------------------------

void DateTime::DatePart(int* year, int* month, int* day, int* dayOfYear) const
{
    // Peels off 400-year, 100-year, 4-year and single-year blocks of 146097, 36524, 1461 and 365
    // days, leaving in n the zero-based day of the year.
    int64_t n = Ticks() / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year block would divide into a fifth century. For 2000-12-31 the
    // remainder is 146096, and 146096 / 36524 is 4, so it is held at 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // Same correction for the last day of a leap year. Continuing 2000-12-31, the remainder 1460
    // gives 4, held at 3, which leaves n = 365 and the year 1600 + 300 + 96 + 3 + 1 = 2000.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    if (year) *year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    if (dayOfYear) *dayOfYear = static_cast<int>(n + 1);
    if (!month && !day) return;
    // The fourth year of each 4-year block is leap, except in the last block of a century (y4 is
    // 24), where it is leap only in the fourth century.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so dividing by 32 never guesses past the right month, and
    // the loop only has to step forward. Day 365 of a leap year starts at 12 and stays there.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m]) ++m;
    if (month) *month = m;
    if (day) *day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const
{
    int y;
    DatePart(&y, nullptr, nullptr, nullptr);
    return y;
}
int DateTime::Month() const
{
    int m;
    DatePart(nullptr, &m, nullptr, nullptr);
    return m;
}
int DateTime::Day() const
{
    int d;
    DatePart(nullptr, nullptr, &d, nullptr);
    return d;
}
int DateTime::DayOfYear() const
{
    int d;
    DatePart(nullptr, nullptr, nullptr, &d);
    return d;
}

DateTime DateTime::Date() const
{
    uint64_t ticks = static_cast<uint64_t>(Ticks());
    // Clears the time of day but keeps the kind bits, including the daylight-saving mark.
    return FromRaw((ticks - ticks % TimeSpan::TicksPerDay) | (data_ & ~kTicksMask));
}

// ---- arithmetic -------------------------------------------------------------------------------

DateTime DateTime::AddTicks(int64_t value) const
{
    int64_t ticks = Ticks();
    // The limits are compared by subtracting from them, so the sum is never formed when it could
    // overflow. The addition works on stored ticks and keeps the kind, so a Local value moves by
    // wall-clock time with no adjustment for zone transitions.
    if (value > MaxTicks - ticks || value < MinTicks - ticks) throw std::out_of_range(kAddRange);
    return FromRaw(static_cast<uint64_t>(ticks + value) | (data_ & ~kTicksMask));
}

DateTime DateTime::Subtract(TimeSpan value) const
{
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (value.Ticks() == INT64_MIN) throw std::out_of_range(kAddRange);
    return AddTicks(-value.Ticks());
}

namespace {
// Shared by the Add methods that take a double. Fractions of a unit count, so 1.5 days is 36
// hours, but a fraction of a tick is cut toward zero.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit)
{
    if (std::isnan(value)) throw std::out_of_range(kAddRange);
    double ticks = value * static_cast<double>(ticksPerUnit);
    // Must come before the cast, since converting an out-of-range double to an integer is
    // undefined. Infinities fail this test as well.
    if (!(ticks > -static_cast<double>(DateTime::MaxTicks) - 1 && ticks < static_cast<double>(DateTime::MaxTicks) + 1))
        throw std::out_of_range(kAddRange);
    return static_cast<int64_t>(ticks);
}
} // namespace

DateTime DateTime::AddMilliseconds(double v) const
{
    return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double v) const
{
    return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double v) const
{
    return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double v) const
{
    return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double v) const
{
    return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const
{
    if (months < -120000 || months > 120000) throw std::out_of_range("Months value must be between +/-120000.");
    int y, m, d;
    DatePart(&y, &m, &d, nullptr);
    // Zero-based month index relative to January of the current year; it may be negative or run
    // past 11.
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // C++ division truncates toward zero, so negative indexes need their own formulas. January
        // minus one month gives i = -1, hence m = 12 + 0 = 12 and a year change of -12 / 12 = -1.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) throw std::out_of_range(kAddRange);
    int days = DaysInMonth(y, m);
    // A day missing from the target month becomes its last day: January 31 plus one month is
    // February 28 or 29. As a result, adding and then subtracting months may not return the
    // starting date.
    if (d > days) d = days;
    int64_t ticks = DateToTicks(y, m, d) + Ticks() % TimeSpan::TicksPerDay;
    return FromRaw(static_cast<uint64_t>(ticks) | (data_ & ~kTicksMask));
}

// The limit of 10000 years matches the 120000 months AddMonths accepts. February 29 plus one year
// becomes February 28 through the same day clamp.
DateTime DateTime::AddYears(int years) const
{
    if (years < -10000 || years > 10000) throw std::out_of_range("Years value must be between +/-10000.");
    return AddMonths(years * 12);
}

// ---- zones ------------------------------------------------------------------------------------

DateTime DateTime::ToLocalTime() const
{
    // An Unspecified value is read as UTC here, whereas ToUniversalTime reads it as local time.
    if (Kind() == DateTimeKind::Local) return *this;
    bool ambiguous = false;
    int64_t offset = OffsetFromUtc(Ticks(), &ambiguous);
    __int128 local = static_cast<__int128>(Ticks()) + offset;
    // Results past either end of the range are clamped to the limit instead of throwing.
    if (local > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Local);
    if (local < MinTicks) return DateTime(MinTicks, DateTimeKind::Local);
    // Records in the kind bits which occurrence of a repeated hour this is, so that
    // ToUniversalTime can find the original instant again.
    return FromRaw(static_cast<uint64_t>(local) | (ambiguous ? kKindLocalAmbiguousDst : kKindLocal));
}

DateTime DateTime::ToUniversalTime() const
{
    if (Kind() == DateTimeKind::Utc) return *this;
    LocalResolution r = ResolveLocal(Ticks(), IsAmbiguousDaylightSavingTime());
    __int128 utc = static_cast<__int128>(Ticks()) - r.offsetTicks;
    if (utc > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Utc);
    if (utc < MinTicks) return DateTime(MinTicks, DateTimeKind::Utc);
    return DateTime(static_cast<int64_t>(utc), DateTimeKind::Utc);
}

// Unspecified values are resolved as local time, so only Utc yields zero without a zone lookup.
TimeSpan DateTime::LocalUtcOffset() const
{
    if (Kind() == DateTimeKind::Utc) return TimeSpan::Zero();
    return TimeSpan(ResolveLocal(Ticks(), IsAmbiguousDaylightSavingTime()).offsetTicks);
}

int64_t DateTime::ToBinary() const
{
    // Utc and Unspecified values are returned as their raw word; only Local needs translating.
    if (Kind() != DateTimeKind::Local) return static_cast<int64_t>(data_);
    int64_t offset = ResolveLocal(Ticks(), IsAmbiguousDaylightSavingTime()).offsetTicks;
    // Stores the UTC instant rather than the wall-clock time, so a reader in another zone recovers
    // the same moment.
    int64_t stored = Ticks() - offset;
    // Midnight on 0001-01-01 at an offset of +1h is one hour below zero in UTC. Adding 2^62 keeps
    // the kind bits intact.
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kKindLocal);
}

DateTime DateTime::FromBinary(int64_t data)
{
    uint64_t raw = static_cast<uint64_t>(data);
    if (raw & kKindLocal) {
        int64_t ticks = static_cast<int64_t>(raw & kTicksMask);
        // Values within a day of 2^62 are the wrapped negatives from ToBinary. They lie far above
        // the largest real tick count, so the two cannot be confused.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        bool ambiguous = false;
        int64_t offset;
        // The stored instant can lie slightly outside the range although its local time is inside
        // it, so the zone is asked at the nearest limit.
        if (ticks < MinTicks)
            offset = OffsetFromUtc(MinTicks, nullptr);
        else if (ticks > MaxTicks)
            offset = OffsetFromUtc(MaxTicks, nullptr);
        else
            offset = OffsetFromUtc(ticks, &ambiguous);
        ticks += offset;
        // A local time that falls before the first day is moved forward by one day, which keeps
        // its time of day.
        if (ticks < 0) ticks += TimeSpan::TicksPerDay;
        if (ticks < MinTicks || ticks > MaxTicks) throw std::invalid_argument(kBadBinary);
        // The daylight-saving mark is not stored by ToBinary; it is worked out again from the
        // current zone.
        return FromRaw(static_cast<uint64_t>(ticks) | (ambiguous ? kKindLocalAmbiguousDst : kKindLocal));
    }
    if (static_cast<int64_t>(raw & kTicksMask) > MaxTicks) throw std::invalid_argument(kBadBinary);
    return FromRaw(raw);
}

int64_t DateTime::ToUnixTimeSeconds() const
{
    // Only Local is converted; an Unspecified value counts as UTC here. Partial seconds round
    // down, also before 1970.
    int64_t utc = Kind() == DateTimeKind::Local ? ToUniversalTime().Ticks() : Ticks();
    return TicksToUnixSeconds(utc);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds)
{
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checking the seconds first keeps the multiplication below from overflowing.
    if (seconds < minSeconds || seconds > maxSeconds)
        throw std::out_of_range("Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

// ---- formatting -------------------------------------------------------------------------------

std::string DateTime::ToString() const
{
    return ToString("G");
}

// Appends the round-trip form with all seven fraction digits. Utc gets Z, Local gets its offset,
// and Unspecified gets no suffix, a distinction ParseIso reads back.
void DateTime::AppendIso8601(std::string& out) const
{
    int y, mo, d;
    DatePart(&y, &mo, &d, nullptr);
    AppendPadded(out, y, 4);
    out += '-';
    AppendPadded(out, mo, 2);
    out += '-';
    AppendPadded(out, d, 2);
    out += 'T';
    AppendPadded(out, Hour(), 2);
    out += ':';
    AppendPadded(out, Minute(), 2);
    out += ':';
    AppendPadded(out, Second(), 2);
    out += '.';
    AppendPadded(out, Ticks() % TimeSpan::TicksPerSecond, 7);
    if (Kind() == DateTimeKind::Utc)
        out += 'Z';
    else if (Kind() == DateTimeKind::Local)
        AppendOffset(out, LocalUtcOffset().Ticks(), 3);
}

std::string DateTime::ToString(std::string_view format) const
{
    DateTime value = *this;
    std::string_view pattern = format;
    if (format.empty()) pattern = ExpandStandard('G');
    // A single character names a standard format, while longer text is a custom pattern. To use
    // one custom letter alone, prefix it with a percent sign: "d" gives the whole date, "%d" just
    // the day.
    if (format.size() == 1) {
        char c = format[0];
        if (c == 'o' || c == 'O') {
            std::string out;
            // 27 characters for date, time and fraction plus 6 for an offset such as +05:30.
            out.reserve(33);
            AppendIso8601(out);
            return out;
        }
        pattern = ExpandStandard(c);
        if (pattern.empty()) throw std::invalid_argument(kBadFormat);
        // These formats end in a literal GMT, so a Local value is converted first. An Unspecified
        // value is printed unchanged, while U below converts it as local time.
        if ((c == 'r' || c == 'R') && Kind() == DateTimeKind::Local) value = ToUniversalTime();
        if (c == 'U') value = SpecifyKind(ToUniversalTime(), DateTimeKind::Utc);
    }

    int year, month, day;
    // Must follow the conversions above, because they can change the date.
    value.DatePart(&year, &month, &day, nullptr);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        int n = RepeatCount(pattern, i);
        switch (c) {
        case 'd':
            if (n <= 2)
                AppendPadded(out, day, n);
            else
                out += (n == 3 ? kDayAbbr : kDayNames)[static_cast<int>(value.DayOfWeek())];
            i += n;
            break;
        case 'M':
            if (n <= 2)
                AppendPadded(out, month, n);
            else
                out += (n == 3 ? kMonthAbbr : kMonthNames)[month - 1];
            i += n;
            break;
        case 'y':
            if (n <= 2)
                AppendPadded(out, year % 100, n);
            else
                AppendPadded(out, year, n);
            i += n;
            break;
        case 'h': {
            // The 12-hour clock has no hour 0, so midnight and noon both show as 12.
            int h = value.Hour() % 12;
            AppendPadded(out, h == 0 ? 12 : h, n > 2 ? 2 : n);
            i += n;
            break;
        }
        case 'H':
            AppendPadded(out, value.Hour(), n > 2 ? 2 : n);
            i += n;
            break;
        case 'm':
            AppendPadded(out, value.Minute(), n > 2 ? 2 : n);
            i += n;
            break;
        case 's':
            AppendPadded(out, value.Second(), n > 2 ? 2 : n);
            i += n;
            break;
        case 'f':
        case 'F': {
            // A tick is a ten-millionth of a second, so there are at most seven fraction digits.
            if (n > 7) throw std::invalid_argument(kBadFormat);
            int64_t f = value.Ticks() % TimeSpan::TicksPerSecond;
            // Cuts, without rounding, to the requested digits: 1239999 with n = 3 becomes 123.
            for (int k = n; k < 7; ++k) f /= 10;
            if (c == 'f') {
                AppendPadded(out, f, n);
            } else {
                int digits = n;
                // F drops trailing zeros: with FFF, 120 is written as 12. When no digits remain,
                // the point already written is removed, so "ss.FFF" at a whole second shows only
                // the seconds.
                while (digits > 0 && f % 10 == 0) {
                    f /= 10;
                    --digits;
                }
                if (digits > 0)
                    AppendPadded(out, f, digits);
                else if (!out.empty() && out.back() == '.')
                    out.pop_back(); // nothing to show: the separator goes too
            }
            i += n;
            break;
        }
        case 't': {
            const char* designator = value.Hour() < 12 ? "AM" : "PM";
            if (n == 1)
                out += designator[0];
            else
                out += designator;
            i += n;
            break;
        }
        case 'g':
            out += "A.D.";
            i += n;
            break;
        case 'z': {
            // Unspecified values show the local offset here, whereas K writes nothing for them.
            int64_t offset = value.Kind() == DateTimeKind::Utc ? 0 : value.LocalUtcOffset().Ticks();
            AppendOffset(out, offset, n);
            i += n;
            break;
        }
        case 'K':
            if (value.Kind() == DateTimeKind::Utc)
                out += 'Z';
            else if (value.Kind() == DateTimeKind::Local)
                AppendOffset(out, value.LocalUtcOffset().Ticks(), 3);
            ++i;
            break;
        case ':':
        case '/':
            out += c;
            ++i;
            break;
        case '\'':
        case '"':
            i = TextDetail::ReadQuoted(pattern, i, out);
            break;
        case '%':
            // The percent sign only introduces the next specifier and writes nothing itself, so it
            // must be followed by something other than another percent sign.
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') throw std::invalid_argument(kBadFormat);
            ++i;
            break;
        case '\\':
            if (i + 1 >= pattern.size()) throw std::invalid_argument(kBadFormat);
            out += pattern[i + 1];
            i += 2;
            break;
        default:
            out += c;
            ++i;
            break;
        }
    }
    return out;
}

// ---- parsing ----------------------------------------------------------------------------------

namespace {
// Accepts yyyy-MM-dd, optionally followed by T or a space and HH:mm, with optional seconds,
// fraction and zone suffix. Returns false on malformed text and assigns the result only on
// success.
bool ParseIso(std::string_view text, DateTime& result)
{
    TextDetail::TextCursor r{TextDetail::Trim(text)};
    int year, month, day, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!r.Digits(4, year) || !r.Eat('-') || !r.Digits(2, month) || !r.Eat('-') || !r.Digits(2, day)) return false;
    int64_t ticks = DateToTicks(year, month, day);
    if (ticks < 0) return false;
    if (r.Peek() == 'T' || r.Peek() == 't' || r.Peek() == ' ') {
        ++r.pos;
        if (!r.Digits(2, hour) || !r.Eat(':') || !r.Digits(2, minute)) return false;
        if (r.Eat(':')) {
            if (!r.Digits(2, second)) return false;
            if (r.Peek() == '.' || r.Peek() == ',') {
                ++r.pos;
                int digits = 0;
                while (!r.AtEnd() && r.Peek() >= '0' && r.Peek() <= '9') {
                    if (digits < 7) fraction = fraction * 10 + (r.Peek() - '0'); // beyond a tick: cut
                    ++digits;
                    ++r.pos;
                }
                if (digits == 0) return false;
                // Scales short fractions up to ticks: ".5" is read as 5 and becomes 5000000.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        int64_t time = TimeToTicks(hour, minute, second);
        if (time < 0) return false;
        ticks += time + fraction;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (r.Eat('Z') || r.Eat('z')) {
        kind = DateTimeKind::Utc;
    } else if (r.Peek() == '+' || r.Peek() == '-') {
        bool negative = r.Peek() == '-';
        ++r.pos;
        int oh = 0, om = 0;
        if (!r.Digits(2, oh)) return false;
        // Accepts +05:30, +0530 and +05; the minutes are optional only when the text ends after
        // the hours.
        if (r.Eat(':')) {
            if (!r.Digits(2, om)) return false;
        } else if (!r.AtEnd()) {
            if (!r.Digits(2, om)) return false;
        }
        // Caps the offset at 14 hours either way.
        if (oh > 14 || om > 59 || (oh == 14 && om > 0)) return false;
        offsetTicks = (static_cast<int64_t>(oh) * 60 + om) * TimeSpan::TicksPerMinute * (negative ? -1 : 1);
        hasOffset = true;
    }
    // Trailing text makes the whole input invalid rather than being ignored.
    if (!r.AtEnd()) return false;
    if (hasOffset) {
        // The offset is subtracted to reach UTC, which can leave the range near its ends, so it is
        // checked before the constructor would throw.
        int64_t utc = ticks - offsetTicks;
        if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
        // Text with a numeric offset yields a Local value in this machine's zone, so the written
        // offset is not kept. Z yields Utc, and no suffix yields Unspecified.
        result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
        return true;
    }
    result = DateTime(ticks, kind);
    return true;
}
} // namespace

DateTime DateTime::Parse(std::string_view text)
{
    DateTime result;
    if (!ParseIso(text, result))
        throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

// Leaves the caller's value untouched when the text does not parse.
bool DateTime::TryParse(std::string_view text, DateTime& result)
{
    DateTime parsed;
    if (!ParseIso(text, parsed)) return false;
    result = parsed;
    return true;
}

} // namespace Engine
