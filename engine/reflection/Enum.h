#pragma once
// Reflected enums: one macro declares the enum and its member table together.
//
//   namespace Corvane::Zandrel {
//   ZANDREL_ENUM(CurrencyType, int32_t, (Gold, 0)(Diamond, 1)(Ticket, 2)(CNY, 3))
//   ZANDREL_FLAGS_ENUM(InputBlock, int32_t, (None, 0)(Dead, 1)(Settlement, 2)(Revive, 4))
//   }
//   struct Binding { ZANDREL_NESTED_ENUM(BindingMode, int32_t, (OneWay, 0)(TwoWay, 1)) };
//   ZANDREL_ENUM_INFO(ExistingEnum, (A, 0)(B, 1))   // an enum declared elsewhere, same namespace
//
// Every member needs its value. The helpers below need only this header:
//   EnumName(v)         the member's name, or an empty view when the value is not a member
//   EnumToString(v)     the .NET text: the name, "A, B" for a combination of flags, else the number
//   EnumParse<E>(text)  a name, a comma-separated list of names (OR-ed), or an integer; nullopt otherwise
//   EnumIsDefined(v), EnumMembers<E>(), EnumType<E>() (its registered Engine::Type)
// Names are case-sensitive. An integral value that is no member is still a valid value.
// Flags enums also get the operators | & ^ ~ and HasFlag(value, flag).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class Type;

struct EnumMember {
    std::string_view name;
    int64_t value; // the underlying value, sign-extended (an unsigned 64-bit value keeps its bit pattern)
};

struct EnumInfo {
    std::string_view (*rawName)(); // the C++ qualified name
    const EnumMember* members;
    size_t count;
    uint8_t size; // bytes of the underlying type
    bool isSigned;
    bool flags;
    bool nested; // declared inside a class
};

namespace detail {

template <size_t N> struct EnumTable {
    std::array<EnumMember, N> members;
    bool flags;
    bool nested;
};

template <size_t N> constexpr EnumTable<N> MakeEnumTable(bool flags, bool nested, std::array<EnumMember, N> members)
{
    return EnumTable<N>{members, flags, nested};
}

template <class E> constexpr int64_t EnumToInt64(E v)
{
    return static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(v));
}

// The qualified name of T as the compiler spells it.
template <class T> std::string_view RawTypeName()
{
    std::string_view s = __PRETTY_FUNCTION__;
    auto start = s.find("T = ");
    if (start == std::string_view::npos) return s;
    start += 4;
    auto end = s.find_first_of(";]", start);
    return s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

const Type& RegisterEnum(const EnumInfo& info);
std::string EnumToStringRaw(const EnumInfo& info, int64_t value);
std::optional<int64_t> EnumParseRaw(const EnumInfo& info, std::string_view text);
std::string_view EnumNameRaw(const EnumInfo& info, int64_t value);

} // namespace detail

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires
{
    ZandrelEnumTable(static_cast<E*>(nullptr));
};

namespace detail {
template <class E> inline constexpr auto kEnumTable = ZandrelEnumTable(static_cast<E*>(nullptr));
template <class E>
inline constexpr EnumInfo kEnumInfo{&RawTypeName<E>,
                                    kEnumTable<E>.members.data(),
                                    kEnumTable<E>.members.size(),
                                    static_cast<uint8_t>(sizeof(E)),
                                    std::is_signed_v<std::underlying_type_t<E>>,
                                    kEnumTable<E>.flags,
                                    kEnumTable<E>.nested};
} // namespace detail

template <ReflectedEnum E> constexpr std::span<const EnumMember> EnumMembers()
{
    return {detail::kEnumTable<E>.members.data(), detail::kEnumTable<E>.members.size()};
}

template <ReflectedEnum E> constexpr const EnumInfo& EnumInfoOf()
{
    return detail::kEnumInfo<E>;
}

template <ReflectedEnum E> constexpr std::string_view EnumName(E value)
{
    const int64_t v = detail::EnumToInt64(value);
    for (const auto& m : detail::kEnumTable<E>.members)
        if (m.value == v) return m.name;
    return {};
}

template <ReflectedEnum E> constexpr bool EnumIsDefined(E value)
{
    return !EnumName(value).empty();
}

template <ReflectedEnum E> std::string EnumToString(E value)
{
    return detail::EnumToStringRaw(detail::kEnumInfo<E>, detail::EnumToInt64(value));
}

template <ReflectedEnum E> std::optional<E> EnumParse(std::string_view text)
{
    auto v = detail::EnumParseRaw(detail::kEnumInfo<E>, text);
    if (!v) return std::nullopt;
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(*v));
}

// The enum's registered type (registered on first use, or at start-up for namespace-scope enums).
template <ReflectedEnum E> const Type& EnumType()
{
    static const Type& type = detail::RegisterEnum(detail::kEnumInfo<E>);
    return type;
}

template <ReflectedEnum E> constexpr bool HasFlag(E value, E flag)
{
    return (detail::EnumToInt64(value) & detail::EnumToInt64(flag)) == detail::EnumToInt64(flag);
}

} // namespace Engine

// ---- macro machinery: (a, 1)(b, 2) sequences walked without a length limit ----
#define ZANDREL_DETAIL_SEQ_END(...) ZANDREL_DETAIL_SEQ_END_(__VA_ARGS__)
#define ZANDREL_DETAIL_SEQ_END_(...) __VA_ARGS__##_END

#define ZANDREL_DETAIL_ENUMERATOR_A(n, v) n = v, ZANDREL_DETAIL_ENUMERATOR_B
#define ZANDREL_DETAIL_ENUMERATOR_B(n, v) n = v, ZANDREL_DETAIL_ENUMERATOR_A
#define ZANDREL_DETAIL_ENUMERATOR_A_END
#define ZANDREL_DETAIL_ENUMERATOR_B_END

#define ZANDREL_DETAIL_ENUM_ENTRY_A(n, v)                                                                              \
    ::Engine::EnumMember{#n, ::Engine::detail::EnumToInt64(ZandrelE::n)}, ZANDREL_DETAIL_ENUM_ENTRY_B
#define ZANDREL_DETAIL_ENUM_ENTRY_B(n, v)                                                                              \
    ::Engine::EnumMember{#n, ::Engine::detail::EnumToInt64(ZandrelE::n)}, ZANDREL_DETAIL_ENUM_ENTRY_A
#define ZANDREL_DETAIL_ENUM_ENTRY_A_END
#define ZANDREL_DETAIL_ENUM_ENTRY_B_END

#define ZANDREL_DETAIL_ENUM_TABLE(Prefix, Name, Flags, Nested, Members)                                                \
    Prefix constexpr auto ZandrelEnumTable(Name*)                                                                      \
    {                                                                                                                  \
        using ZandrelE = Name;                                                                                         \
        return ::Engine::detail::MakeEnumTable(                                                                        \
            Flags, Nested,                                                                                             \
            std::to_array<::Engine::EnumMember>({ZANDREL_DETAIL_SEQ_END(ZANDREL_DETAIL_ENUM_ENTRY_A Members)}));       \
    }

#define ZANDREL_DETAIL_ENUM_DECL(Name, Underlying, Members)                                                            \
    enum class Name : Underlying { ZANDREL_DETAIL_SEQ_END(ZANDREL_DETAIL_ENUMERATOR_A Members) };

#define ZANDREL_DETAIL_FLAG_OPS(Prefix, Name)                                                                          \
    Prefix constexpr Name operator|(Name a, Name b)                                                                    \
    {                                                                                                                  \
        return static_cast<Name>(static_cast<std::underlying_type_t<Name>>(a) |                                        \
                                 static_cast<std::underlying_type_t<Name>>(b));                                        \
    }                                                                                                                  \
    Prefix constexpr Name operator&(Name a, Name b)                                                                    \
    {                                                                                                                  \
        return static_cast<Name>(static_cast<std::underlying_type_t<Name>>(a) &                                        \
                                 static_cast<std::underlying_type_t<Name>>(b));                                        \
    }                                                                                                                  \
    Prefix constexpr Name operator^(Name a, Name b)                                                                    \
    {                                                                                                                  \
        return static_cast<Name>(static_cast<std::underlying_type_t<Name>>(a) ^                                        \
                                 static_cast<std::underlying_type_t<Name>>(b));                                        \
    }                                                                                                                  \
    Prefix constexpr Name operator~(Name a)                                                                            \
    {                                                                                                                  \
        return static_cast<Name>(~static_cast<std::underlying_type_t<Name>>(a));                                       \
    }                                                                                                                  \
    Prefix constexpr Name& operator|=(Name& a, Name b)                                                                 \
    {                                                                                                                  \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    Prefix constexpr Name& operator&=(Name& a, Name b)                                                                 \
    {                                                                                                                  \
        return a = a & b;                                                                                              \
    }

// Registers the type by name at start-up, so TypeRegistry::Find sees it before first use.
#define ZANDREL_DETAIL_ENUM_EAGER(Name)                                                                                \
    [[maybe_unused]] inline const ::Engine::Type& ZandrelEnumRegistered_##Name = ::Engine::EnumType<Name>();

// At namespace scope.
#define ZANDREL_ENUM(Name, Underlying, Members)                                                                        \
    ZANDREL_DETAIL_ENUM_DECL(Name, Underlying, Members)                                                                \
    ZANDREL_DETAIL_ENUM_TABLE(inline, Name, false, false, Members)                                                     \
    ZANDREL_DETAIL_ENUM_EAGER(Name)
#define ZANDREL_FLAGS_ENUM(Name, Underlying, Members)                                                                  \
    ZANDREL_DETAIL_ENUM_DECL(Name, Underlying, Members)                                                                \
    ZANDREL_DETAIL_ENUM_TABLE(inline, Name, true, false, Members)                                                      \
    ZANDREL_DETAIL_FLAG_OPS(inline, Name)                                                                              \
    ZANDREL_DETAIL_ENUM_EAGER(Name)
// Inside a class body (the type's full name is "Namespace.Class+Name", as .NET nests names).
#define ZANDREL_NESTED_ENUM(Name, Underlying, Members)                                                                 \
    ZANDREL_DETAIL_ENUM_DECL(Name, Underlying, Members)                                                                \
    ZANDREL_DETAIL_ENUM_TABLE(friend, Name, false, true, Members)
#define ZANDREL_NESTED_FLAGS_ENUM(Name, Underlying, Members)                                                           \
    ZANDREL_DETAIL_ENUM_DECL(Name, Underlying, Members)                                                                \
    ZANDREL_DETAIL_ENUM_TABLE(friend, Name, true, true, Members)                                                       \
    ZANDREL_DETAIL_FLAG_OPS(friend, Name)
// For an enum declared elsewhere: at namespace scope, in the enum's own namespace.
#define ZANDREL_ENUM_INFO(Name, Members) ZANDREL_DETAIL_ENUM_TABLE(inline, Name, false, false, Members)
#define ZANDREL_FLAGS_ENUM_INFO(Name, Members) ZANDREL_DETAIL_ENUM_TABLE(inline, Name, true, false, Members)
