/*
 * Implements a duration kept as one signed 64-bit count of ticks, ten million to the second.
 * Constructors, conversions, arithmetic and parsing check the range of their result and throw when
 * it does not fit. Both formatters first break the count into unsigned parts with SplitMagnitude.
 * Parse and TryParse share ParseSpan, whose status the one turns into exceptions and the other
 * into a bool.
 */
#include "engine/TimeSpan.h"

#include "engine/detail/TextCursor.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {
constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";
constexpr const char* kBadFormat = TextDetail::kBadFormat;
using TextDetail::AppendPadded;
using TextDetail::TextCursor;

// Cuts the product toward zero, so 1.9 ticks become 1 and -1.9 become -1; Multiply and Divide
// round instead.
TimeSpan FromUnits(double value, int64_t ticksPerUnit)
{
    // Has to come first: NaN would pass both range comparisons below, and converting it to an
    // integer is undefined. Infinity is caught by those comparisons.
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 is exactly representable; anything at or above it (or below -2^63) does not fit.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) throw std::overflow_error(kOverflow);
    return TimeSpan(static_cast<int64_t>(ticks));
}

// The seven fraction digits of a tick count (0..9999999), cut to `digits` digits.
int64_t FractionDigits(int64_t fraction, int digits)
{
    // With 3 digits, 1234567 is divided four times and gives 123; digits are cut, never rounded.
    for (int i = digits; i < 7; ++i) fraction /= 10;
    return fraction;
}

// Also drops the zeros at the end: with 7 digits, 5000000 is written as 5 and 0 writes nothing.
// The width n shrinks with each zero dropped, so leading zeros survive: 500000 ends as value 5
// with width 2, written 05.
void AppendTrimmedFraction(std::string& out, int64_t fraction, int digits)
{
    int64_t f = FractionDigits(fraction, digits);
    int n = digits;
    while (n > 0 && f % 10 == 0) {
        f /= 10;
        --n;
    }
    if (n > 0) AppendPadded(out, f, n);
}

// The magnitude of a tick count in days, hours, minutes, seconds and ticks of the second;
// MinValue's magnitude still fits in an unsigned count.
struct SpanParts {
    // None of these is negative; whoever formats them has to add the sign from the original count.
    int64_t days, hours, minutes, seconds, fraction;
};
SpanParts SplitMagnitude(int64_t ticks)
{
    // Negated as unsigned, because -ticks would overflow for the most negative count; here that
    // count correctly gives 2^63.
    uint64_t abs = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    uint64_t rest = abs % TimeSpan::TicksPerDay;
    // For example, 90061.5 seconds split into 1 day, 1 hour, 1 minute, 1 second and a fraction of
    // 5000000.
    return {static_cast<int64_t>(abs / TimeSpan::TicksPerDay), static_cast<int64_t>(rest / TimeSpan::TicksPerHour),
            static_cast<int64_t>(rest / TimeSpan::TicksPerMinute % 60),
            static_cast<int64_t>(rest / TimeSpan::TicksPerSecond % 60),
            static_cast<int64_t>(rest % TimeSpan::TicksPerSecond)};
}

// ":mm:ss"
void AppendMinutesSeconds(std::string& out, int64_t minutes, int64_t seconds)
{
    out += ':';
    AppendPadded(out, minutes, 2);
    out += ':';
    AppendPadded(out, seconds, 2);
}

// Works through the format one run of equal letters at a time, the run length n giving the width
// to pad to. Characters without a case are refused, so a separator must be quoted or escaped: five
// hours and seven minutes with hh\:mm give 05:07.
std::string FormatCustom(int64_t ticks, std::string_view format)
{
    // Custom formats show the magnitude.
    const auto [days, hours, minutes, seconds, fraction] = SplitMagnitude(ticks);

    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        int n = TextDetail::RepeatCount(format, i);
        switch (c) {
        case 'd':
            // The largest possible day count, 10675199, has eight digits.
            if (n > 8) throw std::invalid_argument(kBadFormat);
            AppendPadded(out, days, n);
            i += n;
            break;
        case 'h':
        case 'm':
        case 's':
            if (n > 2) throw std::invalid_argument(kBadFormat);
            // These are what is left after whole days, so 26 hours show as 02 with hh, and the
            // missing day appears only through d.
            AppendPadded(out, c == 'h' ? hours : (c == 'm' ? minutes : seconds), n);
            i += n;
            break;
        case 'f':
            if (n > 7) throw std::invalid_argument(kBadFormat);
            AppendPadded(out, FractionDigits(fraction, n), n);
            i += n;
            break;
        case 'F':
            if (n > 7) throw std::invalid_argument(kBadFormat);
            AppendTrimmedFraction(out, fraction, n);
            i += n;
            break;
        case '\'':
        case '"':
            i = TextDetail::ReadQuoted(format, i, out);
            break;
        case '\\':
            if (i + 1 >= format.size()) throw std::invalid_argument(kBadFormat);
            out += format[i + 1];
            i += 2;
            break;
        case '%':
            // "%x" is the single specifier x; it may not be followed by another '%'.
            if (i + 1 >= format.size() || format[i + 1] == '%') throw std::invalid_argument(kBadFormat);
            // Skips just the percent sign; the next turn of the loop handles the specifier. This
            // is how a single custom letter gets here, since ToString takes a one-character format
            // as a standard one.
            ++i;
            break;
        default:
            throw std::invalid_argument(kBadFormat);
        }
    }
    return out;
}

std::string FormatStandard(int64_t ticks, char kind)
{
    std::string out;
    // The parts below carry only the magnitude, so the sign has to come from ticks.
    if (ticks < 0) out += '-';
    const auto [days, hours, minutes, seconds, fraction] = SplitMagnitude(ticks);
    // For 90061.5 seconds, c gives 1.01:01:01.5000000, g gives 1:1:01:01.5 and G gives
    // 1:01:01:01.5000000.
    switch (kind) {
    case 'c':
        if (days != 0) out += std::to_string(days) + ".";
        AppendPadded(out, hours, 2);
        AppendMinutesSeconds(out, minutes, seconds);
        if (fraction != 0) {
            out += '.';
            AppendPadded(out, fraction, 7);
        }
        break;
    case 'g':
        if (days != 0) out += std::to_string(days) + ":";
        out += std::to_string(hours);
        AppendMinutesSeconds(out, minutes, seconds);
        // A fraction other than zero leaves at least one digit after trimming, so the dot never
        // stands alone.
        if (fraction != 0) {
            out += '.';
            AppendTrimmedFraction(out, fraction, 7);
        }
        break;
    default: // 'G'
        out += std::to_string(days) + ":";
        AppendPadded(out, hours, 2);
        AppendMinutesSeconds(out, minutes, seconds);
        out += '.';
        AppendPadded(out, fraction, 7);
        break;
    }
    return out;
}

// Keeps malformed text apart from well-formed text whose numbers are out of range, because Parse
// throws a different exception for each.
enum class ParseStatus { Ok, Format, Overflow };

// The digits after a '.': the fraction of a second (up to seven digits) in ticks.
ParseStatus ReadFraction(TextCursor& c, uint64_t& fraction)
{
    uint64_t f = 0;
    int fd = 0;
    if (!c.Number(f, fd)) return ParseStatus::Format;
    // An eighth digit is reported as out of range, not rounded away, even when it is a zero.
    if (fd > 7) return ParseStatus::Overflow;
    // Scales by the number of digits read: .5 is one digit and becomes 5000000, .05 is two digits
    // and becomes 500000.
    for (int i = fd; i < 7; ++i) f *= 10;
    fraction = f;
    return ParseStatus::Ok;
}

// What follows the first number decides its meaning. At the end of the text it is days, before a
// dot it is days followed by a time, and before a colon it is hours, or days if there are four
// parts. So 6 is six days, 6:12 is six hours and twelve minutes, and 1:02:03:04 starts with one
// day. The result is written only when the status is Ok.
ParseStatus ParseSpan(std::string_view text, int64_t& result)
{
    TextCursor c{TextDetail::Trim(text)};
    bool negative = c.Eat('-');
    uint64_t first = 0;
    int nd = 0;
    if (!c.Number(first, nd)) return ParseStatus::Format;

    uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (c.AtEnd()) {
        days = first;
    } else {
        uint64_t a = 0, b2 = 0;
        int ad = 0, bd = 0;
        if (c.Eat('.')) {
            // d.hh:mm[:ss[.f]]
            days = first;
            if (!c.Number(a, ad) || !c.Eat(':') || !c.Number(b2, bd)) return ParseStatus::Format;
            hours = a;
            minutes = b2;
        } else if (c.Eat(':')) {
            if (!c.Number(a, ad)) return ParseStatus::Format;
            // Either hh:mm[:ss[.f]] or d:hh:mm:ss[.f] (four parts).
            size_t save = c.pos;
            uint64_t x = 0, y = 0;
            int xd = 0, yd = 0;
            // Tries the four-part form first. The chain stops at the first mismatch and may have
            // consumed text by then.
            if (c.Eat(':') && c.Number(x, xd) && c.Eat(':') && c.Number(y, yd)) {
                days = first;
                hours = a;
                minutes = x;
                seconds = y;
                if (c.Eat('.')) {
                    if (ParseStatus st = ReadFraction(c, fraction); st != ParseStatus::Ok) return st;
                }
                if (!c.AtEnd()) return ParseStatus::Format;
                // All parts are filled in, so the reading of optional seconds for the shorter
                // forms must be skipped.
                goto assemble;
            }
            // Goes back to just after the second number. For 1:02:03 the attempt fails at the
            // missing third colon, and the 03 is then read again as seconds.
            c.pos = save;
            hours = first;
            minutes = a;
        } else {
            return ParseStatus::Format;
        }
        if (c.Eat(':')) {
            if (!c.Number(seconds, nd)) return ParseStatus::Format;
            // A fraction is accepted only after seconds, so 1:02.5 is a format error.
            if (c.Eat('.')) {
                if (ParseStatus st = ReadFraction(c, fraction); st != ParseStatus::Ok) return st;
            }
        }
        if (!c.AtEnd()) return ParseStatus::Format;
    }
assemble:
    // Parts are not carried over: 24:00 is out of range although 24 alone means 24 days. More than
    // 10675199 whole days cannot fit in the signed count, and this limit also keeps the sum below
    // from wrapping.
    if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return ParseStatus::Overflow;
    // Unsigned: 10675199 days plus a day's worth stays far below 2^64.
    uint64_t ticks = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                     minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
    if (negative) {
        // The negative side reaches one tick further than the positive one, so the text of the
        // minimum value can be read back. Its magnitude of 2^63 is negated while still unsigned,
        // which avoids signed overflow.
        if (ticks > static_cast<uint64_t>(INT64_MAX) + 1) return ParseStatus::Overflow;
        result = static_cast<int64_t>(0 - ticks);
    } else {
        if (ticks > static_cast<uint64_t>(INT64_MAX)) return ParseStatus::Overflow;
        result = static_cast<int64_t>(ticks);
    }
    return ParseStatus::Ok;
}

// Unlike the parser, sets no limit on single parts and lets signs mix: 0 hours and 90 minutes make
// an hour and a half, and 1 hour with -15 minutes makes 45 minutes.
int64_t CheckedTotal(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds)
{
    // Every component is a 32-bit int, so the total in milliseconds fits in 128 bits; check in ticks.
    __int128 ms = (static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
                   static_cast<__int128>(minutes) * 60 + seconds) *
                      1000 +
                  milliseconds;
    __int128 ticks = ms * TimeSpan::TicksPerMillisecond;
    // Only the total is checked, so large parts that cancel each other out are accepted.
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw std::out_of_range(kOverflow);
    return static_cast<int64_t>(ticks);
}
} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : ticks_(CheckedTotal(0, hours, minutes, seconds, 0)) {}
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTotal(days, hours, minutes, seconds, milliseconds))
{
}

TimeSpan TimeSpan::FromDays(double value)
{
    return FromUnits(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value)
{
    return FromUnits(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value)
{
    return FromUnits(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value)
{
    return FromUnits(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value)
{
    return FromUnits(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Add(TimeSpan other) const
{
    int64_t r;
    // The builtin returns true when the exact sum does not fit; r then holds a wrapped value and
    // is not used.
    if (__builtin_add_overflow(ticks_, other.ticks_, &r)) throw std::overflow_error(kOverflow);
    return TimeSpan(r);
}
TimeSpan TimeSpan::Subtract(TimeSpan other) const
{
    int64_t r;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) throw std::overflow_error(kOverflow);
    return TimeSpan(r);
}
TimeSpan TimeSpan::Negate() const
{
    // The minimum is -2^63, and the largest positive count is 2^63 - 1, so its negation has no
    // representation.
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}
TimeSpan TimeSpan::Duration() const
{
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
                                  "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}
TimeSpan TimeSpan::Multiply(double factor) const
{
    if (std::isnan(factor)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // Rounds to the nearest tick with halves away from zero: 3 ticks times 0.5 gives 2. An
    // infinite product is caught by the range test below.
    double ticks = std::round(static_cast<double>(ticks_) * factor);
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) throw std::overflow_error(kOverflow);
    return TimeSpan(static_cast<int64_t>(ticks));
}
TimeSpan TimeSpan::Divide(double divisor) const
{
    if (std::isnan(divisor))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    double ticks = std::round(static_cast<double>(ticks_) / divisor);
    // Dividing by zero gives infinity, which fails the range test, but zero divided by zero gives
    // NaN, which passes every comparison and needs its own test. Both are reported as overflow.
    if (std::isnan(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0)
        throw std::overflow_error(kOverflow);
    return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const
{
    return FormatStandard(ticks_, 'c');
}

std::string TimeSpan::ToString(std::string_view format) const
{
    if (format.empty()) return FormatStandard(ticks_, 'c');
    // A single character always selects a standard format, so a lone d is refused here and has to
    // be written as %d.
    if (format.size() == 1) {
        switch (format[0]) {
        case 'c':
        case 't':
        case 'T':
            return FormatStandard(ticks_, 'c');
        case 'g':
            return FormatStandard(ticks_, 'g');
        case 'G':
            return FormatStandard(ticks_, 'G');
        default:
            throw std::invalid_argument(kBadFormat);
        }
    }
    return FormatCustom(ticks_, format);
}

TimeSpan TimeSpan::Parse(std::string_view text)
{
    int64_t ticks = 0;
    switch (ParseSpan(text, ticks)) {
    case ParseStatus::Ok:
        return TimeSpan(ticks);
    case ParseStatus::Overflow:
        throw std::overflow_error("The TimeSpan string '" + std::string(text) +
                                  "' could not be parsed because at least one of the numeric components is out of "
                                  "range or contains too many digits.");
    // Leaves the switch for the throw below it, which reports malformed text as invalid_argument.
    case ParseStatus::Format:
        break;
    }
    throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result)
{
    int64_t ticks = 0;
    // On failure the caller's result keeps its old value, and the reason is not passed on.
    if (ParseSpan(text, ticks) != ParseStatus::Ok) return false;
    result = TimeSpan(ticks);
    return true;
}

} // namespace Engine
