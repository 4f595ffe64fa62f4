/*
 * Converts a reflected Value to a requested Type, with rules that follow .NET's. ChangeType picks
 * the route by target and source: the value itself when assignable, text output, enum, text
 * parsing, or number to number. Integer results pass through a sign and magnitude form, BigInt,
 * which MakeInteger checks against the target's range. Culture affects only how floating-point
 * numbers are written and read. Failures are thrown, std::out_of_range for range errors and
 * std::invalid_argument for the other errors raised here, and TryChangeType turns them into an
 * empty optional. The separators found for each culture are the only shared state, kept behind a
 * mutex.
 */
#include "engine/reflection/Convert.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/TimeSpan.h"
#include "engine/detail/TextCursor.h"

#include "engine/reflection/Type.h"

namespace Engine {
namespace {

using detail::TypeOfBool;
using detail::TypeOfChar;
using detail::TypeOfDouble;
using detail::TypeOfFloat;
using detail::TypeOfString;
using Kind = Value::Kind;

// Strings rather than single chars, because a separator can take several UTF-8 bytes, as a
// no-break space does. The defaults serve the empty culture and cultures whose sample text can't
// be read.
struct NumberSymbols {
    std::string decimal = ".";
    std::string group = ",";
};

// The culture's separators, read off its "N1" text of 1234.5 ("1,234.5", "1.234,5", "1 234,5").
NumberSymbols SymbolsFor(std::string_view culture)
{
    if (culture.empty()) return NumberSymbols{};
    // Guards the cache shared between threads. It stays held while the sample is formatted, so a
    // culture is worked out once, and the result is returned by copy, so callers hold nothing
    // inside the map.
    static std::mutex mutex;
    static std::map<std::string, NumberSymbols, std::less<>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(culture); it != cache.end()) return it->second;
    NumberSymbols sym;
    const std::string text = Format::Number(1234.5, "N1", culture);
    const auto one = text.find('1'), two = text.find('2'), four = text.find('4'), five = text.find('5');
    // The separators are whatever stands between 1 and 2 and between 4 and 5. "1.234,5" gives
    // group "." and decimal ","; "1234,5" gives an empty group, which ParseFloating then never
    // matches. Text without these ASCII digits in place leaves the defaults.
    if (one != std::string::npos && two != std::string::npos && four != std::string::npos &&
        five != std::string::npos && one < two && four < five) {
        sym.group = text.substr(one + 1, two - one - 1);
        sym.decimal = text.substr(four + 1, five - four - 1);
        // Without a decimal separator the reading is worthless as a whole, so the group goes back
        // to its default too.
        if (sym.decimal.empty()) sym = NumberSymbols{};
    }
    cache.emplace(std::string(culture), sym);
    return sym;
}

[[noreturn]] void ThrowInvalidCast(const Type& from, const Type& to)
{
    throw std::invalid_argument("Invalid cast from '" + from.FullName() + "' to '" + to.FullName() + "'.");
}

[[noreturn]] void ThrowFormat()
{
    throw std::invalid_argument("Input string was not in a correct format.");
}

// Words the type for the overflow message, article included: Int32 gives "an Int32", UInt32 gives
// "a UInt32".
std::string OverflowName(const Type& t)
{
    const std::string& n = t.Name();
    if (n == "Byte") return "an unsigned byte";
    if (n == "SByte") return "a signed byte";
    if (n == "Char") return "a character";
    if (n == "Single") return "a Single";
    if (n == "Double") return "a Double";
    if (!n.empty() && (n[0] == 'I' || n[0] == 'U')) return (n[0] == 'I' ? "an " : "a ") + n;
    return "a " + n;
}

[[noreturn]] void ThrowOverflow(const Type& t)
{
    throw std::out_of_range("Value was either too large or too small for " + OverflowName(t) + ".");
}

using TextDetail::Trim;

// Folds ASCII letters only, so the result doesn't depend on the process locale; bytes of
// multi-byte characters must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The bounds have different types because no single 64-bit type holds both INT64_MIN and
// UINT64_MAX.
struct IntRange {
    bool isSigned;
    int64_t min;
    uint64_t max;
};

// Also serves as the test for an integer target: bool, char, enums and floating types give
// nullopt. Types are compared by address, so this relies on one Type object per type.
std::optional<IntRange> RangeOf(const Type& t)
{
    using namespace detail;
    if (&t == &TypeOfInt8()) return IntRange{true, INT8_MIN, INT8_MAX};
    if (&t == &TypeOfUInt8()) return IntRange{false, 0, UINT8_MAX};
    if (&t == &TypeOfInt16()) return IntRange{true, INT16_MIN, INT16_MAX};
    if (&t == &TypeOfUInt16()) return IntRange{false, 0, UINT16_MAX};
    if (&t == &TypeOfInt32()) return IntRange{true, INT32_MIN, INT32_MAX};
    if (&t == &TypeOfUInt32()) return IntRange{false, 0, UINT32_MAX};
    if (&t == &TypeOfInt64()) return IntRange{true, INT64_MIN, INT64_MAX};
    if (&t == &TypeOfUInt64()) return IntRange{false, 0, UINT64_MAX};
    return std::nullopt;
}

// An integer held as sign + magnitude, so that every source fits.
struct BigInt {
    bool negative = false;
    uint64_t magnitude = 0;
};

// The target must be one that RangeOf knows, since its result is dereferenced unchecked; callers
// test that first or pass an enum's underlying type. Throws std::out_of_range when the value
// doesn't fit.
Value MakeInteger(const BigInt& v, const Type& target)
{
    const IntRange r = *RangeOf(target);
    // A negative zero, as parsed from "-0", is let through here, so it converts to unsigned
    // targets as 0.
    if (v.negative && v.magnitude != 0) {
        if (!r.isSigned) ThrowOverflow(target);
        // The magnitude of min, found without negating min itself, which would overflow for
        // INT64_MIN. For Int8: -(-128 + 1) + 1 = 128, so -128 passes and -129 throws.
        const uint64_t limit = static_cast<uint64_t>(-(r.min + 1)) + 1;
        if (v.magnitude > limit) ThrowOverflow(target);
    } else if (v.magnitude > r.max) {
        ThrowOverflow(target);
    }
    // The subtraction wraps in unsigned arithmetic, and the cast brings it back: magnitude 5
    // becomes 2^64 - 5, then -5. A magnitude above INT64_MAX doesn't survive here, which is why
    // UInt64 returns the magnitude instead.
    const int64_t s = v.negative ? static_cast<int64_t>(0 - v.magnitude) : static_cast<int64_t>(v.magnitude);
    using namespace detail;
    if (&target == &TypeOfInt8()) return Value(static_cast<int8_t>(s));
    if (&target == &TypeOfUInt8()) return Value(static_cast<uint8_t>(s));
    if (&target == &TypeOfInt16()) return Value(static_cast<int16_t>(s));
    if (&target == &TypeOfUInt16()) return Value(static_cast<uint16_t>(s));
    if (&target == &TypeOfInt32()) return Value(static_cast<int32_t>(s));
    if (&target == &TypeOfUInt32()) return Value(static_cast<uint32_t>(s));
    if (&target == &TypeOfInt64()) return Value(s);
    return Value(v.magnitude);
}

// The integral value of an integer, char, bool or enum.
std::optional<BigInt> IntegralOf(const Value& v)
{
    // UInt64 is taken before the signed route below, since its upper half doesn't fit in int64_t.
    if (v.GetKind() == Kind::UInt64) return BigInt{false, *v.TryGet<uint64_t>()};
    // The box holds the enum's value as signed 64 bits. With a UInt64 underlying type those bits
    // are read as unsigned, so a stored -1 means 18446744073709551615.
    if (auto e = v.TryGet<EnumBox>(); e && e->type->EnumUnderlyingType() == &detail::TypeOfUInt64())
        return BigInt{false, static_cast<uint64_t>(e->value)};
    if (!v.IsIntegral() && v.GetKind() != Kind::Char && v.GetKind() != Kind::Bool && v.GetKind() != Kind::Enum)
        return std::nullopt;
    const int64_t x = *v.ToInt64();
    // Negated as unsigned, so that INT64_MIN gives 2^63 without signed overflow.
    if (x < 0) return BigInt{true, static_cast<uint64_t>(0) - static_cast<uint64_t>(x)};
    return BigInt{false, static_cast<uint64_t>(x)};
}

// A float to an integer, rounding half to even as .NET does.
BigInt RoundToInteger(double x, const Type& target)
{
    // NaN and infinities have no integer value, and casting them to an integer would be undefined.
    if (std::isnan(x) || std::isinf(x)) ThrowOverflow(target);
    double r = std::floor(x);
    const double diff = x - r;
    // diff is the distance above the floor, also for negatives. 2.5 has the even floor 2 and stays
    // 2; 3.5 has floor 3 and goes to 4; -2.5 has floor -3 and goes to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Keeps the casts below defined: r must lie from -2^63 up to, but not including, 2^64. This is
    // only the widest range; MakeInteger applies the target's own, so 300 for a Byte passes here
    // and throws there.
    if (r >= 18446744073709551616.0 || r < -9223372036854775808.0) ThrowOverflow(target);
    if (r < 0) return BigInt{true, static_cast<uint64_t>(-r)};
    return BigInt{false, static_cast<uint64_t>(r)};
}

// Accepts an optional sign and decimal digits, with blanks trimmed around them. Group separators,
// a decimal point or an exponent are format errors in whatever culture, so "1,234" throws.
BigInt ParseInteger(std::string_view text, const Type& target)
{
    std::string_view s = Trim(text);
    BigInt v;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        v.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) ThrowFormat();
    // Checked before parsing, so that a stray character is reported as a format error even when
    // the digits before it would overflow. It also refuses a second sign.
    for (char c : s)
        if (c < '0' || c > '9') ThrowFormat();
    auto r = std::from_chars(s.data(), s.data() + s.size(), v.magnitude);
    // Only magnitudes above UINT64_MAX are caught here; smaller ones still meet the target's range
    // in MakeInteger.
    if (r.ec == std::errc::result_out_of_range) ThrowOverflow(target);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) ThrowFormat();
    return v;
}

// Decimal number text with the culture's separators: [sign] digits [groups] [. digits] [e [sign] digits].
double ParseFloating(std::string_view text, bool isFloat, const NumberSymbols& sym)
{
    std::string_view s = Trim(text);
    bool negative = false;
    std::string_view body = s;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Compared with the sign still attached, so "-NaN" isn't accepted, while infinity is matched
    // after the sign and may carry one.
    if (EqualsIgnoreCase(s, "NaN")) return std::nan("");
    if (EqualsIgnoreCase(body, "Infinity") || body == "\xE2\x88\x9E") return negative ? -HUGE_VAL : HUGE_VAL;

    // The number is rewritten in the form std::from_chars reads, with "." as decimal point and no
    // groups: "1.234,5" with German separators becomes "1234.5". A leading plus is dropped because
    // from_chars refuses it.
    std::string clean;
    if (negative) clean += '-';
    size_t i = 0;
    bool digits = false, seenDecimal = false;
    while (i < body.size()) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            clean += c;
            digits = true;
            ++i;
        } else if (!seenDecimal && !sym.decimal.empty() && body.substr(i, sym.decimal.size()) == sym.decimal) {
            clean += '.';
            seenDecimal = true;
            i += sym.decimal.size();
        } else if (!seenDecimal && digits && !sym.group.empty() && body.substr(i, sym.group.size()) == sym.group) {
            // Groups are skipped wherever they follow a digit before the decimal separator,
            // without checking their size: "1,2,3" reads as 123.
            i += sym.group.size();
        } else {
            break;
        }
    }
    // Digits on either side of the decimal separator will do, so ".5" and "5." pass but a lone "."
    // doesn't.
    if (!digits) ThrowFormat();
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean += body[i++];
        bool expDigits = false;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            clean += body[i++];
            expDigits = true;
        }
        if (!expDigits) ThrowFormat();
    }
    // Whatever stopped the scan must have been the end of the text; "12abc" fails here.
    if (i != body.size()) ThrowFormat();

    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    if (isFloat) {
        // Parsed straight to float, so the decimal text is rounded once. Going through double
        // first could round twice and land on a neighbouring float.
        float f = 0;
        auto r = std::from_chars(first, last, f);
        if (r.ec == std::errc::result_out_of_range) {
            // Too large reads as infinity, too small as zero (as .NET does).
            double d = std::strtod(clean.c_str(), nullptr);
            // The double tells the two cases apart: "1e39" is above 1 and gives infinity, "1e-50"
            // is below 1 and gives zero, each with its sign.
            return std::fabs(d) >= 1.0 ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
        }
        if (r.ec != std::errc()) ThrowFormat();
        return f;
    }
    double d = 0;
    auto r = std::from_chars(first, last, d);
    if (r.ec == std::errc::result_out_of_range) {
        const auto e = clean.find('e');
        const bool bigExp = e != std::string::npos && clean[e + 1] != '-';
        return bigExp ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
    }
    if (r.ec != std::errc()) ThrowFormat();
    return d;
}

// UTF-8 text to one UTF-16 unit.
std::optional<char16_t> SingleChar(std::string_view s)
{
    if (s.empty()) return std::nullopt;
    const auto c0 = static_cast<unsigned char>(s[0]);
    uint32_t cp = 0;
    size_t len = 0;
    if (c0 < 0x80)
        cp = c0, len = 1;
    else if ((c0 & 0xE0) == 0xC0)
        cp = c0 & 0x1F, len = 2;
    else if ((c0 & 0xF0) == 0xE0)
        cp = c0 & 0x0F, len = 3;
    else
        return std::nullopt; // four-byte sequences are two UTF-16 units
    // The lead byte fixes the length, and the text must be exactly that long, so "ab" or a
    // truncated sequence gives nullopt.
    if (s.size() != len) return std::nullopt;
    for (size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    return static_cast<char16_t>(cp);
}

// Handles non-enum targets; ChangeType sends enums to ToEnum first, because their names are read
// there. Numbers other than Float and Double ignore the culture.
Value FromText(const std::string& text, const Type& target, std::string_view culture)
{
    if (&target == &TypeOfBool()) {
        std::string_view s = Trim(text);
        while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
        if (EqualsIgnoreCase(s, "True")) return Value(true);
        if (EqualsIgnoreCase(s, "False")) return Value(false);
        throw std::invalid_argument("String '" + text + "' was not recognized as a valid Boolean.");
    }
    if (&target == &TypeOfChar()) {
        // Not trimmed, unlike the other text here, because a single blank is itself a valid
        // character.
        auto c = SingleChar(text);
        if (!c) throw std::invalid_argument("String must be exactly one character long.");
        return Value(*c);
    }
    if (RangeOf(target)) return MakeInteger(ParseInteger(text, target), target);
    if (&target == &TypeOfFloat()) return Value(static_cast<float>(ParseFloating(text, true, SymbolsFor(culture))));
    if (&target == &TypeOfDouble()) return Value(ParseFloating(text, false, SymbolsFor(culture)));
    if (&target == &detail::TypeOfDateTime()) return Value(DateTime::Parse(text));
    if (&target == &detail::TypeOfTimeSpan()) return Value(TimeSpan::Parse(text));
    ThrowInvalidCast(TypeOfString(), target);
}

Value ToEnum(const Value& v, const Type& target)
{
    // Text is looked up by the enum type itself; other sources must be integral, so a Double is
    // refused rather than rounded.
    if (auto s = v.AsString()) {
        auto x = target.EnumParse(*s);
        if (!x) throw std::invalid_argument("Requested value '" + *s + "' was not found.");
        return Value::FromEnum(target, *x);
    }
    auto big = IntegralOf(v);
    if (!big) {
        throw std::invalid_argument(
            "The value passed in must be an enum base or an underlying type for an enum, such as an Int32.");
    }
    // Range-checked against the enum's own width.
    Value i = MakeInteger(*big, *target.EnumUnderlyingType());
    return Value::FromEnum(target, *i.ToInt64());
}

// Expects a non-null value. Some pairs are refused although both sides are primitive, as in .NET:
// Char with Bool, Float or Double, in either direction.
Value Primitive(const Value& v, const Type& target)
{
    const Type& src = *v.GetType();
    const Kind k = v.GetKind();
    const bool fromFloat = k == Kind::Float || k == Kind::Double;
    if (&target == &TypeOfBool()) {
        if (k == Kind::Char) ThrowInvalidCast(src, target);
        // Compared as a floating value and not rounded first, so 0.5 and NaN give true and -0.0
        // gives false.
        if (fromFloat) return Value(*v.ToDouble() != 0.0);
        auto b = IntegralOf(v);
        if (!b) ThrowInvalidCast(src, target);
        return Value(b->magnitude != 0);
    }
    if (&target == &TypeOfChar()) {
        if (k == Kind::Bool || fromFloat) ThrowInvalidCast(src, target);
        auto b = IntegralOf(v);
        if (!b) ThrowInvalidCast(src, target);
        if ((b->negative && b->magnitude != 0) || b->magnitude > 0xFFFF) ThrowOverflow(target);
        return Value(static_cast<char16_t>(b->magnitude));
    }
    if (RangeOf(target)) {
        // A fraction is rounded, not cut off, before the range check: 255.4 fits a Byte, 255.5
        // rounds to 256 and throws.
        if (fromFloat) return MakeInteger(RoundToInteger(*v.ToDouble(), target), target);
        auto b = IntegralOf(v);
        if (!b) ThrowInvalidCast(src, target);
        return MakeInteger(*b, target);
    }
    if (&target == &TypeOfFloat() || &target == &TypeOfDouble()) {
        if (k == Kind::Char) ThrowInvalidCast(src, target);
        double d;
        if (k == Kind::Bool)
            d = *v.TryGet<bool>() ? 1.0 : 0.0;
        else if (auto x = v.ToDouble())
            d = *x;
        else
            ThrowInvalidCast(src, target);
        if (&target == &TypeOfFloat()) return Value(static_cast<float>(d));
        return Value(d);
    }
    ThrowInvalidCast(src, target);
}

} // namespace

// The culture matters for Float and Double alone; other kinds, and an empty culture, use the
// value's own text.
std::string ToText(const Value& value, std::string_view culture)
{
    if (!culture.empty()) {
        switch (value.GetKind()) {
        case Kind::Float:
            return Format::Number(*value.TryGet<float>(), "", culture);
        case Kind::Double:
            return Format::Number(*value.TryGet<double>(), "", culture);
        default:
            break;
        }
    }
    return value.ToString();
}

Value ChangeType(const Value& value, const Type& target, std::string_view culture)
{
    // Must come first, since the source type is read from the value below. A null stays null for a
    // reference type.
    if (value.IsNull()) {
        if (target.IsValueType()) throw std::invalid_argument("Null object cannot be converted to a value type.");
        return Value();
    }
    const Type& src = *value.GetType();
    // An assignable value is returned as it is, so a String asked for as String never reaches the
    // formatting or parsing below.
    if (target.IsAssignableFrom(src)) return value;
    if (&target == &TypeOfString()) return Value(ToText(value, culture));
    // Ahead of the text branch, so that a String naming an enum member is looked up instead of
    // parsed as a number or refused.
    if (target.IsEnum()) return ToEnum(value, target);
    if (auto s = value.AsString()) return FromText(*s, target, culture);
    if (target.IsPrimitive() && (src.IsPrimitive() || src.IsEnum())) return Primitive(value, target);
    ThrowInvalidCast(src, target);
}

// Differs from ChangeType for null only, where a value type gets its default instead of an
// exception. Other failures still throw.
Value ChangeTypeOrDefault(const Value& value, const Type& target, std::string_view culture)
{
    if (value.IsNull()) return target.DefaultValue();
    return ChangeType(value, target, culture);
}

// An empty optional means failure, while a null converted to a reference type is a success holding
// a null Value. error may be null and is written only on failure.
std::optional<Value> TryChangeType(const Value& value, const Type& target, std::string_view culture, std::string* error)
{
    try {
        return ChangeType(value, target, culture);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace Engine
