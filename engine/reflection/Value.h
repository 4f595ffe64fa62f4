#pragma once
// Value: a boxed value that knows its exact run-time type, as a .NET object does.
//  - null, bool, char (one UTF-16 unit), every integer width, float, double, string;
//  - an enum: its registered Type and its integral value;
//  - Vector2, Vector3, Vector4, Quaternion, Color, DateTime, TimeSpan;
//  - an object reference: a shared_ptr to an IReflectable (its type is the object's GetType()),
//    or an ObjectHandle: a weak, generation-checked handle (engine objects); a handle whose object
//    is gone reads as null (IsNull, equality, GetType), as a destroyed engine object compares to null;
//  - a boxed value of any other registered or opaque C++ type (a copy or a shared object).
// Equality follows .NET Equals: same type and same value (Int32 1 != Int64 1), objects by identity.
// ToString is the invariant-culture text (bool "True"/"False", floats shortest round-trip, enums by name).
// Converting between types (text to number and the like) is ChangeType in Convert.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {

class Type;

struct EnumBox {
    const Type* type = nullptr;
    int64_t value = 0;
};

// A value of a type that Value has no own slot for. The pointee is shared and never changed
// through the box (copies of a Value share it).
struct BoxedValue {
    const Type* type = nullptr;
    std::shared_ptr<const void> ptr;
};

// A weak handle to an object owned elsewhere (engine objects): resolve gives the object while it
// lives and null afterwards.
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    IReflectable* (*resolve)(uint32_t slot, uint32_t generation) = nullptr;
    IReflectable* Get() const { return resolve ? resolve(slot, generation) : nullptr; }
};

class Value {
public:
    // The order matches the storage variant.
    enum class Kind : uint8_t {
        Null,
        Bool,
        Char,
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        String,
        Enum,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        DateTime,
        TimeSpan,
        Object,
        Boxed,
        Handle,
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data_(v) {}
    Value(char16_t v) : data_(v) {}
    Value(char) = delete; // ambiguous: say char16_t (a character) or int8_t/uint8_t (a number)
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char32_t> &&
             !std::is_same_v<T, wchar_t>) Value(T v)
    {
        SetInteger(v);
    }
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(Engine::Vector2 v) : data_(v) {}
    Value(Engine::Vector3 v) : data_(v) {}
    Value(Engine::Vector4 v) : data_(v) {}
    Value(Engine::Quaternion v) : data_(v) {}
    Value(Engine::Color v) : data_(v) {}
    Value(Engine::DateTime v) : data_(v) {}
    Value(Engine::TimeSpan v) : data_(v) {}
    template <ReflectedEnum E> Value(E v) : data_(EnumBox{&EnumType<E>(), detail::EnumToInt64(v)}) {}
    // An object reference; a null pointer gives a null value.
    template <class T>
    requires std::is_base_of_v<IReflectable, T> Value(std::shared_ptr<T> obj)
    {
        if (obj) data_ = std::shared_ptr<IReflectable>(std::move(obj));
    }

    Value(ObjectHandle h) : data_(h) {}
    // Raw pointers are not values (a pointer would silently become a bool): box a shared_ptr or a handle.
    template <class T> Value(T*) = delete;

    static Value FromEnum(const Type& enumType, int64_t value) { return Value(EnumBox{&enumType, value}); }
    static Value FromBoxed(const Type& type, std::shared_ptr<const void> ptr)
    {
        if (!ptr) return Value();
        return Value(BoxedValue{&type, std::move(ptr)});
    }
    // Boxes any C++ value (registered types, shared pointers, opaque copies); defined in Type.h.
    template <class T> static Value From(const T& v);

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    // Also true for a handle whose object is gone.
    bool IsNull() const;
    bool IsIntegral() const; // any integer width (not char, bool or enum)
    bool IsNumeric() const;  // an integer, float or double
    // The exact run-time type; null for a null value.
    const Type* GetType() const;

    // The stored alternative, exactly (no conversion): bool, char16_t, the integer types, float,
    // double, std::string, EnumBox, the vector, colour and time types, std::shared_ptr<IReflectable>,
    // BoxedValue.
    template <class T> const T* TryGet() const { return std::get_if<T>(&data_); }

    // Any integer, char, bool or enum as a 64-bit value (unsigned 64-bit keeps its bit pattern).
    std::optional<int64_t> ToInt64() const;
    // Any integer, char, enum, float or double as a double.
    std::optional<double> ToDouble() const;

    const std::string* AsString() const { return TryGet<std::string>(); }
    std::shared_ptr<IReflectable> AsObject() const;
    // The object of an object reference or of a live handle; null otherwise.
    IReflectable* AsReflectable() const;
    // The object (IReflectable) or boxed value's address, for property access; null otherwise.
    const void* ObjectAddress() const;

    // Unboxes to T (defined in Type.h): exact kind, widening numbers, enum <-> integer;
    // null gives T's default. nullopt when the value does not fit T.
    template <class T> std::optional<T> To() const;

    std::string ToString() const;
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    explicit Value(EnumBox e) : data_(e) {}
    explicit Value(BoxedValue b) : data_(std::move(b)) {}
    template <class T> void SetInteger(T v)
    {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 1)
                data_ = static_cast<int8_t>(v);
            else if constexpr (sizeof(T) == 2)
                data_ = static_cast<int16_t>(v);
            else if constexpr (sizeof(T) == 4)
                data_ = static_cast<int32_t>(v);
            else
                data_ = static_cast<int64_t>(v);
        } else {
            if constexpr (sizeof(T) == 1)
                data_ = static_cast<uint8_t>(v);
            else if constexpr (sizeof(T) == 2)
                data_ = static_cast<uint16_t>(v);
            else if constexpr (sizeof(T) == 4)
                data_ = static_cast<uint32_t>(v);
            else
                data_ = static_cast<uint64_t>(v);
        }
    }

    std::variant<std::monostate, bool, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                 uint64_t, float, double, std::string, EnumBox, Engine::Vector2, Engine::Vector3, Engine::Vector4,
                 Engine::Quaternion, Engine::Color, Engine::DateTime, Engine::TimeSpan, std::shared_ptr<IReflectable>,
                 BoxedValue, ObjectHandle>
        data_;
};

// Text forms shared with the converters: the invariant culture's default ("G", the shortest text
// that reads back the same) through engine/Format.h.
std::string FormatFloat(float v);
std::string FormatDouble(double v);
// UTF-16 unit to UTF-8 (a lone surrogate becomes U+FFFD).
std::string Char16ToUtf8(char16_t c);

} // namespace Engine
