#pragma once
// Format: .NET-style number formatting by culture name, and "{0} {1:F1}" composite formatting.
//
// Cultures: "" is the invariant culture (".", ",", percent as "25.00 %"); any other name is a
// BCP 47 tag ("en-US", "zh-CN", "de-DE", ...) whose separators, signs and percent pattern come
// from ICU. A name ICU has no data for formats as invariant. Default decimals of F, N and P are 2.
//
// Number formats (what .NET's ToString(format) takes):
//   standard: C is not supported; D[n] (integers), E[n]/e[n], F[n], G[n], N[n], P[n], R (floating),
//             X[n]/x[n] (integers, two's complement at the argument's own width); precision 0..99;
//   custom:   0 # . , (grouping, or /1000 before the point) % ‰ E+0 e-0 'lit' "lit" \c and up to
//             three ';' sections (positive; negative; zero).
// Floating values are rounded exactly (ties to even on the binary value) for F, N, P, E and G with
// a precision; custom formats first keep 15 significant digits (7 for float), then round half
// away from zero, as .NET does. Default "G" gives the shortest text that reads back the same.
// A value that rounds to zero shows no minus sign. A bad format throws
// std::invalid_argument("Format specifier was invalid.").
//
// Composite formatting takes the pattern from code and the values as arguments: caller-supplied
// text must only ever be an argument, never the pattern. Items are {index[,alignment][:format]};
// "{{" and "}}" are braces. Composite never throws: a bad pattern, a missing argument or a bad
// item format returns the pattern text unchanged and logs a warning.
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Engine {

// One composite-format argument: null, bool, char, integers (with their width), float, double,
// text, DateTime or TimeSpan.
class FormatArg {
public:
    struct Integer {
        uint64_t bits = 0; // the value's two's complement bits
        bool isSigned = true;
        int bytes = 8;
    };
    using Storage = std::variant<std::monostate, bool, char, Integer, float, double, std::string, DateTime, TimeSpan>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(char v) : value_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v)
        : value_(Integer{static_cast<uint64_t>(v), std::is_signed_v<T>, static_cast<int>(sizeof(T))})
    {
    }
    template <class T>
    requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(v ? Storage(std::string(v)) : Storage()) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(std::string&& v) : value_(std::move(v)) {}
    FormatArg(const std::optional<std::string>& v) : value_(v ? Storage(*v) : Storage()) {}
    FormatArg(DateTime v) : value_(v) {}
    FormatArg(TimeSpan v) : value_(v) {}

    const Storage& Value() const { return value_; }
    // The argument as text with an item format (empty = the default "G"), in the given culture.
    // Throws std::invalid_argument for a format the value does not take.
    std::string ToString(std::string_view format, std::string_view culture) const;

private:
    Storage value_;
};

class Format {
public:
    // The current UI culture (invariant "" until the localisation layer sets one).
    static std::string Current();
    // Switches the current culture; an unknown name is refused (false, warning logged).
    static bool SetCurrentCulture(std::string_view name);
    // True for "" and for cultures ICU has data for.
    static bool IsKnownCulture(std::string_view name);

    static std::string Number(int64_t value, std::string_view format, std::string_view culture);
    static std::string Number(uint64_t value, std::string_view format, std::string_view culture);
    static std::string Number(double value, std::string_view format, std::string_view culture);
    static std::string Number(float value, std::string_view format, std::string_view culture);
    // Any other arithmetic type, keeping its width for X.
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) static std::string
        Number(T value, std::string_view format, std::string_view culture)
    {
        return FormatArg(value).ToString(format, culture);
    }
    // In the current culture.
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) static std::string
        Number(T value, std::string_view format = {})
    {
        return Number(value, format, Current());
    }

    // Composite formatting in the current culture, or in a given one.
    template <class... A> static std::string Composite(std::string_view pattern, const A&... args)
    {
        std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return CompositeList(Current(), pattern, list);
    }
    template <class... A>
    static std::string CompositeIn(std::string_view culture, std::string_view pattern, const A&... args)
    {
        std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return CompositeList(culture, pattern, list);
    }
    static std::string CompositeList(std::string_view culture, std::string_view pattern,
                                     std::span<const FormatArg> args);
    // Like CompositeList, but reports the problem instead of logging it; false leaves `out` alone.
    static bool TryComposite(std::string_view culture, std::string_view pattern, std::span<const FormatArg> args,
                             std::string& out, std::string* error = nullptr);
};

} // namespace Engine
