#pragma once
// Masked numbers: the value is held as its bit pattern XOR a random key, and the key is drawn anew on
// every assignment (even of the same value). Reading decrypts on the fly. Two masked numbers are equal
// when their plain values are equal. JSON form: the two stored fields by name, {"value": pattern,
// "key": key}; the float types write the pattern through the integer view of its union,
// {"value": {"IntValue": pattern}, "key": key} ("LongValue" for double). The records that hold a
// masked number expose and save the plain value instead.
//
//   ObscuredInt (int32_t), ObscuredLong (int64_t), ObscuredFloat (float), ObscuredDouble (double)
#include <bit>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "core/numbers/ObscuredTypeUtility.h"

namespace Corvane {

template <class P> class ObscuredNumber {
public:
    using PlainType = P;
    // The stored pattern and the key have the plain type's width.
    using KeyType = std::conditional_t<sizeof(P) == 4, int32_t, int64_t>;
    static_assert(sizeof(P) == 4 || sizeof(P) == 8);

    // All-zero: reads as 0.
    constexpr ObscuredNumber() = default;
    // Stores both fields unchanged (no masking).
    constexpr ObscuredNumber(KeyType value, KeyType key) : value_(value), key_(key) {}

    // Assignment from the plain value: a new key every time.
    ObscuredNumber(P plain)
    {
        key_ = GetRandomKey();
        value_ = Encrypt(plain, key_);
    }
    ObscuredNumber& operator=(P plain) { return *this = ObscuredNumber(plain); }

    static constexpr KeyType Encrypt(P plain, KeyType key) { return std::bit_cast<KeyType>(plain) ^ key; }
    static constexpr P Decrypt(KeyType pattern, KeyType key)
    {
        return std::bit_cast<P>(static_cast<KeyType>(pattern ^ key));
    }
    static KeyType GetRandomKey()
    {
        if constexpr (sizeof(P) == 4)
            return ObscuredTypeUtility::GetRandomKeyInt32();
        else
            return ObscuredTypeUtility::GetRandomKeyInt64();
    }

    constexpr P InternalDecrypt() const { return Decrypt(value_, key_); }
    constexpr P Value() const { return InternalDecrypt(); }
    constexpr operator P() const { return InternalDecrypt(); }

    // Stored fields (the masked pattern and its key).
    constexpr KeyType RawValue() const { return value_; }
    constexpr KeyType Key() const { return key_; }

    // Identical stored fields, or equal plain values (floats as floats: NaN only through identical
    // fields, +0 equals -0).
    constexpr bool Equals(const ObscuredNumber& other) const
    {
        return (value_ == other.value_ && key_ == other.key_) || InternalDecrypt() == other.InternalDecrypt();
    }
    friend constexpr bool operator==(const ObscuredNumber& a, const ObscuredNumber& b) { return a.Equals(b); }
    // Comparison with a plain number (avoids an ambiguity between the two conversions).
    template <class T>
    requires std::is_arithmetic_v<T>
    friend constexpr bool operator==(const ObscuredNumber& a, T b) { return a.InternalDecrypt() == b; }

    size_t GetHashCode() const
    {
        P v = InternalDecrypt();
        if constexpr (std::is_floating_point_v<P>) {
            if (v == P(0)) v = P(0); // +0 and -0 are equal, so they hash alike
        }
        return std::hash<P>{}(v);
    }
    std::string ToString() const;

private:
    KeyType value_ = 0;
    KeyType key_ = 0;
};

using ObscuredInt = ObscuredNumber<int32_t>;
using ObscuredLong = ObscuredNumber<int64_t>;
using ObscuredFloat = ObscuredNumber<float>;
using ObscuredDouble = ObscuredNumber<double>;

// JSON: the stored fields, read back unchanged (no new key).
template <class P> void to_json(nlohmann::json& j, const ObscuredNumber<P>& value);
template <class P> void from_json(const nlohmann::json& j, ObscuredNumber<P>& value);

extern template class ObscuredNumber<int32_t>;
extern template class ObscuredNumber<int64_t>;
extern template class ObscuredNumber<float>;
extern template class ObscuredNumber<double>;

} // namespace Corvane

template <class P> struct std::hash<Corvane::ObscuredNumber<P>> {
    size_t operator()(const Corvane::ObscuredNumber<P>& v) const noexcept { return v.GetHashCode(); }
};
