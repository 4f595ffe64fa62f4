#pragma once
// Run-time type descriptions: Type, PropertyInfo, MethodInfo, TypeRegistry, and the class
// registration table (ZANDREL_REFLECT). The how-to is in Reflection.h.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"
#include "engine/reflection/Value.h"

namespace Engine {

enum class TypeKind : uint8_t {
    Class,     // a reference type (Object, String and every registered class)
    Interface, // an abstract interface
    Enum,
    Primitive, // bool, char, the integers, float, double
    Struct,    // a value type that is neither primitive nor enum (vectors, colours, records)
};

class Type;
namespace detail {
template <class L> const Type& ListTypeOf();
}

class PropertyInfo {
public:
    using Getter = std::function<Value(const void*)>;
    using Setter = std::function<void(void*, const Value&)>;

    const std::string& Name() const { return name_; }
    const Type& DeclaredType() const;
    const Type& DeclaringType() const { return *declaring_; }
    bool CanRead() const { return static_cast<bool>(get_); }
    bool CanWrite() const { return static_cast<bool>(set_); }

    // On an object whose type has this property (its declaring type or a type derived from it).
    // Errors (wrong object, read-only, a value that does not fit the declared type) throw
    // std::invalid_argument; a null value writes the declared type's default.
    Value GetValue(const IReflectable& obj) const;
    void SetValue(IReflectable& obj, const Value& value) const;
    // On an object reference or a boxed value (a boxed value is shared and cannot be written).
    Value GetValue(const Value& obj) const;
    void SetValue(const Value& obj, const Value& value) const;
    // obj points to an object of exactly the given registered type (the declaring type or derived).
    Value GetValueAt(const void* obj, const Type& objType) const;
    void SetValueAt(void* obj, const Type& objType, const Value& value) const;

    // Saved settings: what prefabs write and read (engine/PrefabJson.h): the properties a table
    // lists with setting() rather than prop() (an editor's settings, not derived values, binding
    // targets or run-time state), when they can be read and written. SavedType() is the type of the
    // saved form: the declared type unless the table named another with SavedAs<T>() (a property
    // declared as Object that holds sprites).
    bool IsSaved() const { return saved_ && CanRead() && CanWrite(); }
    const Type& SavedType() const;
    // Table helper, on the property setting() returns.
    template <class T> PropertyInfo& SavedAs();

private:
    friend class Type;
    template <class C, class B> friend class ClassBuilder;
    std::string name_;
    const Type* declaring_ = nullptr;
    const Type& (*declaredTypeFn_)() = nullptr;
    const Type& (*savedTypeFn_)() = nullptr;
    bool saved_ = false;
    Getter get_;
    Setter set_;
};

class MethodInfo {
public:
    using Invoker = std::function<Value(void*, std::span<const Value>)>;

    const std::string& Name() const { return name_; }
    const Type& DeclaringType() const { return *declaring_; }
    size_t ParameterCount() const { return paramTypeFns_.size(); }
    const Type& ParameterType(size_t i) const { return paramTypeFns_.at(i)(); }
    // Null for a method that returns nothing.
    const Type* ReturnType() const { return returnTypeFn_ ? &returnTypeFn_() : nullptr; }

    // Calls the method with boxed arguments. Throws std::invalid_argument for a wrong argument
    // count ("Parameter count mismatch."), an argument that does not fit, or a wrong object;
    // whatever the method throws passes through. The result is null for a method without one.
    Value Invoke(IReflectable& obj, std::span<const Value> args = {}) const;
    Value Invoke(IReflectable& obj, std::initializer_list<Value> args) const
    {
        return Invoke(obj, std::span<const Value>(args.begin(), args.size()));
    }
    Value InvokeAt(void* obj, const Type& objType, std::span<const Value> args = {}) const;

private:
    friend class Type;
    template <class C, class B> friend class ClassBuilder;
    std::string name_;
    const Type* declaring_ = nullptr;
    std::vector<const Type& (*)()> paramTypeFns_;
    const Type& (*returnTypeFn_)() = nullptr;
    Invoker invoke_;
};

class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& FullName() const { return fullName_; }
    TypeKind Kind() const { return kind_; }
    bool IsEnum() const { return kind_ == TypeKind::Enum; }
    bool IsInterface() const { return kind_ == TypeKind::Interface; }
    bool IsClass() const { return kind_ == TypeKind::Class; }
    bool IsPrimitive() const { return kind_ == TypeKind::Primitive; }
    // Primitives, enums and structs (strings and classes are reference types).
    bool IsValueType() const
    {
        return kind_ == TypeKind::Primitive || kind_ == TypeKind::Enum || kind_ == TypeKind::Struct;
    }
    // Whether this type was listed (enums, classes, built-ins) rather than made up for an unlisted C++ type.
    bool IsRegistered() const { return registered_; }

    const Type* BaseType() const { return base_; }
    const std::vector<const Type*>& Interfaces() const { return interfaces_; }

    // Same type, a type derived from this one, or a type implementing this interface; Object
    // accepts everything.
    bool IsAssignableFrom(const Type& other) const;
    bool IsSubclassOf(const Type& other) const;
    bool Implements(const Type& iface) const;

    // Public properties and methods by exact name, this type first, then its bases (and, for an
    // interface, its base interfaces).
    const PropertyInfo* FindProperty(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, size_t parameterCount) const;
    const std::deque<PropertyInfo>& DeclaredProperties() const { return properties_; }
    const std::deque<MethodInfo>& DeclaredMethods() const { return methods_; }
    std::vector<const PropertyInfo*> GetProperties() const; // inherited ones included, most derived first

    // Enums.
    std::span<const EnumMember> EnumMembers() const;
    const Type* EnumUnderlyingType() const;
    bool IsFlagsEnum() const { return enumInfo_.flags; }
    std::string_view EnumNameOf(int64_t value) const;                // empty when not a member
    std::optional<int64_t> EnumValueOf(std::string_view name) const; // exact member name
    std::string EnumToString(int64_t value) const;
    std::optional<int64_t> EnumParse(std::string_view text) const; // names, "A, B" lists or a number
    // Whether the integral value fits the enum's underlying width.
    bool EnumValueFits(int64_t value) const;

    // The zero value of a value type (false, 0, the enum's 0, a default struct); null otherwise.
    Value DefaultValue() const;
    // Text of a value of this type (boxed values and objects); the full name when the type has none.
    std::string ToString(const void* obj) const;
    // Equality of two boxed values of this type; identity when the type has none.
    bool Equals(const void* a, const void* b) const;

    template <class T> static const Type& Of();

    // Lists (std::vector<E> properties): the element type, null for other types.
    const Type* ElementType() const { return elementTypeFn_ ? &elementTypeFn_() : nullptr; }
    // The elements of a boxed list of this type.
    size_t ListCount(const void* list) const { return listCount_ ? listCount_(list) : 0; }
    Value ListItem(const void* list, size_t i) const { return listItem_(list, i); }
    // A boxed list of this type holding the items (each must fit the element type; std::invalid_argument otherwise).
    Value MakeList(std::span<const Value> items) const;

    // A fresh copy of a boxed value of this struct type that the caller may change (null when the
    // type cannot be copied); Value::FromBoxed(type, copy) boxes it again.
    std::shared_ptr<void> CopyOf(const void* value) const { return copy_ ? copy_(value) : nullptr; }
    // A new default-constructed object of this class (null for abstract classes and classes without
    // a default constructor); the caller owns it.
    std::unique_ptr<IReflectable> CreateInstance() const;
    bool CanCreateInstance() const { return static_cast<bool>(create_); }
    // Whether the object's exact C++ class is the one this type was listed for (a class without its
    // own table reports its nearest listed base, and is then not exactly that type).
    bool IsExactTypeOf(const IReflectable& obj) const;

    // Internal: the pointer to the part of an object that is this type, from an object of the given type.
    const void* Adjust(const void* obj, const Type& objType) const;
    void* FromReflectable(IReflectable* obj) const { return fromReflectable_ ? fromReflectable_(obj) : nullptr; }

    // Creates and registers a type (used by the registration helpers; not for general code).
    static Type& Create(std::string_view rawName, TypeKind kind, const Type* base, bool nested = false,
                        bool registered = true);
    static const Type& CreateBuiltin(std::string_view name, std::string_view fullName, TypeKind kind);
    static const Type& CreateEnum(const EnumInfo& info);

private:
    template <class C, class B> friend class ClassBuilder;
    friend class TypeRegistry;
    Type() = default;
    static Type& NewType(std::string name, std::string fullName, TypeKind kind, const Type* base, bool registered);
    // The first entry of the given member list that matches, searched from this type up its bases and
    // then, for an interface, through the interfaces it extends.
    template <class M, class Match> const M* FindMember(std::deque<M> Type::*list, const Match& match) const;

    std::string name_;
    std::string fullName_;
    TypeKind kind_ = TypeKind::Class;
    bool registered_ = true;
    const Type* base_ = nullptr;
    std::vector<const Type*> interfaces_;
    std::deque<PropertyInfo> properties_;
    std::deque<MethodInfo> methods_;
    EnumInfo enumInfo_{};
    // Casts.
    void* (*fromReflectable_)(IReflectable*) = nullptr;
    void* (*toBase_)(void*) = nullptr; // from this type to base_
    // Value-type hooks.
    std::function<Value()> defaultValue_;
    std::function<std::string(const void*)> toString_;
    std::function<bool(const void*, const void*)> equals_;
    // Struct copies, instances, exact class.
    std::shared_ptr<void> (*copy_)(const void*) = nullptr;
    IReflectable* (*create_)() = nullptr;
    bool (*isExact_)(const IReflectable&) = nullptr;
    // Lists.
    const Type& (*elementTypeFn_)() = nullptr;
    size_t (*listCount_)(const void*) = nullptr;
    Value (*listItem_)(const void*, size_t) = nullptr;
    Value (*makeList_)(const Type&, std::span<const Value>) = nullptr;
    template <class L> friend const Type& detail::ListTypeOf();
};

class TypeRegistry {
public:
    // By exact full name ("Corvane.Zandrel.ItemType"), else by short name when only one type has it.
    static const Type* Find(std::string_view name);
    // Every registered type with that short name.
    static std::vector<const Type*> FindAll(std::string_view shortName);
    static std::vector<const Type*> All();
};

// Reflection helpers on objects, for callers that log and skip an unknown name.
// A null result means "not found" (logged as "Failed to find method {0} in {1}" / property).
namespace Reflection {
// Calls obj's method by name with the arguments; unknown name logged when logUnknown.
// The method's own exceptions and argument errors are logged too; returns nullopt for all failures.
std::optional<Value> Invoke(IReflectable& obj, std::string_view method, std::span<const Value> args = {},
                            bool logUnknown = true);
std::optional<Value> GetProperty(const IReflectable& obj, std::string_view property, bool logUnknown = true);
bool SetProperty(IReflectable& obj, std::string_view property, const Value& value, bool logUnknown = true);
} // namespace Reflection

// Customisation point for how a C++ type is boxed: specialise with
//   static const Type& StaticType(); static Value Box(const T&); static std::optional<T> Unbox(const Value&);
template <class T> struct ValueTraits {
};

namespace detail {
// The live object behind an engine object slot (engine/reflection/EngineObjects.cpp).
IReflectable* ResolveObjectSlot(uint32_t slot, uint32_t generation);
} // namespace detail

// Engine object handles box as weak ObjectHandles: a destroyed object reads back as null.
template <class T> struct ValueTraits<Ref<T>> {
    static const Type& StaticType() { return Type::Of<T>(); }
    static Value Box(const Ref<T>& r)
    {
        if (!r) return Value();
        return Value(ObjectHandle{r.slot(), r.generation(), &detail::ResolveObjectSlot});
    }
    static std::optional<Ref<T>> Unbox(const Value& v)
    {
        if (v.IsNull()) return Ref<T>();
        IReflectable* obj = v.AsReflectable();
        T* t = obj ? dynamic_cast<T*>(obj) : nullptr;
        if (!t) return std::nullopt;
        return Ref<T>(t);
    }
};

namespace detail {

template <class T> struct IsSharedPtr : std::false_type {
};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

template <class T> struct IsVector : std::false_type {
};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {
};

template <class T>
concept HasTraits = requires
{
    ValueTraits<T>::StaticType();
};

template <class T>
concept HasStaticType = requires
{
    typename T::ZandrelSelf;
    {
        T::StaticType()
        } -> std::same_as<const Type&>;
};

// Built-in types.
const Type& TypeOfBool();
const Type& TypeOfChar();
const Type& TypeOfInt8();
const Type& TypeOfUInt8();
const Type& TypeOfInt16();
const Type& TypeOfUInt16();
const Type& TypeOfInt32();
const Type& TypeOfUInt32();
const Type& TypeOfInt64();
const Type& TypeOfUInt64();
const Type& TypeOfFloat();
const Type& TypeOfDouble();
const Type& TypeOfString();
const Type& TypeOfObject();
const Type& TypeOfVector2();
const Type& TypeOfVector3();
const Type& TypeOfVector4();
const Type& TypeOfQuaternion();
const Type& TypeOfColor();
const Type& TypeOfDateTime();
const Type& TypeOfTimeSpan();

// Types with their own slot in Value, unboxed by exact kind.
template <class T>
concept SlotType = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, DateTime> ||
    std::is_same_v<T, TimeSpan>;

template <class T> const Type& IntegerType()
{
    if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1)
            return TypeOfInt8();
        else if constexpr (sizeof(T) == 2)
            return TypeOfInt16();
        else if constexpr (sizeof(T) == 4)
            return TypeOfInt32();
        else
            return TypeOfInt64();
    } else {
        if constexpr (sizeof(T) == 1)
            return TypeOfUInt8();
        else if constexpr (sizeof(T) == 2)
            return TypeOfUInt16();
        else if constexpr (sizeof(T) == 4)
            return TypeOfUInt32();
        else
            return TypeOfUInt64();
    }
}

// A type for a C++ type nobody listed: a struct (or class, when polymorphic) without members.
template <class T> const Type& OpaqueType()
{
    static const Type& type = [] {
        Type& t = Type::Create(RawTypeName<T>(), std::is_polymorphic_v<T> ? TypeKind::Class : TypeKind::Struct, nullptr,
                               false, false);
        return std::ref(t);
    }();
    return type;
}

[[noreturn]] void ThrowCannotConvert(const Value& value, const Type& target);

template <class T> std::optional<T> Unbox(const Value& v);
template <class T> Value Box(const T& v);
template <class T> const Type& TypeFn();

// The type of a std::vector<E>: a value type whose boxes are copies of the vector.
template <class L> const Type& ListTypeOf()
{
    static const Type& type = [] {
        Type& t = Type::Create(RawTypeName<L>(), TypeKind::Struct, nullptr, false, false);
        using E = typename L::value_type;
        t.elementTypeFn_ = &TypeFn<E>;
        t.listCount_ = [](const void* p) { return static_cast<const L*>(p)->size(); };
        t.listItem_ = [](const void* p, size_t i) -> Value {
            return Box(static_cast<E>(static_cast<const L*>(p)->at(i)));
        };
        t.makeList_ = [](const Type& self, std::span<const Value> items) -> Value {
            auto list = std::make_shared<L>();
            for (const Value& item : items) {
                auto x = Unbox<E>(item);
                if (!x) ThrowCannotConvert(item, TypeFn<E>());
                list->push_back(std::move(*x));
            }
            return Value::FromBoxed(self, std::shared_ptr<const void>(std::move(list)));
        };
        t.copy_ = [](const void* p) -> std::shared_ptr<void> { return std::make_shared<L>(*static_cast<const L*>(p)); };
        return std::ref(t);
    }();
    return type;
}
std::optional<int64_t> IntegerInRange(const Value& v, int64_t min, int64_t max);
std::optional<uint64_t> UnsignedInRange(const Value& v, uint64_t max);

template <class T> std::optional<T> Unbox(const Value& v);

template <class T> Value Box(const T& v)
{
    using U = std::remove_cvref_t<T>;
    static_assert(!std::is_pointer_v<U> || std::is_same_v<U, const char*>,
                  "raw pointers are not boxed: return a std::shared_ptr or an engine Ref");
    if constexpr (std::is_same_v<U, Value>)
        return v;
    else if constexpr (HasTraits<U> && requires { ValueTraits<U>::Box(v); })
        return ValueTraits<U>::Box(v);
    else if constexpr (std::is_same_v<U, std::optional<std::string>>)
        return v ? Value(*v) : Value();
    else if constexpr (IsSharedPtr<U>::value) {
        using E = typename IsSharedPtr<U>::element;
        if constexpr (std::is_base_of_v<IReflectable, E>)
            return Value(std::const_pointer_cast<std::remove_const_t<E>>(v));
        else
            return Value::FromBoxed(Type::Of<E>(), std::shared_ptr<const void>(v));
    } else if constexpr (std::is_constructible_v<Value, const U&>)
        return Value(v);
    else
        return Value::FromBoxed(Type::Of<U>(), std::make_shared<const U>(v));
}

} // namespace detail

template <class T> const Type& Type::Of()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::HasTraits<U>)
        return ValueTraits<U>::StaticType();
    else if constexpr (std::is_same_v<U, Value>)
        return detail::TypeOfObject();
    else if constexpr (std::is_same_v<U, bool>)
        return detail::TypeOfBool();
    else if constexpr (std::is_same_v<U, char16_t>)
        return detail::TypeOfChar();
    else if constexpr (std::is_integral_v<U>)
        return detail::IntegerType<U>();
    else if constexpr (std::is_same_v<U, float>)
        return detail::TypeOfFloat();
    else if constexpr (std::is_same_v<U, double>)
        return detail::TypeOfDouble();
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<U, std::optional<std::string>> || std::is_same_v<U, const char*>)
        return detail::TypeOfString();
    else if constexpr (std::is_same_v<U, Vector2>)
        return detail::TypeOfVector2();
    else if constexpr (std::is_same_v<U, Vector3>)
        return detail::TypeOfVector3();
    else if constexpr (std::is_same_v<U, Vector4>)
        return detail::TypeOfVector4();
    else if constexpr (std::is_same_v<U, Quaternion>)
        return detail::TypeOfQuaternion();
    else if constexpr (std::is_same_v<U, Color>)
        return detail::TypeOfColor();
    else if constexpr (std::is_same_v<U, DateTime>)
        return detail::TypeOfDateTime();
    else if constexpr (std::is_same_v<U, TimeSpan>)
        return detail::TypeOfTimeSpan();
    else if constexpr (std::is_enum_v<U>) {
        static_assert(ReflectedEnum<U>, "register the enum with ZANDREL_ENUM (engine/reflection/Enum.h)");
        return EnumType<U>();
    } else if constexpr (detail::IsSharedPtr<U>::value)
        return Of<typename detail::IsSharedPtr<U>::element>();
    else if constexpr (detail::IsVector<U>::value)
        return detail::ListTypeOf<U>();
    else if constexpr (detail::HasStaticType<U>)
        return U::StaticType(); // a class without its own
                                // table reports its nearest listed base
    else
        return detail::OpaqueType<U>();
}

template <class T> Value Value::From(const T& v)
{
    return detail::Box(v);
}

template <class T> std::optional<T> Value::To() const
{
    return detail::Unbox<T>(*this);
}

namespace detail {

template <class T> std::optional<T> Unbox(const Value& v)
{
    using U = std::remove_cvref_t<T>;
    using K = Value::Kind;
    if constexpr (std::is_same_v<U, Value>)
        return v;
    else if constexpr (HasTraits<U> && requires { ValueTraits<U>::Unbox(v); })
        return ValueTraits<U>::Unbox(v);
    else if constexpr (std::is_same_v<U, bool>) {
        if (v.IsNull()) return false;
        if (auto p = v.TryGet<bool>()) return *p;
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, char16_t>) {
        if (v.IsNull()) return u'\0';
        if (auto p = v.TryGet<char16_t>()) return *p;
        return std::nullopt;
    } else if constexpr (std::is_integral_v<U>) {
        if (v.IsNull()) return U{};
        if (!v.IsIntegral() && v.GetKind() != K::Char && v.GetKind() != K::Enum) return std::nullopt;
        if constexpr (std::is_signed_v<U>) {
            auto r = IntegerInRange(v, std::numeric_limits<U>::min(), std::numeric_limits<U>::max());
            if (!r) return std::nullopt;
            return static_cast<U>(*r);
        } else {
            auto r = UnsignedInRange(v, std::numeric_limits<U>::max());
            if (!r) return std::nullopt;
            return static_cast<U>(*r);
        }
    } else if constexpr (std::is_floating_point_v<U>) {
        if (v.IsNull()) return U{};
        if (auto p = v.TryGet<U>()) return *p;
        if (v.IsIntegral() || v.GetKind() == K::Char || (std::is_same_v<U, double> && v.GetKind() == K::Float))
            return static_cast<U>(*v.ToDouble());
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (v.IsNull()) return std::string();
        if (auto p = v.TryGet<std::string>()) return *p;
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, std::optional<std::string>>) {
        if (v.IsNull()) return U(std::nullopt);
        if (auto p = v.TryGet<std::string>()) return U(*p);
        return std::nullopt;
    } else if constexpr (SlotType<U>) {
        if (v.IsNull()) return U{};
        if (auto p = v.TryGet<U>()) return *p;
        return std::nullopt;
    } else if constexpr (std::is_enum_v<U>) {
        if (v.IsNull()) return U{};
        if (auto e = v.TryGet<EnumBox>()) {
            if (e->type != &Type::Of<U>()) return std::nullopt;
            return static_cast<U>(static_cast<std::underlying_type_t<U>>(e->value));
        }
        if (!v.IsIntegral()) return std::nullopt;
        auto r = Unbox<std::underlying_type_t<U>>(v);
        if (!r) return std::nullopt;
        return static_cast<U>(*r);
    } else if constexpr (IsSharedPtr<U>::value) {
        using E = typename IsSharedPtr<U>::element;
        if (v.IsNull()) return U();
        if constexpr (std::is_base_of_v<IReflectable, E>) {
            auto obj = v.AsObject();
            if (!obj) return std::nullopt;
            auto cast = std::dynamic_pointer_cast<E>(obj);
            if (!cast) return std::nullopt;
            return cast;
        } else {
            auto b = v.TryGet<BoxedValue>();
            if (!b || b->type != &Type::Of<E>()) return std::nullopt;
            return std::const_pointer_cast<E>(std::static_pointer_cast<const E>(b->ptr));
        }
    } else {
        if (v.IsNull()) {
            if constexpr (std::is_default_constructible_v<U>)
                return U{};
            else
                return std::nullopt;
        }
        auto b = v.TryGet<BoxedValue>();
        if (!b || b->type != &Type::Of<U>()) return std::nullopt;
        return *static_cast<const U*>(b->ptr.get());
    }
}

// Callable shapes for properties and methods.
template <class F> struct CallableTraits : CallableTraits<decltype(&F::operator())> {
};
template <class R, class C, class... A> struct CallableTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool member = true;
};
template <class R, class C, class... A> struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (C::*)(A...)> {
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) noexcept> : CallableTraits<R (C::*)(A...)> {
};
template <class R, class C, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept> : CallableTraits<R (C::*)(A...)> {
};
template <class R, class... A> struct CallableTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool member = false;
};

template <class T> const Type& TypeFn()
{
    return Type::Of<T>();
}

std::string CannotConvertMessage(const Value& value, const Type& target);

} // namespace detail

template <class T> PropertyInfo& PropertyInfo::SavedAs()
{
    savedTypeFn_ = &detail::TypeFn<T>;
    return *this;
}

// The registration table of one class; the body of ZANDREL_REFLECT runs as a member of a class
// derived from it, so prop(), method(), implements() are called unqualified.
template <class C, class B = void> class ClassBuilder {
public:
    // A property with a getter (member function, data member or callable taking const C&) and
    // an optional setter (member function or callable taking C& and the value). A data member
    // alone gives a read-write property.
    template <class G> PropertyInfo& prop(std::string_view name, G getter)
    {
        if constexpr (std::is_member_object_pointer_v<G>)
            return prop(name, getter, getter);
        else
            return AddProperty(name, getter, nullptr);
    }
    template <class G, class S> PropertyInfo& prop(std::string_view name, G getter, S setter)
    {
        return AddProperty(name, getter, setter);
    }
    // The same for a saved setting (PropertyInfo::IsSaved): what prefab files hold.
    template <class G> PropertyInfo& setting(std::string_view name, G getter)
    {
        PropertyInfo& p = prop(name, getter);
        p.saved_ = true;
        return p;
    }
    template <class G, class S> PropertyInfo& setting(std::string_view name, G getter, S setter)
    {
        PropertyInfo& p = prop(name, getter, setter);
        p.saved_ = true;
        return p;
    }
    // A method callable by name: a member function, or a callable taking C& first.
    template <class F> MethodInfo& method(std::string_view name, F f)
    {
        using Tr = detail::CallableTraits<F>;
        return AddMethod<F, typename Tr::Result>(name, f, static_cast<typename Tr::Args*>(nullptr),
                                                 std::bool_constant<std::is_member_function_pointer_v<F>>());
    }
    template <class I> void implements() { type_->interfaces_.push_back(&Type::Of<I>()); }
    // Overrides the full name taken from the C++ name (a nested class: "Ns.Outer+Inner").
    void fullName(std::string_view name) { type_->fullName_ = std::string(name); }

    static Type& Build(TypeKind kind, void (*body)(ClassBuilder&))
    {
        const Type* base = nullptr;
        if constexpr (!std::is_void_v<B>) {
            static_assert(std::is_base_of_v<B, C>, "the base given to ZANDREL_REFLECT is not a base of the class");
            base = &Type::Of<B>();
        }
        Type& t = Type::Create(detail::RawTypeName<C>(), kind, base);
        if constexpr (std::is_polymorphic_v<C>)
            t.fromReflectable_ = [](IReflectable* r) -> void* { return dynamic_cast<C*>(r); };
        if constexpr (!std::is_void_v<B>)
            t.toBase_ = [](void* p) -> void* { return static_cast<B*>(static_cast<C*>(p)); };
        if constexpr (std::is_default_constructible_v<C> && std::is_copy_constructible_v<C> && !std::is_abstract_v<C>) {
            if (kind == TypeKind::Struct) t.defaultValue_ = [] { return detail::Box(C{}); };
        }
        if constexpr (std::is_copy_constructible_v<C> && !std::is_abstract_v<C> &&
                      !std::is_base_of_v<IReflectable, C>) {
            if (kind == TypeKind::Struct)
                t.copy_ = [](const void* p) -> std::shared_ptr<void> {
                    return std::make_shared<C>(*static_cast<const C*>(p));
                };
        }
        if constexpr (std::is_base_of_v<IReflectable, C>) {
            if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
                t.create_ = []() -> IReflectable* { return new C(); };
            t.isExact_ = [](const IReflectable& r) { return typeid(r) == typeid(C); };
        }
        if constexpr (requires(const C& c) {
                          {
                              c.ToString()
                              } -> std::convertible_to<std::string>;
                      })
            t.toString_ = [](const void* p) { return std::string(static_cast<const C*>(p)->ToString()); };
        if constexpr (requires(const C& a, const C& b) {
                          {
                              a == b
                              } -> std::convertible_to<bool>;
                      })
            t.equals_ = [](const void* a, const void* b) {
                return *static_cast<const C*>(a) == *static_cast<const C*>(b);
            };
        ClassBuilder builder;
        builder.type_ = &t;
        body(builder);
        return t;
    }

protected:
    Type* type_ = nullptr;

private:
    template <class G, class S> PropertyInfo& AddProperty(std::string_view name, G getter, S setter)
    {
        using R = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;
        PropertyInfo& p = type_->properties_.emplace_back();
        p.name_ = std::string(name);
        p.declaring_ = type_;
        p.declaredTypeFn_ = &detail::TypeFn<R>;
        p.get_ = [getter](const void* obj) { return detail::Box(std::invoke(getter, *static_cast<const C*>(obj))); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            p.set_ = [setter](void* obj, const Value& v) {
                auto x = detail::Unbox<R>(v);
                if (!x) detail::ThrowCannotConvert(v, Type::Of<R>());
                if constexpr (std::is_member_object_pointer_v<S>)
                    static_cast<C*>(obj)->*setter = std::move(*x);
                else
                    std::invoke(setter, *static_cast<C*>(obj), std::move(*x));
            };
        }
        return p;
    }

    template <class F, class R, class... A, bool Member>
    MethodInfo& AddMethod(std::string_view name, F f, std::tuple<A...>*, std::bool_constant<Member>)
    {
        MethodInfo& m = type_->methods_.emplace_back();
        m.name_ = std::string(name);
        m.declaring_ = type_;
        if constexpr (Member) {
            m.paramTypeFns_ = {&detail::TypeFn<std::remove_cvref_t<A>>...};
        } else {
            // A callable whose first parameter is the object.
            m.paramTypeFns_ = DropFirst<A...>();
        }
        if constexpr (!std::is_void_v<R>) m.returnTypeFn_ = &detail::TypeFn<std::remove_cvref_t<R>>;
        m.invoke_ = [f, fns = m.paramTypeFns_](void* obj, std::span<const Value> args) -> Value {
            if (args.size() != fns.size()) throw std::invalid_argument("Parameter count mismatch.");
            C& self = *static_cast<C*>(obj);
            if constexpr (Member)
                return Call<R>(f, self, args, std::index_sequence_for<A...>(), static_cast<std::tuple<A...>*>(nullptr));
            else
                return CallFree<R>(f, self, args, static_cast<std::tuple<A...>*>(nullptr));
        };
        return m;
    }

    template <class First, class... Rest> static std::vector<const Type& (*)()> DropFirst()
    {
        return {&detail::TypeFn<std::remove_cvref_t<Rest>>...};
    }

    template <class T> static std::remove_cvref_t<T> Arg(std::span<const Value> args, size_t i)
    {
        auto x = detail::Unbox<std::remove_cvref_t<T>>(args[i]);
        if (!x) detail::ThrowCannotConvert(args[i], Type::Of<std::remove_cvref_t<T>>());
        return std::move(*x);
    }

    template <class R, class F, class... A, size_t... I>
    static Value Call(F f, C& self, std::span<const Value> args, std::index_sequence<I...>, std::tuple<A...>*)
    {
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, self, Arg<A>(args, I)...);
            return Value();
        } else {
            return detail::Box(std::invoke(f, self, Arg<A>(args, I)...));
        }
    }

    template <class R, class F, class Self, class... A>
    static Value CallFree(F f, C& self, std::span<const Value> args, std::tuple<Self, A...>*)
    {
        return Call<R>(f, self, args, std::index_sequence_for<A...>(), static_cast<std::tuple<A...>*>(nullptr));
    }
};

} // namespace Engine

#define ZANDREL_DETAIL_CAT_(a, b) a##b
#define ZANDREL_DETAIL_CAT(a, b) ZANDREL_DETAIL_CAT_(a, b)

#define ZANDREL_DETAIL_REFLECT(N, Kind, Class, ...)                                                                    \
    namespace {                                                                                                        \
    struct ZANDREL_DETAIL_CAT(ZandrelReflect_, N) : ::Engine::ClassBuilder<Class __VA_OPT__(, ) __VA_ARGS__> {         \
        void Body();                                                                                                   \
        static void Run(::Engine::ClassBuilder<Class __VA_OPT__(, ) __VA_ARGS__>& b)                                   \
        {                                                                                                              \
            static_cast<ZANDREL_DETAIL_CAT(ZandrelReflect_, N)&>(b).Body();                                            \
        }                                                                                                              \
    };                                                                                                                 \
    [[maybe_unused]] const bool ZANDREL_DETAIL_CAT(zandrelRegistered_, N) = (Class::StaticType(), true);               \
    }                                                                                                                  \
    const ::Engine::Type& Class::StaticType()                                                                          \
    {                                                                                                                  \
        static const ::Engine::Type& type = ::Engine::ClassBuilder<Class __VA_OPT__(, ) __VA_ARGS__>::Build(           \
            ::Engine::TypeKind::Kind, &ZANDREL_DETAIL_CAT(ZandrelReflect_, N)::Run);                                   \
        return type;                                                                                                   \
    }                                                                                                                  \
    void ZANDREL_DETAIL_CAT(ZandrelReflect_, N)::Body()

// The registration table of a class, in its own source file:
//   ZANDREL_REFLECT(MyClass, MyBase) { prop("Level", &MyClass::Level, &MyClass::SetLevel); }
// The base is optional. The class body holds ZANDREL_OBJECT(MyClass) (or ZANDREL_TYPE).
#define ZANDREL_REFLECT(Cls, ...) ZANDREL_DETAIL_REFLECT(__COUNTER__, Class, Cls, __VA_ARGS__)
// The same for an interface (its bases are other interfaces, listed with implements<I>()) and for
// a value-type record (a struct: Value boxes copies of it, DefaultValue() is C{}).
#define ZANDREL_REFLECT_INTERFACE(Cls) ZANDREL_DETAIL_REFLECT(__COUNTER__, Interface, Cls)
#define ZANDREL_REFLECT_STRUCT(Cls, ...) ZANDREL_DETAIL_REFLECT(__COUNTER__, Struct, Cls, __VA_ARGS__)

// The table of a value-type record that cannot hold ZANDREL_TYPE itself (a member of a class
// template), in the source file of the table whose properties hold it, at global scope, before it:
//   ZANDREL_REFLECT_RECORD(Ns::Selector<int32_t>::Config) { setting("value", &Config::value); }
// Type::Of<Record>() then answers this table in that source file.
#define ZANDREL_DETAIL_REFLECT_RECORD(N, Cls)                                                                          \
    namespace {                                                                                                        \
    struct ZANDREL_DETAIL_CAT(ZandrelRecord_, N) : ::Engine::ClassBuilder<Cls> {                                       \
        void Body();                                                                                                   \
        static void Run(::Engine::ClassBuilder<Cls>& b)                                                                \
        {                                                                                                              \
            static_cast<ZANDREL_DETAIL_CAT(ZandrelRecord_, N)&>(b).Body();                                             \
        }                                                                                                              \
    };                                                                                                                 \
    }                                                                                                                  \
    template <> struct Engine::ValueTraits<Cls> {                                                                      \
        static const ::Engine::Type& StaticType()                                                                      \
        {                                                                                                              \
            static const ::Engine::Type& type = ::Engine::ClassBuilder<Cls>::Build(                                    \
                ::Engine::TypeKind::Struct, &ZANDREL_DETAIL_CAT(ZandrelRecord_, N)::Run);                              \
            return type;                                                                                               \
        }                                                                                                              \
    };                                                                                                                 \
    void ZANDREL_DETAIL_CAT(ZandrelRecord_, N)::Body()
#define ZANDREL_REFLECT_RECORD(Cls) ZANDREL_DETAIL_REFLECT_RECORD(__COUNTER__, Cls)
