#pragma once
// Field lists of the configuration records.
//
// A configuration record is a plain struct with public members named as its JSON members. Each record
// is described once, next to its declaration, as the list of its fields:
//
//   struct Payment { CurrencyType Currency = CurrencyType::Gold; int32_t Price = 0; };
//   ZANDREL_RECORD(Payment, (Currency)(Price))
//
//   struct LuckSpinEntry : GachaboxEntry { int32_t GachaboxItemIndex = 0; bool FreeItem = false; };
//   ZANDREL_DERIVED_RECORD(LuckSpinEntry, GachaboxEntry, (GachaboxItemIndex)(FreeItem))
//
// The macros go at namespace scope, in the record's namespace. They define `RecordFields(const R*)`
// (found by argument-dependent lookup) returning a tuple of RecordField{json name, member pointer}, the
// base's fields first, and declare the record's nlohmann hooks `from_json`/`to_json`; the source file
// of the record defines those hooks with ZANDREL_RECORD_JSON(R) (gamedata/tables/RecordReader.h),
// which runs the one reader for all records. A JSON name that differs from the member's C++ name
// (a name C++ cannot spell) is given with ZANDREL_RECORD_FIELDS and Field("json name", &R::member).
//
// FieldsOf<R>() gives the tuple; ForEachField(record, f) calls f(name, member reference) in order.
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Corvane::Zandrel {

template <class Owner, class Member> struct RecordField {
    using OwnerType = Owner;
    using MemberType = Member;
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr RecordField<Owner, Member> Field(std::string_view name, Member Owner::*member)
{
    return {name, member};
}

template <class R>
concept DescribedRecord = std::is_class_v<R> && requires
{
    RecordFields(static_cast<const R*>(nullptr));
};

template <DescribedRecord R> constexpr auto FieldsOf()
{
    return RecordFields(static_cast<const R*>(nullptr));
}

namespace detail {
template <class... F> constexpr std::tuple<F...> MakeFieldTuple(int, F... fields)
{
    return std::tuple<F...>(fields...);
}
} // namespace detail

template <class R, class F> constexpr void ForEachField(R& record, F&& f)
{
    using Plain = std::remove_const_t<R>;
    std::apply([&](const auto&... field) { (f(field.name, record.*(field.member)), ...); }, FieldsOf<Plain>());
}

} // namespace Corvane::Zandrel

// ---- macro machinery: (a)(b)(c) sequences walked without a length limit ----
#define ZANDREL_DETAIL_RF_END(...) ZANDREL_DETAIL_RF_END_(__VA_ARGS__)
#define ZANDREL_DETAIL_RF_END_(...) __VA_ARGS__##_END
#define ZANDREL_DETAIL_RF_A(m) , ::Corvane::Zandrel::Field(#m, &ZandrelRecord::m) ZANDREL_DETAIL_RF_B
#define ZANDREL_DETAIL_RF_B(m) , ::Corvane::Zandrel::Field(#m, &ZandrelRecord::m) ZANDREL_DETAIL_RF_A
#define ZANDREL_DETAIL_RF_A_END
#define ZANDREL_DETAIL_RF_B_END

#define ZANDREL_DETAIL_RECORD_HOOKS(Name)                                                                              \
    void from_json(const nlohmann::json& j, Name& record);                                                             \
    void to_json(nlohmann::json& j, const Name& record);

// The record's fields, in order.
#define ZANDREL_RECORD(Name, Members)                                                                                  \
    constexpr auto RecordFields(const Name*)                                                                           \
    {                                                                                                                  \
        using ZandrelRecord [[maybe_unused]] = Name;                                                                   \
        return ::Corvane::Zandrel::detail::MakeFieldTuple(0 ZANDREL_DETAIL_RF_END(ZANDREL_DETAIL_RF_A Members));       \
    }                                                                                                                  \
    ZANDREL_DETAIL_RECORD_HOOKS(Name)

// The base record's fields, then the record's own.
#define ZANDREL_DERIVED_RECORD(Name, Base, Members)                                                                    \
    constexpr auto RecordFields(const Name*)                                                                           \
    {                                                                                                                  \
        using ZandrelRecord [[maybe_unused]] = Name;                                                                   \
        return std::tuple_cat(                                                                                         \
            ::Corvane::Zandrel::FieldsOf<Base>(),                                                                      \
            ::Corvane::Zandrel::detail::MakeFieldTuple(0 ZANDREL_DETAIL_RF_END(ZANDREL_DETAIL_RF_A Members)));         \
    }                                                                                                                  \
    ZANDREL_DETAIL_RECORD_HOOKS(Name)

// Explicit field list: ZANDREL_RECORD_FIELDS(R, Field("a-name", &R::aName), Field("B", &R::B))
#define ZANDREL_RECORD_FIELDS(Name, ...)                                                                               \
    constexpr auto RecordFields(const Name*)                                                                           \
    {                                                                                                                  \
        using ::Corvane::Zandrel::Field;                                                                               \
        return std::make_tuple(__VA_ARGS__);                                                                           \
    }                                                                                                                  \
    ZANDREL_DETAIL_RECORD_HOOKS(Name)
