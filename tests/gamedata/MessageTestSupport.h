#pragma once
// Helpers for the delta message tests: a distinct test value for every property type, a message
// filled from its field list, and comparison through the messages' JSON form.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/DeltaMessage.h"

namespace MessageTest {

using Corvane::Zandrel::Masked;
using Corvane::Zandrel::NullableString;

template <class T> struct IsSharedPtr : std::false_type {
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

// A value of the property type that differs from the default and from the value of another seed.
template <class Declared> auto TestValue(int seed)
{
    if constexpr (std::is_same_v<Declared, bool>)
        return seed % 2 == 1;
    else if constexpr (std::is_same_v<Declared, int32_t>)
        return static_cast<int32_t>(-1000 - seed * 37);
    else if constexpr (std::is_same_v<Declared, uint32_t>)
        return static_cast<uint32_t>(0x80000000u + static_cast<uint32_t>(seed));
    else if constexpr (std::is_same_v<Declared, int64_t>)
        return static_cast<int64_t>(0x100000000LL * (seed + 3) + 5);
    else if constexpr (std::is_enum_v<Declared>)
        return static_cast<Declared>(1 + seed % 3);
    else if constexpr (std::is_same_v<Declared, NullableString>)
        return NullableString("text-" + std::to_string(seed));
    else if constexpr (std::is_same_v<Declared, Engine::DateTime>)
        return Engine::DateTime(2024, 5, 1 + seed % 27, 10, seed % 60, 7, Engine::DateTimeKind::Utc);
    else if constexpr (std::is_same_v<Declared, Masked<int64_t>>)
        return static_cast<int64_t>(5'000'000'000LL + seed);
    else if constexpr (IsSharedPtr<Declared>::value)
        return std::make_shared<typename IsSharedPtr<Declared>::element>();
    else
        static_assert(!sizeof(Declared), "no test value for this type");
}

// Sets every property to its test value for the seed (seed + bit, so the values differ per field).
template <class M> void Fill(M& m, int seed)
{
    std::apply(
        [&](const auto&... field) {
            int bit = 0;
            ((std::remove_cvref_t<decltype(field)>::Set(
                  m, TestValue<typename std::remove_cvref_t<decltype(field)>::DeclaredType>(seed + bit)),
              ++bit),
             ...);
        },
        M::ZandrelFields());
}

// Sets the property of one bit to its test value for the seed.
template <class M> void SetField(M& m, int index, int seed)
{
    std::apply(
        [&](const auto&... field) {
            int bit = 0;
            ((bit++ == index ? std::remove_cvref_t<decltype(field)>::Set(
                                   m, TestValue<typename std::remove_cvref_t<decltype(field)>::DeclaredType>(seed))
                             : void()),
             ...);
        },
        M::ZandrelFields());
}

template <class M> nlohmann::json Json(const M& m)
{
    return nlohmann::json(m);
}

inline Engine::NetBuffer Reader(const Engine::NetBuffer& written)
{
    auto bytes = written.ToBytes();
    auto reader = Engine::NetBuffer::FromBytes(bytes);
    reader.SetLengthBits(written.LengthBits());
    return reader;
}

} // namespace MessageTest
