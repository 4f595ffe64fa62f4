#pragma once
// In-game amount: one 64-bit float, shown and stored as suffix text ("1.5A" = 1500).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

namespace Corvane {

class BigNumber {
public:
    constexpr BigNumber() = default;
    // Implicit, so plain numbers mix freely with amounts in arithmetic and comparisons.
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) constexpr BigNumber(T value)
        : realNumber(static_cast<double>(value))
    {
    }

    constexpr double RealNumber() const { return realNumber; }

    // Conversions are explicit (an implicit one would make every mixed expression ambiguous).
    explicit constexpr operator double() const { return realNumber; }
    // Truncates toward zero; saturates outside the 32-bit range; not-a-number gives 0.
    explicit operator int32_t() const { return ToInt32(); }
    int32_t ToInt32() const;
    double ToDouble() const { return realNumber; }

    constexpr BigNumber operator-() const { return BigNumber(-realNumber); }
    constexpr BigNumber operator+() const { return *this; }
    friend constexpr BigNumber operator+(BigNumber a, BigNumber b) { return BigNumber(a.realNumber + b.realNumber); }
    friend constexpr BigNumber operator-(BigNumber a, BigNumber b) { return BigNumber(a.realNumber - b.realNumber); }
    // amount x number, number x amount; number / amount is the number divided by the amount.
    friend constexpr BigNumber operator*(BigNumber a, BigNumber b) { return BigNumber(a.realNumber * b.realNumber); }
    friend constexpr BigNumber operator/(BigNumber a, BigNumber b) { return BigNumber(a.realNumber / b.realNumber); }
    constexpr BigNumber& operator+=(BigNumber o) { return *this = *this + o; }
    constexpr BigNumber& operator-=(BigNumber o) { return *this = *this - o; }
    constexpr BigNumber& operator*=(BigNumber o) { return *this = *this * o; }
    constexpr BigNumber& operator/=(BigNumber o) { return *this = *this / o; }

    // Ordering: plain comparisons, no tolerance.
    friend constexpr bool operator<(BigNumber a, BigNumber b) { return a.realNumber < b.realNumber; }
    friend constexpr bool operator>(BigNumber a, BigNumber b) { return a.realNumber > b.realNumber; }
    friend constexpr bool operator<=(BigNumber a, BigNumber b) { return a.realNumber <= b.realNumber; }
    friend constexpr bool operator>=(BigNumber a, BigNumber b) { return a.realNumber >= b.realNumber; }

    // Equal when the values differ by less than 1e-12 (absolute tolerance).
    static constexpr double Tolerance = 1e-12;
    bool Equals(BigNumber other) const;
    friend bool operator==(BigNumber a, BigNumber b) { return a.Equals(b); }
    friend bool operator!=(BigNumber a, BigNumber b) { return !a.Equals(b); }

    // Exact equality (not-a-number equals not-a-number, +0 equals -0); consistent with GetHashCode.
    // Hashed containers use this pair (std::hash and std::equal_to below).
    bool ExactlyEquals(BigNumber other) const;
    size_t GetHashCode() const;

    // Shortest round-trip text of the value, invariant culture ("1234567", "0.5", "1E+15").
    std::string ToString() const;

private:
    double realNumber = 0.0;
};

// JSON form (see BigNumberConverter): written as suffix text, read from a number or a text.
void to_json(nlohmann::json& j, const BigNumber& value);
void from_json(const nlohmann::json& j, BigNumber& value);

} // namespace Corvane

template <> struct std::hash<Corvane::BigNumber> {
    size_t operator()(const Corvane::BigNumber& v) const noexcept { return v.GetHashCode(); }
};
// Keys compare exactly, as their hash does.
template <> struct std::equal_to<Corvane::BigNumber> {
    bool operator()(const Corvane::BigNumber& a, const Corvane::BigNumber& b) const noexcept
    {
        return a.ExactlyEquals(b);
    }
};
