#pragma once
// DeltaMessage: the one mechanism behind every delta message of the game model.
//
// A message is described once, as the list of its properties in bit order:
//
//   class WeaponItem : public DeltaMessage {
//       ZANDREL_MESSAGE(WeaponItem, (NullableString, ItemID)(int32_t, Level))
//   };
//   // WeaponItem.cpp (inside no namespace):
//   ZANDREL_MESSAGE_IMPL(Corvane::Zandrel::WeaponItem)
//
// and gets from it, per property, `ItemID()` / `SetItemID(v)` (the setter marks the property's dirty
// bit only when the value changes and raises PropertyChanged with the property's name on every
// call), and for the whole message: the flag word (none for 0 properties, one byte up to 8, a 32-bit
// integer up to 32), `Serialize` / `Deserialize` over the set bits in bit order, the JSON form of the
// saved documents (each property under its name; loading goes through the setters), and the
// reflection table (each property by name and declared type, so bindings reach them by name).
// A class that implements an interface through its properties adds `override` to the entry:
// `(int32_t, MissionID, override)`; ZANDREL_MESSAGE_IMPL(Cls, implements<IMissionMessage>();) lists it.
//
// Property types (the first element of an entry):
//   int32_t, uint32_t, int64_t, bool, a reflected enum   by value; 32/32/64 bits, one bit, 32 bits
//   NullableString     std::optional<std::string>: an absent text differs from the empty one when
//                      set; both travel as the empty text and arrive as the empty text
//   Engine::DateTime   compared by ticks; travels in its 64-bit binary form
//   Masked<int64_t>    stored as an ObscuredLong (a fresh key on every change), exposed, compared,
//                      sent and saved as the plain int64_t
//   std::shared_ptr<R> a nested plain record, compared by identity; travels whole as a BSON object
//                      with a 16-bit length (0 for none). R needs to_json/from_json (nlohmann).
//
// Wire form: the flag word, then every property whose bit is set, in bit order; then the dirty set is
// cleared. A write that fails (a record of 64 KiB or more: "Object exceed max size") leaves the
// buffer and the dirty set as they were. Deserialize reads the flag word and every flagged value
// first and only then assigns them through the setters, so a cut or malformed buffer throws
// (Engine::NetBufferReadError) and changes nothing; bits above the property count are ignored.
//
// Introspection: DeltaMessageFieldCount<M>(), M::ZandrelFields() (a tuple of MessageField entries:
// name, Get(m), Set(m, v), the storage), MessageBitOf<M>("Level").
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/records/IMessage.h"
#include "core/records/MarkableObject.h"
#include "core/records/MessageAttributes.h"
#include "core/numbers/ObscuredNumber.h"
#include "databinding/BindingEvent.h"
#include "databinding/INotifyPropertyChanged.h"
#include "engine/DateTime.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

// A text property: absent (null) and empty are different values when set.
using NullableString = std::optional<std::string>;

// A property stored masked (ObscuredNumber<T>) and exposed, compared and sent as the plain T.
template <class T> struct Masked {
};

// ---------------------------------------------------------------- property types

// How a property of type Declared is stored, returned and taken.
template <class Declared> struct MessageFieldType {
    static_assert(std::is_integral_v<Declared> || std::is_enum_v<Declared>, "unsupported message property type");
    using Property = Declared; // what the getter returns and the setter takes
    using Storage = Declared;  // the private field
    using Get = Declared;
    using Param = Declared;
    static constexpr MessagePropertyTypeAttribute Attribute{};
    static Get Load(const Storage& s) { return s; }
    static Storage Store(Param v) { return v; }
};

template <> struct MessageFieldType<NullableString> {
    using Property = NullableString;
    using Storage = NullableString;
    using Get = const NullableString&;
    using Param = NullableString;
    static constexpr MessagePropertyTypeAttribute Attribute{};
    static Get Load(const Storage& s) { return s; }
    static Storage Store(Param v) { return v; }
};

template <> struct MessageFieldType<Engine::DateTime> {
    using Property = Engine::DateTime;
    using Storage = Engine::DateTime;
    using Get = Engine::DateTime;
    using Param = Engine::DateTime;
    static constexpr MessagePropertyTypeAttribute Attribute{};
    static Get Load(const Storage& s) { return s; }
    static Storage Store(Param v) { return v; }
};

template <class T> struct MessageFieldType<Masked<T>> {
    using Property = T;
    using Storage = ObscuredNumber<T>;
    using Get = T;
    using Param = T;
    static constexpr MessagePropertyTypeAttribute Attribute{std::is_same_v<T, int64_t> ? MessagePropertyType::Int64
                                                                                       : MessagePropertyType::Int32};
    static Get Load(const Storage& s) { return s.Value(); }
    static Storage Store(Param v) { return Storage(v); } // a fresh key
};

template <class R> struct MessageFieldType<std::shared_ptr<R>> {
    using Property = std::shared_ptr<R>;
    using Storage = std::shared_ptr<R>;
    using Get = const std::shared_ptr<R>&;
    using Param = std::shared_ptr<R>;
    static constexpr MessagePropertyTypeAttribute Attribute{};
    static Get Load(const Storage& s) { return s; }
    static Storage Store(Param v) { return v; }
};

// One property of message Owner: its name, its storage and its accessors.
template <class Owner, class Declared, auto StoragePtr, auto GetterPtr, auto SetterPtr> struct MessageField {
    using OwnerType = Owner;
    using DeclaredType = Declared;
    using Type = MessageFieldType<Declared>;
    using Property = typename Type::Property;
    static constexpr auto Getter = GetterPtr;
    static constexpr auto Setter = SetterPtr;

    std::string_view name;

    static const typename Type::Storage& StorageOf(const Owner& m) { return m.*StoragePtr; }
    static typename Type::Get Get(const Owner& m) { return (m.*GetterPtr)(); }
    static void Set(Owner& m, typename Type::Param v) { (m.*SetterPtr)(std::move(v)); }
};

// A public data member that is saved and reflected beside the properties but has no dirty bit and
// never travels: a message lists such members in `static constexpr auto ZandrelPlainFields()`.
template <class Owner, class T> struct MessagePlainField {
    std::string_view name;
    T Owner::*member;
};

// ---------------------------------------------------------------- the base

class DeltaMessage : public MarkableObject,
                     public IMessage,
                     public DataBinding::INotifyPropertyChanged,
                     public Engine::IReflectable {
public:
    ZANDREL_OBJECT(DeltaMessage)

    // Every message has both switches on: setters mark dirty bits and raise PropertyChanged.
    static constexpr MessageCodeGenerationAttribute CodeGeneration{true, true};

    ~DeltaMessage() override = default;

    void AddPropertyChanged(const DataBinding::PropertyChangedHandler& handler) override
    {
        propertyChanged.Add(handler);
    }
    void RemovePropertyChanged(const DataBinding::PropertyChangedHandler& handler) override
    {
        propertyChanged.Remove(handler);
    }
    // Calls the handlers with (this message, propertyName); nothing when none is subscribed.
    void NotifyPropertyChanged(std::string_view propertyName) { propertyChanged.Invoke(this, propertyName); }

protected:
    DeltaMessage() = default;
    // A copy keeps the values and dirty bits and starts without handlers.
    DeltaMessage(const DeltaMessage&) = default;
    DeltaMessage& operator=(const DeltaMessage&) = default;

private:
    DataBinding::BindingEvent propertyChanged;
};

template <class M>
concept DescribedMessage = std::is_base_of_v<DeltaMessage, M> && requires
{
    M::ZandrelFields();
};

template <DescribedMessage M> constexpr int DeltaMessageFieldCount()
{
    return static_cast<int>(std::tuple_size_v<decltype(M::ZandrelFields())>);
}

// The dirty bit of the named property (its position in the list); -1 when there is none.
template <class M> constexpr int MessageBitOf(std::string_view name)
{
    return std::apply(
        [name](const auto&... field) {
            int index = 0, found = -1;
            ((field.name == name && found < 0 ? (found = index) : 0, ++index), ...);
            return found;
        },
        M::ZandrelFields());
}

} // namespace Corvane::Zandrel

// ---------------------------------------------------------------- macro machinery
// (T, Name) or (T, Name, override) sequences, walked without a length limit.
#define ZANDREL_DETAIL_MSG_END(...) ZANDREL_DETAIL_MSG_END_(__VA_ARGS__)
#define ZANDREL_DETAIL_MSG_END_(...) __VA_ARGS__##_END

#define ZANDREL_DETAIL_MSG_ACCESSOR(T, N, ...)                                                                         \
public:                                                                                                                \
    ::Corvane::Zandrel::MessageFieldType<T>::Get N() const __VA_ARGS__                                                 \
    {                                                                                                                  \
        return ::Corvane::Zandrel::MessageFieldType<T>::Load(N##_);                                                    \
    }                                                                                                                  \
    void Set##N(::Corvane::Zandrel::MessageFieldType<T>::Param value) __VA_ARGS__                                      \
    {                                                                                                                  \
        constexpr int bit = ::Corvane::Zandrel::MessageBitOf<ZandrelMessage>(#N);                                      \
        SetProperty(N##_, ::Corvane::Zandrel::MessageFieldType<T>::Store(std::move(value)), bit);                      \
        NotifyPropertyChanged(#N);                                                                                     \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    ::Corvane::Zandrel::MessageFieldType<T>::Storage N##_{};

#define ZANDREL_DETAIL_MSG_ACCESSOR_A(...) ZANDREL_DETAIL_MSG_ACCESSOR(__VA_ARGS__) ZANDREL_DETAIL_MSG_ACCESSOR_B
#define ZANDREL_DETAIL_MSG_ACCESSOR_B(...) ZANDREL_DETAIL_MSG_ACCESSOR(__VA_ARGS__) ZANDREL_DETAIL_MSG_ACCESSOR_A
#define ZANDREL_DETAIL_MSG_ACCESSOR_A_END
#define ZANDREL_DETAIL_MSG_ACCESSOR_B_END

#define ZANDREL_DETAIL_MSG_FIELD(T, N, ...)                                                                            \
    ::Corvane::Zandrel::MessageField<ZandrelMessage, T, &ZandrelMessage::N##_, &ZandrelMessage::N,                     \
                                     &ZandrelMessage::Set##N>{#N},
#define ZANDREL_DETAIL_MSG_FIELD_A(...) ZANDREL_DETAIL_MSG_FIELD(__VA_ARGS__) ZANDREL_DETAIL_MSG_FIELD_B
#define ZANDREL_DETAIL_MSG_FIELD_B(...) ZANDREL_DETAIL_MSG_FIELD(__VA_ARGS__) ZANDREL_DETAIL_MSG_FIELD_A
#define ZANDREL_DETAIL_MSG_FIELD_A_END
#define ZANDREL_DETAIL_MSG_FIELD_B_END

// In the body of a class deriving from Corvane::Zandrel::DeltaMessage; Fields is a sequence of
// (Type, Name) entries in bit order, possibly empty. Leaves the class body in public access.
#define ZANDREL_MESSAGE(Cls, Fields)                                                                                   \
public:                                                                                                                \
    ZANDREL_OBJECT(Cls)                                                                                                \
    using ZandrelMessage = Cls;                                                                                        \
    void Deserialize(::Engine::NetBuffer& buffer) override;                                                            \
    void Serialize(::Engine::NetBuffer& buffer) override;                                                              \
    friend void to_json(::nlohmann::json& j, const Cls& message);                                                      \
    friend void from_json(const ::nlohmann::json& j, Cls& message);                                                    \
    /* first, so that its type is known when the setters' bodies ask for their bits */                                 \
    static constexpr auto ZandrelFields()                                                                              \
    {                                                                                                                  \
        return ::std::tuple{ZANDREL_DETAIL_MSG_END(ZANDREL_DETAIL_MSG_FIELD_A Fields)};                                \
    }                                                                                                                  \
    ZANDREL_DETAIL_MSG_END(ZANDREL_DETAIL_MSG_ACCESSOR_A Fields)                                                       \
public:
