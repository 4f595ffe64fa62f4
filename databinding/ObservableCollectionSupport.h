#pragma once
// Helpers shared by the observable collections: unboxing of untyped values into the element type
// and the standard error texts.
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Corvane::DataBinding::detail {

template <class T> struct IsNullable : std::is_pointer<T> {
};
template <class T> struct IsNullable<std::shared_ptr<T>> : std::true_type {
};
template <class T> struct IsNullable<std::optional<T>> : std::true_type {
};

// The value as a T: null only for element types that can be null; numbers, enums and texts only
// of exactly that type (a boxed Int16 is not an Int32); objects of T or a type derived from it.
template <class T> std::optional<T> FromValue(const Engine::Value& v)
{
    if constexpr (std::is_same_v<T, Engine::Value>) {
        return v;
    } else {
        if (v.IsNull()) {
            if constexpr (IsNullable<T>::value)
                return T{};
            else
                return std::nullopt;
        }
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
            if (v.GetType() != &Engine::Type::Of<T>()) return std::nullopt;
        }
        return v.template To<T>();
    }
}

template <class T> [[noreturn]] void ThrowWrongType(const Engine::Value& v)
{
    throw std::invalid_argument("The value \"" + v.ToString() + "\" is not of type \"" +
                                Engine::Type::Of<T>().FullName() + "\" and cannot be used in this generic collection.");
}

template <class T> T ValueOrThrow(const Engine::Value& v)
{
    auto x = FromValue<T>(v);
    if (!x) ThrowWrongType<T>(v);
    return std::move(*x);
}

// Equality of stored elements: T's own operator== (shared pointers by identity); two NaNs are equal.
template <class T> bool ElementEquals(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (a != a && b != b) return true;
    }
    return a == b;
}

[[noreturn]] void ThrowIndexOutOfRange();
[[noreturn]] void ThrowInsertIndexOutOfRange();
[[noreturn]] void ThrowBadRange();
[[noreturn]] void ThrowArrayTooShort();
[[noreturn]] void ThrowDuplicateKey();
[[noreturn]] void ThrowKeyNotFound(const std::string& key);
[[noreturn]] void ThrowArgumentNull(const char* name);

} // namespace Corvane::DataBinding::detail
